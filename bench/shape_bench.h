// A play state over the null drawing target for the benchmarks of shapes:
// pen and brush caches set up, a pen of width 2 selected, line ends at both
// ends of a line.
#ifndef PICTA_BENCH_SHAPE_BENCH_H
#define PICTA_BENCH_SHAPE_BENCH_H

#include <cstring>
#include <memory>

#include "primitives/primitives.h"
#include "picta/host/draw_target.h"
#include "engine/view/view.h"

namespace picta::bench {

// Each benchmark builds one of these before its timing loop, so set-up and tear-down stay out of
// the measured time, while play state, such as a transform played beforehand, carries over from
// one iteration to the next.
struct ShapeBench {
    ShapeBench() : target(picta::du::Target::null(1000, 1000)), display(std::make_unique<DisplayInfo>())
    {
        // Zeroing has to come first: the fields set below would be wiped by it, and the rest start
        // from zero.
        std::memset(display.get(), 0, sizeof *display);
        display->outputInfo = target->output();
        display->axisSignX = display->axisSignY = 1;
        VectorInfo& v = display->vectorInfo;
        v.axisSignX = v.axisSignY = 1;
        InitTable(hdc(), &v.primary.penTable, DU_STOCK_PEN, sizeof(PenRecord), CreatePenRtnNP, OBJECT_TABLE_CAPACITY);
        InitTable(hdc(), &v.primary.brushTable, DU_STOCK_BRUSH, sizeof(BrushRecord), CreateBrushRtnNP,
                  OBJECT_TABLE_CAPACITY);
        // Selected only once the pen table above is initialised.
        const PenRecord pen = {0, 2, 2, 0x00204080};
        WQMSelectPenNP(hdc(), display.get(), &v, &pen);
        // Only the second end has LE_PULL_BACK, so one line exercises both placements.
        v.startLineEnd = {24, 1, 0x10004, 0x10001, LE_OUTLINE | LE_PEN_FILL, 0};
        v.endLineEnd = {24, 8, 0x10004, 0x10001, LE_OUTLINE | LE_PEN_FILL | LE_PULL_BACK, 0};
    }
    ~ShapeBench()
    {
        // Runs before the members are destroyed, so the tables are cleared while hdc() still has
        // its target.
        VectorInfo& v = display->vectorInfo;
        ClearTable(display.get(), hdc(), &v.primary.penTable, DU_STOCK_PEN);
        ClearTable(display.get(), hdc(), &v.primary.brushTable, DU_STOCK_BRUSH);
        FreeTransform(&v.lineEndStack);
        FreeTransform(&v.groupStack);
        FreeTransform(&v.documentStack);
        FreePath(&v);
        WQMFreePoints(&v.polyBuffer);
        WQMFreePoints(&v.flatBuffer);
    }
    HDC hdc() { return target->hdc(); }
    VectorInfo* vi() { return &display->vectorInfo; }

    // Declared before display, hence built first and destroyed last, outliving the DisplayInfo
    // that was given its output.
    std::unique_ptr<picta::du::Target> target;
    std::unique_ptr<DisplayInfo> display;
};

} // namespace picta::bench

#endif
