/* The chart model as text: what `picta dump --chart` prints and the golden
 * files of the chart tests pin.  One line a field group, fields in the
 * model's order, integers in decimal (item ids and colour words in hex),
 * doubles in their shortest exact form. */
#ifndef PICTA_CHART_TEXT_H
#define PICTA_CHART_TEXT_H

#include <string>

#include "picta/display.h"

/* The text of the chart model that the display's play holds (its owner
 * pointer), or an empty string when it holds none. */
std::string WQMChartModelText(const DisplayInfo* display);

/* For tools and tests: observer is called at every chart end once the
 * reader has completed the model (totals, padding) and before drawing
 * writes its own results into it, so that WQMChartModelText then shows what
 * the records made.  One observer for the process; null removes it. */
typedef void (*WQMChartObserver)(const DisplayInfo* display, void* context);
void WQMObserveChartModels(WQMChartObserver observer, void* context);

/* Narrows count 16-bit characters to their low bytes into destination (which
 * may be the source itself); no terminating zero, nothing past count. */
void WQMDBCStoANSI(const uint16_t* source, uint8_t* destination, uint32_t count);

#endif
