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

struct Case {
    const char* name;
    uint32_t chartFlags;
    uint32_t shown;
    uint32_t placement;
    double value;
    WQRect anchor;
    std::vector<std::string> want; // the DUTextOut lines' ends, in order
};

} // namespace

TEST(DataLabel, ValueAndPercentLinesSitWhereThePlacementPutsThem)
{
    Fixed fixed;
    const Case cases[] = {
        // The block ends at the bar's top: value line top 176, percentage 188.
        {"vertical bar", 0, DLABEL_VALUE | DLABEL_PERCENT, 0, 50, {100, 200, 140, 300},
         {textCall(110, 185, "50"), textCall(105, 197, "25%")}},
        // Centred on (300, 220); x moves to 330 for both lines.
        {"horizontal bar", CHARTF_HORIZONTAL, DLABEL_VALUE | DLABEL_PERCENT, 0, 50, {100, 200, 300, 240},
         {textCall(320, 217, "50"), textCall(315, 229, "25%")}},
        // The text ends 10 units before the bar's start.
        {"negative horizontal bar", CHARTF_HORIZONTAL, DLABEL_VALUE, 0, -50, {100, 200, 300, 240},
         {textCall(60, 223, "-50")}},
        {"stacked horizontal bar", CHARTF_HORIZONTAL | CHARTF_STACKED, DLABEL_VALUE, 0, 50, {100, 200, 300, 240},
         {textCall(190, 223, "50")}},
        {"below a vertical bar", 0, DLABEL_VALUE, LPLACE_BELOW, 50, {100, 200, 140, 300},
         {textCall(110, 297, "50")}},
        {"line point", 0, DLABEL_VALUE, 0, 30, {150, 80, 150, 80}, {textCall(140, 77, "30")}},
        {"line point left", 0, DLABEL_VALUE, LPLACE_LEFT, 30, {150, 80, 150, 80}, {textCall(140, 77, "30")}},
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
    } cases[] = {{12.5, "13%"}, {12.49, "12%"}, {99.5, "100%"}, {0, "0%"}, {0.047, "0.04%"}, {0.5, "0.5%"}};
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
