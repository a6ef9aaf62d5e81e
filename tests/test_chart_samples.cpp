// The chart samples, packed and rendered by the picta program as a user runs
// it: every skeleton draws, the axis sheet and the 3D contact sheet show
// plot fills, border styles, gridlines, walls and floors at their places,
// and every chart carries its texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "chart_play.h"
#include "chart_test.h"
#include "command.h"
#include "png_file.h"
#include "scratch.h"

using picta::test::ChartModel;
using picta::test::Png;

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;

// Packs and renders samples/charts/NAME.src; the PNG's path, or "" with the
// failure in *error.
std::string rendered(const std::string& name, std::string* error)
{
    const std::string dir = picta::test::scratchPath("chartsample-");
    const std::string doc = dir + name + ".pic";
    const std::string png = dir + name + ".png";
    for (const std::string& args : {"pack " + std::string(PICTA_SAMPLES) + "/charts/" + name + ".src -o " + doc,
                                    "render " + doc + " -o " + png}) {
        const picta::test::CommandResult r = picta::test::runCommand(std::string(PICTA_TOOL) + " " + args);
        if (r.status != 0) {
            *error = args + ": " + r.output;
            return "";
        }
    }
    std::remove(doc.c_str());
    return png;
}

class ChartSample : public ::testing::Test {
protected:
    static Png& sheet(const std::string& name)
    {
        auto found = pngs_.find(name);
        if (found == pngs_.end()) {
            std::string error;
            const std::string path = rendered(name, &error);
            EXPECT_FALSE(path.empty()) << error;
            found = pngs_.emplace(name, std::make_unique<Png>(path)).first;
            std::remove(path.c_str());
        }
        return *found->second;
    }
    static std::map<std::string, std::unique_ptr<Png>> pngs_;
};

std::map<std::string, std::unique_ptr<Png>> ChartSample::pngs_;

// The 3D view of one chart of the contact sheet, built as the sheet builds
// it: three series of four bars on the plot of column i, row j.
struct Cell {
    ChartModel m{CHART_BAR, CHARTF_3D};
    Cell(int i, int j, int32_t rotation, int32_t elevation)
    {
        const int x0 = 20 + 245 * i, y0 = 20 + 270 * j;
        m.plot(x0 + 35, y0 + 35, x0 + 215, y0 + 235);
        for (int s = 0; s < 3; ++s)
            m.series({1, 2, 3, 4});
        m->view3D.perspective = 20;
        m->view3D.rotation = rotation;
        m->view3D.elevation = elevation;
        Init3DInfo(nullptr, nullptr, nullptr, m.get());
    }
    WQPoint at(double x, double y, double z)
    {
        const ProjectionPoint v = {x, y, z, 1};
        return ProjectPoint(m.get(), &v);
    }
};

} // namespace

TEST_F(ChartSample, EverySkeletonDraws)
{
    // Pie, doughnut and radar charts have no plot box or axes of their own
    // in 2D: their renderers draw all they show.
    for (const char* name : {"bar", "bar3d", "line", "area", "xy", "highlow", "surface", "axes", "contact-3d", "report"}) {
        Png& png = sheet(name);
        ASSERT_TRUE(png.ok()) << name;
        // Something other than the page is drawn.
        bool drawn = false;
        for (int y = 0; y < png.height() && !drawn; y += 3)
            for (int x = 0; x < png.width() && !drawn; x += 3)
                drawn = png.pixel(x, y) != kWhite;
        EXPECT_TRUE(drawn) << name;
    }
}

TEST_F(ChartSample, AxisSheetFillsBordersAndGridlines)
{
    Png& png = sheet("axes");
    ASSERT_TRUE(png.ok());
    // Linear chart: plot (70, 50, 310, 270), 0 to 100 in steps of 20 from the
    // bottom: gridlines at y = 270 - 44 k.
    for (int y : {226, 182, 138, 94})
        EXPECT_EQ(png.pixel(200, y), 0x00A0A0A0u) << y;
    EXPECT_EQ(png.pixel(200, 236), 0x00FFF8E0u); // fill between the lines
    // Dashed right side: ink and gaps along x = 310; solid bottom side.
    int ink = 0, gaps = 0;
    for (int y = 60; y < 260; ++y)
        (png.pixel(310, y) == 0x00303030u ? ink : gaps) += 1;
    EXPECT_GT(ink, 0);
    EXPECT_GT(gaps, 0);
    bool bottom = false;
    for (int y = 268; y <= 272; ++y)
        bottom = bottom || png.pixel(110, y) == 0x00303030u;
    EXPECT_TRUE(bottom);

    // Crossing chart: plot (710, 340, 950, 560), -20 to 80; the category axis
    // line lies on the zero line, 44 units above the bottom.
    EXPECT_EQ(png.pixel(800, 516), 0x00000000u);
    EXPECT_NE(png.pixel(800, 530), 0x00000000u);

    // Reversed chart: plot (390, 340, 630, 560), 0 at the top: its first
    // major mark (outside, 3 long) sits at the top end.
    EXPECT_EQ(png.pixel(388, 340), 0x00000000u);
}

TEST_F(ChartSample, ContactSheetWallsAndFloors)
{
    Png& png = sheet("contact-3d");
    ASSERT_TRUE(png.ok());
    const int32_t rotations[] = {30, 120, 210, 300};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
            const int32_t elevation = j == 0 ? 20 : -10;
            Cell cell(i, j, rotations[i], elevation);
            const bool nearBack = rotations[i] < 90 || rotations[i] >= 270;
            const WQPoint back = cell.at(0, 0, nearBack ? 1 : -1);
            const WQPoint side = cell.at(rotations[i] < 180 ? -1 : 1, 0, 0);
            SCOPED_TRACE(testing::Message() << "rotation " << rotations[i] << " elevation " << elevation);
            EXPECT_EQ(png.pixel(back.x, back.y), 0x00D6E2EEu);
            EXPECT_EQ(png.pixel(side.x, side.y), 0x00EDE3CFu);
            // Gridlines may cross the floor: look around its centre.
            const WQPoint centre = cell.at(0, -1, 0);
            int floor = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -4; dx <= 4; ++dx)
                    floor += png.pixel(centre.x + dx, centre.y + dy) == 0x00B8B8B8u;
            if (elevation >= 0)
                EXPECT_GT(floor, 0);
            else
                EXPECT_EQ(floor, 0);
        }
}

TEST_F(ChartSample, APlotAreaTakesAGradientBrush)
{
    // The percent chart of the axis sheet, plot (710, 50, 950, 270), runs
    // from its brush colour at the left to its background colour, white, at
    // the right.
    Png& png = sheet("axes");
    ASSERT_TRUE(png.ok());
    auto channels = [](uint32_t p) { return std::vector<int>{int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)}; };
    const std::vector<int> left = channels(png.pixel(716, 160));
    const std::vector<int> middle = channels(png.pixel(830, 160));
    const std::vector<int> right = channels(png.pixel(946, 160));
    const std::vector<int> brush = {0x1F, 0x4E, 0x79};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(left[i], brush[i], 24) << i;
        EXPECT_GT(middle[i], left[i]) << i;
        EXPECT_GT(right[i], middle[i]) << i;
        EXPECT_GT(right[i], 0xE0) << i;
    }
}

TEST_F(ChartSample, TheThreeDAndRadarGalleryDrawsEveryChartsData)
{
    Png& png = sheet("gallery-3d");
    ASSERT_TRUE(png.ok());
    // Cells of 360 by 380 from (20, 20), 370 by 390 apart: 3D bars three
    // ways, 3D lines and areas, two radars and a surface.  Each shows the
    // colours of its series (front or side brushes).
    const uint32_t fronts[] = {0x00C47244u, 0x00317DEDu, 0x00A5A5A5u, 0x0000C0FFu,
                               0x00904A2Au, 0x001A50B0u, 0x00707070u, 0x000090C0u};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            int seen = 0;
            for (int y = 20 + row * 390; y < 20 + row * 390 + 380; y += 2)
                for (int x = 20 + col * 370; x < 20 + col * 370 + 360; x += 2)
                    for (const uint32_t f : fronts)
                        seen += png.pixel(x, y) == f;
            EXPECT_GT(seen, 0) << "cell " << col << "," << row;
        }
}

TEST(ChartSampleTexts, EveryChartHasItsTitleLegendAxisTitlesAndLabels)
{
    // The axis and contact sheets show axes and walls: their charts carry
    // a title each, nothing more.
    const std::map<std::string, bool> samples = {
        {"area", true},      {"bar", true},        {"bar3d", true}, {"doughnut", true}, {"highlow", true},
        {"line", true},      {"pie", true},        {"radar", true}, {"report", true},   {"surface", true},
        {"xy", true},        {"gallery", true},    {"gallery-3d", true}, {"axes", false}, {"contact-3d", false},
    };
    for (const auto& [name, full] : samples) {
        std::ifstream in(std::string(PICTA_SAMPLES) + "/charts/" + name + ".src");
        std::stringstream text;
        text << in.rdbuf();
        int chart = 0;
        const int ends = picta::test::playCharts(text.str(), [&, name = name, full = full](const ChartInfo& m) {
            SCOPED_TRACE(testing::Message() << name << " chart " << ++chart);
            bool title = false, axisTitle = false;
            for (int32_t t = 0; t < m.titleCount; ++t) {
                title = title || (m.titles[t].kind <= 1 && m.titles[t].text != CHART_NO_ITEM);
                axisTitle = axisTitle || (m.titles[t].kind >= 2 && m.titles[t].kind <= 7);
            }
            EXPECT_TRUE(title);
            if (!full)
                return;
            EXPECT_NE(m.legend.position, static_cast<uint32_t>(LEGEND_NONE));
            EXPECT_NE(m.legend.firstEntryText, CHART_NO_ITEM);
            const bool pie = m.chartType == CHART_PIE || m.chartType == CHART_MULTIPIE || m.chartType == CHART_DOUGHNUT;
            const bool radar = m.chartType == CHART_RADAR;
            if (pie || radar)
                return;
            EXPECT_TRUE(axisTitle);
            // Category texts on the category axis (an XY chart's x axis has numbers).
            if (m.chartType != CHART_XY) {
                EXPECT_NE(m.axes[AXIS_CATEGORY].firstTickLabelText, CHART_NO_ITEM);
            }
        });
        EXPECT_GT(ends, 0) << name;
    }
}
