// The host's plain text of chart labels and its frame cache: fonts with
// their ascent and descent in logical units, widths, text at a baseline in
// the output block's text colour, the label styles, and frames kept by key
// until the cache is emptied.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play_rig.h"
#include "picta/display.h"
#include "picta/host.h"

namespace {

using picta::du::FixedTextMetrics;
using picta::test::PlayRig;

std::vector<uint16_t> wide(const std::string& s)
{
    std::vector<uint16_t> out(s.begin(), s.end());
    out.push_back(0);
    return out;
}

FontSpec face(int16_t height, uint32_t attributes = 0)
{
    TextStyle style{};
    DUSetStyleDefaultVal(nullptr, &style);
    style.font.height = height;
    style.font.attributes = attributes;
    return style.font;
}

struct FixedScope {
    explicit FixedScope(const FixedTextMetrics& m) { picta::du::setFixedTextMetrics(&m); }
    ~FixedScope() { picta::du::setFixedTextMetrics(nullptr); }
};

TEST(LabelText, FixedMetricsGiveExactCallsAndSizes)
{
    FixedScope fixed({9, 15, 12, 4});
    PlayRig rig;
    rig.target().setTracing(true);
    DisplayInfo& d = rig.display();
    const FontSpec fontSpec = face(20, 0x4);
    DUFontBlock font{};
    DUCreateFont(&d, 0, &fontSpec, &font);
    EXPECT_EQ(font.ascent, 12);
    EXPECT_EQ(font.descent, 3);
    const auto text = wide("12.5");
    EXPECT_EQ(DUGetTextWidth(&d, &font, text.data(), 4), 36);
    EXPECT_EQ(DUGetTextWidth(&d, &font, text.data(), 2), 18);
    EXPECT_EQ(DUGetTextWidth(&d, &font, text.data(), 0), 0);
    DUTextOut(&d, &font, 60, 306, text.data(), 4, 0, 0, 0);
    DUDestroyFont(&d, &font);
    // A released font measures and draws nothing.
    EXPECT_EQ(DUGetTextWidth(&d, &font, text.data(), 4), 0);
    DUTextOut(&d, &font, 0, 0, text.data(), 4, 0, 0, 0);
    const auto made = rig.trace().matching("DUCreateFont(");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NE(made[0].find("\"DejaVu Sans\",20,0x4"), std::string::npos) << made[0];
    const auto out = rig.trace().matching("DUTextOut(");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find(",60,306) \"12.5\""), std::string::npos) << out[0];
    EXPECT_EQ(rig.trace().matching("DUDestroyFont(").size(), 1u);
}

TEST(LabelText, PangoMetricsFollowTheSizeAndTheText)
{
    PlayRig rig;
    DisplayInfo& d = rig.display();
    const FontSpec small = face(10), large = face(40), bold = face(40, 0x4);
    DUFontBlock s{}, l{}, b{};
    DUCreateFont(&d, 0, &small, &s);
    DUCreateFont(&d, 0, &large, &l);
    DUCreateFont(&d, 0, &bold, &b);
    // A line is about an em and a quarter high, most of it above the baseline.
    EXPECT_GE(l.ascent + l.descent, 40);
    EXPECT_LE(l.ascent + l.descent, 60);
    EXPECT_GT(l.ascent, 2 * l.descent);
    EXPECT_NEAR(l.ascent, 4 * s.ascent, 4);
    const auto w = wide("WWW"), i = wide("iii"), ab = wide("AB");
    EXPECT_GT(DUGetTextWidth(&d, &l, w.data(), 3), 2 * DUGetTextWidth(&d, &l, i.data(), 3));
    EXPECT_NEAR(DUGetTextWidth(&d, &l, w.data(), 3), 4 * DUGetTextWidth(&d, &s, w.data(), 3), 4);
    EXPECT_GT(DUGetTextWidth(&d, &b, ab.data(), 2), DUGetTextWidth(&d, &l, ab.data(), 2));
    EXPECT_NEAR(DUGetTextWidth(&d, &l, ab.data(), 2),
                DUGetTextWidth(&d, &l, ab.data(), 1) + DUGetTextWidth(&d, &l, ab.data() + 1, 1), 2);
    for (DUFontBlock* f : {&s, &l, &b})
        DUDestroyFont(&d, f);
}

TEST(LabelText, InkLiesInItsBoxInTheTextColour)
{
    // "HEAD" has no descenders: its ink lies between the baseline and the
    // ascent above it, from x to x + width, in the output block's colour.
    PlayRig rig(200, 100, PlayRig::Surface::Image);
    DisplayInfo& d = rig.display();
    const FontSpec fontSpec = face(30);
    DUFontBlock font{};
    DUCreateFont(&d, 0, &fontSpec, &font);
    const auto text = wide("HEAD");
    const int32_t width = DUGetTextWidth(&d, &font, text.data(), 4);
    DUSetTextColor(rig.output(), 0x00FF0000);
    DUTextOut(&d, &font, 40, 70, text.data(), 4, 0, 0, 0);
    int left = 1000, right = -1, top = 1000, bottom = -1;
    bool red = true;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint32_t p = rig.target().pixel(x, y);
            if (p == 0xFFFFFF)
                continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
            // Antialiased edges blend with white: red stays the strongest channel.
            if (((p >> 16) & 0xFF) < ((p >> 8) & 0xFF) || ((p >> 16) & 0xFF) < (p & 0xFF) || p == 0)
                red = false;
        }
    ASSERT_GE(right, 0) << "no ink";
    EXPECT_GE(left, 40);
    EXPECT_LE(right, 40 + width);
    EXPECT_GE(top, 70 - font.ascent);
    EXPECT_LE(bottom, 70);
    EXPECT_GE(bottom, 67);  // the letters stand on the baseline
    EXPECT_GT(right - left, width / 2);
    EXPECT_TRUE(red);
    DUDestroyFont(&d, &font);
}

TEST(LabelText, LabelStylesComeFromTheTable)
{
    struct Case {
        int32_t id;
        int16_t height;
        uint32_t attributes;
    } cases[] = {{0, 12, 0}, {1, 18, 0x4}, {2, 14, 0}, {3, 12, 0x4}, {4, 10, 0}, {5, 10, 0}, {6, 9, 0}, {7, 9, 0x2},
                 {99, 12, 0}, {-1, 12, 0}};
    PlayRig rig;
    for (const Case& c : cases) {
        TextStyle style{};
        style.textColour = 0x123456;
        style.font.height = 77;
        DUGetStyle(&rig.display(), c.id, &style);
        EXPECT_EQ(style.font.height, c.height) << c.id;
        EXPECT_EQ(style.font.attributes, c.attributes) << c.id;
        EXPECT_EQ(style.textColour, 0u) << c.id;
        EXPECT_EQ(style.bkMode, 1u) << c.id;
        EXPECT_EQ(style.font.faceName[0], 'D') << c.id;
    }
}

FrameObject frameOf(DisplayInfo& d)
{
    FrameParams params{};
    params.display = &d;
    params.startItemId = WQ_NO_ITEM;
    params.flags = FRAME_FIT_TEXT | FRAME_ENGINE;
    FrameState state{};
    DUSetFrameStateDefaultVal(nullptr, &state);
    FrameObject frame{};
    DUCreateFrame(&frame, &params, &state, &state, nullptr);
    return frame;
}

TEST(LabelText, TheCacheKeepsFramesByKeyUntilEmptied)
{
    FixedScope fixed({9, 15, 12, 4});
    PlayRig rig;
    rig.target().setTracing(true);
    DisplayInfo& d = rig.display();
    DUFrameCache cache{};
    EXPECT_EQ(UTCacheRetrieve(0, &cache), nullptr);  // not started: holds nothing
    DUInitFrameCache(3, &cache);
    FrameObject a = frameOf(d), b = frameOf(d), c = frameOf(d);
    const FrameObject staleA = a;
    DUCacheFrame(&a, 0, &cache);
    DUCacheFrame(&b, 1, &cache);
    DUCacheFrame(&c, 0, &cache);  // replaces a, which is released
    EXPECT_EQ(cache.count, 2);
    auto* kept0 = static_cast<FrameObject*>(UTCacheRetrieve(0, &cache));
    auto* kept1 = static_cast<FrameObject*>(UTCacheRetrieve(1, &cache));
    ASSERT_NE(kept0, nullptr);
    ASSERT_NE(kept1, nullptr);
    EXPECT_EQ(kept0->layout, c.layout);
    EXPECT_EQ(kept1->layout, b.layout);
    EXPECT_EQ(UTCacheRetrieve(2, &cache), nullptr);
    rig.trace().clear();
    DUDisplayFrame(kept0, 1, 2, 0, nullptr);
    DUDisplayFrame(&staleA, 3, 4, 0, nullptr);  // a stale copy draws nothing
    EXPECT_EQ(rig.trace().matching("DUDisplayFrame(").size(), 1u);
    const FrameObject copyB = *kept1;
    UTCacheEmpty(&cache);
    EXPECT_EQ(UTCacheRetrieve(1, &cache), nullptr);
    rig.trace().clear();
    DUDisplayFrame(&copyB, 1, 2, 0, nullptr);
    EXPECT_TRUE(rig.trace().matching("DUDisplayFrame(").empty());
    UTCacheEmpty(&cache);  // a second time changes nothing
    // Without a started cache a frame handed over is released, not leaked.
    FrameObject lone = frameOf(d);
    const FrameObject loneCopy = lone;
    DUCacheFrame(&lone, 0, &cache);
    DUDisplayFrame(&loneCopy, 1, 2, 0, nullptr);
    EXPECT_TRUE(rig.trace().matching("DUDisplayFrame(").empty());
}

} // namespace
