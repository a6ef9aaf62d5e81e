// Gradient fills: the band count and colours, the quad of a turned linear
// gradient, the radial and rectangular bands with and without the overlap,
// and the definitions that cannot be read.
#include "fixture.h"

#include <map>
#include <string>
#include <vector>

#include "shape_test.h"
#include "engine/view/view.h"

namespace {

using picta::test::ShapeRig;

constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kWhite = 0x00FFFFFF;

// One shape call of the fill: what it was, its arguments and the colour of
// the brush selected when it was made.
struct Paint {
    std::string call;
    std::string args;
    uint32_t colour;
};

// The shape calls of a trace with their brush colours, read from the brushes'
// creation lines and the selections that follow.
std::vector<Paint> paintsOf(const picta::du::Trace& trace)
{
    std::map<std::string, uint32_t> colours;
    uint32_t current = 0xFFFFFFFF;
    std::vector<Paint> out;
    for (const std::string& l : trace.lines()) {
        const size_t open = l.find('(');
        const std::string name = l.substr(0, open);
        if (name == "DUCreateBrush") {
            const size_t comma = l.find(',');
            colours[l.substr(l.rfind('=') + 1)] = static_cast<uint32_t>(std::stoul(l.substr(comma + 1, 10), nullptr, 16));
        } else if (name == "DUSelectObject" && l.compare(open + 1, 5, "brush") == 0) {
            current = colours[l.substr(open + 1, l.find(')') - open - 1)];
        } else if (name == "DUPolygon" || name == "DUEllipse" || name == "DURectangle") {
            out.push_back({name, l.substr(open), current});
        }
    }
    return out;
}

std::vector<uint32_t> coloursOf(const std::vector<Paint>& paints)
{
    std::vector<uint32_t> out;
    for (const Paint& p : paints)
        out.push_back(p.colour);
    return out;
}

// A gradient definition alone in a chunk file, and the rig that fills with it.
struct GradientRig {
    GradientRig(const std::string& definition, uint32_t from, uint32_t to)
        : file(picta::test::chunkFromSource("gradient " + definition + "\n"))
    {
        rig.display().chunkFile = file->handle();
        uint32_t id = 0;
        CHGetItemId(file->handle(), CLASS_ITEM, 0, &id);
        rig.selectPen(1, 0x000000FF);
        rig.selectBrush(6, from, id);
        rig.vi().bkColour = to;
        rig.trace().clear();
    }

    std::vector<Paint> fill(FillBounds bounds)
    {
        WQMFillClipWithGradient(rig.hdc(), &rig.display(), &rig.vi(), &bounds);
        return paintsOf(rig.trace());
    }

    std::unique_ptr<picta::ChunkFile> file;
    ShapeRig rig;
};

const FillBounds kBounds = {0, 0, 100, 50};

} // namespace

TEST(Gradient, BandCountFollowsTheColourDistanceWithinItsLimits)
{
    struct Case {
        uint32_t start, end;
        int16_t palette;
        uint32_t max;
        int32_t bands;
    } cases[] = {
        {0x00808080, 0x00808080, 0, 0, 2},  // equal colours
        {0x00000000, 0x00000001, 0, 0, 2},  // at least 2
        {0x00000000, 0x00FFFFFF, 0, 0, 32}, // at most 32
        {0x00000000, 0x00FFFFFF, 1, 0, 16}, // 16 in palette mode
        {0x00000000, 0x00FFFFFF, 0, 5, 5},  // the definition's maximum
        {0x00000000, 0x00FFFFFF, 0, 40, 32},
        {0x00000000, 0x00FFFFFF, 0, 1, 2},  // never below 2
        {0x00100000, 0x00001400, 0, 0, 20}, // the largest byte distance
        {0x00000009, 0x00000000, 0, 0, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WQMGradientBandCount(c.start, c.end, c.palette, c.max), c.bands)
            << std::hex << c.start << " " << c.end << " " << c.palette << " " << c.max;
}

TEST(Gradient, BandColoursStepFromTheBrushToTheBackgroundColour)
{
    {
        GradientRig g("0 100 0 0 0", kBlack, kWhite);
        const std::vector<Paint> paints = g.fill(kBounds);
        // The black quad first, then two strips a band.
        ASSERT_EQ(paints.size(), 1u + 2 * 32);
        EXPECT_EQ(paints[0].colour, kBlack);
        for (int i = 0; i < 32; ++i) {
            const uint32_t byte = 255u * i / 31;
            EXPECT_EQ(paints[1 + 2 * i].colour, byte << 16 | byte << 8 | byte) << i;
        }
        EXPECT_EQ(paints[1 + 2 * 5].colour, 0x00292929u); // 41
    }
    {
        GradientRig g("0 100 0 0 5", kBlack, kWhite);
        std::vector<uint32_t> bands;
        const std::vector<Paint> paints = g.fill(kBounds);
        for (size_t i = 1; i < paints.size(); i += 2)
            bands.push_back(paints[i].colour & 0xFF);
        EXPECT_EQ(bands, (std::vector<uint32_t>{0, 63, 127, 191, 255}));
    }
    {
        // Bit 31 of the type runs from the background colour to the brush's.
        GradientRig g("0x80000000 100 0 0 3", 0x00FF0000, 0x000000FF);
        const std::vector<Paint> paints = g.fill(kBounds);
        ASSERT_EQ(paints.size(), 7u);
        EXPECT_EQ(paints[1].colour, 0x000000FFu);
        EXPECT_EQ(paints[3].colour, 0x007F0080u);
        EXPECT_EQ(paints[5].colour, 0x00FF0000u);
    }
    {
        GradientRig g("1 50 50 0 0", 0x00404040, 0x00404040);
        EXPECT_EQ(coloursOf(g.fill(kBounds)), (std::vector<uint32_t>{0x00404040, 0x00404040, 0x00404040}));
    }
}

TEST(Gradient, PaletteModeNeverPaintsMoreThanSixteenBands)
{
    GradientRig g("2 50 50 0 0", kBlack, kWhite);
    g.rig.vi().paletteMode = 1;
    g.rig.display().playMode = PLAY_WINDOW;
    EXPECT_EQ(g.fill(kBounds).size(), 16u); // a window in screen play: no overlap
}

TEST(Gradient, LinearStripsRunAlongTheTurnedAxis)
{
    // The first band of each strip and the black quad, for angles that are
    // the same turn and for a quarter turn, which points the axis down.
    auto first = [](const char* def) {
        GradientRig g(def, kBlack, kWhite);
        g.rig.display().playMode = PLAY_WINDOW;
        const std::vector<Paint> p = g.fill(kBounds);
        return p[0].args + " " + p[1].args + " " + p[2].args;
    };
    const std::string unturned = first("0 100 0 0 2");
    EXPECT_EQ(unturned, "((0,0),(100,0),(100,50),(0,50)) ((0,0),(50,0),(50,50),(0,50)) "
                        "((100,0),(100,0),(100,50),(100,50))");
    EXPECT_EQ(first("0 100 0 360 2"), unturned);
    EXPECT_EQ(first("0 100 0 720 2"), unturned);
    EXPECT_EQ(first("0x80000000 100 0 0 2"), unturned);
    // Down: the first strip starts at the top edge and the second at the bottom.
    EXPECT_EQ(first("0 50 0 90 2"), "((100,0),(100,50),(0,50),(0,0)) ((100,0),(100,12),(0,12),(0,0)) "
                                    "((100,38),(100,50),(0,50),(0,38))");
    // Reversed colours turn the same way.
    EXPECT_EQ(first("0x80000000 50 0 90 2"), first("0 50 0 90 2"));
    // Half of a quarter turn: the smallest turned square around the bounds.
    GradientRig g("0 100 0 45 2", kBlack, kWhite);
    EXPECT_EQ(g.fill(kBounds)[0].args, "((50,-50),(125,25),(49,100),(-25,24))");
}

TEST(Gradient, RadialBandsShrinkAboutTheCentreAndOverlapOffAWindow)
{
    struct Case {
        uint16_t deviceKind;
        uint16_t playMode;
        size_t ellipses;
    } cases[] = {
        {DEVICE_WINDOW, PLAY_WINDOW, 3},     // each band its own circle
        {DEVICE_WINDOW, PLAY_DEVICE, 5},     // each band but the last also the next one
        {DEVICE_PRINTER, PLAY_WINDOW, 5},
    };
    for (const Case& c : cases) {
        GradientRig g("1 50 50 0 3", kBlack, kWhite);
        g.rig.display().outputInfo->deviceKind = c.deviceKind;
        g.rig.display().playMode = c.playMode;
        const std::vector<Paint> p = g.fill({0, 0, 99, 39});
        ASSERT_EQ(p.size(), c.ellipses) << c.deviceKind << " " << c.playMode;
        // Radius sqrt(50^2 + 20^2) + 1 = 54 about (50, 20).
        EXPECT_EQ(p[0].args, "(-4,-34,104,74)");
        EXPECT_EQ(p.back().args, "(49,19,51,21)");
        if (c.ellipses == 5) {
            EXPECT_EQ(p[1].args, p[2].args); // the next band in this band's colour
            EXPECT_EQ(p[1].colour, p[0].colour);
            EXPECT_NE(p[2].colour, p[1].colour);
        }
    }
}

TEST(Gradient, RectangularBandsNestFromTheBoundsToTheCentre)
{
    GradientRig g("2 25 50 0 3", kBlack, kWhite);
    g.rig.display().playMode = PLAY_WINDOW;
    const std::vector<Paint> p = g.fill({0, 0, 99, 39});
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].args, "(0,0,99,39)");
    EXPECT_EQ(p[1].args, "(12,10,62,29)");
    EXPECT_EQ(p[2].args, "(25,20,24,19)");
}

TEST(Gradient, ReversedAxesTurnTheQuadAndBandsWithThem)
{
    GradientRig g("1 0 0 0 2", kBlack, kWhite);
    g.rig.display().axisSignY = -1;
    g.rig.display().playMode = PLAY_WINDOW;
    const std::vector<Paint> p = g.fill({0, 50, 100, 0});
    ASSERT_EQ(p.size(), 2u);
    // Centre at the device's top left; radius across the whole box.
    EXPECT_EQ(p[0].args, "(-114,164,114,-64)");
}

TEST(Gradient, ADefinitionThatCannotBeReadPaintsNothingAndSelectsNothing)
{
    const char* sources[] = {
        "gradient 3 100 0 0 0\n",                 // an unknown geometry
        "gradient 0x80000007 100 0 0 0\n",
        "item 3 0xFFFFFF00 0 20\n",               // data beyond the class
        "g: item 3 @d.pos 0 20\nd: data 0 100\n", // eight bytes only
    };
    for (const char* source : sources) {
        auto file = picta::test::chunkFromSource(source);
        ShapeRig rig;
        rig.display().chunkFile = file->handle();
        uint32_t id = 0;
        CHGetItemId(file->handle(), CLASS_ITEM, 0, &id);
        rig.selectBrush(6, kBlack, id);
        rig.trace().clear();
        FillBounds b = kBounds;
        WQMFillClipWithGradient(rig.hdc(), &rig.display(), &rig.vi(), &b);
        EXPECT_EQ(rig.trace().text(), "") << source;
    }
    // No such item at all.
    auto file = picta::test::chunkFromSource("ctl 2\n");
    ShapeRig rig;
    rig.display().chunkFile = file->handle();
    rig.selectBrush(6, kBlack, 77);
    rig.trace().clear();
    FillBounds b = kBounds;
    WQMFillClipWithGradient(rig.hdc(), &rig.display(), &rig.vi(), &b);
    EXPECT_EQ(rig.trace().text(), "");
}

TEST(Gradient, TheSavedPenIsSelectedAgainAndTheLastBandBrushStays)
{
    GradientRig g("0 100 0 0 2", kBlack, kWhite);
    g.fill(kBounds);
    const PenRecord pen = WQMCurrentPen(&g.rig.display(), &g.rig.vi());
    EXPECT_EQ(pen.colour, 0x000000FFu);
    EXPECT_EQ(WQMCurrentBrush(&g.rig.display(), &g.rig.vi()).colour, kWhite);
    EXPECT_EQ(g.rig.calls("DUCreatePen(5,").size(), 1u);
}

TEST(Gradient, HugePercentagesAndBoundsStayInRange)
{
    for (const char* def : {"0 0xFFFFFFFF 0 0 0", "1 0xFFFFFFFF 0xFFFFFFFF 0 0", "2 0xFFFFFFFF 0x7FFFFFFF 0 0",
                            "0 50 0 0xFFFFFFFF 0"}) {
        GradientRig g(def, kBlack, kWhite);
        const std::vector<Paint> p = g.fill({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
        EXPECT_FALSE(p.empty()) << def;
    }
}
