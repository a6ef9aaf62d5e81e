// The shape, poly and marker records: what each hands to the drawing layer
// and where each leaves the current point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "picta/records.h"
#include "shape_test.h"

namespace {

using picta::test::lineEnd;
using picta::test::StoredRecord;
using picta::test::ShapeRig;
using picta::test::str;

uint32_t u(int32_t v)
{
    return static_cast<uint32_t>(v);
}

WQBytes bytes(const StoredRecord& r)
{
    return wqRecordBytes(r.header());
}

std::string pointsOf(const std::string& line)
{
    return str(picta::test::pointsOf(line));
}

TEST(ShapeRecord, ClockwiseTripleKeepsItsEndsWhereTheyWereGiven)
{
    // From (100, 0) down through (0, 100) to (-100, 0): clockwise as seen.
    ShapeRig rig;
    rig.selectPen(0);
    rig.setStart(lineEnd(1, 0));
    rig.setEnd(lineEnd(1, 0));
    const StoredRecord r(SO_ARCTRIPLE, {100, 0, 0, 100, u(-100), 0});
    rig.trace().clear();
    Play_ARCTRIPLE(rig.hdc(), &rig.display(), &rig.vi(), bytes(r));
    const auto arcs = rig.calls("DUArc(");
    ASSERT_EQ(arcs.size(), 1u) << rig.trace().text();
    const auto p = picta::test::pointsOf(arcs[0]);
    ASSERT_EQ(p.size(), 4u);
    // The host draws counter-clockwise: the rays are exchanged.
    EXPECT_EQ(str({p[2], p[3]}), "(-100,0)(100,0)");
    const auto figures = rig.calls("DUPolygon(");
    ASSERT_EQ(figures.size(), 2u);
    // The start figure at the first point, the end figure at the third, both
    // pointing up: away from the arc at the start, along its travel at the end.
    EXPECT_EQ(pointsOf(figures[0]), "(64,54)(100,0)(136,54)");
    EXPECT_EQ(pointsOf(figures[1]), "(-136,54)(-100,0)(-64,54)");
}

TEST(ShapeRecord, ClockwiseArcBoxIsDrawnWithItsRaysExchanged)
{
    ShapeRig rig;
    const StoredRecord r(SO_ARCCLOCKWISE, {0, 0, 100, 100, 100, 50, 50, 0});
    Play_ARCCLOCKWISE(rig.hdc(), &rig.display(), &rig.vi(), bytes(r));
    const auto arcs = rig.calls("DUArc(");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(pointsOf(arcs[0]), "(0,0)(100,100)(50,0)(100,50)");
}

TEST(ShapeRecord, CurrentPointRecords)
{
    struct Case {
        const char* what;
        bool relative;
        WQPoint current;
        StoredRecord record;
        const char* call;     // the drawing call expected, or "" for none
        const char* points;   // its points
        WQPoint after;
    } cases[] = {
        {"relative collinear arc", true, {100, 100}, StoredRecord(SO_CPARCTRIPLE, {10, 0, 20, 0}), "", "", {120, 100}},
        {"relative rectangle", true, {10, 20}, StoredRecord(SO_CPRECTANGLE, {5, 5}), "DURectangle(", "(10,20)(15,25)",
         {10, 20}},
        {"absolute rectangle, not normalised", false, {10, 20}, StoredRecord(SO_CPRECTANGLE, {0, 0}), "DURectangle(",
         "(10,20)(0,0)", {10, 20}},
        {"ellipse about the current point", false, {50, 40}, StoredRecord(SO_CPELLIPSE, {20, 10}), "DUEllipse(",
         "(30,30)(70,50)", {50, 40}},
    };
    for (const Case& c : cases) {
        ShapeRig rig;
        rig.vi().relativeCoords = c.relative;
        rig.vi().currentPoint = c.current;
        rig.trace().clear();
        const WQBytes data = bytes(c.record);
        switch (c.record.type()) {
        case SO_CPARCTRIPLE:
            Play_CPARCTRIPLE(rig.hdc(), &rig.display(), &rig.vi(), data);
            break;
        case SO_CPRECTANGLE:
            Play_CPRECTANGLE(rig.hdc(), &rig.display(), &rig.vi(), data);
            break;
        case SO_CPELLIPSE:
            Play_CPELLIPSE(rig.hdc(), &rig.display(), &rig.vi(), data);
            break;
        }
        if (*c.call) {
            const auto calls = rig.calls(c.call);
            ASSERT_EQ(calls.size(), 1u) << c.what << "\n" << rig.trace().text();
            EXPECT_EQ(pointsOf(calls[0]), c.points) << c.what;
        } else {
            EXPECT_TRUE(rig.calls("DUArc(").empty()) << c.what;
        }
        EXPECT_EQ(str({rig.vi().currentPoint}), str({c.after})) << c.what;
    }
}

TEST(ShapeRecord, ArcAboutACentreLeavesTheCurrentPointThere)
{
    ShapeRig rig;
    rig.vi().currentPoint = {200, 100};
    const StoredRecord r(SO_CPARCANGLE, {100, 100, 900});
    Play_CPARCANGLE(rig.hdc(), &rig.display(), &rig.vi(), bytes(r));
    ASSERT_EQ(rig.calls("DUArc(").size(), 1u);
    EXPECT_EQ(str({rig.vi().currentPoint}), "(100,100)");
}

TEST(ShapeRecord, PiesAndChordsByRadiiAreFlattenedEvenWhenAxisAligned)
{
    for (uint16_t type : {uint16_t(SO_PIERADII), uint16_t(SO_CHORDRADII)}) {
        ShapeRig rig;
        const StoredRecord r(type, {0, 0, 100, 0, 0, 50, 100, 0, 0, 50});
        rig.trace().clear();
        if (type == SO_PIERADII)
            Play_PIERADII(rig.hdc(), &rig.display(), &rig.vi(), bytes(r));
        else
            Play_CHORDRADII(rig.hdc(), &rig.display(), &rig.vi(), bytes(r));
        EXPECT_TRUE(rig.calls("DUPie(").empty()) << type;
        EXPECT_TRUE(rig.calls("DUChord(").empty()) << type;
        EXPECT_EQ(rig.calls("DUPolygon(").size(), 1u) << type << "\n" << rig.trace().text();
    }
    // The arc of the same radii is an arc.
    ShapeRig rig;
    const StoredRecord r(SO_ARCRADII, {0, 0, 100, 0, 0, 50, 100, 0, 0, 50});
    Play_ARCRADII(rig.hdc(), &rig.display(), &rig.vi(), bytes(r));
    EXPECT_EQ(rig.calls("DUArc(").size(), 1u);
}

TEST(ShapeRecord, ChordAndPieByThreePoints)
{
    ShapeRig rig;
    const StoredRecord chord(SO_CHORDTRIPLE, {100, 0, 0, u(-100), u(-100), 0});
    Play_CHORDTRIPLE(rig.hdc(), &rig.display(), &rig.vi(), bytes(chord));
    EXPECT_EQ(rig.calls("DUChord(").size(), 1u) << rig.trace().text();
    const StoredRecord pie(SO_PIETRIPLE, {100, 0, 0, u(-100), u(-100), 0});
    Play_PIETRIPLE(rig.hdc(), &rig.display(), &rig.vi(), bytes(pie));
    EXPECT_EQ(rig.calls("DUPie(").size(), 1u) << rig.trace().text();
    // Collinear: nothing.
    rig.trace().clear();
    const StoredRecord flat(SO_PIETRIPLE, {0, 0, 10, 0, 20, 0});
    Play_PIETRIPLE(rig.hdc(), &rig.display(), &rig.vi(), bytes(flat));
    EXPECT_TRUE(rig.trace().lines().empty()) << rig.trace().text();
}

TEST(PolyRecord, RelativePolylineFromTheCurrentPoint)
{
    ShapeRig rig;
    rig.vi().relativeCoords = 1;
    rig.vi().currentPoint = {10, 10};
    WQMGetPoints(&rig.vi().polyBuffer, 25);
    Play_STARTPOLY(&rig.vi(), bytes(StoredRecord(SO_STARTPOLY, {7, 3})));
    const StoredRecord points(SO_POINTS, {5, 0, 0, 5});
    Play_POINTS(&rig.vi(), points.header(), bytes(points));
    rig.trace().clear();
    Play_ENDPOLY(rig.hdc(), &rig.display(), &rig.vi());
    const auto lines = rig.calls("DUPolyline(");
    ASSERT_EQ(lines.size(), 1u) << rig.trace().text();
    EXPECT_EQ(pointsOf(lines[0]), "(10,10)(15,10)(15,15)");
    EXPECT_EQ(str({rig.vi().currentPoint}), "(15,15)");
}

TEST(PolyRecord, NothingDrawnWithoutADeclaredCountOrWithoutPoints)
{
    ShapeRig rig;
    WQMGetPoints(&rig.vi().polyBuffer, 25);
    // Declared count 0: points may come, nothing is drawn.
    Play_STARTPOLY(&rig.vi(), bytes(StoredRecord(SO_STARTPOLY, {2, 0})));
    const StoredRecord points(SO_POINTS, {0, 0, 10, 0, 10, 10});
    Play_POINTS(&rig.vi(), points.header(), bytes(points));
    rig.trace().clear();
    Play_ENDPOLY(rig.hdc(), &rig.display(), &rig.vi());
    EXPECT_TRUE(rig.trace().lines().empty()) << rig.trace().text();

    // A declared polygon that gathered no points draws nothing either.
    Play_STARTPOLY(&rig.vi(), bytes(StoredRecord(SO_STARTPOLY, {2, 5})));
    Play_ENDPOLY(rig.hdc(), &rig.display(), &rig.vi());
    EXPECT_TRUE(rig.trace().lines().empty()) << rig.trace().text();
}

TEST(PolyRecord, PointsAreNeverReadPastTheirBytes)
{
    ShapeRig rig;
    WQMGetPoints(&rig.vi().polyBuffer, 25);
    Play_STARTPOLY(&rig.vi(), bytes(StoredRecord(SO_STARTPOLY, {1, 4})));
    // A header that claims more bytes than the view holds.
    const StoredRecord two(SO_POINTS, {1, 2, 3, 4});
    RecordHeader claims = *two.header();
    claims.length = 800;
    Play_POINTS(&rig.vi(), &claims, bytes(two));
    EXPECT_EQ(WQMUsedPoints(&rig.vi().polyBuffer), 2);
    // An odd tail of bytes is not a point.
    const StoredRecord odd(SO_POINTS, {5, 6, 7}, 12);
    Play_POINTS(&rig.vi(), odd.header(), bytes(odd));
    EXPECT_EQ(WQMUsedPoints(&rig.vi().polyBuffer), 3);
}

TEST(MarkerRecord, BoxAroundThePoint)
{
    ShapeRig rig;
    // Square, size 7, at (50, 50).
    const StoredRecord r(SO_MARKERATPOINT, {MARKER_SQUARE, 7, 0, 1, 1, 0, 0, 0, 0, 50, 50});
    Play_MARKERATPOINT(rig.hdc(), &rig.display(), &rig.vi(), bytes(r));
    const auto rects = rig.calls("DURectangle(");
    ASSERT_EQ(rects.size(), 1u) << rig.trace().text();
    EXPECT_EQ(pointsOf(rects[0]), "(47,47)(53,53)");
}

TEST(MarkerRecord, DeviceSizeIsKeptInDevicePixels)
{
    // Two logical units to the pixel: a 10-pixel marker spans 20 units.
    ShapeRig rig;
    DUSetMapMode(rig.hdc(), 2);
    DUSetWindowExt(rig.hdc(), 200, 200);
    DUSetViewportExt(rig.hdc(), 100, 100);
    const StoredRecord r(SO_MARKERATPOINT, {MARKER_SQUARE | MARKER_DEVICE_SIZE, 10, 0, 1, 1, 0, 0, 0, 0, 50, 50});
    rig.trace().clear();
    Play_MARKERATPOINT(rig.hdc(), &rig.display(), &rig.vi(), bytes(r));
    const auto rects = rig.calls("DURectangle(");
    ASSERT_EQ(rects.size(), 1u) << rig.trace().text();
    EXPECT_EQ(pointsOf(rects[0]), "(40,40)(60,60)");
}

} // namespace

namespace {

TEST(ShapeRecord, CoordinatesAtTheEndsOfTheRangeDrawWithoutOverflow)
{
    // Every handler of the family with its fields at the edges of 32 bits,
    // with line ends and a pull-back set: the sanitizer sees any overflow.
    const uint32_t lo = 0x80000000u, hi = 0x7FFFFFFFu;
    struct Case {
        uint16_t type;
        std::vector<uint32_t> words;
    } cases[] = {
        {SO_ARCTRIPLE, {lo, lo, hi, lo, hi, hi}},
        {SO_PIETRIPLE, {lo, 0, 0, hi, hi, 0}},
        {SO_CHORDTRIPLE, {hi, hi, lo, 0, 0, lo}},
        {SO_CPARCTRIPLE, {hi, hi, lo, lo}},
        {SO_CPARCANGLE, {lo, lo, hi}},
        {SO_ARCANGLECLOCKWISE, {lo, lo, hi, hi, lo, hi}},
        {SO_ARCCLOCKWISE, {lo, lo, hi, hi, hi, 0, lo, 0}},
        {SO_CPELLIPSE, {hi, hi}},
        {SO_ELLIPSERADII, {0, 0, hi, hi, lo, hi}},
        {SO_ARCRADII, {0, 0, hi, 0, 0, hi, hi, 0, 0, hi}},
        {SO_PIERADII, {lo, lo, hi, hi, hi, lo, lo, lo, hi, hi}},
        {SO_CHORDRADII, {hi, 0, lo, 0, 0, hi, hi, hi, lo, lo}},
        {SO_CPPIEANGLE, {hi, hi, lo, hi}},
        {SO_CPRECTANGLE, {hi, hi}},
        {SO_MARKERATPOINT, {MARKER_STAR | MARKER_FILLED, 0xFFFFFFFFu, 0, 1, 1, 0, 0, 0, 0, hi, lo}},
        {SO_MARKERATPOINT, {MARKER_TRIANGLE | MARKER_FLIP, 0x7FFFFFFFu, 0, 1, 1, 0, 0, 0, 0, lo, hi}},
    };
    for (const Case& c : cases) {
        ShapeRig rig;
        rig.selectPen(1);
        rig.setStart(lineEnd(1, LE_PULL_BACK | LE_OUTLINE));
        rig.setEnd(lineEnd(5, LE_PULL_BACK | LE_PEN_FILL));
        rig.vi().currentPoint = {static_cast<int32_t>(hi), static_cast<int32_t>(lo)};
        rig.vi().relativeCoords = 1;
        std::vector<uint8_t> stored(c.words.size() * 4);
        for (size_t i = 0; i < c.words.size(); ++i)
            wqPutU32(&stored[4 * i], c.words[i]);
        const WQBytes data = wqBytes(stored.data(), stored.size());
        HDC h = rig.hdc();
        DisplayInfo* d = &rig.display();
        VectorInfo* v = &rig.vi();
        switch (c.type) {
        case SO_ARCTRIPLE: Play_ARCTRIPLE(h, d, v, data); break;
        case SO_PIETRIPLE: Play_PIETRIPLE(h, d, v, data); break;
        case SO_CHORDTRIPLE: Play_CHORDTRIPLE(h, d, v, data); break;
        case SO_CPARCTRIPLE: Play_CPARCTRIPLE(h, d, v, data); break;
        case SO_CPARCANGLE: Play_CPARCANGLE(h, d, v, data); break;
        case SO_ARCANGLECLOCKWISE: Play_ARCANGLECLOCKWISE(h, d, v, data); break;
        case SO_ARCCLOCKWISE: Play_ARCCLOCKWISE(h, d, v, data); break;
        case SO_CPELLIPSE: Play_CPELLIPSE(h, d, v, data); break;
        case SO_ELLIPSERADII: Play_ELLIPSERADII(h, d, v, data); break;
        case SO_ARCRADII: Play_ARCRADII(h, d, v, data); break;
        case SO_PIERADII: Play_PIERADII(h, d, v, data); break;
        case SO_CHORDRADII: Play_CHORDRADII(h, d, v, data); break;
        case SO_CPPIEANGLE: Play_CPPIEANGLE(h, d, v, data); break;
        case SO_CPRECTANGLE: Play_CPRECTANGLE(h, d, v, data); break;
        case SO_MARKERATPOINT: Play_MARKERATPOINT(h, d, v, data); break;
        }
        EXPECT_EQ(rig.vi().lineEndStack.depth, 0) << std::hex << c.type;
    }
}

} // namespace

namespace {

// Arcs, pies and chords by radius points, in pictures whose axes run either
// way: drawn, they lie between their start and end rays, counter-clockwise as
// the picture is seen, exactly where the host's own arc puts the axis-aligned
// arc of the same record, whether the ellipse is turned or not.
constexpr double kDegree = 3.14159265358979 / 180.0;

struct RadiiCase {
    const char* what;
    int32_t xs, ys;
    WQPoint a, b, s, e;  // about the centre (0, 0)
};

// The direction of (dx, dy) as the picture is seen, degrees in [0, 360).
double seenAngle(double dx, double dy, int32_t xs, int32_t ys)
{
    const double a = std::atan2(-dy * ys, dx * xs) / kDegree;
    return a < 0 ? a + 360 : a;
}

// How far a direction lies outside the counter-clockwise sweep from a0 to a1
// (0 inside it), in degrees.
double outsideSweep(double a, double a0, double a1)
{
    auto ccw = [](double from, double to) { return std::fmod(to - from + 720.0, 360.0); };
    const double sweep = ccw(a0, a1) == 0 ? 360 : ccw(a0, a1);
    if (ccw(a0, a) <= sweep)
        return 0;
    return std::min(ccw(a1, a), ccw(a, a0));
}

void playRadii(ShapeRig& rig, uint16_t type, const RadiiCase& c)
{
    const StoredRecord r(type, {0, 0, u(c.a.x), u(c.a.y), u(c.b.x), u(c.b.y), u(c.s.x), u(c.s.y), u(c.e.x), u(c.e.y)});
    switch (type) {
    case SO_ARCRADII: Play_ARCRADII(rig.hdc(), &rig.display(), &rig.vi(), bytes(r)); break;
    case SO_PIERADII: Play_PIERADII(rig.hdc(), &rig.display(), &rig.vi(), bytes(r)); break;
    case SO_CHORDRADII: Play_CHORDRADII(rig.hdc(), &rig.display(), &rig.vi(), bytes(r)); break;
    }
}

const RadiiCase kRadiiCases[] = {
    // An ellipse 96 x 64 with its rays on the axes, where the ellipse's own
    // angles and the directions agree.
    {"y down, a quarter", 1, 1, {48, 0}, {0, 32}, {48, 0}, {0, -32}},
    {"y up, the same record: three quarters", 1, -1, {48, 0}, {0, 32}, {48, 0}, {0, -32}},
    {"y down, the upper half", 1, 1, {48, 0}, {0, 32}, {48, 0}, {-48, 0}},
    {"y up, from the left round to the top", 1, -1, {48, 0}, {0, 32}, {-48, 0}, {0, 32}},
    {"x leftward, y down", -1, 1, {48, 0}, {0, 32}, {48, 0}, {0, -32}},
    // A circle whose first radius is turned by 45 degrees: flattened and
    // turned, it must still cover the sweep of its rays.
    {"y down, turned, the upper half", 1, 1, {28, -28}, {-28, -28}, {39, 0}, {-39, 0}},
    {"y up, turned", 1, -1, {28, -28}, {-28, -28}, {39, 0}, {0, -39}},
    {"y down, turned the other way, three quarters", 1, 1, {-28, 28}, {28, 28}, {39, 0}, {0, 39}},
};

TEST(RadiiRecord, FlattenedPointsLieBetweenTheRaysAsThePictureIsSeen)
{
    for (const RadiiCase& c : kRadiiCases) {
        const double a0 = seenAngle(c.s.x, c.s.y, c.xs, c.ys), a1 = seenAngle(c.e.x, c.e.y, c.xs, c.ys);
        for (uint16_t type : {uint16_t(SO_ARCRADII), uint16_t(SO_PIERADII), uint16_t(SO_CHORDRADII)}) {
            ShapeRig rig;
            rig.vi().axisSignX = rig.display().axisSignX = c.xs;
            rig.vi().axisSignY = rig.display().axisSignY = c.ys;
            rig.trace().clear();
            playRadii(rig, type, c);
            const auto arcs = rig.calls("DUArc(");
            if (!arcs.empty()) {
                // The host's arc: the record's own rays, the ellipse's box.
                ASSERT_EQ(type, SO_ARCRADII) << c.what;
                const auto p = picta::test::pointsOf(arcs[0]);
                ASSERT_EQ(p.size(), 4u);
                EXPECT_EQ(str({p[2], p[3]}), str({c.s, c.e})) << c.what;
                continue;
            }
            const std::string call = type == SO_ARCRADII ? "DUPolyline(" : "DUPolygon(";
            const auto figures = rig.calls(call);
            ASSERT_EQ(figures.size(), 1u) << c.what << " " << type << "\n" << rig.trace().text();
            const auto points = picta::test::pointsOf(figures[0]);
            ASSERT_GT(points.size(), 40u) << c.what;
            for (const WQPoint& p : points) {
                if (p.x == 0 && p.y == 0)
                    continue;  // a pie's centre
                // Turned points take their directions in whole degrees.
                EXPECT_LE(outsideSweep(seenAngle(p.x, p.y, c.xs, c.ys), a0, a1), 1.5)
                    << c.what << " " << std::hex << type << std::dec << " point " << str({p});
            }
        }
    }
}

TEST(RadiiRecord, DrawnInPixelsOnTheSideOfTheHostsArc)
{
    for (const RadiiCase& c : kRadiiCases) {
        const double a0 = seenAngle(c.s.x, c.s.y, c.xs, c.ys), a1 = seenAngle(c.e.x, c.e.y, c.xs, c.ys);
        const double middle = a0 + std::fmod(a1 - a0 + 720.0, 360.0) / 2;
        const double rx = std::floor(std::hypot(c.a.x, c.a.y)), ry = std::floor(std::hypot(c.b.x, c.b.y));
        const bool turned = c.a.y != 0;
        // How far a device offset lies from the chord's closing line, from the
        // end to the start; positive on the centre's side.
        const double sx = c.s.x * c.xs, sy = c.s.y * c.ys, ex = c.e.x * c.xs, ey = c.e.y * c.ys;
        auto cross = [&](double dx, double dy) { return (sx - ex) * (dy - ey) - (sy - ey) * (dx - ex); };
        const double toCentre = cross(0, 0) < 0 ? -1.0 : 1.0;
        auto closingSide = [&](double dx, double dy) { return toCentre * cross(dx, dy) / std::hypot(sx - ex, sy - ey); };
        for (uint16_t type : {uint16_t(SO_ARCRADII), uint16_t(SO_PIERADII), uint16_t(SO_CHORDRADII)}) {
            ShapeRig rig(200, 200, true);
            rig.vi().axisSignX = rig.display().axisSignX = c.xs;
            rig.vi().axisSignY = rig.display().axisSignY = c.ys;
            // The picture's axes on the device: the centre at pixel (100, 100).
            DUSetMapMode(rig.hdc(), 2);
            DUSetWindowExt(rig.hdc(), c.xs, c.ys);
            DUSetViewportExt(rig.hdc(), 1, 1);
            DUSetViewportOrg(rig.hdc(), 100, 100);
            rig.selectPen(1, 0x000000);
            rig.selectBrush(0, 0xF8BBD0);
            playRadii(rig, type, c);
            if (!turned && type == SO_ARCRADII) {
                EXPECT_EQ(rig.calls("DUArc(").size(), 1u) << c.what << ": the host's arc is the reference";
            }
            int drawn = 0, inMiddle = 0;
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 200; ++x) {
                    if (rig.target().pixel(x, y) == 0xFFFFFF)
                        continue;
                    // Offsets on the device, where y grows downward.
                    const double dx = x - 100, dy = y - 100;
                    const double rho = std::hypot(dx / rx, dy / ry);
                    if (rho < 0.85 || rho > 1.2)
                        continue;  // the rim
                    ++drawn;
                    double a = std::atan2(-dy, dx) / kDegree;
                    if (a < 0)
                        a += 360;
                    if (outsideSweep(a, middle - 5, middle + 5) == 0)
                        ++inMiddle;
                    // A chord of more than half a turn also covers the rim on
                    // the centre's side of its closing line (and the line's
                    // own pixels).
                    if (type == SO_CHORDRADII && closingSide(dx, dy) > -1.5)
                        continue;
                    EXPECT_LE(outsideSweep(a, a0, a1), 4.0)
                        << c.what << " " << std::hex << type << std::dec << " pixel " << x << "," << y;
                }
            }
            EXPECT_GT(drawn, 20) << c.what << " " << std::hex << type;
            EXPECT_GT(inMiddle, 0) << c.what << " " << std::hex << type << ": the middle of the sweep is drawn";
        }
    }
}

} // namespace
