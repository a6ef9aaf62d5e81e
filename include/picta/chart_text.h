/* The chart model as text: what `picta dump --chart` prints and the golden
 * files of the chart tests pin.  One line a field group, fields in the
 * model's order, integers in decimal (item ids and colour words in hex),
 * doubles in their shortest exact form. */
#ifndef PICTA_CHART_TEXT_H
#define PICTA_CHART_TEXT_H

#include <string>

#include "picta/display.h"

/* The text of the chart model that the display's play holds (its owner
 * pointer), or an empty string when it holds none.  Called from the host's
 * chart notice at a chart end, it gives the completed model. */
std::string WQMChartModelText(const DisplayInfo* display);

#endif
