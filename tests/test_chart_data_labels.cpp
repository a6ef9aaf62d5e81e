// Data labels of bars and points through a frame engine of fixed metrics:
// the value and percentage lines stacked above a vertical bar or point,
// pushed beyond the end (or start) of a horizontal bar, centred on a stacked
// one, the percentage rounding, and that only the labels pass writes them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "chart/render/render.h"
#include "chart_test.h"
#include "fixture.h"
#include "picta/records.h"

using picta::test::ChartModel;
using picta::test::ChartRig;

namespace {

// Ten units a character, lines 12 high with the baseline at 9: a + d = 12.
constexpr picta::du::FixedTextMetrics kMetrics = {10, 12, 9, 0};

struct Fixed {
    Fixed() { picta::du::setFixedTextMetrics(&kMetrics); }
    ~Fixed() { picta::du::setFixedTextMetrics(nullptr); }
};

std::string textCall(int32_t x, int32_t y, const std::string& text)
{
    std::string s = ",";
    s += std::to_string(x);
    s += ',';
    s += std::to_string(y);
    s += ") \"";
    s += text;
    s += '"';
    return s;
}

// "DUDisplayFrame(x,y,0) \"text\"" as the trace writes a frame shown.
std::string frameCall(int32_t x, int32_t y, const std::string& text)
{
    return "DUDisplayFrame(" + std::to_string(x) + "," + std::to_string(y) + ",0) \"" + text + "\"";
}

// The texts and frames shown, in order.
std::vector<std::string> shown(ChartRig& rig)
{
    std::vector<std::string> out;
    for (const std::string& l : rig.trace().lines())
        if (l.rfind("DUTextOut(", 0) == 0 || l.rfind("DUDisplayFrame(", 0) == 0)
            out.push_back(l);
    return out;
}

// Whether each line ends as wanted (the font handle left out).
void expectShown(ChartRig& rig, const std::vector<std::string>& want, const std::string& name)
{
    const std::vector<std::string> got = shown(rig);
    ASSERT_EQ(got.size(), want.size()) << name << ": " << rig.trace().text();
    for (size_t i = 0; i < got.size(); ++i) {
        const std::string& w = want[i];
        const bool ok = w.rfind("DUDisplayFrame(", 0) == 0 ? got[i] == w
                                                           : got[i].size() >= w.size() &&
                                                                 got[i].compare(got[i].size() - w.size(), w.size(), w) == 0;
        EXPECT_TRUE(ok) << name << ": " << got[i] << " is not " << w;
    }
}

// A custom label list and a category label chain, in that order.
struct LabelLists {
    picta::test::ChartTexts texts;
    uint32_t customList = CHART_NO_ITEM, categoryChain = CHART_NO_ITEM;
    LabelLists(const std::vector<std::string>& custom, const std::vector<std::string>& categories)
        : texts(picta::test::chartTextFile("rec SO_SERIESLABELS\n" + picta::test::labelLines(custom) +
                                           "rec SO_ENDSERIESLABELS\nrec SO_CATEGORYLABELS\n" +
                                           picta::test::labelLines(categories) + "rec SO_ENDCATEGORYLABELS\n"))
    {
        const auto lists = texts.itemsOfType(SO_SERIESLABELS), chains = texts.itemsOfType(SO_CATEGORYLABELS);
        if (!lists.empty())
            customList = lists[0];
        if (!chains.empty())
            categoryChain = chains[0];
    }
    void use(ChartRig& rig, ChartModel& m, SeriesInfo& s)
    {
        rig.display()->chunkFile = texts.file ? texts.file->handle() : nullptr;
        s.labelCursor = customList;
        if (!m->categories)
            m.categories(m->categoryCount);
        m->categories[0].labelCursor = categoryChain;
    }
};

struct Case {
    const char* name;
    uint32_t chartFlags;
    uint32_t shown;
    uint32_t placement;
    double value;
    WQRect anchor;
    WQRect box;                     // E at the end (LegendEntryRect): the lines' top
    std::vector<std::string> want;  // the DUTextOut lines' ends, in order
};

} // namespace

TEST(DataLabel, ValueAndPercentLinesSitWhereThePlacementPutsThem)
{
    Fixed fixed;
    const Case cases[] = {
        // E is the point (120, 200); H = 24 moves it to 176: the value line's
        // top at 176, the percentage's at 188, both centred on x = 120.
        {"vertical bar", 0, DLABEL_VALUE | DLABEL_PERCENT, 0, 50, {100, 200, 140, 300}, {120, 176, 120, 176},
         {textCall(110, 185, "50"), textCall(105, 197, "25%")}},
        // The reference (300, 220), the block centred (top 208); x becomes 335
        // for both lines: the value starts at 320.
        {"horizontal bar", CHARTF_HORIZONTAL, DLABEL_VALUE | DLABEL_PERCENT, 0, 50, {100, 200, 300, 240},
         {300, 208, 300, 208}, {textCall(320, 217, "50"), textCall(315, 229, "25%")}},
        // The text ends 10 units before the bar's start.
        {"negative horizontal bar", CHARTF_HORIZONTAL, DLABEL_VALUE, 0, -50, {100, 200, 300, 240},
         {300, 214, 300, 214}, {textCall(60, 223, "-50")}},
        {"stacked horizontal bar", CHARTF_HORIZONTAL | CHARTF_STACKED, DLABEL_VALUE, 0, 50, {100, 200, 300, 240},
         {200, 214, 200, 214}, {textCall(190, 223, "50")}},
        {"below a vertical bar", 0, DLABEL_VALUE, LPLACE_BELOW, 50, {100, 200, 140, 300}, {120, 288, 120, 288},
         {textCall(110, 297, "50")}},
        {"line point", 0, DLABEL_VALUE, 0, 30, {150, 80, 150, 80}, {150, 68, 150, 68}, {textCall(140, 77, "30")}},
        {"line point left", 0, DLABEL_VALUE, LPLACE_LEFT, 30, {150, 80, 150, 80}, {150, 68, 150, 68},
         {textCall(140, 77, "30")}},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        rig.display()->axisSignX = 1;
        rig.display()->axisSignY = 1;
        ChartModel m(CHART_BAR, c.chartFlags);
        SeriesInfo& S = m.series({c.value}, SERIES_BAR);
        S.dataLabels = c.shown;
        S.labelPlacement = c.placement;
        S.total = 200;
        rig.trace().clear();
        m->ShapePass = 0;
        DrawSeriesLabel(rig.hdc(), rig.display(), rig.vi(), m.get(), &S, 0, c.anchor);
        const std::vector<std::string> out = rig.trace().matching("DUTextOut(");
        ASSERT_EQ(out.size(), c.want.size()) << c.name << ": " << rig.trace().text();
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NE(out[i].find(c.want[i]), std::string::npos) << c.name << ": " << out[i];
        const WQRect& E = m->LegendEntryRect;
        EXPECT_EQ(E.left, c.box.left) << c.name;
        EXPECT_EQ(E.top, c.box.top) << c.name;
        EXPECT_EQ(E.right, c.box.right) << c.name;
        EXPECT_EQ(E.bottom, c.box.bottom) << c.name;
        EXPECT_EQ(rig.trace().matching("DUCreateFont(").size(), rig.trace().matching("DUDestroyFont(").size())
            << c.name;
    }
}

TEST(DataLabel, PercentagesRoundHalfUpOrKeepTheirFirstDigit)
{
    Fixed fixed;
    const struct {
        double value;
        const char* text;
    } cases[] = {{12.5, "13%"},   {12.49, "12%"},   {-12.5, "-12%"},    {99.5, "100%"},
                 {0, "0%"},       {0.047, "0.04%"}, {-0.047, "-0.05%"}, {0.5, "0.5%"}};
    for (const auto& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_LINE);
        SeriesInfo& S = m.series({c.value}, SERIES_LINE);
        S.dataLabels = DLABEL_PERCENT;
        S.total = 100;
        rig.trace().clear();
        DrawSeriesLabel(rig.hdc(), rig.display(), rig.vi(), m.get(), &S, 0, {100, 100, 100, 100});
        const std::vector<std::string> out = rig.trace().matching("DUTextOut(");
        ASSERT_EQ(out.size(), 1u) << c.value;
        std::string want = "\"";
        want += c.text;
        want += '"';
        EXPECT_NE(out[0].find(want), std::string::npos) << c.value << ": " << out[0];
    }
}

TEST(DataLabel, APointBeyondTheValuesDrawsNothing)
{
    Fixed fixed;
    ChartRig rig;
    ChartModel m(CHART_LINE);
    SeriesInfo& S = m.series({1, 2}, SERIES_LINE);
    S.dataLabels = DLABEL_VALUE;
    rig.trace().clear();
    DrawSeriesLabel(rig.hdc(), rig.display(), rig.vi(), m.get(), &S, 2, {10, 10, 10, 10});
    EXPECT_TRUE(rig.trace().matching("DUTextOut(").empty()) << rig.trace().text();
}

TEST(DataLabel, OnlyTheLabelsPassWritesBarLabels)
{
    Fixed fixed;
    for (uint16_t pass : {1, 0}) {
        ChartRig rig;
        ChartModel m(CHART_BAR);
        m.plot(100, 50, 500, 350);
        m.categories(2);
        m.axis(0, AXISKIND_CATEGORY).placement = SIDE_BOTTOM;
        AxisInfo& v = m.axis(2, AXISKIND_VALUE);
        v.placement = SIDE_LEFT;
        v.minimum = 0;
        v.maximum = 10;
        v.majorUnit = 1;
        SeriesInfo& S = m.series({4, 6}, SERIES_BAR);
        S.categoryAxis = 0;
        S.valueAxis = 2;
        S.dataLabels = DLABEL_VALUE;
        S.total = 10;
        CheckDefaults(rig.hdc(), rig.display(), rig.vi(), m.get());
        rig.trace().clear();
        m->ShapePass = pass;
        DrawStandardGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
        const size_t texts = rig.trace().matching("DUTextOut(").size();
        if (pass)
            EXPECT_EQ(texts, 0u) << rig.trace().text();
        else
            EXPECT_EQ(texts, 2u) << rig.trace().text();
    }
}

TEST(DataLabel, PieLinesStackCentredOnTheSliceAnchor)
{
    Fixed fixed;
    const struct {
        const char* name;
        int32_t ys;
        double value;
        uint32_t shown;
        std::vector<std::string> want;
    } cases[] = {
        // H = 24 from 288: percentage, then the value a line further down.
        {"percentage and value", 1, 50, DLABEL_PERCENT | DLABEL_VALUE,
         {textCall(485, 297, "25%"), textCall(490, 309, "50")}},
        // A share of 0 leaves its line blank but keeps its room.
        {"zero share", 1, 0, DLABEL_PERCENT | DLABEL_VALUE, {textCall(495, 309, "0")}},
        {"y growing upward", -1, 50, DLABEL_PERCENT | DLABEL_VALUE,
         {textCall(485, 303, "25%"), textCall(490, 291, "50")}},
        {"value alone", 1, 50, DLABEL_VALUE, {textCall(490, 303, "50")}},
    };
    for (const auto& c : cases) {
        ChartRig rig;
        rig.display()->axisSignX = 1;
        rig.display()->axisSignY = c.ys;
        ChartModel m(CHART_PIE);
        SeriesInfo& S = m.series({c.value}, SERIES_PIE);
        S.dataLabels = c.shown;
        S.total = 200;
        rig.trace().clear();
        DrawPieDataLabels(rig.hdc(), rig.display(), rig.vi(), m.get(), m->series, 0, 0, 500, 300);
        const std::vector<std::string> out = rig.trace().matching("DUTextOut(");
        ASSERT_EQ(out.size(), c.want.size()) << c.name << ": " << rig.trace().text();
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NE(out[i].find(c.want[i]), std::string::npos) << c.name << ": " << out[i];
    }
}

TEST(DataLabel, FindSeriesLabelCountsTheLabelsOfTheCustomList)
{
    auto file = picta::test::chunkFromSource("section\nheader 0 0 1000 1000\npalette\n"
                                             "label\ntext \"A\"\nendlabel\nlabel\ntext \"B\"\nendlabel\n"
                                             "rec SO_ENDSERIESLABELS\nctl 2\n");
    ASSERT_TRUE(file);
    // The ids of the list's first item, of its two labels and of its end.
    uint32_t count = 0, first = CHART_NO_ITEM, end = CHART_NO_ITEM;
    std::vector<uint32_t> labels;
    CHGetItemCount(file->handle(), CLASS_ITEM, &count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0, next = 0;
        ChunkItemInfo info{};
        if (CHGetItemId(file->handle(), CLASS_ITEM, i, &id) != 0 ||
            CHGetItem(file->handle(), CLASS_ITEM, id, &info, &next) != 0)
            continue;
        if (info.type == SO_LABEL) {
            if (first == CHART_NO_ITEM)
                first = id;
            labels.push_back(id);
        }
        if (info.type == SO_ENDSERIESLABELS)
            end = id;
    }
    ASSERT_EQ(labels.size(), 2u);
    ChartRig rig;
    rig.display()->chunkFile = file->handle();
    SeriesInfo series[2]{};
    series[0].labelCursor = CHART_NO_ITEM;
    series[1].labelCursor = first;
    struct Case {
        uint32_t s, n, want;
    } cases[] = {
        {1, 0, first},          // n = 0: the list's first item, whatever it is
        {1, 1, labels[0]},      // the label of point 0
        {1, 2, labels[1]},      // the label of point 1
        {1, 3, end},            // a list shorter than n: its end record
        {0, 1, CHART_NO_ITEM},  // a series without a list
        {2, 1, CHART_NO_ITEM},  // an index past the series
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindSeriesLabel(rig.display(), series, 2, c.s, c.n), c.want) << c.s << "," << c.n;
        EXPECT_EQ(series[1].labelCursor, first) << "the cursor stays";
    }
}

TEST(DataLabel, CustomTextAndCategoryFramesOfBarsAndPoints)
{
    Fixed fixed;
    const struct {
        const char* name;
        uint32_t chartFlags, shown, placement;
        uint32_t point;
        WQRect anchor;
        std::vector<std::string> want;
    } cases[] = {
        // "Big" (30 x 12) a tenth of its height into the bar's top, centred,
        // then moved up by the value line: its box (105, 177, 135, 189); the
        // value line goes a line below the box's middle.
        {"custom over a vertical bar", 0, DLABEL_CUSTOM | DLABEL_VALUE, 0, 0, {100, 200, 140, 300},
         {frameCall(105, 177, "Big"), textCall(110, 204, "50")}},
        // Right of a horizontal bar: the box runs from A.right by w, the
        // text starts at A.right.
        {"custom right of a horizontal bar", CHARTF_HORIZONTAL, DLABEL_CUSTOM, 0, 0, {100, 200, 300, 240},
         {frameCall(300, 213, "Big")}},
        // Point 1 takes the list's second text (50 wide).
        {"custom of point 1", 0, DLABEL_CUSTOM, 0, 1, {100, 200, 140, 300}, {frameCall(95, 189, "Small")}},
        // Point 3 has no text in a list of two: no frame, and the value line
        // is placed about the anchor box's middle (moved up by its height).
        {"custom missing", 0, DLABEL_CUSTOM | DLABEL_VALUE, 0, 3, {100, 200, 140, 300},
         {textCall(110, 247, "80")}},
        // The category label is a frame centred under the value line.
        {"category under the value", 0, DLABEL_VALUE | DLABEL_CATEGORY, 0, 0, {100, 200, 140, 300},
         {textCall(110, 185, "50"), frameCall(110, 188, "Q1")}},
        // The lines come in the order custom, value, category, percentage;
        // the custom box moves up by the three lines below it (H = 36).
        {"all four", 0, DLABEL_PERCENT | DLABEL_CATEGORY | DLABEL_VALUE | DLABEL_CUSTOM, 0, 0,
         {100, 200, 140, 300},
         {frameCall(105, 153, "Big"), textCall(110, 180, "50"), frameCall(110, 183, "Q1"),
          textCall(105, 204, "25%")}},
    };
    for (const auto& c : cases) {
        ChartRig rig;
        rig.display()->axisSignX = rig.display()->axisSignY = 1;
        ChartModel m(CHART_BAR, c.chartFlags);
        SeriesInfo& S = m.series({50, 60, 70, 80}, SERIES_BAR);
        S.dataLabels = c.shown;
        S.labelPlacement = c.placement;
        S.total = 200;
        LabelLists lists({"Big", "Small"}, {"Q1", "Q2"});
        ASSERT_EQ(lists.texts.labels.size(), 4u);
        lists.use(rig, m, S);
        rig.trace().clear();
        DrawSeriesLabel(rig.hdc(), rig.display(), rig.vi(), m.get(), &S, c.point, c.anchor);
        expectShown(rig, c.want, c.name);
    }
}

TEST(DataLabel, CategoryLabelsAreTakenInCallOrderAndTheCustomListStays)
{
    Fixed fixed;
    ChartRig rig;
    ChartModel m(CHART_BAR);
    SeriesInfo& S = m.series({50, 60}, SERIES_BAR);
    S.dataLabels = DLABEL_CATEGORY | DLABEL_CUSTOM;
    S.total = 110;
    LabelLists lists({"Big", "Small"}, {"Q1", "Q2"});
    lists.use(rig, m, S);
    for (int call = 0; call < 2; ++call)
        DrawSeriesLabel(rig.hdc(), rig.display(), rig.vi(), m.get(), &S, 0, {100, 200, 140, 300});
    std::vector<std::string> texts;
    for (const std::string& l : rig.trace().matching("DUDisplayFrame("))
        texts.push_back(l.substr(l.find('"')));
    EXPECT_EQ(texts, (std::vector<std::string>{"\"Big\"", "\"Q1\"", "\"Big\"", "\"Q2\""}));
    EXPECT_EQ(S.labelCursor, lists.customList);
}

TEST(DataLabel, PieLinesComeCategoryPercentageValueCustom)
{
    // All four flags, a + d = 12, anchor (500, 300): H = 48, the category
    // frame's top at 276, the percentage below it, the value 12 further
    // down, then the custom text frame; each centred on x = 500.
    Fixed fixed;
    ChartRig rig;
    rig.display()->axisSignX = rig.display()->axisSignY = 1;
    ChartModel m(CHART_PIE);
    SeriesInfo& S = m.series({50}, SERIES_PIE);
    S.dataLabels = DLABEL_VALUE | DLABEL_CUSTOM | DLABEL_PERCENT | DLABEL_CATEGORY;
    S.total = 200;
    LabelLists lists({"Big", "Small"}, {"East", "West"});
    lists.use(rig, m, S);
    S.labelCursor = lists.texts.labels[0];
    rig.trace().clear();
    DrawPieDataLabels(rig.hdc(), rig.display(), rig.vi(), m.get(), m->series, 0, 0, 500, 300);
    expectShown(rig,
                {frameCall(480, 276, "East"), textCall(485, 297, "25%"), textCall(490, 309, "50"),
                 frameCall(485, 312, "Big")},
                "pie");
    // Both cursors move on past the texts shown.
    ASSERT_EQ(lists.texts.labels.size(), 4u);
    EXPECT_NE(m->categories[0].labelCursor, lists.categoryChain);
    EXPECT_NE(S.labelCursor, lists.texts.labels[0]);
}

TEST(DataLabel, PiePercentagesRoundAndAZeroShareLeavesABlankLine)
{
    Fixed fixed;
    const struct {
        double value;
        const char* text;  // nullptr: nothing written
    } cases[] = {{12.5, "13%"}, {12.49, "12%"}, {0.047, "0.04%"}, {-0.047, "-0.05%"}, {-12.5, "-12%"}, {0, nullptr}};
    for (const auto& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_PIE);
        SeriesInfo& S = m.series({c.value}, SERIES_PIE);
        S.dataLabels = DLABEL_PERCENT | DLABEL_VALUE;
        S.total = 100;
        rig.trace().clear();
        DrawPieDataLabels(rig.hdc(), rig.display(), rig.vi(), m.get(), m->series, 0, 0, 500, 300);
        const std::vector<std::string> out = rig.trace().matching("DUTextOut(");
        ASSERT_EQ(out.size(), c.text ? 2u : 1u) << c.value << ": " << rig.trace().text();
        // The value line keeps its place below the percentage's, written or not.
        EXPECT_NE(out.back().find(",309) "), std::string::npos) << c.value << ": " << out.back();
        if (c.text) {
            EXPECT_NE(out[0].find(std::string("\"") + c.text + "\""), std::string::npos) << c.value << ": " << out[0];
        }
    }
}

TEST(DataLabel, PieLabelsSitOneAndAHalfRadiiOutOnTheSlicesMiddle)
{
    // Two equal slices of a pie at (300, 240) with radius 100 from angle 0:
    // their middles at 90 and 270 degrees, the labels 150 above and below
    // the centre; a one-line value label centred there.
    Fixed fixed;
    ChartRig rig;
    rig.display()->axisSignX = rig.display()->axisSignY = 1;
    ChartModel m(CHART_PIE);
    SeriesInfo& S = m.series({1, 1}, SERIES_PIE);
    S.dataLabels = DLABEL_VALUE;
    S.pen = {5, 0, 0, 0};
    m->pie.centreX = 300;
    m->pie.centreY = 240;
    m->pie.radius = 100;
    m->pie.flags |= PIEF_GIVEN;
    m->pie.colourSeries = -1;
    m->pie.explodeSeries = -1;
    CheckDefaults(rig.hdc(), rig.display(), rig.vi(), m.get());
    rig.trace().clear();
    DrawGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
    // Anchors (300, 90) and (300, 390): line tops 6 above, baselines 3 below.
    expectShown(rig, {textCall(295, 93, "1"), textCall(295, 393, "1")}, "pie");
}
