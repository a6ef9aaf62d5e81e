// Radar charts: the spokes, the value scale along every spoke (its range on
// linear, logarithmic and percent axes, minor and major marks across each
// spoke, loops that end on any step), and the series as closed outlines with
// their markers, in the trace and in pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/render/render.h"
#include "chart_test.h"
#include "fixture.h"
#include "picta/records.h"
#include "shape_test.h"

using picta::test::chartNumber;
using picta::test::ChartModel;
using picta::test::ChartRig;
using picta::test::lineCall;

namespace {

// Colours keep red in the lowest byte and blue in the third, so kRed is 0x000000FF and kBlue
// 0x00FF0000. Pixel reads compare the whole word, with a top byte of 0.
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kGreen = 0x0000FF00;

// A radar of nC categories on the plot (100, 100, 300, 300): centre
// (200, 200), radius 100.
AxisInfo& radar(ChartModel& m, int32_t nC, uint32_t flags = 0)
{
    // Half of the 200 unit side is the radius, so on a range of 0 to 10 the value 5 lies 50 units
    // from the centre. The expected coordinates in the tests rest on this.
    m.plot(100, 100, 300, 300);
    m.categories(nC);
    AxisInfo& a = m.axis(AXIS_VALUE, AXISKIND_VALUE, flags);
    a.placement = SIDE_LEFT;
    return a;
}

// The numbers count only together with their flags, so both are set here. The flags are or-ed in
// to keep those the axis already has, such as AXISF_LOG, and the same axis is returned so that the
// call can wrap radar().
AxisInfo& givenRange(AxisInfo& a, double minimum, double maximum)
{
    a.flags |= AXISF_MIN_GIVEN | AXISF_MAX_GIVEN;
    a.givenMinimum = chartNumber(minimum);
    a.givenMaximum = chartNumber(maximum);
    return a;
}

// Clears the trace first, so a test can draw repeatedly on one rig and still count the calls of
// the last draw alone. The result starts with one line per spoke, followed by the marks; label
// texts are not among the counted calls.
std::vector<std::string> drawAxis(ChartRig& rig, ChartModel& m)
{
    rig.trace().clear();
    DrawRadarAxis(rig.hdc(), rig.display(), rig.vi(), m.get());
    return rig.drawing();
}

std::vector<std::string> polylines(ChartRig& rig)
{
    std::vector<std::string> out;
    // Searching backwards from position 0 matches the prefix only at the start of the line.
    for (const std::string& line : rig.trace().lines())
        if (line.rfind("DUPolyline(", 0) == 0)
            out.push_back(line);
    return out;
}

// Spells a call just as the trace writes it: the points (199,150) and (250,200) give
// "DUPolyline((199,150),(250,200))". It does not close the outline, so the caller passes the first
// point again at the end.
std::string polylineCall(std::vector<WQPoint> p)
{
    std::string s = "DUPolyline(";
    for (size_t i = 0; i < p.size(); ++i) {
        s += i ? ",(" : "(";
        s += std::to_string(p[i].x);
        s += ',';
        s += std::to_string(p[i].y);
        s += ')';
    }
    return s + ")";
}

// The graph takes the axis's minimum and maximum as they stand and does not derive them. A test
// must therefore set these two fields itself or draw the axis first; the given range alone is not
// enough. Pass 1 draws the outlines, pass 0 is the labels pass.
std::vector<std::string> drawSeries(ChartRig& rig, ChartModel& m, uint16_t pass = 1)
{
    rig.trace().clear();
    m->ShapePass = pass;
    DrawRadarGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
    return polylines(rig);
}

} // namespace

TEST(RadarAxis, SpokesRunClockwiseFromTheTop)
{
    ChartRig rig;
    ChartModel m(CHART_RADAR);
    // There is no series to take a range from, so the test gives one.
    givenRange(radar(m, 4), 0, 10);
    const std::vector<std::string> d = drawAxis(rig, m);
    ASSERT_GE(d.size(), 4u);
    // The spoke ends truncate toward zero a cosine of about -1e-13.
    EXPECT_EQ(d[0], lineCall(200, 200, 199, 100));
    EXPECT_EQ(d[1], lineCall(200, 200, 300, 200));
    EXPECT_EQ(d[2], lineCall(200, 200, 199, 300));
    // Only an offset just below zero loses a unit: spoke 1 ends at y 200 exactly, while spoke 3
    // ends at y 199.
    EXPECT_EQ(d[3], lineCall(200, 200, 100, 199));

    ChartModel one(CHART_RADAR);
    givenRange(radar(one, 1), 0, 10);
    // A single category still gets a spoke, straight up. The rig is shared with the model above,
    // and index 0 is this model's spoke only because drawAxis clears the trace.
    EXPECT_EQ(drawAxis(rig, one)[0], lineCall(200, 200, 199, 100));
}

TEST(RadarAxis, AHiddenOrAbsentAxisDrawsTheSpokesAlone)
{
    for (const bool hidden : {true, false}) {
        ChartRig rig;
        ChartModel m(CHART_RADAR);
        AxisInfo& a = givenRange(radar(m, 5), 0, 10);
        a.majorMarks = TICK_CROSS;
        a.minorMarks = TICK_CROSS;
        // Marker values that differ from the given 0 and 10: if the draw scaled the axis after
        // all, they would be overwritten.
        a.minimum = 42;
        a.maximum = 43;
        if (hidden)
            a.placement = SIDE_HIDDEN;
        else
            a.present = 0;
        // Five categories give five spokes; the cross marks asked for above must add nothing.
        EXPECT_EQ(drawAxis(rig, m).size(), 5u) << hidden;
        EXPECT_EQ(a.minimum, 42);
        EXPECT_EQ(a.maximum, 43);
    }
}

TEST(RadarAxis, RangeFromEverySeries)
{
    // Counts are the range divided by the unit: 0 to 7 in steps of 0.5 gives 14. On a logarithmic
    // axis the range is counted in decades, so 3 to 700 widens to 1 to 1000, which is 3 decades
    // and 30 minor steps of 0.1. Equal data of 5 gets a range one wide, 5 to 6, and a percent axis
    // runs from 0 to 1 whatever the data.
    struct Case {
        const char* name;
        uint32_t flags;
        std::vector<std::vector<double>> series;
        double minimum, maximum, majorUnit, majorCount, minorUnit, minorCount;
    } cases[] = {
        {"linear 0 to 7", 0, {{0, 3}, {7, 2}}, 0, 7, 1, 7, 0.5, 14},
        {"log 3 to 700", AXISF_LOG, {{3, 50}, {700, 20}}, 1, 1000, 1, 3, 0.1, 30},
        {"log of data at or below 0", AXISF_LOG, {{-4, 0}}, 0.1, 1, 1, 1, 0.1, 10},
        {"percent", AXISF_PERCENT, {{20, 30}}, 0, 1, 0.2, 5, 0.1, 10},
        {"all equal", 0, {{5, 5}, {5, 5}}, 5, 6, 0.2, 5, 0.1, 10},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_RADAR);
        AxisInfo& a = radar(m, 2, c.flags);
        // The series type and value axis do not keep a series out.
        m.series(c.series[0], SERIES_EXCLUDED, 0, AXIS_VALUE2);
        // Starts at 1 because series 0 was added above as the excluded one. In the first two cases
        // it holds the lowest value and series 1 the highest, so the range needs both.
        for (size_t s = 1; s < c.series.size(); ++s)
            m.series(c.series[s]);
        drawAxis(rig, m);
        EXPECT_DOUBLE_EQ(a.minimum, c.minimum) << c.name;
        EXPECT_DOUBLE_EQ(a.maximum, c.maximum) << c.name;
        EXPECT_DOUBLE_EQ(a.majorUnit, c.majorUnit) << c.name;
        // The counts are quotients by units such as 0.1 that have no exact binary form, hence a
        // tolerance instead of equality.
        EXPECT_NEAR(a.majorCount, c.majorCount, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(a.minorUnit, c.minorUnit) << c.name;
        EXPECT_NEAR(a.minorCount, c.minorCount, 1e-9) << c.name;
        EXPECT_EQ(a.majorMultiplier, 1u) << c.name;
        EXPECT_EQ(a.labelInterval, 1u) << c.name;
        if (c.flags & AXISF_PERCENT) {
            // The case passes only AXISF_PERCENT, so it is the draw that marks both ends as given
            // and writes this back into the model.
            EXPECT_EQ(a.flags & (AXISF_MIN_GIVEN | AXISF_MAX_GIVEN),
                      static_cast<uint32_t>(AXISF_MIN_GIVEN | AXISF_MAX_GIVEN));
        }
    }
}

TEST(RadarAxis, MajorMarksCrossEverySpokeTickByTick)
{
    ChartRig rig;
    ChartModel m(CHART_RADAR);
    AxisInfo& a = givenRange(radar(m, 4), 0, 10);
    a.flags |= AXISF_MAJOR_UNIT_GIVEN;
    a.givenMajorUnit = chartNumber(5);
    a.majorMarkPen = {0, 2, 0, 0};
    // Seen from the centre, an inside mark lies on the clockwise side of its spoke and an outside
    // mark on the other; a cross spans both. On spoke 0, which points up, inside runs from x 205
    // to 200 and outside from 200 to 195.
    struct Case {
        uint32_t style;
        // The marks of the tick 5, spokes 0 to 3.
        std::vector<std::string> marks;
    } cases[] = {
        {TICK_CROSS,
         {lineCall(205, 150, 195, 150), lineCall(250, 205, 250, 195), lineCall(195, 250, 205, 250),
          lineCall(150, 195, 150, 205)}},
        {TICK_INSIDE,
         {lineCall(205, 150, 200, 150), lineCall(250, 205, 250, 200), lineCall(195, 250, 200, 250),
          lineCall(150, 195, 150, 200)}},
        {TICK_OUTSIDE,
         {lineCall(200, 150, 195, 150), lineCall(250, 200, 250, 195), lineCall(200, 250, 205, 250),
          lineCall(150, 200, 150, 205)}},
    };
    for (const Case& c : cases) {
        a.majorMarks = c.style;
        const std::vector<std::string> d = drawAxis(rig, m);
        // Four spokes, then the ticks 0, 5 and 10 on each spoke.
        ASSERT_EQ(d.size(), 4u + 12u) << c.style;
        // Ticks are the outer loop and spokes the inner one: entries 4 to 7 are the tick 0 on the
        // four spokes, 8 to 11 the tick 5 and 12 to 15 the tick 10.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(d[4 + 4 + i], c.marks[i]) << c.style << " spoke " << i;
        // The tick 10 of spoke 0 stands at the spoke's end, on x = cx.
        EXPECT_EQ(picta::test::pointsOf(d[4 + 8])[0].y, 100);
    }
    a.majorMarks = TICK_NONE;
    EXPECT_EQ(drawAxis(rig, m).size(), 4u);
}

TEST(RadarAxis, LogarithmicMinorTicksPerDecadeOnEverySpoke)
{
    ChartRig rig;
    ChartModel m(CHART_RADAR);
    m.plot(0, 0, 600, 600); // radius 300
    m.categories(3);
    AxisInfo& a = m.axis(AXIS_VALUE, AXISKIND_VALUE, AXISF_LOG);
    a.minorMarks = TICK_CROSS;
    a.minorMarkPen = {0, 1, 0, 0};
    // The data widens the axis to 1 to 1000, so each of the three decades takes 100 of the 300
    // units. Nine ticks per decade and the closing 1000 make 28.
    m.series({3, 700, 50});
    const std::vector<std::string> d = drawAxis(rig, m);
    // 3 spokes, 28 minor ticks on each, then the decades 0 to 3 unmarked.
    ASSERT_EQ(d.size(), 3u + 28u * 3u);
    // Ticks along spoke 0 (straight up from (300, 300)): the minor tick q of
    // decade v stands at (v + log10 q) / 3 of the radius.
    std::vector<int32_t> ys;
    // Steps by three because each tick is drawn on all three spokes before the next one; the first
    // of each group belongs to spoke 0.
    for (size_t i = 3; i < d.size(); i += 3)
        ys.push_back(picta::test::pointsOf(d[i])[0].y);
    EXPECT_EQ(ys[0], 300);                                            // 1
    // Offsets are truncated: 100 * log10(2) is 30.1, so the tick stands at y 270. Decade v begins
    // at index 9v.
    EXPECT_EQ(ys[1], 300 - static_cast<int32_t>(100 * std::log10(2.0))); // 2
    EXPECT_EQ(ys[9], 200);                                            // 10
    EXPECT_EQ(ys[10], 300 - static_cast<int32_t>(100 * (1 + std::log10(2.0))));
    EXPECT_EQ(ys[27], 0); // 1000
}

TEST(RadarAxis, TickLoopsEndOnAnyStep)
{
    const double inf = std::numeric_limits<double>::infinity();
    // A step of zero, below zero or infinity, or a start with no finite logarithm, must give no
    // tick rather than a loop without end. Both ends of a range are marked, so 0 to 5000 in steps
    // of 1 gives 5001 ticks, while a million stops at 6000.
    struct Case {
        const char* name;
        uint32_t flags;
        double givenMinimum, givenMaximum, majorUnit, minorUnit;
        uint32_t majorMultiplier;
        size_t drawn; // after the 3 spokes
    } cases[] = {
        {"major and minor unit 0", AXISF_MAJOR_UNIT_GIVEN | AXISF_MINOR_UNIT_GIVEN, 0, 10, 0, 0, 1, 0},
        {"negative units", AXISF_MAJOR_UNIT_GIVEN | AXISF_MINOR_UNIT_GIVEN, 0, 10, -1, -1, 1, 0},
        {"infinite units", AXISF_MAJOR_UNIT_GIVEN | AXISF_MINOR_UNIT_GIVEN, 0, 10, inf, inf, 1, 0},
        {"multiplier 0", AXISF_MAJOR_MULT_GIVEN | AXISF_MINOR_UNIT_GIVEN, 0, 10, 0, 0, 0, 0},
        {"log minimum 0", AXISF_LOG, 0, 100, 0, 0, 1, 0},
        // Decades -1 to 2 from a minimum below 0: finite, four ticks a spoke.
        {"log minimum below 0", AXISF_LOG, -5, 100, 0, 0, 1, 3 * 4},
        // A given unit that makes 5000 ticks stays in use.
        {"5000 ticks", AXISF_MAJOR_UNIT_GIVEN | AXISF_MINOR_UNIT_GIVEN, 0, 5000, 1, 0, 1, 3 * 5001},
        // At the cap of the general axes the loop stops.
        {"a million ticks", AXISF_MAJOR_UNIT_GIVEN | AXISF_MINOR_UNIT_GIVEN, 0, 1e6, 1, 0, 1, 3 * 6000},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_RADAR);
        AxisInfo& a = givenRange(radar(m, 3, c.flags), c.givenMinimum, c.givenMaximum);
        a.majorMarks = TICK_CROSS;
        a.minorMarks = TICK_CROSS;
        a.givenMajorUnit = chartNumber(c.majorUnit);
        a.givenMinorUnit = chartNumber(c.minorUnit);
        a.majorMultiplier = c.majorMultiplier;
        // With no minor unit given, the axis would work out its own and add marks to the count, so
        // they are turned off.
        if (!(c.flags & AXISF_MINOR_UNIT_GIVEN))
            a.minorMarks = TICK_NONE;
        EXPECT_EQ(drawAxis(rig, m).size(), 3u + c.drawn) << c.name;
    }
}

TEST(RadarSeries, ClosedOutlineThroughOnePointPerSpoke)
{
    ChartRig rig;
    ChartModel m(CHART_RADAR);
    AxisInfo& a = radar(m, 4);
    a.minimum = 0;
    a.maximum = 10;
    m.series({5, 5, 5, 5});
    // As fractions of the spoke these are 1, 0, -0.5 and 2. The -0.5 on the downward spoke lands
    // 50 above the centre, and the 2 on the left spoke reaches x 0.
    m.series({10, 0, -5, 20});
    const std::vector<std::string> d = drawSeries(rig, m);
    ASSERT_EQ(d.size(), 2u);
    // Four categories give five points, since the outline returns to its first.
    EXPECT_EQ(d[0], polylineCall({{199, 150}, {250, 200}, {199, 250}, {150, 199}, {199, 150}}));
    // Below the minimum beyond the centre, above the maximum beyond the end.
    EXPECT_EQ(d[1], polylineCall({{199, 100}, {200, 200}, {200, 150}, {0, 199}, {199, 100}}));
    // The labels pass draws nothing.
    EXPECT_TRUE(drawSeries(rig, m, 0).empty());
    // The whole trace must be empty, not just free of polylines.
    EXPECT_TRUE(rig.trace().lines().empty());
}

TEST(RadarSeries, LogarithmicAndDegenerateScalesKeepPointsFinite)
{
    // The range 0.1 to 100 spans three decades, so 10 lies two thirds out, at y 133. Values
    // without a logarithm, and scales whose fraction cannot be computed, fall on the centre. A
    // percent axis plots the values as they are, not as shares of a total.
    struct Case {
        const char* name;
        uint32_t flags;
        double minimum, maximum;
        std::vector<double> values;
        std::vector<WQPoint> points;
    } cases[] = {
        // Spoke 1 of 4 runs along +x: 1 lies one third out on 0.1 to 100.
        {"log", AXISF_LOG, 0.1, 100, {10, 1, 0.1, -3}, {{199, 133}, {233, 200}, {200, 200}, {200, 200}}},
        {"never scaled", 0, 0, 0, {1, 2, 3, 4}, {{200, 200}, {200, 200}, {200, 200}, {200, 200}}},
        {"log minimum 0", AXISF_LOG, 0, 100, {1, 2, 3, 4}, {{200, 200}, {200, 200}, {200, 200}, {200, 200}}},
        {"percent as linear", AXISF_PERCENT, 0, 1, {0.5, 1, 0, 0.5}, {{199, 150}, {300, 200}, {200, 200}, {150, 199}}},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_RADAR);
        AxisInfo& a = radar(m, 4, c.flags);
        a.minimum = c.minimum;
        a.maximum = c.maximum;
        m.series(c.values);
        std::vector<WQPoint> closed = c.points;
        closed.push_back(c.points[0]);
        const std::vector<std::string> d = drawSeries(rig, m);
        ASSERT_EQ(d.size(), 1u) << c.name;
        EXPECT_EQ(d[0], polylineCall(closed)) << c.name;
    }
}

TEST(RadarSeries, MarkersBeforeTheOutlineInBoxesOfAThirtiethOfTheRadius)
{
    ChartRig rig;
    ChartModel m(CHART_RADAR);
    m.plot(0, 0, 600, 600); // radius 300: boxes 10 each way
    m.categories(4);
    AxisInfo& a = m.axis(AXIS_VALUE, AXISKIND_VALUE);
    a.minimum = 0;
    a.maximum = 10;
    SeriesInfo& s = m.series({5, 5, 5, 5});
    s.marker.shape = MARKER_SQUARE | MARKER_FILLED;
    s.marker.pen = {0, 1, 0, kGreen};
    s.marker.brush = {0, kGreen, 0};
    drawSeries(rig, m);
    std::vector<std::string> rects;
    size_t polyline = 0;
    const std::vector<std::string>& lines = rig.trace().lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Either call may draw the square, so both are accepted.
        if (lines[i].rfind("DURectangle(", 0) == 0 || lines[i].rfind("DUPolygon(", 0) == 0)
            rects.push_back(lines[i]);
        if (lines[i].rfind("DUPolyline(", 0) == 0)
            polyline = i;
    }
    ASSERT_EQ(rects.size(), 4u) << rig.trace().text();
    // Markers come in spoke order. The value 5 of 10 lies 150 to the right of the centre (300,
    // 300).
    const std::vector<WQPoint> box = picta::test::pointsOf(rects[1]);
    ASSERT_FALSE(box.empty());
    // The marker of spoke 1 sits around (450, 300).
    int32_t minX = box[0].x, maxX = box[0].x, minY = box[0].y, maxY = box[0].y;
    for (const WQPoint& p : box) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_EQ(minX, 440);
    EXPECT_EQ(maxX, 460);
    EXPECT_EQ(minY, 290);
    EXPECT_EQ(maxY, 310);
    // The index starts at 0, so a value above it means that an outline was traced.
    EXPECT_GT(polyline, 0u);
}

TEST(RadarSeries, WhereAPersonSeesThem)
{
    ChartRig rig(600, 600, true);
    ChartModel m(CHART_RADAR);
    m.plot(0, 0, 600, 600);
    m.categories(4);
    AxisInfo& a = givenRange(m.axis(AXIS_VALUE, AXISKIND_VALUE), 0, 10);
    a.placement = SIDE_LEFT;
    a.axisPen = {0, 1, 0, kBlue};
    SeriesInfo& first = m.series({5, 5, 5, 5});
    first.pen = {0, 1, 0, kRed};
    first.marker.shape = MARKER_SQUARE | MARKER_FILLED;
    first.marker.pen = {0, 1, 0, kGreen};
    first.marker.brush = {0, kGreen, 0};
    SeriesInfo& second = m.series({10, 5, 5, 5});
    second.pen = {0, 1, 0, kBlue};
    // The axis goes first for two reasons: it turns the given range into the minimum and maximum
    // that the graph reads, and its spokes must lie beneath the outlines.
    DrawRadarAxis(rig.hdc(), rig.display(), rig.vi(), m.get());
    m->ShapePass = 1;
    DrawRadarGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
    // The outlines cross spoke 1 at x 450, so only the spoke itself is here.
    EXPECT_EQ(rig.pixel(400, 300), kBlue);  // spoke 1
    EXPECT_EQ(rig.pixel(455, 305), kGreen); // inside a marker of the first series
    // The second series has its point for this spoke at the top, so red stays visible. It also
    // lies over the green marker, because markers are drawn before their outline.
    EXPECT_EQ(rig.pixel(299, 150), kRed);   // value 5 on spoke 0, over the spoke
    EXPECT_EQ(rig.pixel(299, 450), kBlue);  // the second series' outline covers the first's
    EXPECT_EQ(rig.pixel(450, 450), kWhite);
}

TEST(RadarAxis, LabelsTheMajorTicksOfSpokeZero)
{
    struct Case {
        const char* name;
        uint32_t flags;
        std::vector<double> values;
        uint32_t interval;
        std::vector<std::string> texts;
    } cases[] = {
        {"log 3 to 700", AXISF_LOG, {3, 700, 50}, 1, {"\"1\"", "\"10\"", "\"100\"", "\"1000\""}},
        {"linear 0 to 7, every second", 0, {0, 7, 3}, 2, {"\"0\"", "\"2\"", "\"4\"", "\"6\""}},
        {"interval 0", 0, {0, 7, 3}, 0, {}},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_RADAR);
        AxisInfo& a = radar(m, 3, c.flags);
        // An interval other than 1 needs its flag to be used. With 2, the ticks 0, 2, 4 and 6 are
        // labelled and 7 is passed over; with 0 there are no labels at all.
        if (c.interval != 1) {
            a.flags |= AXISF_LABEL_INTERVAL_GIVEN;
            a.labelInterval = c.interval;
        }
        m.series(c.values);
        drawAxis(rig, m);
        std::vector<std::string> texts;
        // Each text is cut from its first quote on, so the expected strings carry their quotes.
        for (const std::string& line : rig.trace().lines())
            if (line.rfind("DUTextOut(", 0) == 0)
                texts.push_back(line.substr(line.find('"')));
        EXPECT_EQ(texts, c.texts) << c.name;
    }
}

TEST(RadarAxis, NumbersTakeTheStyleOfTheAxisFirstLabelText)
{
    // The axis's first label text lends its text colour to every number of
    // the scale; its frame is laid out for that and never shown.
    auto file = picta::test::chunkFromSource("section\nheader 0 0 1000 1000\npalette\n"
                                             "label\ntextcolour 0x000000FF\ntext \"style\"\nendlabel\nctl 2\n");
    ASSERT_TRUE(file);
    uint32_t count = 0, labelId = CHART_NO_ITEM;
    CHGetItemCount(file->handle(), CLASS_ITEM, &count);
    // Looks for the label's id by record type and stops at the first one found.
    for (uint32_t i = 0; i < count && labelId == CHART_NO_ITEM; ++i) {
        uint32_t id = 0, next = 0;
        ChunkItemInfo info{};
        if (CHGetItemId(file->handle(), CLASS_ITEM, i, &id) == 0 &&
            CHGetItem(file->handle(), CLASS_ITEM, id, &info, &next) == 0 && info.type == SO_LABEL)
            labelId = id;
    }
    ASSERT_NE(labelId, CHART_NO_ITEM);
    for (const bool styled : {false, true}) {
        ChartRig rig;
        // The axis names its label text by id alone, so the display must know the chunk file that
        // holds it. The file is declared outside the loop and outlives each rig.
        rig.display()->chunkFile = file->handle();
        ChartModel m(CHART_RADAR);
        AxisInfo& a = radar(m, 3);
        if (styled)
            a.firstTickLabelText = labelId;
        m.series({0, 7, 3});
        drawAxis(rig, m);
        const std::vector<std::string> colours = rig.trace().matching("DUSetTextColor(");
        ASSERT_FALSE(colours.empty());
        // Checked both ways: with the label every number is in its colour, and without it none is.
        // The colour is accepted in either hexadecimal form.
        for (const std::string& c : colours)
            EXPECT_EQ(c.find("0x000000FF") != std::string::npos || c.find("0xFF") != std::string::npos, styled)
                << c;
        // One frame is laid out for each colour that is set, and none for an axis without a label
        // text.
        EXPECT_EQ(rig.trace().matching("DUCreateFrame(").size(), styled ? colours.size() : 0u);
        EXPECT_TRUE(rig.trace().matching("DUDisplayFrame(").empty());
    }
}
