// Chart texts through a frame engine of fixed metrics: the frame-change
// callback's classification, the narrowing of 16-bit text, numeric tick
// labels placed beyond their marks, text-frame category labels between or on
// their ticks and shown only in the second pass, the scale label's box, the
// titles in their order above the plot, and OccupiedRect growing by each.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "chart_test.h"
#include "fixture.h"
#include "picta/chart_text.h"
#include "picta/records.h"

using picta::test::ChartModel;
using picta::test::ChartRig;

namespace {

// Ten units a character, lines 12 high with the baseline at 12, no margin:
// "150" is 30 wide and 12 high.
constexpr picta::du::FixedTextMetrics kMetrics = {10, 12, 12, 0};

struct Fixed {
    explicit Fixed(const picta::du::FixedTextMetrics& m = kMetrics) { picta::du::setFixedTextMetrics(&m); }
    ~Fixed() { picta::du::setFixedTextMetrics(nullptr); }
};

// A chunk file of label texts and the ids of its SO_LABEL items in order.
struct Labels {
    std::unique_ptr<picta::ChunkFile> file;
    std::vector<uint32_t> ids;
};

Labels labels(const std::vector<std::string>& texts, bool endAxis = true)
{
    picta::test::ChartTexts t =
        picta::test::chartTextFile(picta::test::labelLines(texts) + (endAxis ? "rec SO_ENDAXIS\n" : ""));
    return Labels{std::move(t.file), t.labels};
}

void useFile(ChartRig& rig, const Labels& l)
{
    rig.display()->chunkFile = l.file ? l.file->handle() : nullptr;
}

AxisInfo& valueAxis(ChartModel& m, double minimum, double maximum, double major, uint32_t placement)
{
    AxisInfo& a = m.axis(AXIS_VALUE, AXISKIND_VALUE);
    a.minimum = minimum;
    a.maximum = maximum;
    a.majorUnit = major;
    a.majorMultiplier = 1;
    a.placement = placement;
    a.labelInterval = 1;
    return a;
}

std::vector<std::string> lines(ChartRig& rig, const char* prefix)
{
    return rig.trace().matching(prefix);
}

// The corners DUDisplayFrame was given, as "x,y".
std::vector<std::string> shownAt(ChartRig& rig)
{
    std::vector<std::string> out;
    static const std::regex form(R"(DUDisplayFrame\((-?\d+),(-?\d+),-?\d+\) \"([^\"]*)\")");
    for (const std::string& line : lines(rig, "DUDisplayFrame(")) {
        std::smatch m;
        if (std::regex_search(line, m, form)) {
            std::string s = m[1].str();
            s += ',';
            s += m[2].str();
            s += ' ';
            s += m[3].str();
            out.push_back(s);
        }
    }
    return out;
}

} // namespace

TEST(ChartFrameHandler, ClassifiesTheItemsOfAChartText)
{
    struct Case {
        uint32_t type, a;
        int32_t value;
    } cases[] = {
        {SO_ENDLABEL, 0, FRAME_ITEM_END},      {SO_ENDLABEL, 1, FRAME_ITEM_END},
        {ITEM_CONTROL, 1, FRAME_ITEM_CONTINUE}, {ITEM_CONTROL, 2, FRAME_ITEM_OTHER},
        {ITEM_CONTROL, 0, FRAME_ITEM_OTHER},   {SO_ENDTEXTFRAME, 0, FRAME_ITEM_OTHER},
        {SO_LABEL, 1, FRAME_ITEM_OTHER},       {7, 1, FRAME_ITEM_OTHER},
    };
    for (const Case& c : cases) {
        FrameCallbackItem item{};
        item.info.type = c.type;
        item.info.a = c.a;
        FrameCallbackResult result{};
        result.value = 99;
        result.nextId = 1234;
        EXPECT_EQ(WQMChartFrameChangeHandler(nullptr, FRAME_MSG_CLASSIFY, &item, &result, nullptr), 0);
        EXPECT_EQ(result.value, c.value) << std::hex << c.type << " " << c.a;
        EXPECT_EQ(result.nextId, 1234u);
    }
    // Messages outside the protocol change nothing.
    for (int32_t message : {0, 5, 100}) {
        FrameCallbackItem item{};
        item.info.type = SO_ENDLABEL;
        FrameCallbackResult result{};
        result.value = 99;
        EXPECT_EQ(WQMChartFrameChangeHandler(nullptr, message, &item, &result, nullptr), 0);
        EXPECT_EQ(result.value, 99);
    }
}

TEST(ChartFrameHandler, NarrowsSixteenBitTextByItsLowByte)
{
    const uint16_t source[] = {0x0041, 0x0142, 0xFF43};
    uint8_t out[4] = {9, 9, 9, 9};
    WQMDBCStoANSI(source, out, 2);
    EXPECT_EQ(out[0], 0x41);
    EXPECT_EQ(out[1], 0x42);
    EXPECT_EQ(out[2], 9);  // nothing past the count, no terminating zero
    WQMDBCStoANSI(source, out, 0);
    EXPECT_EQ(out[0], 0x41);
    uint16_t same[] = {0x0141, 0x0042, 0x0043};
    WQMDBCStoANSI(same, reinterpret_cast<uint8_t*>(same), 3);  // in place
    EXPECT_EQ(reinterpret_cast<uint8_t*>(same)[0], 0x41);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(same)[2], 0x43);
}

TEST(AxisLabels, NumbersSitBeyondTheirMarksAndGrowOccupiedRect)
{
    Fixed fixed;
    struct Case {
        const char* name;
        uint32_t placement;
        uint32_t marks;
        double maximum, step;
        const char* text;       // the label checked
        WQRect box;             // its predicted box: drawn at (left, bottom)
        WQRect occupied;        // OccupiedRect afterwards (from the plot)
    } cases[] = {
        // Left axis, outward marks 5 long: the tick at 150 (y 300) has M1 = (95, 300);
        // a left axis grows only the left and right sides.
        {"left", SIDE_LEFT, TICK_OUTSIDE, 400, 50, "150", {60, 294, 90, 306}, {60, 50, 500, 450}},
        // Bottom axis, marks toward the plot: M1 = (200, 450), d = (0, -5).
        {"bottom", SIDE_BOTTOM, TICK_INSIDE, 400, 100, "100", {185, 455, 215, 467}, {100, 50, 500, 467}},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        rig.display()->axisSignX = rig.display()->axisSignY = 1;
        ChartModel m(CHART_XY);
        AxisInfo& a = valueAxis(m, 0, c.maximum, c.step, c.placement);
        a.majorMarks = c.marks;
        m->OccupiedRect = m->plotArea.rect;
        DrawAnAxis(rig.hdc(), rig.display(), rig.vi(), m.get(), AXIS_VALUE, 0);
        std::string want = ",";
        want += std::to_string(c.box.left);
        want += ',';
        want += std::to_string(c.box.bottom);
        want += ") \"";
        want += c.text;
        want += '"';
        bool found = false;
        for (const std::string& l : lines(rig, "DUTextOut("))
            found = found || l.find(want) != std::string::npos;
        EXPECT_TRUE(found) << c.name << ": " << rig.trace().text();
        const WQRect& o = m->OccupiedRect;
        EXPECT_EQ(o.left, c.occupied.left) << c.name;
        EXPECT_EQ(o.top, c.occupied.top) << c.name;
        EXPECT_EQ(o.right, c.occupied.right) << c.name;
        EXPECT_EQ(o.bottom, c.occupied.bottom) << c.name;
        // Every font made is released.
        EXPECT_EQ(lines(rig, "DUCreateFont(").size(), lines(rig, "DUDestroyFont(").size()) << c.name;
    }
}

TEST(AxisLabels, IntervalLogarithmsAndTheScaleDivision)
{
    Fixed fixed;
    struct Case {
        const char* name;
        uint32_t flags, interval, options;
        double minimum, maximum, exponent;
        std::vector<std::string> texts;
    } cases[] = {
        {"every second", 0, 2, 0, 0, 4, 0, {"0", "2", "4"}},
        {"none", 0, 0, 0, 0, 4, 0, {}},
        {"decades", AXISF_LOG, 1, 0, 1, 1000, 0, {"1", "10", "100", "1000"}},
        {"divided", AXISF_LOG, 1, SCALEF_DIVIDE, 1, 1000, 2, {"0.01", "0.1", "1", "10"}},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_XY);
        AxisInfo& a = valueAxis(m, c.minimum, c.maximum, 1, SIDE_LEFT);
        a.flags = c.flags;
        a.labelInterval = c.interval;
        a.scaleLabel.options = c.options;
        a.scaleLabel.exponent = picta::test::chartNumber(c.exponent);
        m->OccupiedRect = m->plotArea.rect;
        DrawAnAxis(rig.hdc(), rig.display(), rig.vi(), m.get(), AXIS_VALUE, 0);
        std::vector<std::string> texts;
        static const std::regex form(R"(DUTextOut\([^)]*\) \"([^\"]*)\")");
        for (const std::string& l : lines(rig, "DUTextOut(")) {
            std::smatch mm;
            if (std::regex_search(l, mm, form))
                texts.push_back(mm[1]);
        }
        EXPECT_EQ(texts, c.texts) << c.name;
        if (c.interval == 0) {
            EXPECT_EQ(m->OccupiedRect.left, 100) << "a label not drawn does not grow it";
        }
    }
}

TEST(AxisLabels, CategoryTextsSitBetweenTicksOfBarsAndOnTicksOfLines)
{
    Fixed fixed;
    const Labels l = labels({"A", "B", "C", "D"});
    ASSERT_EQ(l.ids.size(), 4u);
    struct Case {
        int32_t type;
        double minimum, maximum;
        std::vector<std::string> pass1;
    } cases[] = {
        // Bars: labels centred at 0.5 to 3.5 (x 150, 250, 350, 450), 10 wide,
        // one mark length below the outward marks' ends (455); the tick at 4 gets none.
        {CHART_BAR, 0, 4, {"145,460 A", "245,460 B", "345,460 C", "445,460 D"}},
        // Lines: on the ticks 1 to 4 (x 100, 233, 366, 500).
        {CHART_LINE, 1, 4, {"95,460 A", "228,460 B", "361,460 C", "495,460 D"}},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        useFile(rig, l);
        ChartModel m(c.type);
        AxisInfo& a = m.axis(AXIS_CATEGORY, AXISKIND_CATEGORY);
        a.minimum = c.minimum;
        a.maximum = c.maximum;
        a.majorUnit = 1;
        a.majorMultiplier = 1;
        a.placement = SIDE_BOTTOM;
        a.labelInterval = 1;
        a.majorMarks = TICK_OUTSIDE;
        a.firstTickLabelText = l.ids[0];
        m->OccupiedRect = m->plotArea.rect;
        DrawAnAxis(rig.hdc(), rig.display(), rig.vi(), m.get(), AXIS_CATEGORY, 0);
        // Measured and grown in the first pass, not shown.
        EXPECT_EQ(lines(rig, "DUCreateFrame(").size(), 4u) << c.type;
        EXPECT_TRUE(shownAt(rig).empty()) << c.type;
        EXPECT_EQ(m->OccupiedRect.bottom, 460 + 12) << c.type;
        rig.trace().clear();
        DrawAnAxis(rig.hdc(), rig.display(), rig.vi(), m.get(), AXIS_CATEGORY, 1);
        EXPECT_EQ(shownAt(rig), c.pass1) << c.type;
    }
}

TEST(AxisLabels, ScaleLabelBoxBesideTheAxisEnd)
{
    // A left axis from (100, 450) to (100, 50): a 60 by 12 text frame gets
    // the box (40, 78, 100, 90).
    Fixed fixed;
    const Labels l = labels({"ABCDEF"}, false);
    ASSERT_EQ(l.ids.size(), 1u);
    ChartRig rig;
    useFile(rig, l);
    ChartModel m(CHART_XY);
    AxisInfo& a = valueAxis(m, 0, 400, 100, SIDE_LEFT);
    a.labelInterval = 0;
    a.scaleLabel.shown = 1;
    a.scaleLabel.textSource = 1;
    a.scaleLabelText = l.ids[0];
    m->OccupiedRect = m->plotArea.rect;
    DrawAnAxis(rig.hdc(), rig.display(), rig.vi(), m.get(), AXIS_VALUE, 0);
    const WQRect& b = a.scaleLabel.box.rect;
    EXPECT_EQ(b.left, 40);
    EXPECT_EQ(b.top, 78);
    EXPECT_EQ(b.right, 100);
    EXPECT_EQ(b.bottom, 90);
    EXPECT_EQ(shownAt(rig), (std::vector<std::string>{"40,78 ABCDEF"}));

    // The fixed text in the scale label style: 170 wide, its baseline on the
    // box's lower edge; not drawn at all without the division or a text.
    ChartRig fixedText;
    ChartModel n(CHART_XY);
    AxisInfo& f = valueAxis(n, 0, 400, 100, SIDE_LEFT);
    f.labelInterval = 0;
    f.scaleLabel.shown = 1;
    f.scaleLabel.labelStyle = 7;
    n->OccupiedRect = n->plotArea.rect;
    DrawAnAxis(fixedText.hdc(), fixedText.display(), fixedText.vi(), n.get(), AXIS_VALUE, 0);
    EXPECT_TRUE(fixedText.trace().matching("DUTextOut(").empty());
    f.scaleLabel.options = SCALEF_DIVIDE;
    DrawAnAxis(fixedText.hdc(), fixedText.display(), fixedText.vi(), n.get(), AXIS_VALUE, 0);
    const auto out = fixedText.trace().matching("DUTextOut(");
    ASSERT_FALSE(out.empty());
    EXPECT_NE(out.back().find(",-70,90) \"SCALE FACTOR HERE\""), std::string::npos) << out.back();
    EXPECT_EQ(fixedText.trace().matching("DUGetStyle(7)").size(), 1u);
}

TEST(ChartTitles, OrderedAndPlacedAboveThePlot)
{
    Fixed fixed;
    // 24 characters and two margins of 4 make a frame 200 wide; lines 30 high.
    const picta::du::FixedTextMetrics metrics = {8, 30, 24, 4};
    picta::du::setFixedTextMetrics(&metrics);
    const Labels l = labels({"ABCDEFGHIJKLMNOPQRSTUVWX", "BBBBBBBBBBBBBBBBBBBBBBBB", "AXIS"}, false);
    ASSERT_EQ(l.ids.size(), 3u);
    ChartRig rig;
    useFile(rig, l);
    ChartModel m(CHART_BAR);
    m.plot(100, 100, 500, 400);
    m->axes[AXIS_VALUE].placement = SIDE_LEFT;
    m->OccupiedRect = {80, 90, 520, 420};
    m->titles = static_cast<TitleRecord*>(std::calloc(3, sizeof(TitleRecord)));
    m->titleCount = 3;
    const uint32_t kinds[3] = {0, 1, 2 + AXIS_VALUE};
    const uint32_t texts[3] = {l.ids[0], l.ids[1], l.ids[2]};
    for (int i = 0; i < 3; ++i) {
        m->titles[i].kind = kinds[i];
        m->titles[i].text = texts[i];
        for (BorderRecord* b : {&m->titles[i].box.top, &m->titles[i].box.left, &m->titles[i].box.bottom,
                                &m->titles[i].box.right})
            b->style = BORDERF_NONE;
    }
    DrawTitles(rig.hdc(), rig.display(), rig.vi(), m.get());
    // The order 1, 2, 0.
    EXPECT_EQ(m->titles[0].kind, 1u);
    EXPECT_EQ(m->titles[1].kind, 2u + AXIS_VALUE);
    EXPECT_EQ(m->titles[2].kind, 0u);
    // Kind 1 (a 200 x 30 frame, margin 4): a tenth of its height over O.top.
    const WQRect& t1 = m->titles[0].box.rect;
    EXPECT_EQ(t1.left, 198);
    EXPECT_EQ(t1.top, 57);
    EXPECT_EQ(t1.right, 402);
    EXPECT_EQ(t1.bottom, 87);
    // The axis title ends at O.left and does not grow it.
    EXPECT_EQ(m->titles[1].box.rect.right, 80);
    // Kind 0 above kind 1.
    EXPECT_EQ(m->titles[2].box.rect.bottom, 57 - 3);
    EXPECT_EQ(m->OccupiedRect.top, 57 - 3 - 30);
    EXPECT_EQ(m->OccupiedRect.left, 80);
    const auto shown = shownAt(rig);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "202,57 BBBBBBBBBBBBBBBBBBBBBBBB");
}

namespace {

// A legend model: right of the plot (100, 50, 600, 450) in a picture of
// (0, 0, 800, 600), one entry text per series.
struct LegendCase {
    ChartRig rig;
    ChartModel model;
    Labels texts;
    LegendCase(int32_t type, const std::vector<std::string>& entries, int32_t count, bool image = false)
        : rig(800, 600, image), model(type), texts(labels(entries, false))
    {
        useFile(rig, texts);
        rig.display()->header.left = 0;
        rig.display()->header.top = 0;
        rig.display()->header.right = 800;
        rig.display()->header.bottom = 600;
        model.plot(100, 50, 600, 450);
        model->OccupiedRect = model->plotArea.rect;
        LegendInfo& L = model->legend;
        L.position = 4;
        L.entryCount = count;
        L.firstEntryText = texts.ids.empty() ? CHART_NO_ITEM : texts.ids[0];
        for (BorderRecord* b : {&L.box.top, &L.box.left, &L.box.bottom, &L.box.right})
            b->style = BORDERF_NONE;
        L.box.fill = {1, 0, 0};
    }
};

} // namespace

TEST(ChartLegend, RightOfThePlotInOneColumn)
{
    // Texts 100 x 20: entries 130 wide (room for the symbol), 20 high.
    const picta::du::FixedTextMetrics metrics = {10, 20, 16, 0};
    Fixed fixed(metrics);
    LegendCase c(CHART_BAR, {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC"}, -1);
    ASSERT_EQ(c.texts.ids.size(), 3u);
    for (int i = 0; i < 3; ++i)
        c.model.series({1, 2}, SERIES_BAR);
    DrawLegend(c.rig.hdc(), c.rig.display(), c.rig.vi(), c.model.get());
    const LegendInfo& L = c.model->legend;
    EXPECT_EQ(L.entryCount, 3);
    EXPECT_EQ(L.columns, 1);
    EXPECT_EQ(L.rows, 3);
    EXPECT_EQ(L.arrangement, 1u);
    EXPECT_EQ(L.box.rect.left, 610);
    EXPECT_EQ(L.box.rect.top, 50);
    EXPECT_EQ(L.box.rect.right, 740);
    EXPECT_EQ(L.box.rect.bottom, 110);
    EXPECT_EQ(c.model->OccupiedRect.right, 740);
    // Each text laid out once and shown from the cache, right of its symbol.
    EXPECT_EQ(lines(c.rig, "DUCreateFrame(").size(), 3u);
    EXPECT_EQ(shownAt(c.rig), (std::vector<std::string>{"631,50 AAAAAAAAAA", "631,70 BBBBBBBBBB", "631,90 CCCCCCCCCC"}));
    // The box, then each entry's symbol: entry 0 is (610, 50, 740, 70), its
    // symbol the square (614, 54, 626, 66) a fifth of the height in.
    EXPECT_EQ(lines(c.rig, "DURectangle("),
              (std::vector<std::string>{"DURectangle(610,50,740,110)", "DURectangle(614,54,626,66)",
                                        "DURectangle(614,74,626,86)", "DURectangle(614,94,626,106)"}));
    // The last entry (610, 90, 740, 110), its left moved on past the symbol.
    const WQRect& E = c.model->LegendEntryRect;
    EXPECT_EQ(E.left, 631);
    EXPECT_EQ(E.top, 90);
    EXPECT_EQ(E.right, 740);
    EXPECT_EQ(E.bottom, 110);
    // Series without a marker of their own get the automatic ones.
    EXPECT_EQ(c.model->series[0].marker.shape, 0x4003u);
    EXPECT_EQ(c.model->series[1].marker.shape, 0x4004u);
}

TEST(ChartLegend, CountsAndNothing)
{
    Fixed fixed;
    {
        LegendCase c(CHART_BAR, {"A", "B", "C"}, 2);
        DrawLegend(c.rig.hdc(), c.rig.display(), c.rig.vi(), c.model.get());
        EXPECT_EQ(lines(c.rig, "DUCreateFrame(").size(), 2u);
        EXPECT_EQ(c.model->legend.entryCount, 2);
        // Without a series array the texts start at the entry's left.
        EXPECT_EQ(shownAt(c.rig).size(), 2u);
    }
    for (int32_t count : {0, 3}) {
        LegendCase c(CHART_BAR, {"A", "B", "C"}, count);
        if (count == 3)
            c.model->legend.position = LEGEND_NONE;
        DrawLegend(c.rig.hdc(), c.rig.display(), c.rig.vi(), c.model.get());
        EXPECT_TRUE(c.rig.trace().lines().empty()) << count;
    }
}

TEST(ChartLegend, AutomaticMarkersBySeriesIndex)
{
    Fixed fixed;
    std::vector<std::string> texts(61, "x");
    LegendCase c(CHART_BAR, texts, 61);
    c.rig.display()->header.right = c.rig.display()->header.bottom = 100000;
    for (int i = 0; i < 61; ++i)
        c.model.series({1}, SERIES_LINE);
    DrawLegend(c.rig.hdc(), c.rig.display(), c.rig.vi(), c.model.get());
    EXPECT_EQ(c.model->series[0].marker.shape, 0x4003u);
    EXPECT_EQ(c.model->series[13].marker.shape, 0x4010u);
    EXPECT_EQ(c.model->series[14].marker.shape, 0x4002u);
    EXPECT_EQ(c.model->series[16].marker.shape, 0x4004u | 0x2000u);
    EXPECT_EQ(c.model->series[30].marker.shape, 0x4003u | 0x10000u);
    EXPECT_EQ(c.model->series[60].marker.shape, 0x4003u);
}

TEST(ChartLegend, EntriesBeyondThePictureAreDropped)
{
    Fixed fixed;
    std::vector<std::string> texts(100, "ABCDEFGHIJ");
    LegendCase c(CHART_BAR, texts, -1);
    DrawLegend(c.rig.hdc(), c.rig.display(), c.rig.vi(), c.model.get());
    EXPECT_EQ(c.model->legend.entryCount, 100);
    static const std::regex form(R"(DUDisplayFrame\((-?\d+),(-?\d+),)");
    size_t shown = 0;
    for (const std::string& l : lines(c.rig, "DUDisplayFrame(")) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(l, m, form));
        EXPECT_LE(std::stoi(m[1]) + 10 * 10, 800) << l;
        EXPECT_LE(std::stoi(m[2]), 600) << l;
        ++shown;
    }
    EXPECT_GT(shown, 0u);
    EXPECT_LT(shown, 100u);
}

TEST(ChartLegend, SymbolsShowTheirSeriesColours)
{
    LegendCase c(CHART_BAR, {"Red", "Blue"}, -1, true);
    // Pango text of the default size; the symbols' places follow the measured height.
    SeriesInfo& red = c.model.series({1}, SERIES_BAR);
    red.frontBrush = {0, 0x00FF0000, 0};
    red.pen = {0, 1, 0, 0x00FF0000};
    SeriesInfo& blue = c.model.series({1}, SERIES_BAR);
    blue.frontBrush = {0, 0x000000FF, 0};
    blue.pen = {0, 1, 0, 0x000000FF};
    DrawLegend(c.rig.hdc(), c.rig.display(), c.rig.vi(), c.model.get());
    const WQRect& B = c.model->legend.box.rect;
    const int32_t rowH = (B.bottom - B.top) / 2;
    ASSERT_GT(rowH, 5);
    // The middle of each symbol: a fifth of the row in plus three tenths.
    const int32_t x = B.left + rowH / 5 + (3 * rowH) / 10;
    const uint32_t first = c.rig.pixel(x, B.top + rowH / 2);
    const uint32_t second = c.rig.pixel(x, B.top + rowH + rowH / 2);
    EXPECT_EQ(first, 0xFF0000u) << std::hex << first;
    EXPECT_EQ(second, 0x0000FFu) << std::hex << second;
}

TEST(DrawChart, OccupiedRectGrowsByPlotThenTicksThenLegendThenTitles)
{
    // An XY chart whose x axis lies above the plot (100, 100, 500, 400) and
    // whose value axis lies left of it, a legend on top and a chart title:
    // each element is placed against what the ones before it took.
    Fixed fixed;
    const Labels l = labels({"NORTH", "SOUTH", "TITLE"}, false);
    ASSERT_EQ(l.ids.size(), 3u);
    ChartRig rig;
    useFile(rig, l);
    ChartModel m(CHART_XY);
    m.plot(100, 100, 500, 400);
    AxisInfo& x = m.axis(AXIS_CATEGORY, AXISKIND_XVALUE);
    x.placement = SIDE_TOP;
    x.labelInterval = 1;
    x.majorMarks = TICK_OUTSIDE;
    AxisInfo& v = m.axis(AXIS_VALUE, AXISKIND_VALUE);
    v.placement = SIDE_LEFT;
    v.labelInterval = 1;
    m.xValues({1, 2, 3});
    m.series({10, 20, 30}, SERIES_XY);
    m.series({15, 25, 5}, SERIES_XY);
    const LegendInfo& L = m.legend(8, l.ids[0], 2);
    m.title(0, l.ids[2]);
    DrawChart(rig.hdc(), rig.display(), rig.vi(), m.get());

    // The tick labels: the x axis's above the plot, the value axis's left of it.
    int32_t ticksTop = 100, ticksLeft = 100;
    static const std::regex form(R"(DUTextOut\(font#\d+,(-?\d+),(-?\d+)\) \"([^\"]*)\")");
    for (const std::string& line : lines(rig, "DUTextOut(")) {
        std::smatch mm;
        ASSERT_TRUE(std::regex_search(line, mm, form)) << line;
        const int32_t left = std::stoi(mm[1]), baseline = std::stoi(mm[2]);
        if (baseline < 100)
            ticksTop = std::min(ticksTop, baseline - 12);
        else
            ticksLeft = std::min(ticksLeft, left);
    }
    ASSERT_LT(ticksTop, 100) << rig.trace().text();
    ASSERT_LT(ticksLeft, 100) << rig.trace().text();

    // The legend keeps a fiftieth of the height the plot and the ticks took
    // from their top: one row of entries 12 high.
    const WQRect& B = L.box.rect;
    EXPECT_EQ(B.bottom, ticksTop - (400 - ticksTop) / 50);
    EXPECT_EQ(B.top, B.bottom - 12);
    // The title goes a tenth of its height above the legend.
    const WQRect& T = m->titles[0].box.rect;
    EXPECT_EQ(T.bottom, B.top - 12 / 10);
    EXPECT_EQ(T.top, T.bottom - 12);
    EXPECT_EQ(T.left, (100 + 500 - 50) / 2);
    // What they took in all.
    const WQRect& O = m->OccupiedRect;
    EXPECT_EQ(O.top, T.top);
    EXPECT_EQ(O.left, ticksLeft);
    EXPECT_EQ(O.bottom, 400);
}
