// The extended shapes, called directly on an image: plain brushes make one
// host call; page-background brushes fill inside the shape only and outline
// it with a hollow brush.
#include <gtest/gtest.h>

#include "primitives/primitives.h"
#include "play_doc.h"
#include "play_rig.h"
#include "engine/view/view.h"
#include "host/util/util_controls.h"

using picta::test::PlayRig;

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kRed = 0x00FF0000;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kBlue = 0x000000FF;

// An image play with a black one-pixel pen, the page background off and the
// page colour given.
struct ShapeRig {
    explicit ShapeRig(uint32_t pageColour = kGreen) : rig(64, 64, PlayRig::Surface::Image)
    {
        rig.display().header.pageColour = pageColour;
        DUSetMapMode(rig.hdc(), 1);
        InitVectorPlay(rig.hdc(), nullptr, &rig.display(), PLAY_WINDOW);
        const PenRecord pen = {0, 1, 0, kBlack};
        WQMSelectPenNP(rig.hdc(), &rig.display(), &rig.vi(), &pen);
    }
    ~ShapeRig() { CleanupVectorPlay(rig.hdc(), &rig.display()); }

    void brush(BrushRecord b) { WQMSelectBrushNP(rig.hdc(), &rig.display(), &rig.vi(), &b); }
    uint32_t at(int x, int y) { return rig.target().pixel(x, y); }
    HDC hdc() { return rig.hdc(); }
    DisplayInfo* d() { return &rig.display(); }
    VectorInfo* vi() { return &rig.vi(); }

    PlayRig rig;
};

const WQRect kBox = {10, 10, 40, 40};

} // namespace

TEST(ExtShapes, PlainBrushesPaintTheRectangleThemselves)
{
    {
        ShapeRig s;
        s.brush({0, kRed, 0});
        VURectangleExt(s.hdc(), s.d(), s.vi(), &kBox);
        EXPECT_EQ(s.at(25, 25), kRed);
        EXPECT_EQ(s.at(10, 25), kBlack); // the outline
        EXPECT_EQ(s.at(5, 5), kWhite);
    }
    {
        ShapeRig s;
        s.brush({1, kRed, 0}); // hollow: the outline alone
        VURectangleExt(s.hdc(), s.d(), s.vi(), &kBox);
        EXPECT_EQ(s.at(25, 25), kWhite);
        EXPECT_EQ(s.at(10, 25), kBlack);
    }
    {
        ShapeRig s;
        s.brush({2, kBlue, 0}); // hatched: lines of the colour over the background
        VURectangleExt(s.hdc(), s.d(), s.vi(), &kBox);
        int blue = 0;
        for (int y = 12; y < 38; ++y)
            for (int x = 12; x < 38; ++x)
                blue += s.at(x, y) == kBlue;
        EXPECT_GT(blue, 0);
        EXPECT_LT(blue, 26 * 26);
    }
}

TEST(ExtShapes, APatternBrushPaintsInTheBrushAndBackgroundColours)
{
    picta::test::PlayDoc doc;
    const uint16_t rows[8] = {0x00AA, 0x0055, 0x00AA, 0x0055, 0x00AA, 0x0055, 0x00AA, 0x0055};
    const uint32_t item = doc.pattern(rows);
    ShapeRig s(kGreen); // the page colour is the play's background colour
    s.rig.display().chunkFile = doc.file();
    s.rig.vi().textColour = kRed;
    s.brush({3, kBlue, item});
    ASSERT_EQ(WQMIsCurrentBrushPattern(s.d(), s.vi()), 1);
    VURectangleExt(s.hdc(), s.d(), s.vi(), &kBox);
    int blue = 0, green = 0, other = 0;
    for (int y = 12; y < 38; ++y)
        for (int x = 12; x < 38; ++x) {
            const uint32_t p = s.at(x, y);
            (p == kBlue ? blue : p == kGreen ? green : other)++;
        }
    EXPECT_GT(blue, 100);
    EXPECT_GT(green, 100);
    EXPECT_EQ(other, 0);
    // The text colour is the play's again once the shape is drawn.
    EXPECT_EQ(picta::du::textColourOf(s.rig.output()), kRed);
}

TEST(ExtShapes, CurvedShapesFillWithThePageInsideTheirOutline)
{
    ShapeRig s(kGreen);
    s.brush({7, 0, 0});
    const WQRect box = {4, 4, 60, 60};
    VUEllipseExt(s.hdc(), s.d(), s.vi(), &box);
    EXPECT_EQ(s.at(32, 32), kGreen);
    EXPECT_EQ(s.at(8, 8), kWhite); // inside the box, outside the ellipse
    const ArcBox pie = {4, 4, 60, 60, 60, 32, 32, 4}; // the quarter up and to the right
    ShapeRig q(kGreen);
    q.brush({7, 0, 0});
    VUPieExt(q.hdc(), q.d(), q.vi(), &pie);
    EXPECT_EQ(q.at(44, 20), kGreen);
    EXPECT_EQ(q.at(20, 44), kWhite);
}

TEST(ExtShapes, PlainBrushesCreateNoRegion)
{
    for (uint32_t style : {0u, 1u, 2u}) {
        ShapeRig s;
        s.brush({style, kRed, 0});
        s.rig.target().setTracing(true);
        VURectangleExt(s.hdc(), s.d(), s.vi(), &kBox);
        const WQPoint tri[3] = {{10, 10}, {40, 10}, {10, 40}};
        VUPolygonExt(s.hdc(), s.d(), s.vi(), tri, 3);
        EXPECT_TRUE(s.rig.trace().matching("DUCreateRectRgn(").empty()) << style;
        EXPECT_TRUE(s.rig.trace().matching("DUCreatePolygonRgn(").empty()) << style;
        EXPECT_EQ(s.rig.trace().matching("DURectangle(").size(), 1u) << style;
        EXPECT_EQ(s.rig.trace().matching("DUPolygon(").size(), 1u) << style;
        s.rig.target().setTracing(false);
    }
}

TEST(ExtShapes, PageBackgroundFillsInsideTheShapeOnly)
{
    ShapeRig s(kGreen);
    s.brush({7, 0, 0});
    // A triangle: its box holds pixels on both sides of the diagonal.
    const WQPoint tri[3] = {{10, 10}, {50, 10}, {10, 50}};
    VUPolygonExt(s.hdc(), s.d(), s.vi(), tri, 3);
    EXPECT_EQ(s.at(18, 18), kGreen); // inside
    EXPECT_EQ(s.at(45, 45), kWhite); // inside the box, outside the triangle
    EXPECT_EQ(s.at(5, 5), kWhite);
    EXPECT_EQ(s.at(10, 30), kBlack); // outlined with the current pen
    // The clip is the play's base clip again and the brush is the page brush
    // style it was.
    EXPECT_EQ(WQMCurrentBrushStyle(s.d(), s.vi()), 7u);
    VURectangleExt(s.hdc(), s.d(), s.vi(), &kBox);
    EXPECT_EQ(s.at(38, 38), kGreen);
}

TEST(ExtShapes, PageBackgroundUsesThePageBrushWhenTheHeaderSaysSo)
{
    ShapeRig s(kGreen);
    s.rig.display().header.flags = 0x10000000;
    s.rig.display().header.pageBrush = {0, kBlue, 0};
    s.brush({7, 0, 0});
    VURectangleExt(s.hdc(), s.d(), s.vi(), &kBox);
    EXPECT_EQ(s.at(25, 25), kBlue);
    EXPECT_EQ(s.at(45, 45), kWhite);
}

TEST(ExtShapes, FillsThatAreNotBuiltDrawTheOutlineOnly)
{
    struct Case {
        const char* what;
        BrushRecord brush;
        uint32_t pageStyle;
    };
    const Case cases[] = {
        {"page brush that is itself the page background", {7, 0, 0}, 7},
        {"device-independent pattern", {5, kRed, 0}, 0},
    };
    for (const Case& c : cases) {
        ShapeRig s(kGreen);
        s.rig.display().header.flags = c.pageStyle == 7 ? 0x10000000u : 0u;
        s.rig.display().header.pageBrush = {c.pageStyle, kRed, 0};
        s.brush(c.brush);
        VURectangleExt(s.hdc(), s.d(), s.vi(), &kBox);
        EXPECT_EQ(s.at(25, 25), kWhite) << c.what;
        EXPECT_EQ(s.at(10, 25), kBlack) << c.what;
    }
}

TEST(ExtShapes, ExtendedRectangleSequence)
{
    // The exact road of an extended fill: region of the shape in device
    // units, clip, fill, base clip again, region deleted, outline with a
    // hollow brush, the saved brush selected again.
    ShapeRig s(kGreen);
    s.brush({7, 0, 0});
    s.rig.target().setTracing(true);
    const WQRect reversed = {40, 40, 10, 10};
    VURectangleExt(s.hdc(), s.d(), s.vi(), &reversed);
    const auto& lines = s.rig.trace().lines();
    auto find = [&](const std::string& prefix, size_t from) {
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind(prefix, 0) == 0)
                return i;
        return lines.size();
    };
    const size_t region = find("DUCreateRectRgn(", 0);
    const size_t clip = find("DUSelectClipRgn(", region);
    const size_t fill = find("DURectangle(", clip);
    const size_t unclip = find("DUSelectClipRgn(", fill);
    const size_t del = find("DUDeleteRgn(", unclip);
    const size_t outline = find("DURectangle(", del);
    ASSERT_LT(outline, lines.size()) << s.rig.trace().text();
    EXPECT_EQ(lines[region].rfind("DUCreateRectRgn(10,10,40,40)=", 0), 0u) << lines[region];
    EXPECT_EQ(lines[outline], "DURectangle(40,40,10,10)");
}

TEST(ExtShapes, AxisSignsOrderTheFillBounds)
{
    // With x reversed the region is still built from the two corners of the
    // box: the device sees the same rectangle.
    ShapeRig s(kGreen);
    s.rig.display().axisSignX = -1;
    s.brush({7, 0, 0});
    s.rig.target().setTracing(true);
    VURectangleExt(s.hdc(), s.d(), s.vi(), &kBox);
    const auto regions = s.rig.trace().matching("DUCreateRectRgn(");
    ASSERT_FALSE(regions.empty());
    EXPECT_EQ(regions.front().rfind("DUCreateRectRgn(40,10,10,40)=", 0), 0u) << regions.front();
}

TEST(ExtShapes, CurvedShapesWithExtendedBrushesAreNotHostShapes)
{
    ShapeRig s(kGreen);
    s.brush({7, 0, 0});
    s.rig.target().setTracing(true);
    const int32_t rr[6] = {10, 10, 40, 40, 8, 8};
    const ArcBox pie = {10, 10, 40, 40, 40, 25, 25, 10};
    VURoundRectExt(s.hdc(), s.d(), s.vi(), rr);
    VUEllipseExt(s.hdc(), s.d(), s.vi(), &kBox);
    VUPieExt(s.hdc(), s.d(), s.vi(), &pie);
    EXPECT_TRUE(s.rig.trace().matching("DURoundRect(").empty());
    EXPECT_TRUE(s.rig.trace().matching("DUEllipse(").empty());
    EXPECT_TRUE(s.rig.trace().matching("DUPie(").empty());

    s.rig.target().setTracing(false);
    s.brush({0, kRed, 0});
    s.rig.target().setTracing(true);
    VURoundRectExt(s.hdc(), s.d(), s.vi(), rr);
    VUEllipseExt(s.hdc(), s.d(), s.vi(), &kBox);
    VUPieExt(s.hdc(), s.d(), s.vi(), &pie);
    EXPECT_EQ(s.rig.trace().matching("DURoundRect(").size(), 1u);
    EXPECT_EQ(s.rig.trace().matching("DUEllipse(").size(), 1u);
    EXPECT_EQ(s.rig.trace().matching("DUPie(").size(), 1u);
}

TEST(ExtShapes, PolygonsWithoutPointsDrawNothing)
{
    ShapeRig s(kGreen);
    s.brush({7, 0, 0});
    s.rig.target().setTracing(true);
    const WQPoint one = {1, 1};
    const int32_t zero[2] = {0, 0};
    VUPolygonExt(s.hdc(), s.d(), s.vi(), &one, 0);
    VUPolyPolygonExt(s.hdc(), s.d(), s.vi(), &one, zero, 2);
    EXPECT_TRUE(s.rig.trace().lines().empty()) << s.rig.trace().text();
}

TEST(ExtShapes, PolyPolygonPageFillCoversEachPolygon)
{
    ShapeRig s(kGreen);
    s.brush({7, 0, 0});
    const WQPoint pts[8] = {{5, 5}, {20, 5}, {20, 20}, {5, 20}, {30, 30}, {50, 30}, {50, 50}, {30, 50}};
    const int32_t counts[2] = {4, 4};
    VUPolyPolygonExt(s.hdc(), s.d(), s.vi(), pts, counts, 2);
    EXPECT_EQ(s.at(12, 12), kGreen);
    EXPECT_EQ(s.at(40, 40), kGreen);
    EXPECT_EQ(s.at(25, 25), kWhite); // between the two
}

TEST(ExtShapes, AFailedPointCopyBailsOutAndDrawsNothing)
{
    ShapeRig s(kGreen);
    s.brush({7, 0, 0});
    s.rig.target().setTracing(true);
    picta::ut::resetBailOut();
    picta::ut::failAllocation(1);
    const WQPoint tri[3] = {{10, 10}, {50, 10}, {10, 50}};
    VUPolygonExt(s.hdc(), s.d(), s.vi(), tri, 3);
    picta::ut::failAllocation(0);
    EXPECT_EQ(picta::ut::lastBailOut(), 30);
    EXPECT_TRUE(s.rig.trace().matching("DUPolygon(").empty());
    EXPECT_EQ(s.at(18, 18), kWhite);
}

TEST(ExtShapes, SecondaryObjectsTakeThePlainPath)
{
    ShapeRig s(kGreen);
    s.brush({7, 0, 0});
    s.rig.output()->secondaryObjects = 1;
    s.rig.target().setTracing(true);
    VURectangleExt(s.hdc(), s.d(), s.vi(), &kBox);
    EXPECT_TRUE(s.rig.trace().matching("DUCreateRectRgn(").empty());
    EXPECT_EQ(s.rig.trace().matching("DURectangle(").size(), 1u);
    s.rig.output()->secondaryObjects = 0;
}

// A polygon far larger than the surface (as a damaged or deeply zoomed
// picture gives, 60,000 device rows) is cut to what can be painted before
// its region is made, row by row, and paints the same pixels as its whole
// region would; a polygon of ordinary size takes the road it always took.
TEST(ExtShapes, AFarPolygonIsCutToThePaintedBoxAndPaintsTheSame)
{
    const WQPoint far[3] = {{-30000, -30000}, {30000, 32}, {-30000, 30000}};
    const WQPoint near[3] = {{10, 10}, {50, 30}, {10, 50}};
    for (const WQPoint* points : {far, near}) {
        ShapeRig s(kGreen);
        s.brush({7, 0, 0});
        s.rig.target().setTracing(true);
        VUPolygonExt(s.hdc(), s.d(), s.vi(), points, 3);
        const auto regions = s.rig.trace().matching("DUCreatePolygonRgn(");
        ASSERT_EQ(regions.size(), 1u) << s.rig.trace().text();
        const bool isFar = points == far;
        if (isFar)
            EXPECT_EQ(regions.front().find("30000"), std::string::npos) << regions.front();
        else
            EXPECT_EQ(regions.front().rfind("DUCreatePolygonRgn((10,10),(50,30),(10,50),", 0), 0u) << regions.front();
        EXPECT_EQ(s.rig.trace().matching("DUGetClipBox(").empty(), !isFar);
        s.rig.target().setTracing(false);
        // Every pixel but the outline is the page colour exactly where the
        // whole polygon's region holds it.
        HRGN whole = DUCreatePolygonRgn(points, 3, s.vi()->fillMode);
        int inside = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const uint32_t p = s.at(x, y);
                if (p == kBlack)
                    continue;
                const WQRect pixel = {x, y, x + 1, y + 1};
                const bool in = DURectInRegion(whole, &pixel) != 0;
                inside += in;
                EXPECT_EQ(p, in ? kGreen : kWhite) << x << "," << y << (isFar ? " far" : " near");
            }
        EXPECT_GT(inside, 100);
        DUDeleteRgn(whole);
    }
}
