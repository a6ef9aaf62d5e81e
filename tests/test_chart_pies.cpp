// Pies and doughnuts in pixels: slice colours and their edges, explode
// offsets, doughnut rings and hole, the 3D band, the multiple-pie grid and
// the attribute records of one slice; with the slice angles and the arc
// points traced.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "chart/render/render.h"
#include "chart_test.h"
#include "command.h"
#include "png_file.h"
#include "scratch.h"

using picta::test::ChartModel;
using picta::test::ChartRig;
using picta::test::Png;

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kColours[] = {0x00C00000, 0x0000A000, 0x000000C0, 0x00C0C000, 0x00C000C0};
constexpr double kPi = 3.14159265359;

// A pie series with its fill and no outline.
SeriesInfo& slices(ChartModel& m, std::vector<double> values, uint32_t colour, int32_t type = SERIES_PIE)
{
    SeriesInfo& s = m.series(std::move(values), type);
    s.frontBrush = {0, colour, 0};
    s.pen = {5, 0, 0, 0};
    return s;
}

void pieAt(ChartModel& m, int32_t cx, int32_t cy, int32_t r, int32_t start)
{
    m->pie.centreX = cx;
    m->pie.centreY = cy;
    m->pie.radius = r;
    m->pie.startAngle = start;
    m->pie.flags |= PIEF_GIVEN;
    m->pie.colourSeries = -1;
    m->pie.explodeSeries = -1;
}

// The pixel at radius rr along angle a (tenths) from the centre, y down.
uint32_t at(ChartRig& rig, int32_t cx, int32_t cy, double rr, double a, double tilt = 1.0)
{
    const double rad = a * kPi / 1800.0;
    return rig.pixel(static_cast<int>(std::lround(cx + rr * std::cos(rad))),
                     static_cast<int>(std::lround(cy - tilt * rr * std::sin(rad))));
}

void draw(ChartRig& rig, ChartModel& m)
{
    CheckDefaults(rig.hdc(), rig.display(), rig.vi(), m.get());
    rig.trace().clear();
    DrawGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
}

} // namespace

TEST(Pies, SliceColoursAndEdges)
{
    struct Case {
        std::vector<double> values;
        std::vector<int32_t> edges; // tenths, counter-clockwise from 900
    } cases[] = {
        {{1, 1, 2}, {900, 1800, 2700}},
        {{1, 1, 1}, {900, 2100, 3300}},
    };
    for (const Case& c : cases) {
        ChartRig rig(400, 400, true);
        ChartModel m(CHART_PIE);
        pieAt(m, 200, 200, 100, 900);
        slices(m, c.values, kColours[0]);
        // The colour series is an extra series of the pie chart: it colours
        // the slices and is not drawn itself.
        m.series({double(kColours[0]), double(kColours[1]), double(kColours[2])});
        m->pie.colourSeries = 1;
        draw(rig, m);
        for (size_t k = 0; k < c.edges.size(); ++k) {
            const int32_t from = c.edges[k];
            const int32_t to = k + 1 < c.edges.size() ? c.edges[k + 1] : c.edges[0] + 3600;
            SCOPED_TRACE(testing::Message() << "slice " << k);
            EXPECT_EQ(at(rig, 200, 200, 50, (from + to) / 2.0), kColours[k]);
            EXPECT_EQ(at(rig, 200, 200, 70, from + 20), kColours[k]);
            EXPECT_EQ(at(rig, 200, 200, 70, to - 20), kColours[k]);
        }
        // Nothing outside the circle: no bars for the colour series.
        EXPECT_EQ(rig.pixel(200, 95), kWhite);
        EXPECT_EQ(rig.pixel(200, 320), kWhite);
        EXPECT_EQ(rig.pixel(390, 390), kWhite);
    }
}

TEST(Pies, ExplodeMovesASliceATenthOfTheRadius)
{
    ChartRig rig(400, 400, true);
    ChartModel m(CHART_PIE);
    pieAt(m, 200, 200, 100, 0);
    slices(m, {1, 3}, kColours[0]);
    m.series({10, 0});
    m->pie.explodeSeries = 1;
    draw(rig, m);
    // Slice 0 runs from 0 to 900 and moves 10 units along 450.
    const std::vector<std::string> pies = rig.trace().matching("DUPie(");
    ASSERT_FALSE(pies.empty());
    EXPECT_NE(pies[0].find("107,93,307,293"), std::string::npos) << pies[0];
    EXPECT_EQ(at(rig, 207, 193, 98, 450), kColours[0]);
    EXPECT_EQ(at(rig, 200, 200, 105, 450), kColours[0]);
    EXPECT_EQ(at(rig, 200, 200, 104, 2250), kWhite);
}

TEST(Pies, DoughnutRingsAtPredictedRadiiAndThePageInTheHole)
{
    ChartRig rig(400, 400, true);
    ChartModel m(CHART_DOUGHNUT);
    pieAt(m, 200, 200, 100, 0);
    m->pie.doughnutPercent = 50;
    slices(m, {1, 1}, kColours[0], SERIES_UNSET);
    slices(m, {1, 1}, kColours[1], SERIES_UNSET);
    draw(rig, m);
    EXPECT_EQ(m->pie.pieCount, 2);
    // Ring 0 from 100 to 75, ring 1 from 75 to 50, the hole inside 50.
    for (double a : {450.0, 2250.0}) {
        SCOPED_TRACE(a);
        EXPECT_EQ(at(rig, 200, 200, 97, a), kColours[0]);
        EXPECT_EQ(at(rig, 200, 200, 78, a), kColours[0]);
        EXPECT_EQ(at(rig, 200, 200, 72, a), kColours[1]);
        EXPECT_EQ(at(rig, 200, 200, 53, a), kColours[1]);
        EXPECT_EQ(at(rig, 200, 200, 46, a), kWhite);
        EXPECT_EQ(at(rig, 200, 200, 103, a), kWhite);
    }
    EXPECT_EQ(rig.pixel(200, 200), kWhite);
}

TEST(Pies, TheHoleMeetsTheInnermostRingAtAnyPercentage)
{
    // At 20 % the rings run from 100 down to 20; the hole is the 20 inside.
    struct Case {
        int32_t percent;
        int32_t rings;
        int32_t width;
        int32_t hole;
    } cases[] = {{20, 2, 40, 20}, {50, 2, 25, 50}, {80, 1, 20, 80}, {-30, 1, 100, 0}, {250, 0, 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        ChartModel m(CHART_DOUGHNUT);
        m->pie.radius = 100;
        m->pie.doughnutPercent = c.percent;
        m->pie.pieCount = c.rings;
        EXPECT_EQ(DoughnutRingWidth(m.get()), c.width);
        EXPECT_EQ(DoughnutHoleRadius(m.get()), c.hole);
    }
    ChartRig rig(400, 400, true);
    ChartModel m(CHART_DOUGHNUT);
    pieAt(m, 200, 200, 100, 0);
    m->pie.doughnutPercent = 20;
    slices(m, {1}, kColours[0], SERIES_UNSET);
    draw(rig, m);
    EXPECT_EQ(at(rig, 200, 200, 23, 900), kColours[0]);
    EXPECT_EQ(at(rig, 200, 200, 17, 900), kWhite);
}

TEST(Pies, ThreeDBandOnlyBelowTheFrontHalf)
{
    for (int32_t start : {0, 2700}) {
        SCOPED_TRACE(start);
        ChartRig rig(400, 400, true);
        ChartModel m(CHART_PIE, CHARTF_3D);
        pieAt(m, 200, 200, 100, start);
        m->view3D.elevation = 30;
        slices(m, {1, 1}, kColours[0]);
        m.series({double(kColours[0]), double(kColours[1])});
        m->pie.colourSeries = 1;
        draw(rig, m);
        // Tilt 0.5: the top face is 50 high; the band 12 deep beneath it.
        EXPECT_EQ(rig.pixel(200, 256), start == 0 ? kColours[1] : kColours[0]);
        EXPECT_EQ(rig.pixel(200, 144), kWhite); // nothing above the back half
        EXPECT_EQ(rig.pixel(200, 264), kWhite);
        // The band of the slice over 1800 to 2700 (the second slice of the
        // pie that starts at 2700 runs from 4500 to 6300) is drawn too.
        EXPECT_EQ(rig.pixel(200 - 71, 200 + 35 + 8), start == 0 ? kColours[1] : kColours[1]);
        EXPECT_EQ(rig.pixel(200 + 71, 200 + 35 + 8), start == 0 ? kColours[1] : kColours[0]);
    }
}

TEST(Pies, FivePiesInAThreeByTwoGrid)
{
    ChartRig rig(600, 400, true);
    ChartModel m(CHART_MULTIPIE);
    m.plot(0, 0, 600, 400);
    for (int i = 0; i < 5; ++i)
        slices(m, {1}, kColours[i]);
    m->pie.pieCount = 5;
    m->pie.startAngle = 0;
    m->pie.colourSeries = -1;
    m->pie.explodeSeries = -1;
    draw(rig, m);
    const int centres[5][2] = {{100, 100}, {300, 100}, {500, 100}, {100, 300}, {300, 300}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rig.pixel(centres[i][0] + 30, centres[i][1] + 30), kColours[i]);
        EXPECT_EQ(rig.pixel(centres[i][0] + 70, centres[i][1]), kColours[i]);
        EXPECT_EQ(rig.pixel(centres[i][0] + 80, centres[i][1]), kWhite); // radius 3/8 of 200
    }
    EXPECT_EQ(rig.pixel(500, 300), kWhite);
}

TEST(Pies, SliceAnglesRunOnAndTheLastClosesTheCircle)
{
    struct Case {
        std::vector<double> values;
        uint32_t flags;
        int32_t start;
        std::vector<int32_t> ends;
    } cases[] = {
        {{1, 1, 1}, 0, 900, {2100, 3300, 4500}},
        {{1, 2}, 0, 0, {1200, 3600}},
        {{1, -3, 2}, 0, 0, {600, 2400, 3600}},
        {{1, 1}, PIEF_CLOCKWISE, 900, {-900, -2700}},
        {{5}, 0, 300, {3900}},
        {{0, 0}, 0, 0, {0, 3600}},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_PIE);
        pieAt(m, 200, 200, 100, c.start);
        m->pie.flags |= c.flags;
        SeriesInfo& s = slices(m, c.values, kColours[0]);
        s.total = 0;
        for (double v : c.values)
            s.total += std::fabs(v);
        m->ShapePass = 1;
        int32_t S = c.start, E = c.start;
        uint32_t cursor = CHART_NO_ITEM;
        std::vector<int32_t> ends;
        for (int32_t k = 0; k < static_cast<int32_t>(c.values.size()); ++k) {
            EXPECT_EQ(DrawPieDatum(rig.hdc(), rig.display(), rig.vi(), m.get(), m->series, 0, &S, &E, 0, k, &cursor), 0);
            ends.push_back(E);
        }
        EXPECT_EQ(ends, c.ends);
        // A second pie of a pie chart is not drawn.
        EXPECT_EQ(DrawPieDatum(rig.hdc(), rig.display(), rig.vi(), m.get(), m->series, 1, &S, &E, 0, 0, &cursor), 1);
    }
}

TEST(Pies, ArcToPolyRunsCounterClockwise)
{
    const int32_t box[4] = {0, 0, 200, 100};
    SPt pts[3];
    ArcToPoly(box, pts, 0, 1800, 3);
    EXPECT_EQ(pts[0].x, 200);
    EXPECT_EQ(pts[0].y, 50);
    EXPECT_EQ(pts[1].x, 100);
    EXPECT_EQ(pts[1].y, 0);
    EXPECT_EQ(pts[2].x, 0);
    EXPECT_EQ(pts[2].y, 50);
    ArcToPoly(box, pts, 2700, 900, 1); // wraps; count below 2 gives 2
    EXPECT_EQ(pts[0].y, 100);
    EXPECT_EQ(pts[1].y, 0);
}

namespace {

// Packs and renders a chart source; the picture, or an empty one with the
// failure reported.
std::unique_ptr<Png> renderSource(const std::string& name, const std::string& source)
{
    std::string base = picta::test::scratchPath("chartpies-");
    base += name;
    const std::string src = base + ".src";
    const std::string doc = base + ".pic";
    const std::string png = base + ".png";
    FILE* f = std::fopen(src.c_str(), "w");
    std::fputs(source.c_str(), f);
    std::fclose(f);
    for (const std::string& args : {"pack " + src + " -o " + doc, "render " + doc + " -o " + png}) {
        std::string command = PICTA_TOOL;
        command += ' ';
        command += args;
        const picta::test::CommandResult r = picta::test::runCommand(command);
        EXPECT_EQ(r.status, 0) << args << ": " << r.output;
    }
    auto out = std::make_unique<Png>(png);
    std::remove(src.c_str());
    std::remove(doc.c_str());
    std::remove(png.c_str());
    return out;
}

std::string slicePie(const std::string& chain2)
{
    std::string s = "section\nheader 0 0 400 400 upi=96\n"
                    "chart pie\nplot 0 0 400 400\ncategories 4\n"
                    "rec SO_PIEINFO 200 200 100 0 1 0 1 -1 1\n"
                    "series pie 2\nseriespen 0 1 0x00FFFFFF\nvalues 1 1 1 1\nendseries\n"
                    "series auto 2\nseriesdata\n";
    for (int c = 0; c < 4; ++c) {
        s += "rec SO_LABEL\n";
        if (c == 2)
            s += chain2;
        s += "item 224 @v";
        s += std::to_string(c);
        s += " 3 0\nrec SO_ENDLABEL\n";
    }
    s += "endseriesdata\nendseries\nendchart\nctl 2\n";
    const uint32_t colours[] = {0x00C00000, 0x0000A000, 0x000000C0, 0x00C0C000};
    for (int c = 0; c < 4; ++c) {
        s += 'v';
        s += std::to_string(c);
        s += ": value f64:";
        s += std::to_string(colours[c]);
        s += '\n';
    }
    return s;
}

} // namespace

TEST(Pies, APenInSliceTwosChainOutlinesOnlySliceTwo)
{
    const std::unique_ptr<Png> picture = renderSource("pen", slicePie("rec SO_SELECTPEN pen:0,5,0x00000000\n"));
    Png& png = *picture;
    ASSERT_TRUE(png.ok());
    // Four quarters from 0: slice 2 over 1800 to 2700 (lower left).  Its
    // outline is black and 5 wide; the others are outlined in white.
    auto rim = [&](double a) {
        const double rad = a * kPi / 1800.0;
        return png.pixel(static_cast<int>(std::lround(200 + 100 * std::cos(rad))),
                         static_cast<int>(std::lround(200 - 100 * std::sin(rad))));
    };
    EXPECT_EQ(rim(2250), 0x00000000u);
    EXPECT_NE(rim(450), 0x00000000u);
    EXPECT_NE(rim(1350), 0x00000000u);
    EXPECT_NE(rim(3150), 0x00000000u);
    EXPECT_EQ(png.pixel(200 - 35, 200 + 35), 0x000000C0u); // filled by its colour value
}

TEST(Pies, TheSliceChainReplaysAttributesOnlyAndStopsAtTheSeriesEnd)
{
    // A drawing record and a chart begin in slice 2's chain are not played:
    // the rectangle would cover the page, the chart begin would free the
    // model being drawn.
    const std::unique_ptr<Png> picture = renderSource("damaged", slicePie("rec SO_RECTANGLE rect:0,0,400,400\nrec SO_BEGINCHART\n"
                                               "rec SO_SELECTBRUSH brush:0,0x00000000\n"));
    Png& png = *picture;
    ASSERT_TRUE(png.ok());
    EXPECT_EQ(png.pixel(5, 5), kWhite);
    EXPECT_EQ(png.pixel(200 + 35, 200 - 35), 0x00C00000u);
    EXPECT_EQ(png.pixel(200 - 35, 200 + 35), 0x00000000u); // the brush record does play
}

TEST(Pies, TheLegendShowsEachSlicesColourAndItsChainsBrush)
{
    // The slice pie with a legend right of it: entry k's square takes the
    // colour value of slice k, and slice 2's square the brush its chain
    // selects, through the same attribute filter as the slices.
    std::string source = slicePie("rec SO_SELECTBRUSH brush:0,0x00000000\n");
    source.replace(source.find("header 0 0 400 400"), 18, "header 0 0 600 400");
    source.replace(source.find("categories 4\n"), 13,
                   "categories 4\nlegend right \"A\" \"B\" \"C\" \"D\"\nlegendframe 0 0 0 0\nendlegend\n");
    const std::unique_ptr<Png> picture = renderSource("legend", source);
    Png& png = *picture;
    ASSERT_TRUE(png.ok());
    // Right of the pie each row's leftmost ink is its symbol (the text
    // follows it); read the symbols' colours top to bottom.
    std::vector<uint32_t> seen;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 401; x < png.width(); ++x) {
            const uint32_t p = png.pixel(x, y);
            if (p == kWhite)
                continue;
            if (p == 0x00C00000u || p == 0x0000A000u || p == 0x000000C0u || p == 0x00C0C000u || p == 0)
                seen.push_back(p);
            break;
        }
    std::vector<uint32_t> order;
    for (uint32_t p : seen)
        if (order.empty() || order.back() != p)
            order.push_back(p);
    EXPECT_EQ(order, (std::vector<uint32_t>{0x00C00000u, 0x0000A000u, 0x00000000u, 0x00C0C000u}));
}
