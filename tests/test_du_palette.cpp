// Palettes, colour words and the view services of the drawing layer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "picta/deproc.h"
#include "picta/host/draw_target.h"
#include "picta/host/host_view.h"

using picta::du::Target;

namespace {

// A small image target and a display block that points at its output. The zeroed block also leaves
// hostData null until a test sets it.
struct Fixture {
    std::unique_ptr<Target> target = Target::image(8, 8);
    DisplayInfo display{};
    // Members are initialised before the constructor body runs, so the target exists when its
    // output is taken.
    Fixture() { display.outputInfo = target->output(); }
};

// The block and the vector are gone when this returns, while the tests go on reading colours
// through the handle, so the palette must hold its own copy.
HPALETTE makePalette(DisplayInfo* d, std::vector<uint32_t> colours)
{
    PaletteBlock block{static_cast<uint32_t>(colours.size()), colours.data()};
    HPALETTE p = nullptr;
    // Zero means success. A failure is recorded here, but the test carries on with whatever p
    // holds.
    EXPECT_EQ(DUCreatePalette(d, &block, &p), 0);
    return p;
}

TEST(Palette, ColourWords)
{
    Fixture f;
    HPALETTE p = makePalette(&f.display, {0x00112233, 0x00FF0000, 0x000000FF, 0x7F00FF00});
    struct Case {
        uint32_t word;
        uint32_t rgb;
    };
    // The high byte picks the reading: 1 is a palette index, 2 the nearest entry, anything else
    // plain RGB. 0x02FFFF00 is 0xFF away from entry 1 in green and 0xFF away from entry 3 in red,
    // and the lower index wins.
    const Case cases[] = {
        {0x01000000, 0x00112233},   // palette index 0
        {0x01000001, 0x00FF0000},
        {0x01000003, 0x0000FF00},   // the entry's high byte is not colour
        {0x01000004, 0x00000000},   // past the end: black
        {0x01FFFFFF, 0x00000000},
        {0x02FE0101, 0x00FF0000},   // palette-relative: the nearest entry
        {0x020000F0, 0x000000FF},
        {0x02FFFF00, 0x00FF0000},   // as near red as green: the first of them
        {0x02FF00FF, 0x00FF0000},   // as near red as blue: the first of them
        {0x00ABCDEF, 0x00ABCDEF},   // RGB
        {0xFFFFFFFF, 0x00FFFFFF},   // any other high byte reads as RGB
        {0x10123456, 0x00123456},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DUGetColorRGBValue(p, c.word), c.rgb) << std::hex << c.word;
    DUDeletePalette(&f.display, p);
}

TEST(Palette, WithoutPalette)
{
    // Without a palette an index has nothing to refer to and gives black, while a palette-relative
    // word keeps its own RGB.
    EXPECT_EQ(DUGetColorRGBValue(nullptr, 0x01000000), 0u);
    EXPECT_EQ(DUGetColorRGBValue(nullptr, 0x02123456), 0x00123456u);
    EXPECT_EQ(DUGetColorRGBValue(nullptr, 0x00654321), 0x00654321u);
}

TEST(Palette, SelectedPaletteResolvesDrawingColours)
{
    Fixture f;
    HDC dc = f.target->hdc();
    HPALETTE p = makePalette(&f.display, {0x00000000, 0x0000FF00});
    // Selection is recorded on the output block that display points at, and drawing on that
    // target's surface then resolves colour words through it.
    DUSelectPalette(&f.display, p);
    EXPECT_EQ(picta::du::selectedPalette(f.target->output()), p);
    DUSetPixel(dc, 1, 1, 0x01000001);
    EXPECT_EQ(f.target->pixel(1, 1), 0x0000FF00u);
    // Red is 0xF0 away from both entries and blue 0x10, so green decides: 0x10 from black against
    // 0xEF from green.
    PenRecord pen{0, 1, 1, 0x02F01010};   // nearest of black and green: black
    DUSelectObject(dc, DUCreatePen(dc, &pen));
    WQPoint line[2] = {{0, 4}, {7, 4}};
    DUDrawLine(dc, line);
    EXPECT_EQ(f.target->pixel(3, 4), 0u);

    // Deleting the selected palette unselects it: an index is black again.
    DUDeletePalette(&f.display, p);
    EXPECT_EQ(picta::du::selectedPalette(f.target->output()), nullptr);
    // Pixel 2,2 has not been drawn before and a new image is white, so black shows that the index
    // resolved without a palette.
    DUSetPixel(dc, 2, 2, 0x01000001);
    EXPECT_EQ(f.target->pixel(2, 2), 0u);
}

TEST(Palette, CountIsSixteenBitsAndEntriesAreNeeded)
{
    Fixture f;
    std::vector<uint32_t> colours(300, 0x00010203);
    // The low 16 bits hold 300. Read whole, the count would be 65836 and run far past the vector.
    PaletteBlock block{0x00010000u | 300u, colours.data()};
    HPALETTE p = nullptr;
    EXPECT_EQ(DUCreatePalette(&f.display, &block, &p), 0);
    EXPECT_EQ(picta::du::paletteColours(p).size(), 300u);
    DUDeletePalette(&f.display, p);

    // A null entry pointer is accepted when the count is 0 and gives a real, empty palette.
    PaletteBlock empty{0, nullptr};
    EXPECT_EQ(DUCreatePalette(&f.display, &empty, &p), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(picta::du::paletteColours(p).empty());
    DUDeletePalette(&f.display, p);

    PaletteBlock missing{4, nullptr};
    // A non-null marker, so the null check below proves that the failing call wrote to p. It is
    // not a palette and must not be used as one.
    p = reinterpret_cast<HPALETTE>(1);
    EXPECT_NE(DUCreatePalette(&f.display, &missing, &p), 0);
    EXPECT_EQ(p, nullptr);
    EXPECT_NE(DUCreatePalette(&f.display, nullptr, &p), 0);
    EXPECT_NE(DUCreatePalette(&f.display, &empty, nullptr), 0);
    DUDeletePalette(&f.display, nullptr);
}

TEST(Palette, AddToPaletteAppendsNewColoursOnce)
{
    Fixture f;
    HPALETTE p = makePalette(&f.display, {0x00FF0000});
    uint32_t colour = 0x0000FF00;
    DUAddToPalette(&f.display, p, &colour);
    // The second call finds the colour already present, as the call with red finds the entry from
    // creation. Neither appends.
    DUAddToPalette(&f.display, p, &colour);
    uint32_t red = 0x00FF0000;
    DUAddToPalette(&f.display, p, &red);
    DUAddToPalette(&f.display, p, nullptr);
    EXPECT_EQ(colour, 0x0000FF00u);
    // New colours go to the end, so index words that refer to older entries keep their meaning.
    EXPECT_EQ(picta::du::paletteColours(p), (std::vector<uint32_t>{0x00FF0000, 0x0000FF00}));
    EXPECT_EQ(DUGetColorRGBValue(p, 0x01000001), 0x0000FF00u);
    DUDeletePalette(&f.display, p);
}

TEST(Palette, TextColourBelongsToTheOutputBlock)
{
    auto t = Target::null(4, 4);
    EXPECT_EQ(DUSetTextColor(t->output(), 0x00FF0000), 0u);
    // The call returns the value it replaces, here the red set on the line before.
    EXPECT_EQ(DUSetTextColor(t->output(), 0x000000FF), 0x00FF0000u);
    EXPECT_EQ(picta::du::textColourOf(t->output()), 0x000000FFu);
    // This block belongs to no target, so there is no colour to replace and the result is 0, as
    // for null.
    OutputInfo stranger{};
    EXPECT_EQ(DUSetTextColor(&stranger, 0x00123456), 0u);
    EXPECT_EQ(DUSetTextColor(nullptr, 0x00123456), 0u);
}

// Writes each call and its arguments as text into one list, so a single comparison checks
// arguments and order together.
class RecordingView : public picta::HostView {
public:
    std::vector<std::string> calls;
    void vScrollPos(int16_t position) override { calls.push_back("pos " + std::to_string(position)); }
    void vScrollRange(int16_t minimum, int16_t maximum) override
    {
        calls.push_back("range " + std::to_string(minimum) + " " + std::to_string(maximum));
    }
    void freeGlyphWidthTables() override { calls.push_back("glyphs"); }
};

TEST(ViewServices, ScrollBarAndGlyphCallsReachTheHostView)
{
    Fixture f;
    RecordingView view;
    // The view is reached through hostData, so it must stay alive for as long as the pointer is
    // set.
    f.display.hostData = &view;
    DUunixSetVScrollRange(&f.display, 0, 420);
    DUunixSetVScrollPos(&f.display, -3);
    DUFreeGlyphWidthTables(&f.display);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"range 0 420", "pos -3", "glyphs"}));

    f.display.hostData = nullptr;
    DUunixSetVScrollPos(&f.display, 5);
    DUunixSetVScrollRange(nullptr, 0, 1);
    DUFreeGlyphWidthTables(nullptr);
    // With no host view or no display the calls are dropped, so the count stays at the three made
    // before.
    EXPECT_EQ(view.calls.size(), 3u);
}

TEST(ViewServices, CounterTrackPairs)
{
    auto t = Target::null(4, 4);
    DUInitCounterTrack(t->output());
    DUInitCounterTrack(t->output());
    // Initialising nests: two calls give depth 2, and two matching calls bring it back to 0.
    EXPECT_EQ(picta::du::counterTrackDepth(t->output()), 2);
    DUDeInitCounterTrack(t->output());
    DUDeInitCounterTrack(t->output());
    DUDeInitCounterTrack(t->output());   // unpaired: stays at 0
    EXPECT_EQ(picta::du::counterTrackDepth(t->output()), 0);
}

// The services are registered as plain functions without an object, so the record is static too.
// Nothing clears it, so another test that used it would find these entries.
struct FontCalls {
    static inline std::vector<std::string> seen;
    static void cache(void*, uint32_t handle) { seen.push_back("cache " + std::to_string(handle)); }
    static void handles(OutputInfo*, int32_t which) { seen.push_back("handles " + std::to_string(which)); }
};

TEST(ViewServices, FontCallsReachTheRegisteredServices)
{
    auto t = Target::null(4, 4);
    FontCacheBlock block{};
    DUFreeFontCache(&block, 7);   // nothing registered: nothing happens
    // The third service is left null, and the glyph call below has to cope with that.
    picta::du::FontServices services{FontCalls::cache, FontCalls::handles, nullptr};
    picta::du::setFontServices(&services);
    DUFreeFontCache(&block, 9);
    DUFreeFontOSHandles(t->output(), 2);
    DUFreeGlyphWidthTables(nullptr);
    // Unregister before services leaves scope, so later tests don't run with a table that lived on
    // this stack.
    picta::du::setFontServices(nullptr);
    // "cache 7" is absent because that call came before registration.
    EXPECT_EQ(FontCalls::seen, (std::vector<std::string>{"cache 9", "handles 2"}));
}

TEST(ViewServices, StyleDefaults)
{
    TextStyle style;
    // Filling with a non-zero byte first means that a field checked as 0 must have been written by
    // the call.
    memset(&style, 0xAB, sizeof style);
    DUSetStyleDefaultVal(nullptr, &style);
    const char* face = "DejaVu Sans";
    for (size_t i = 0; face[i]; i++)
        EXPECT_EQ(style.font.faceName[i], static_cast<uint16_t>(face[i]));
    // The name has 11 characters, stored as 16-bit units, so the terminator is at index 11.
    EXPECT_EQ(style.font.faceName[11], 0);
    EXPECT_EQ(style.font.height, 12);
    EXPECT_EQ(style.font.attributes, 0u);
    EXPECT_EQ(style.textColour, 0u);
    EXPECT_EQ(style.bkMode, 1u);
    EXPECT_EQ(style.styleId, 0u);

    FrameState state;
    memset(&state, 0xCD, sizeof state);
    DUSetFrameStateDefaultVal(nullptr, &state);
    EXPECT_EQ(state.word20, 0u);
    EXPECT_EQ(state.word24, 0u);
    EXPECT_EQ(state.hostWords[3], 0u);
    // The style inside the frame state gets the same defaults as a style on its own.
    EXPECT_EQ(state.style.font.height, 12);
    EXPECT_EQ(state.style.textColour, 0u);
    DUSetStyleDefaultVal(nullptr, nullptr);
    DUSetFrameStateDefaultVal(nullptr, nullptr);
}

} // namespace
