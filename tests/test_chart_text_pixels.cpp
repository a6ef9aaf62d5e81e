// Chart texts in pixels, through Pango: every label's ink lies inside the box
// the layout predicted for it (tick numbers, category labels, titles, legend
// entries, data labels), and every box shows ink.  The boxes come from what
// the layout handed the text layer, so the test holds whatever the fonts'
// sizes.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "chart_test.h"
#include "fixture.h"
#include "picta/host.h"
#include "picta/records.h"

using picta::test::ChartModel;
using picta::test::ChartRig;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x00B0B0B0;

struct Box {
    int32_t left, top, right, bottom;
    std::string text;
};

// Ink of text: dark grey to black (the texts are black; what else the chart
// draws here is light grey or coloured).
bool isTextInk(uint32_t p)
{
    const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r < 128 && g < 128 && b < 128;
}

std::vector<uint16_t> wide(const std::string& s)
{
    std::vector<uint16_t> out(s.begin(), s.end());
    out.push_back(0);
    return out;
}

// The boxes of every text the trace shows: a plain text from its baseline,
// its font's ascent and descent and its width in the default label font; a
// frame from its corner and the size it was made with.
std::vector<Box> predictedBoxes(ChartRig& rig)
{
    std::map<std::string, std::pair<int32_t, int32_t>> fonts;  // font#N: ascent, descent
    std::map<std::string, std::pair<int32_t, int32_t>> frames; // text: width, height
    static const std::regex font(R"(=(font#\d+) ascent=(\d+) descent=(\d+))");
    static const std::regex frame(R"(size=(\d+)x(\d+) .*\"([^\"]*)\"$)");
    static const std::regex text(R"(DUTextOut\((font#\d+),(-?\d+),(-?\d+)\) \"([^\"]*)\")");
    static const std::regex shown(R"(DUDisplayFrame\((-?\d+),(-?\d+),0\) \"([^\"]*)\")");
    TextStyle style{};
    DUSetStyleDefaultVal(rig.display(), &style);
    DUFontBlock measure{};
    DUCreateFont(rig.display(), 0, &style.font, &measure);
    std::vector<Box> out;
    for (const std::string& l : rig.trace().lines()) {
        std::smatch m;
        if (l.rfind("DUCreateFont(", 0) == 0 && std::regex_search(l, m, font)) {
            fonts[m[1]] = {std::stoi(m[2]), std::stoi(m[3])};
        } else if (l.rfind("DUCreateFrame(", 0) == 0 && std::regex_search(l, m, frame)) {
            frames[m[3]] = {std::stoi(m[1]), std::stoi(m[2])};
        } else if (std::regex_search(l, m, text)) {
            const auto f = fonts[m[1]];
            const std::string s = m[4];
            const auto w = wide(s);
            const int32_t x = std::stoi(m[2]), y = std::stoi(m[3]);
            const int32_t width = DUGetTextWidth(rig.display(), &measure, w.data(), static_cast<int32_t>(s.size()));
            out.push_back({x, y - f.first, x + width, y + f.second, s});
        } else if (std::regex_search(l, m, shown)) {
            const auto size = frames[m[3]];
            const int32_t x = std::stoi(m[1]), y = std::stoi(m[2]);
            out.push_back({x, y, x + size.first, y + size.second, m[3]});
        }
    }
    DUDestroyFont(rig.display(), &measure);
    return out;
}

} // namespace

TEST(ChartTextPixels, EveryLabelsInkLiesInItsPredictedBox)
{
    ChartRig rig(640, 480, true);
    picta::test::ChartTexts texts = picta::test::chartTextFile(
        picta::test::labelLines({"Q1", "Q2", "Q3", "Q4"}) + "rec SO_ENDAXIS\n" +
        picta::test::labelLines({"Sales by quarter", "Quarter", "North", "South"}) + "rec SO_ENDLEGEND\n");
    ASSERT_EQ(texts.labels.size(), 8u);
    rig.display()->chunkFile = texts.file->handle();

    ChartModel m(CHART_BAR);
    m.plot(100, 80, 460, 400);
    AxisInfo& c = m.axis(AXIS_CATEGORY, AXISKIND_CATEGORY);
    c.placement = SIDE_BOTTOM;
    c.labelInterval = 1;
    c.majorMarks = TICK_OUTSIDE;
    c.firstTickLabelText = texts.labels[0];
    AxisInfo& v = m.axis(AXIS_VALUE, AXISKIND_VALUE);
    v.placement = SIDE_LEFT;
    v.labelInterval = 1;
    v.majorMarks = TICK_OUTSIDE;
    for (AxisInfo* a : {&c, &v})
        a->axisPen = a->majorMarkPen = a->minorMarkPen = {0, 1, 0, kGrey};
    const uint32_t colours[2] = {0x004472C4, 0x00ED7D31};
    for (int s = 0; s < 2; ++s) {
        SeriesInfo& S = m.series(s == 0 ? std::vector<double>{12, 19, 15, 22} : std::vector<double>{8, 11, 14, 9},
                                 SERIES_BAR);
        S.frontBrush = {0, colours[s], 0};
        S.pen = {5, 0, 0, 0};
        S.dataLabels = DLABEL_VALUE;
    }
    m.title(0, texts.labels[4]);
    m.title(2 + AXIS_CATEGORY, texts.labels[5]);
    const LegendInfo& L = m.legend(4, texts.labels[6]);

    DrawChart(rig.hdc(), rig.display(), rig.vi(), m.get());
    const std::vector<Box> boxes = predictedBoxes(rig);

    // Every kind of text is there: 4 categories, the numbers of the value
    // axis, 8 data labels, 2 titles, 2 legend entries.
    std::map<std::string, int> seen;
    for (const Box& b : boxes)
        ++seen[b.text];
    for (const char* t : {"Q1", "Q4", "Sales by quarter", "Quarter", "North", "South", "22", "8"})
        EXPECT_GT(seen[t], 0) << t;

    // The boxes the layout placed hold their texts: each title in its box,
    // the entries in the legend's.
    auto holds = [](const WQRect& r, const Box& b) {
        return b.left >= r.left && b.right <= r.right && b.top >= r.top && b.bottom <= r.bottom;
    };
    for (const Box& b : boxes) {
        for (int i = 0; i < 2; ++i) {
            if (b.text == (m->titles[i].kind == 0 ? "Sales by quarter" : "Quarter")) {
                EXPECT_TRUE(holds(m->titles[i].box.rect, b)) << b.text;
            }
        }
        if (b.text == "North" || b.text == "South") {
            EXPECT_TRUE(holds(L.box.rect, b)) << b.text;
        }
    }

    // One pixel of slack for the edge of a glyph that Cairo rounds outward.
    auto within = [](const Box& b, int x, int y) {
        return x >= b.left - 1 && x <= b.right && y >= b.top - 1 && y <= b.bottom;
    };
    int stray = 0;
    std::string firstStray;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            if (!isTextInk(rig.pixel(x, y)))
                continue;
            bool in = false;
            for (const Box& b : boxes)
                in = in || within(b, x, y);
            if (!in && stray++ == 0)
                firstStray = std::to_string(x) + "," + std::to_string(y);
        }
    EXPECT_EQ(stray, 0) << "first at " << firstStray;
    for (const Box& b : boxes) {
        int ink = 0;
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                ink += isTextInk(rig.pixel(x, y));
        EXPECT_GT(ink, 0) << "no ink in the box of \"" << b.text << "\" (" << b.left << "," << b.top << ","
                          << b.right << "," << b.bottom << ")";
    }
}
