// A chart stays inside its picture: it is drawn in a clip of the picture's
// bounds (within the clip in force), so that a title wider than the picture,
// category labels wider than their room and data labels piled on each other
// are cut at the picture's edge; and boxes that no frame record stored draw
// no black box over their texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart_play.h"
#include "chart_test.h"
#include "fixture.h"
#include "picta/harness.h"
#include "picta/records.h"

using picta::test::ChartModel;
using picta::test::ChartRig;
using picta::test::ChartTexts;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// The picture inside a larger surface, so that ink past it can be seen.
constexpr WQRect kPicture = {100, 80, 540, 400};

void setPicture(ChartRig& rig, const WQRect& p)
{
    VectorHeader& h = rig.display()->header;
    h.left = p.left;
    h.top = p.top;
    h.right = p.right;
    h.bottom = p.bottom;
}

std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// A horizontal bar chart that overflows its picture every way it can: a
// title twice the picture's width, category labels longer than the room
// left of the plot, twenty bars whose value and percentage labels overlap
// and run past the picture's right edge, and a legend of forty entries.
struct Overflowing {
    ChartTexts texts;
    ChartModel model{CHART_BAR, CHARTF_HORIZONTAL};
    std::vector<uint32_t> categoryTexts;

    explicit Overflowing()
    {
        std::vector<std::string> categories, entries(40, "Series with a long name");
        for (int i = 0; i < 20; ++i)
            categories.push_back("A category label far too long for its room " + std::to_string(i));
        texts = picta::test::chartTextFile(picta::test::labelLines(categories) + "rec SO_ENDAXIS\n" +
                                           picta::test::labelLines({repeat("A very long chart title ", 8)}) +
                                           picta::test::labelLines(entries) + "rec SO_ENDLEGEND\n");
        if (texts.labels.size() != 61)
            return;
        ChartModel& m = model;
        m.plot(160, 120, 500, 380);
        AxisInfo& c = m.axis(AXIS_CATEGORY, AXISKIND_CATEGORY);
        c.placement = SIDE_LEFT;
        c.majorMarks = TICK_OUTSIDE;
        c.labelInterval = 1;
        c.firstTickLabelText = texts.labels[0];
        AxisInfo& v = m.axis(AXIS_VALUE, AXISKIND_VALUE);
        v.placement = SIDE_BOTTOM;
        v.labelInterval = 1;
        std::vector<double> values;
        for (int i = 0; i < 20; ++i)
            values.push_back(1000000 + 50000 * i);
        SeriesInfo& s = m.series(values, SERIES_BAR);
        s.frontBrush = {0, 0x00C0D0F0, 0};
        s.pen = {5, 0, 0, 0};
        s.dataLabels = DLABEL_VALUE | DLABEL_PERCENT;
        m.title(0, texts.labels[20]);
        m.legend(4, texts.labels[21]);
    }
};

bool inside(const WQRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

TEST(ChartBounds, NoInkOutsideThePicture)
{
    ChartRig rig(640, 480, true);
    setPicture(rig, kPicture);
    Overflowing chart;
    ASSERT_EQ(chart.texts.labels.size(), 61u);
    rig.display()->chunkFile = chart.texts.file->handle();
    DrawChart(rig.hdc(), rig.display(), rig.vi(), chart.model.get());

    int outside = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (!inside(kPicture, x, y) && rig.pixel(x, y) != kWhite && outside++ == 0) {
                firstX = x;
                firstY = y;
            }
    EXPECT_EQ(outside, 0) << "first at " << firstX << "," << firstY;

    // Cut, not dropped: the title's ink runs to both edges of the picture,
    // the category labels' to its left edge, the data labels' to its right
    // (within a letter and a space of the edge: a column may fall between
    // letters).
    const WQRect& t = chart.model->titles[0].box.rect;
    ASSERT_LT(t.top, t.bottom);
    auto inkSpan = [&](int top, int bottom, int* left, int* right) {
        *left = 640;
        *right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = kPicture.left; x < kPicture.right; ++x) {
                const uint32_t p = rig.pixel(x, y);
                if (p == kWhite || p == 0xC0D0F0)
                    continue;
                *left = std::min(*left, x);
                *right = std::max(*right, x);
            }
    };
    constexpr int kNear = 16;
    int left, right;
    inkSpan(t.top, t.bottom, &left, &right);
    EXPECT_LE(left, kPicture.left + kNear) << "title";
    EXPECT_GE(right, kPicture.right - 1 - kNear) << "title";
    inkSpan(120, 380, &left, &right);
    EXPECT_LE(left, kPicture.left + kNear) << "category labels";
    EXPECT_GE(right, kPicture.right - 1 - kNear) << "data labels";
}

TEST(ChartBounds, TheClipIsThePictureWithinTheClipInForceAndIsGivenBack)
{
    struct Case {
        const char* name;
        bool baseClip;
        WQRect picture;
        bool clipped;
    } cases[] = {
        {"no clip before", false, kPicture, true},
        {"a base clip before", true, kPicture, true},
        {"a picture without bounds", false, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        ChartRig rig(640, 480);
        setPicture(rig, c.picture);
        HRGN base = nullptr;
        if (c.baseClip) {
            base = DUCreateRectRgn(0, 0, 300, 300);
            rig.vi()->baseClipRegion = base;
            DUSelectClipRgn(rig.hdc(), base);
        }
        ChartModel m(CHART_BAR);
        m.standardAxes();
        m.series({1, 2, 3}, SERIES_BAR);
        rig.trace().clear();
        DrawChart(rig.hdc(), rig.display(), rig.vi(), m.get());
        EXPECT_EQ(rig.vi()->baseClipRegion, base) << c.name;
        const std::vector<std::string>& lines = rig.trace().lines();
        ASSERT_FALSE(lines.empty()) << c.name;
        const std::vector<std::string> selects = rig.trace().matching("DUSelectClipRgn(");
        if (!c.clipped) {
            EXPECT_TRUE(selects.empty()) << c.name;
            continue;
        }
        // The picture in device units is the chart's region, selected before
        // anything is drawn; the clip in force is selected again at the end.
        size_t i = 0;
        while (i < lines.size() && lines[i].rfind("DULPtoDP(", 0) == 0)
            ++i;
        ASSERT_LT(i, lines.size()) << c.name;
        EXPECT_EQ(lines[i].rfind("DUCreateRectRgn(100,80,540,400)=", 0), 0u) << c.name << ": " << lines[i];
        const std::string region = lines[i].substr(lines[i].find('=') + 1);
        ++i;
        if (c.baseClip) {
            EXPECT_EQ(lines[i], "DUIntersectRgn(" + region + "," + region + "," + rig.trace().name(base, "rgn") + ")=2")
                << c.name;
            ++i;
        }
        EXPECT_EQ(lines[i], "DUSelectClipRgn(" + region + ")") << c.name;
        ASSERT_GE(selects.size(), 2u) << c.name;
        EXPECT_EQ(selects.back(), "DUSelectClipRgn(" + rig.trace().name(base, "rgn") + ")") << c.name;
        EXPECT_EQ(lines.back(), "DUDeleteRgn(" + region + ")") << c.name;
        // The drawing lies between.
        EXPECT_FALSE(rig.drawing().empty()) << c.name;
        if (base)
            DUDeleteRgn(base);
        rig.vi()->baseClipRegion = nullptr;
    }
}

TEST(ChartBounds, AChartWithoutItsFrameRecordsDrawsNoBlackBoxes)
{
    // A bar chart with a legend and a custom data label but neither
    // SO_LEGENDFRAME, SO_PLOTFRAME nor SO_SERIESLABELFRAME: the legend's
    // text, the plot and the label show on white, with no black fill.
    const std::string source = picta::test::chartDocument(R"(chart bar
plotflags 0
categories 2
legend right "North"
endlegend
axis 0 category
endaxis
axis 2 value
endaxis
series bar 2
seriesbrush 0 0x004472C4
seriespen 5 0 0
serieslabels 8
values 3 5
rec SO_SERIESLABELS
label
text "Three"
endlabel
label
text "Five"
endlabel
rec SO_ENDSERIESLABELS
endseries
endchart)");
    picta::test::playCharts(source, [](const ChartInfo& m) {
        for (const ChartFrame* f : {&m.plotArea, &m.legend.box, static_cast<const ChartFrame*>(&m.series[0].labelBox)}) {
            EXPECT_EQ(f->fill.style, 1u);
            for (const BorderRecord* b : {&f->top, &f->left, &f->bottom, &f->right})
                EXPECT_EQ(b->style, static_cast<uint32_t>(BORDERF_NONE));
        }
    });

    auto file = picta::test::chunkFromSource(source);
    ASSERT_TRUE(file);
    picta::View view(std::move(file), picta::du::Target::image(640, 480));
    view.open();
    view.paintUntilComplete();
    // The default plot is (160, 120, 480, 360); the legend right of it.
    int black = 0, ink = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint32_t p = view.target()->pixel(x, y);
            black += p == 0;
            ink += x > 480 && p != kWhite;
        }
    view.close();
    EXPECT_GT(ink, 0) << "the legend shows";
    // Only text and axis lines are black: a box would fill thousands of pixels.
    EXPECT_LT(black, 2000);
}
