// Charts played through a whole view: a document compiled from source, shown
// on a target that draws nothing, with a look at every chart model when its
// chart end has completed it.
#ifndef PICTA_CHART_PLAY_H
#define PICTA_CHART_PLAY_H

#include <functional>
#include <string>
#include <vector>

#include "chart/model/chart_model.h"

namespace picta::test {

// The section, header and chart records around a body: "section", a 640 x
// 480 header, the body, the end of the picture.
std::string chartDocument(const std::string& body);

// Plays the document (a whole source) and calls look with each model as
// the reader completes it at its chart end, before it is drawn.  Returns the number of chart ends seen, -1 when
// the source does not compile.
int playCharts(const std::string& source, const std::function<void(const ChartInfo&)>& look);

// The model text of every chart of the document, in order.
std::vector<std::string> chartTexts(const std::string& source);

} // namespace picta::test

#endif
