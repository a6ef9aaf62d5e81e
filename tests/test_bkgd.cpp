// The page background of a play: which brush and pen it selects, when it
// fills the picture, and the palette-aware text colour.
#include <gtest/gtest.h>

#include "primitives/primitives.h"
#include "play_doc.h"
#include "play_rig.h"
#include "engine/view/view.h"

using picta::test::PlayRig;

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x00FF0000;
constexpr uint32_t kBlue = 0x000000FF;

// One combination of the two background options, play mode and display flags, with whether the
// page must come out filled.
struct Background {
    const char* what;
    uint16_t onScreen;
    uint16_t onDevice;
    int32_t mode;
    uint16_t flags;
    bool filled;
};

// A picture of 40 x 40 units in the middle of a 64 x 64 image.
struct PageRig {
    // The bounds and the header rectangle both cover 10 to 50, which leaves a margin of the image
    // outside the picture where a stray fill would show.
    PageRig() : rig(64, 64, PlayRig::Surface::Image)
    {
        DisplayInfo& d = rig.display();
        d.pictureBounds = {10, 10, 50, 50};
        d.header.left = 10;
        d.header.top = 10;
        d.header.right = 50;
        d.header.bottom = 50;
        DUSetMapMode(rig.hdc(), 1);
    }
    // The background is painted while the play is being set up, so a play without any records is
    // enough to test it.
    void play(int32_t mode)
    {
        InitVectorPlay(rig.hdc(), nullptr, &rig.display(), mode);
        CleanupVectorPlay(rig.hdc(), &rig.display());
    }
    uint32_t at(int x, int y) { return rig.target().pixel(x, y); }
    PlayRig rig;
};

} // namespace

TEST(PageBackground, OptionsAndFlagsDecideTheFill)
{
    const Background cases[] = {
        {"on screen", 1, 0, PLAY_WINDOW, 0, true},
        {"both options off", 0, 0, PLAY_WINDOW, 0, false},
        {"device option, window play", 0, 1, PLAY_WINDOW, 0, false},
        {"device option, device play", 0, 1, PLAY_DEVICE, 0, true},
        {"no page background flag", 1, 1, PLAY_DEVICE, DF_NO_PAGE_BACKGROUND, false},
        {"no set-up background flag", 1, 1, PLAY_WINDOW, DF_NO_SETUP_BACKGROUND, false},
    };
    // A window play ignores the device option, and either flag suppresses the fill even with both
    // options on.
    for (const Background& c : cases) {
        PageRig p;
        DisplayInfo& d = p.rig.display();
        d.header.pageColour = kRed;
        d.pageBackgroundOnScreen = c.onScreen;
        d.pageBackgroundOnDevice = c.onDevice;
        d.flags = c.flags;
        p.play(c.mode);
        // The page is red on a white image, so a pixel tells whether the fill took place; (30, 11)
        // lies close to the upper edge and (5, 5) outside the picture.
        EXPECT_EQ(p.at(30, 30), c.filled ? kRed : kWhite) << c.what;
        EXPECT_EQ(p.at(30, 11), c.filled ? kRed : kWhite) << c.what; // the pen is the page colour too
        EXPECT_EQ(p.at(5, 5), kWhite) << c.what;
    }
}

TEST(PageBackground, TheHeaderFlagChoosesThePageBrush)
{
    PageRig p;
    DisplayInfo& d = p.rig.display();
    d.header.pageColour = kRed;
    // With this bit set the header's page brush is used in place of the page colour: the colour is
    // red here, yet the page comes out blue.
    d.header.flags = 0x10000000;
    d.header.pageBrush = {0, kBlue, 0};
    d.pageBackgroundOnScreen = 1;
    p.play(PLAY_WINDOW);
    EXPECT_EQ(p.at(30, 30), kBlue);
    EXPECT_EQ(p.at(10, 30), kBlue); // outlined in the brush's colour

    PageRig hatched;
    DisplayInfo& h = hatched.rig.display();
    h.header.pageColour = kWhite;
    h.header.flags = 0x10000000;
    h.header.pageBrush = {2, kBlue, 0};
    h.pageBackgroundOnScreen = 1;
    hatched.play(PLAY_WINDOW);
    int blue = 0, white = 0;
    // Stays two units inside the edges, so that the outline is not counted. Each of the 36 * 36 =
    // 1296 pixels must be the hatch colour or the white page colour, and both must occur.
    for (int y = 12; y < 48; ++y)
        for (int x = 12; x < 48; ++x) {
            blue += hatched.at(x, y) == kBlue;
            white += hatched.at(x, y) == kWhite;
        }
    EXPECT_GT(blue, 0);
    EXPECT_GT(white, 0);
    EXPECT_EQ(blue + white, 36 * 36);
}

TEST(PageBackground, SelectsBrushPenAndBackgroundColourWithoutFilling)
{
    PlayRig rig;
    rig.display().header.pageColour = kRed;
    // The selections have to be read before the clean-up. Brush, pen and background colour all
    // take the page colour, and the pen has width 0.
    InitVectorPlay(rig.hdc(), nullptr, &rig.display(), PLAY_WINDOW);
    EXPECT_EQ(rig.vi().bkColour, kRed);
    const BrushRecord brush = WQMCurrentBrush(&rig.display(), &rig.vi());
    EXPECT_EQ(brush.style, 0u);
    EXPECT_EQ(brush.colour, kRed);
    const PenRecord pen = WQMCurrentPen(&rig.display(), &rig.vi());
    EXPECT_EQ(pen.style, 0u);
    EXPECT_EQ(pen.width, 0);
    EXPECT_EQ(pen.colour, kRed);
    CleanupVectorPlay(rig.hdc(), &rig.display());
}

TEST(PageBackground, APrinterLeavesAWhitePageAlone)
{
    for (uint32_t colour : {kWhite, kRed}) {
        PlayRig rig;
        rig.output()->deviceKind = DEVICE_PRINTER;
        rig.display().header.pageColour = colour;
        rig.target().setTracing(true);
        InitVectorPlay(rig.hdc(), nullptr, &rig.display(), PLAY_DEVICE);
        // Compares two truths: no brush is created exactly when the page is white. The red page
        // proves that the trace would have shown one.
        EXPECT_EQ(rig.trace().matching("DUCreateBrush(").empty(), colour == kWhite) << std::hex << colour;
        CleanupVectorPlay(rig.hdc(), &rig.display());
    }
}

TEST(PageBackground, SecondaryObjectsPaintNoBackground)
{
    PlayRig rig;
    // This flag wins over the on-screen option, which would otherwise ask for a fill, and the
    // background colour is not taken from the page either.
    rig.output()->secondaryObjects = 1;
    rig.display().header.pageColour = kRed;
    rig.display().pageBackgroundOnScreen = 1;
    rig.target().setTracing(true);
    InitVectorPlay(rig.hdc(), nullptr, &rig.display(), PLAY_WINDOW);
    EXPECT_TRUE(rig.trace().matching("DURectangle(").empty());
    EXPECT_NE(rig.vi().bkColour, kRed);
    CleanupVectorPlay(rig.hdc(), &rig.display());
}

TEST(TextColour, PaletteModeMarksTheColourAndAddsItOnce)
{
    PlayRig rig;
    rig.vi().paletteMode = 1;
    const uint32_t colour = 0x00123456;
    WQMSetTextColor(rig.hdc(), &rig.display(), &rig.vi(), &colour);
    // Palette mode puts 0x02 in the top byte, so 0x00123456 becomes 0x02123456, both in the play
    // state and in the drawing layer. Without the mode the colour passes unchanged.
    EXPECT_EQ(rig.vi().textColour, 0x02123456u);
    EXPECT_EQ(picta::du::textColourOf(rig.output()), 0x02123456u);

    PlayRig plain;
    WQMSetTextColor(plain.hdc(), &plain.display(), &plain.vi(), &colour);
    EXPECT_EQ(plain.vi().textColour, 0x00123456u);
}

TEST(PageBackground, APatternPageBrushFillsInItsColourWithABlackPen)
{
    // Declared before the rig, so that it is destroyed after it; the display refers to its chunk
    // file.
    picta::test::PlayDoc doc;
    const uint16_t rows[8] = {0x00F0, 0x00F0, 0x00F0, 0x00F0, 0x000F, 0x000F, 0x000F, 0x000F};
    const uint32_t item = doc.pattern(rows);
    PlayRig rig(64, 64, PlayRig::Surface::Image);
    DisplayInfo& d = rig.display();
    d.chunkFile = doc.file();
    d.header.flags = 0x10000000;
    d.header.pageColour = kWhite;
    // The third value names the pattern item that the document returned, and the second is the
    // colour the pattern is drawn in.
    d.header.pageBrush = {3, kBlue, item};
    d.pageBackgroundOnScreen = 1;
    // Set before the play so that the trace can show this colour coming back after the fill.
    rig.vi().textColour = kRed;
    rig.target().setTracing(true);
    DUSetMapMode(rig.hdc(), 1);
    InitVectorPlay(rig.hdc(), nullptr, &d, PLAY_WINDOW);
    const PenRecord pen = WQMCurrentPen(&d, &rig.vi());
    EXPECT_EQ(pen.colour, 0u);
    // The text colour is the brush's around the fill and the play's after it.
    const auto& lines = rig.trace().lines();
    size_t fill = 0;
    // Finds the first rectangle call, which is the page fill; the text colour calls are then
    // sorted by whether they come before or after it.
    while (fill < lines.size() && lines[fill].rfind("DURectangle(", 0) != 0)
        ++fill;
    ASSERT_LT(fill, lines.size()) << rig.trace().text();
    std::string before, after;
    // Overwriting leaves the last colour set before the fill, the one in force for it, while the
    // check for empty keeps the first one set afterwards.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("DUSetTextColor(", 0) == 0) {
            if (i < fill)
                before = lines[i];
            else if (after.empty())
                after = lines[i];
        }
    EXPECT_EQ(before, "DUSetTextColor(0x000000FF)");
    EXPECT_EQ(after, "DUSetTextColor(0x00FF0000)");
    int blue = 0;
    for (int y = 2; y < 62; ++y)
        for (int x = 2; x < 62; ++x)
            blue += rig.target().pixel(x, y) == kBlue;
    // The pattern sets four of the eight low bits in each row, so about half of the 60 * 60 = 3600
    // pixels should be blue. The limit leaves room for how the pattern is aligned.
    EXPECT_GT(blue, 1000);
    CleanupVectorPlay(rig.hdc(), &d);
}
