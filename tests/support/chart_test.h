// Chart models built directly in C++ for the tests of chart drawing, and a
// play over a traced (or image) target to draw them on.
#ifndef PICTA_CHART_TEST_H
#define PICTA_CHART_TEST_H

// gtest before the X headers of picta/host/chunk_file.h (see fixture.h).
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "chart/layout/layout.h"
#include "picta/host/chunk_file.h"
#include "play_rig.h"

namespace picta::test {

// A stored number holding a double.
ChartNumber chartNumber(double d);

// A chart model in the form the reader leaves it at the chart end: arrays
// from the system allocator, series ranges and category totals made.
class ChartModel {
public:
    explicit ChartModel(int32_t type, uint32_t flags = 0);
    ~ChartModel();
    ChartModel(const ChartModel&) = delete;
    ChartModel& operator=(const ChartModel&) = delete;

    ChartInfo* operator->() { return chart_; }
    ChartInfo* get() { return chart_; }

    // A series with these values on value axis `valueAxis`; NaN marks no value.
    SeriesInfo& series(std::vector<double> values, int32_t type = SERIES_UNSET, uint32_t flags = 0,
                       int32_t valueAxis = AXIS_VALUE);
    // Category records with these x values (or only a count).
    void categories(int32_t count);
    void xValues(std::vector<double> values);
    // Axis i present with its kind.
    AxisInfo& axis(int32_t i, uint32_t kind, uint32_t flags = 0);
    // The usual axes of a chart: categories at 0, values at 2.
    void standardAxes();
    void plot(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // A title of this kind and text appended, placed by drawing, no box drawn.
    TitleRecord& title(uint32_t kind, uint32_t text);
    // The legend at a position from its first entry text, no box drawn.
    LegendInfo& legend(uint32_t position, uint32_t firstText, int32_t count = -1);

private:
    ChartInfo* chart_;
};

// A box that draws nothing: hollow, without borders.
void boxless(ChartFrame& frame);

// A play on a target with the caches set up and tracing on.
class ChartRig {
public:
    explicit ChartRig(int width = 640, int height = 480, bool image = false);
    ~ChartRig();

    HDC hdc() { return rig_.hdc(); }
    DisplayInfo* display() { return &rig_.display(); }
    VectorInfo* vi() { return &rig_.vi(); }
    du::Trace& trace() { return rig_.trace(); }
    du::Target& target() { return rig_.target(); }
    uint32_t pixel(int x, int y) { return rig_.target().pixel(x, y); }

    // The traced drawing calls (lines, polygons, rectangles) in order.
    std::vector<std::string> drawing() const;

private:
    PlayRig rig_;
};

// The points of every DUPolygon call in the rig's trace, in order.
std::vector<std::vector<WQPoint>> tracedPolygons(ChartRig& rig);

// A chunk file of chart texts: the source lines of body between a palette
// and the end of the picture, and the ids of its items in store order.
struct ChartTexts {
    std::unique_ptr<ChunkFile> file;
    std::vector<uint32_t> labels;  // the SO_LABEL items
    // The ids of the items of one type, in order.
    std::vector<uint32_t> itemsOfType(uint32_t type) const;
};
ChartTexts chartTextFile(const std::string& body);
// "label", "text ...", "endlabel" for each text.
std::string labelLines(const std::vector<std::string>& texts);

// "DUDrawLine((x0,y0),(x1,y1))" as the trace writes it.
std::string lineCall(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

} // namespace picta::test

#endif
