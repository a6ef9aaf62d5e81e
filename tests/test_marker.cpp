// Markers: sizing about the centre, the option bits, the shapes and the
// tile settings around them.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/platform.h"
#include "shape_test.h"

namespace {

using picta::test::ShapeRig;
using picta::test::str;

// The edges are printed as stored, without sorting them, so a box that runs right to left stays
// visible in the text, as in (15,-5,-5,15).
std::string rectOf(const WQRect& r)
{
    std::string s = "(";
    s += std::to_string(r.left);
    s += ',';
    s += std::to_string(r.top);
    s += ',';
    s += std::to_string(r.right);
    s += ',';
    s += std::to_string(r.bottom);
    s += ')';
    return s;
}

// The default size 0 leaves a box as the caller gave it. Pen and brush get different colours, 0xFF
// and 0xFF00, so a check on the pen's colour cannot pass by reading the brush's.
MarkerStyle style(uint32_t shape, uint32_t size = 0)
{
    MarkerStyle s = {};
    s.shape = shape;
    s.size = size;
    s.pen = {0, 1, 1, 0x000000FF};
    s.brush = {0, 0x0000FF00, 0};
    return s;
}

// Half the difference between size and box is added at each edge, and the half drops its fraction.
// For size 20 on a width of 10 that is 10 / 2 = 5, giving -5 to 15. For size 5 it is -5 / 2 = -2,
// giving 2 to 8, which is 6 wide. The last case shows the size is unsigned and the sum needs more
// than 32 bits: (4294967280 - 10) / 2 = 2147483635, and the right edge, 2147483645, still just
// fits an int32_t.
TEST(Marker, BoxSizedAboutItsCentre)
{
    struct Case {
        int32_t xs;
        WQRect box;
        uint32_t size;
        const char* after;
    } cases[] = {
        {1, {0, 0, 10, 10}, 20, "(-5,-5,15,15)"},
        {1, {0, 0, 10, 10}, 5, "(2,2,8,8)"},  // odd difference: one unit more than the size
        {1, {0, 0, 10, 10}, 7, "(1,1,9,9)"},
        {1, {0, 0, 10, 10}, 0, "(0,0,10,10)"},
        {-1, {10, 0, 0, 10}, 20, "(15,-5,-5,15)"},
        // A box against the axis sign is sized in its own direction, not
        // spread over the whole plane.
        {1, {10, 0, 0, 10}, 20, "(15,-5,-5,15)"},
        {1, {0, 0, 10, 10}, 0xFFFFFFF0u, "(-2147483635,-2147483635,2147483645,2147483645)"},
    };
    for (const Case& c : cases) {
        ShapeRig rig;
        rig.display().axisSignX = c.xs;
        // The call writes the sized box back through its pointer, so it gets a copy and the
        // failure message can still show the box it started from.
        WQRect box = c.box;
        WQMDrawMarker(rig.hdc(), &rig.display(), &rig.vi(), &box, style(MARKER_NONE, c.size));
        EXPECT_EQ(rectOf(box), c.after) << rectOf(c.box) << " size " << c.size;
    }
}

// In a box of 100 the triangle reaches 30 above and below the centre and 25 to either side, and
// its first point is repeated to close it. Flipping turns the shape over and also leaves the
// caller's box with top and bottom exchanged, which is why the box is compared as well as the
// points.
TEST(Marker, TriangleFilledHollowAndFlipped)
{
    struct Case {
        uint32_t shape;
        const char* polygon;
        const char* box;
        // The style passed in has brush style 0. A shape without MARKER_FILLED is drawn with brush
        // style 1 instead, while the pen keeps the colour it was given.
        uint32_t brushStyle;
    } cases[] = {
        {MARKER_TRIANGLE | MARKER_FILLED, "(50,20)(75,80)(25,80)(50,20)", "(0,0,100,100)", 0},
        {MARKER_TRIANGLE | MARKER_FILLED | MARKER_FLIP, "(50,80)(75,20)(25,20)(50,80)", "(0,100,100,0)", 0},
        {MARKER_TRIANGLE, "(50,20)(75,80)(25,80)(50,20)", "(0,0,100,100)", 1},
    };
    for (const Case& c : cases) {
        ShapeRig rig;
        WQRect box = {0, 0, 100, 100};
        const MarkerStyle s = style(c.shape);
        rig.trace().clear();
        WQMDrawMarker(rig.hdc(), &rig.display(), &rig.vi(), &box, s);
        const auto polygons = rig.calls("DUPolygon(");
        // This has to stop the test on failure, because the lines below index the first polygon.
        ASSERT_EQ(polygons.size(), 1u) << rig.trace().text();
        EXPECT_EQ(str(picta::test::pointsOf(polygons[0])), c.polygon) << c.shape;
        EXPECT_EQ(rectOf(box), c.box) << c.shape;
        EXPECT_EQ(WQMCurrentBrush(&rig.display(), &rig.vi()).style, c.brushStyle) << c.shape;
        EXPECT_EQ(WQMCurrentPen(&rig.display(), &rig.vi()).colour, 0x000000FFu);
    }
}

// The box is wider than it is high, so a mix-up of the two extents shows. The asterisk's level arm
// reaches 30 of 100 to either side of the centre, while its diagonals reach 25 across and 18 of 60
// up and down. Each half bar runs from the outer edge to the centre, and the dot is a line of no
// length.
TEST(Marker, LinesOfTheBarShapes)
{
    // Box (0, 0, 100, 60): centre (50, 30).
    struct Case {
        uint32_t shape;
        // Both the order of the lines and the direction of each one count, since the traced calls
        // are compared one by one with this list.
        std::vector<const char*> lines;
    } cases[] = {
        {MARKER_PLUS, {"(0,30)(100,30)", "(50,0)(50,60)"}},
        {MARKER_CROSS, {"(0,0)(100,60)", "(100,0)(0,60)"}},
        {MARKER_ASTERISK, {"(20,30)(80,30)", "(25,12)(75,48)", "(75,12)(25,48)"}},
        {MARKER_SPOKES, {"(50,30)(0,0)", "(50,30)(100,0)", "(50,30)(50,60)"}},
        {MARKER_VBAR, {"(50,0)(50,60)"}},
        {MARKER_HBAR, {"(0,30)(100,30)"}},
        {MARKER_UPPER_HALF_BAR, {"(50,0)(50,30)"}},
        {MARKER_LOWER_HALF_BAR, {"(50,60)(50,30)"}},
        {MARKER_LEFT_HALF_BAR, {"(0,30)(50,30)"}},
        {MARKER_RIGHT_HALF_BAR, {"(100,30)(50,30)"}},
        {MARKER_DOT, {"(50,30)(50,30)"}},
    };
    for (const Case& c : cases) {
        ShapeRig rig;
        WQRect box = {0, 0, 100, 60};
        rig.trace().clear();
        WQMDrawMarker(rig.hdc(), &rig.display(), &rig.vi(), &box, style(c.shape));
        const auto lines = rig.calls("DUDrawLine(");
        // Equal counts are a precondition of the loop below, which uses one index for both lists.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.shape << "\n" << rig.trace().text();
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(str(picta::test::pointsOf(lines[i])), c.lines[i]) << c.shape;
        EXPECT_TRUE(rig.calls("DUPolygon(").empty());
    }
}

// The square and the circle are passed on as the two corners of the box. The diamond is a polygon
// that starts at the middle of the left edge and returns there as its fifth point.
TEST(Marker, ClosedShapes)
{
    struct Case {
        uint32_t shape;
        const char* call;
        const char* points;
    } cases[] = {
        {MARKER_SQUARE, "DURectangle(", "(0,0)(100,100)"},
        {MARKER_CIRCLE, "DUEllipse(", "(0,0)(100,100)"},
        {MARKER_DIAMOND, "DUPolygon(", "(0,50)(50,0)(100,50)(50,100)(0,50)"},
    };
    for (const Case& c : cases) {
        ShapeRig rig;
        WQRect box = {0, 0, 100, 100};
        rig.trace().clear();
        WQMDrawMarker(rig.hdc(), &rig.display(), &rig.vi(), &box, style(c.shape | MARKER_FILLED));
        const auto calls = rig.calls(c.call);
        ASSERT_EQ(calls.size(), 1u) << c.shape << "\n" << rig.trace().text();
        EXPECT_EQ(str(picta::test::pointsOf(calls[0])), c.points) << c.shape;
    }
}

// Ten corners alternate between radius 50 and radius 25 in steps of 36 degrees, and an eleventh
// point closes the outline. The expected values fit offsets cut to whole units before they are
// added to the centre: 25 sin 36 = 14.7 and 25 cos 36 = 20.2 give (50+14, 50-20) = (64,30), and
// the next outer point is (50+47, 50-15) = (97,35).
TEST(Marker, StarStartsStraightUpWithInnerPointsAtHalfRadius)
{
    ShapeRig rig;
    WQRect box = {0, 0, 100, 100};
    WQMDrawMarker(rig.hdc(), &rig.display(), &rig.vi(), &box, style(MARKER_STAR | MARKER_FILLED));
    const auto p = picta::test::pointsOf(rig.calls("DUPolygon(").at(0));
    ASSERT_EQ(p.size(), 11u);
    EXPECT_EQ(str({p[0], p[1], p[2]}), "(50,0)(64,30)(97,35)");
    EXPECT_EQ(str({p[10]}), str({p[0]}));
}

TEST(Marker, OptionBitsFirstShapesAndHidden)
{
    ShapeRig rig;
    WQRect box = {0, 0, 100, 100};
    rig.trace().clear();
    WQMDrawMarker(rig.hdc(), &rig.display(), &rig.vi(), &box,
                  style(MARKER_NONE | MARKER_RECT_FIRST | MARKER_ELLIPSE_FIRST));
    // Only the names of the two calls are kept, in the order they were traced. The rectangle must
    // come before the ellipse when both bits are set.
    std::vector<std::string> order;
    for (const std::string& l : rig.trace().lines())
        if (l.rfind("DURectangle(", 0) == 0 || l.rfind("DUEllipse(", 0) == 0)
            order.push_back(l.substr(0, l.find('(')));
    EXPECT_EQ(order, (std::vector<std::string>{"DURectangle", "DUEllipse"}));

    // Shape codes outside the table draw only what the bits ask for.
    for (uint32_t code : {0u, 18u, 0xFFFu}) {
        rig.trace().clear();
        WQMDrawMarker(rig.hdc(), &rig.display(), &rig.vi(), &box, style(code | MARKER_RECT_FIRST));
        EXPECT_EQ(rig.calls("DURectangle(").size(), 1u) << code;
        EXPECT_TRUE(rig.calls("DUPolygon(").empty()) << code;
        EXPECT_TRUE(rig.calls("DUDrawLine(").empty()) << code;
    }

    // Hidden: nothing drawn or selected, tiles unchanged, the box still sized.
    rig.vi().tile = {15, 1, 2, 3, 4};
    rig.trace().clear();
    box = {0, 0, 10, 10};
    // Sizing happens before the hidden bit takes effect: a caller that reads the box afterwards
    // gets the same extent as for a visible marker.
    WQMDrawMarker(rig.hdc(), &rig.display(), &rig.vi(), &box, style(MARKER_CIRCLE | MARKER_HIDDEN, 20));
    EXPECT_TRUE(rig.trace().lines().empty()) << rig.trace().text();
    EXPECT_EQ(rectOf(box), "(-5,-5,15,15)");
    EXPECT_EQ(rig.vi().tile.flags, 15u);
    EXPECT_EQ(rig.vi().tile.width, 1);
}

// The tile settings in force when the marker's brush is made.
TileSettings tileAtBrush{};
// Installed as the brush table's creating function, this copies the tile at the moment a brush is
// made and then hands on to the usual function, so drawing goes on as normal. The copy goes to a
// variable outside the function because a plain function pointer carries no state of its own.
HOBJ brushNotingTheTile(HDC hdc, const void* record, CHFILE file, VectorInfo* vi)
{
    tileAtBrush = vi->tile;
    return CreateBrushRtnNP(hdc, record, file, vi);
}

TEST(Marker, TileCoversOneMarkerWhileDrawnAndIsRestored)
{
    const struct {
        const char* what;
        uint32_t size;
        int32_t width, height;
    } cases[] = {
        {"the box as given", 0, 30, 60},
        {"the box sized about its centre", 20, 20, 20},
    };
    for (const auto& c : cases) {
        ShapeRig rig;
        VectorInfo& v = rig.vi();
        // The table is cleared and set up again with the noting function, so the marker's brush is
        // made through it. This must come before the draw, or the tile in force would go unseen.
        ClearTable(&rig.display(), rig.hdc(), &v.primary.brushTable, DU_STOCK_BRUSH);
        InitTable(rig.hdc(), &v.primary.brushTable, DU_STOCK_BRUSH, sizeof(BrushRecord), brushNotingTheTile,
                  OBJECT_TABLE_CAPACITY);
        v.tile = {15, 1, 2, 3, 4};
        // Reset for each case, so values noted in the previous one cannot satisfy the checks.
        tileAtBrush = {};
        WQRect box = {10, 20, 40, 80};
        WQMDrawMarker(rig.hdc(), &rig.display(), &v, &box, style(MARKER_SQUARE | MARKER_FILLED, c.size));
        // While it is drawn, one tile spans the marker's box, from its corner.
        EXPECT_EQ(tileAtBrush.flags, 12u) << c.what;
        // With size 0 the tile takes the extent of the box, 40 - 10 = 30 by 80 - 20 = 60. With
        // size 20 it takes the sized box, 20 by 20, so sizing has to come before the tile is set.
        EXPECT_EQ(tileAtBrush.width, c.width) << c.what;
        EXPECT_EQ(tileAtBrush.height, c.height) << c.what;
        // Afterwards the play's own tile is back.
        EXPECT_EQ(v.tile.flags, 15u) << c.what;
        EXPECT_EQ(v.tile.width, 1) << c.what;
        EXPECT_EQ(v.tile.height, 2) << c.what;
        EXPECT_EQ(v.tile.originX, 3) << c.what;
        EXPECT_EQ(v.tile.originY, 4) << c.what;
    }
}

// The text colour is state of the drawing context, so it has to be set to the brush's colour
// before the square is drawn and put back to the play's own colour afterwards.
TEST(Marker, PatternBrushSetsTheTextColourForItsDrawing)
{
    ShapeRig rig;
    rig.vi().textColour = 0x00123456;
    WQRect box = {0, 0, 10, 10};
    MarkerStyle s = style(MARKER_SQUARE | MARKER_FILLED);
    s.brush = {3, 0x00ABCDEF, 0};
    rig.trace().clear();
    WQMDrawMarker(rig.hdc(), &rig.display(), &rig.vi(), &box, s);
    // The colour in force when the square is drawn, and the one left after.
    std::string atDrawing, last;
    // Walking the trace in order, the latest colour call is remembered and copied when the
    // rectangle comes up. What remains at the end is the colour left behind for later drawing.
    for (const std::string& l : rig.trace().lines()) {
        if (l.rfind("DUSetTextColor(", 0) == 0)
            last = l;
        if (l.rfind("DURectangle(", 0) == 0)
            atDrawing = last;
    }
    EXPECT_EQ(atDrawing, "DUSetTextColor(0x00ABCDEF)") << rig.trace().text();
    EXPECT_EQ(last, "DUSetTextColor(0x00123456)") << rig.trace().text();
}

} // namespace
