// Charts played from their records that show the faults the chart layout
// mends: a logarithmic axis's given unit read as decades, an axis without
// data, a multiple-pie chart without pies, perspective -4, 600 decades, and
// a minor multiplier of 0.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "chart/model/chart_model.h"
#include "fixture.h"
#include "picta/harness.h"
#include "picta/host/draw_target.h"
#include "shape_test.h"

using picta::test::pointsOf;

namespace {

std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(PICTA_FIXTURES) + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Plays a source and calls look with each chart model once it is drawn (the
// window's chart notice 1 comes after drawing); the number of charts drawn.
// With lines, the drawing layer's trace of the play is kept there.
int playDrawn(const std::string& source, const std::function<void(const ChartInfo&)>& look,
              std::vector<std::string>* lines = nullptr)
{
    auto file = picta::test::chunkFromSource(source);
    if (!file)
        return -1;
    auto target = picta::du::Target::null(640, 480);
    picta::du::Target* traced = target.get();
    if (lines)
        traced->setTracing(true);
    picta::View view(std::move(file), std::move(target));
    int ends = 0;
    view.onChartNotice = [&](int32_t what) {
        if (what != 1)
            return;
        ++ends;
        ASSERT_NE(view.display().vectorInfo.chartOwner, nullptr);
        look(*view.display().vectorInfo.chartOwner);
    };
    view.open();
    view.paintUntilComplete();
    if (lines)
        *lines = traced->trace().matching("DUDrawLine(");
    view.close();
    return ends;
}

} // namespace

TEST(ChartFaults, EachChartOfTheFixtureGetsItsMendedScale)
{
    std::vector<std::function<void(const ChartInfo&)>> checks = {
        [](const ChartInfo& c) {
            const AxisInfo& a = c.axes[AXIS_VALUE];
            EXPECT_EQ(a.minimum, 1.0);
            EXPECT_EQ(a.maximum, 1000.0);
            EXPECT_EQ(a.majorUnit, 1.0);
            EXPECT_EQ(a.majorCount, 3.0);
            EXPECT_EQ(a.minorCount, 30.0);
        },
        [](const ChartInfo& c) {
            const AxisInfo& a = c.axes[AXIS_VALUE];
            EXPECT_EQ(a.present, 1u);
            EXPECT_EQ(a.minimum, 0.0);
            EXPECT_EQ(a.maximum, 1.0);
            EXPECT_DOUBLE_EQ(a.majorUnit, 0.2);
        },
        [](const ChartInfo& c) {
            EXPECT_EQ(c.pie.pieCount, 0);
            EXPECT_EQ(c.pie.radius, 0);
            EXPECT_EQ(c.series[0].type, SERIES_PIE);
        },
        [](const ChartInfo& c) {
            EXPECT_EQ(c.view3D.viewerDistance, 250);
            for (const auto& row : c.projection)
                for (double cell : row)
                    EXPECT_TRUE(std::isfinite(cell));
        },
        [](const ChartInfo& c) {
            const AxisInfo& a = c.axes[AXIS_VALUE];
            // Powers of ten by repeated multiplication: near, not exact.
            EXPECT_NEAR(a.minimum / 1e-300, 1, 1e-12);
            EXPECT_NEAR(a.maximum / 1e300, 1, 1e-12);
            EXPECT_NEAR(a.majorCount, 600, 1e-9);
            EXPECT_NEAR(a.minorCount, 6000, 1e-6);
        },
        [](const ChartInfo& c) {
            EXPECT_EQ(c.axes[AXIS_VALUE].minorMultiplier, 0u);
            EXPECT_EQ(c.axes[AXIS_VALUE].majorCount, 5.0);
        },
    };
    size_t n = 0;
    const int ends = playDrawn(fixture("chart-faults.src"), [&](const ChartInfo& c) {
        ASSERT_LT(n, checks.size());
        SCOPED_TRACE(testing::Message() << "chart " << n + 1);
        checks[n++](c);
    });
    EXPECT_EQ(ends, static_cast<int>(checks.size()));
}

TEST(ChartFaults, ALogarithmicAxisWithAGivenUnitOfOneDrawsADecadeATick)
{
    // The first chart of the fixture alone: value axis on the left of
    // (100, 60, 540, 420), 1 to 1000, major marks outside (4 long).
    const std::string all = fixture("chart-faults.src");
    const std::string first = all.substr(0, all.find("# 2."));
    std::vector<std::string> lines;
    EXPECT_EQ(playDrawn(first + "\none: value f64:1\nctl 2\n", [](const ChartInfo&) {}, &lines), 1);
    std::vector<int32_t> majors;
    size_t minors = 0;
    for (const std::string& line : lines) {
        const std::vector<WQPoint> p = pointsOf(line);
        if (p.size() == 2 && p[0].x == 100 && p[1].x == 95 && p[0].y == p[1].y)
            majors.push_back(p[0].y);
        if (p.size() == 2 && p[0].x == 105 && p[1].x == 100 && p[0].y == p[1].y)
            ++minors;
    }
    // Drawn twice, once a pass: 4 decades' ticks and 28 minor ticks each time.
    EXPECT_EQ(majors, (std::vector<int32_t>{420, 300, 180, 60, 420, 300, 180, 60}));
    EXPECT_EQ(minors, 56u);
}
