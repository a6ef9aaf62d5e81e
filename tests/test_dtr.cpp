// The draw-to-rectangle service over a hand-filled DisplayInfo: the mapping
// of source onto destination, the selection's conversion, the option words,
// and the steps that leave a view's display alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "picta/bytes.h"
#include "picta/host/chunk_file.h"
#include "picta/deproc.h"
#include "picta/host/draw_target.h"
#include "picta/harness.h"
#include "picta/host/host_view.h"
#include "engine/view/view.h"
#include "picta/source.h"

namespace {

using picta::du::Target;

struct DtrView : picta::HostView {
    std::unique_ptr<Target> target = Target::null(500, 400);
    DisplayInfo d{};
    uint32_t setting = 0;       // option 0x528A1
    uint16_t setting2 = 0;      // option 0x528A2
    std::vector<uint32_t> reads;

    DtrView()
    {
        target->setTracing(true);
        d.hostData = static_cast<picta::HostView*>(this);
        d.outputInfo = target->output();
        d.outputInfo->deviceKind = DEVICE_NONE;
        d.beginDraw = [](DisplayInfo*) {};
        d.endDraw = [](DisplayInfo*) {};
        d.readOption = [](DisplayInfo* di, uint32_t id, uint32_t size, void* out) {
            DtrView& v = of(di);
            v.reads.push_back(id);
            auto* bytes = static_cast<uint8_t*>(out);
            if (id == OPT_DTR_SETTING && size == 4)
                wqPutU32(bytes, v.setting);
            if (id == OPT_DTR_SETTING2 && size == 2)
                wqPutU16(bytes, v.setting2);
        };
        d.pictureBounds = {0, 0, 2000, 1000};
        d.pictureWidth = 2000;
        d.pictureHeight = 1000;
        d.axisSignX = 1;
        d.axisSignY = 1;
    }
    static DtrView& of(DisplayInfo* di) { return *static_cast<DtrView*>(static_cast<picta::HostView*>(di->hostData)); }
    void vScrollPos(int16_t) override {}
    void vScrollRange(int16_t, int16_t) override {}

    std::vector<std::string> mapping() const
    {
        std::vector<std::string> out;
        for (const auto& line : target->trace().lines())
            if (line.rfind("DUSetWindow", 0) == 0 || line.rfind("DUSetViewport", 0) == 0 ||
                line.rfind("DUSetMapMode", 0) == 0)
                out.push_back(line);
        return out;
    }
};

DrawToRectParams params(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    DrawToRectParams p{};
    p.wholePicture = 1;
    p.destTop = top;
    p.destLeft = left;
    p.destBottom = bottom;
    p.destRight = right;
    return p;
}

struct MappingCase {
    const char* name;
    WQRect bounds;                    // picture bounds: left, top, right, bottom
    int32_t top, left, bottom, right; // destination
    std::vector<std::string> expected;
};

class DtrMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(DtrMapping, MapsTheSourceOntoTheDestination)
{
    const MappingCase& c = GetParam();
    DtrView v;
    v.d.pictureBounds = c.bounds;
    DrawToRectParams p = params(c.top, c.left, c.bottom, c.right);
    EXPECT_EQ(WQMMapDrawToRect(&v.d, &p), 1);
    EXPECT_EQ(p.sourceLeft, c.bounds.left);
    EXPECT_EQ(p.sourceTop, c.bounds.top);
    EXPECT_EQ(p.sourceRight, c.bounds.right);
    EXPECT_EQ(p.sourceBottom, c.bounds.bottom);
    v.target->trace().clear();
    EXPECT_EQ(WQMDrawToRect(&v.d, &p), 1);   // device kind 3: mapped, nothing drawn
    EXPECT_EQ(v.mapping(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DtrMapping,
    ::testing::Values(
        MappingCase{"Plain", {0, 0, 2000, 1000}, 100, 50, 300, 450,
                    {"DUSetMapMode(2)", "DUSetWindowOrg(0,0)", "DUSetViewportOrg(50,100)",
                     "DUSetWindowExt(2000,1000)", "DUSetViewportExt(400,200)"}},
        MappingCase{"ReversedY", {-100, 500, 300, -500}, 0, 0, 768, 1024,
                    {"DUSetMapMode(2)", "DUSetWindowOrg(-100,500)", "DUSetViewportOrg(0,0)",
                     "DUSetWindowExt(400,-1000)", "DUSetViewportExt(1024,768)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bounds whose left equals their right (or top their bottom) take the header
// read's guarded extent in place of a zero window extent.
TEST(Dtr, ZeroSourceExtentUsesTheGuardedPictureExtent)
{
    DtrView v;
    v.d.pictureBounds = {40, 70, 40, 70};
    v.d.pictureWidth = 100;
    v.d.pictureHeight = 100;
    v.d.axisSignY = -1;
    DrawToRectParams p = params(0, 0, 100, 200);
    WQMMapDrawToRect(&v.d, &p);
    v.target->trace().clear();
    WQMDrawToRect(&v.d, &p);
    EXPECT_EQ(v.target->trace().matching("DUSetWindowExt("), std::vector<std::string>{"DUSetWindowExt(100,-100)"});
}

TEST(Dtr, SelectionIsConvertedFromWindowCoordinates)
{
    DtrView v;
    v.d.selectionExists = 1;
    v.d.selection = {60, 40, 160, 140};
    v.d.clientOriginX = 10;
    v.d.clientOriginY = 20;
    v.d.scrollX = 30;
    v.d.scrollY = 5;
    DrawToRectParams p = params(0, 0, 100, 100);
    p.wholePicture = 0;
    EXPECT_EQ(WQMMapDrawToRect(&v.d, &p), 1);
    const auto conversions = v.target->trace().matching("DUDPtoLP(");
    ASSERT_EQ(conversions.size(), 1u);
    EXPECT_EQ(conversions[0].substr(0, conversions[0].find('=')), "DUDPtoLP((40,55),(140,155))");
    // The converted corners land in the block: left, top, right, bottom.
    WQPoint r[2] = {{40, 55}, {140, 155}};
    HDC probe = DUGetDC(v.d.outputInfo);
    WQSetupScaledDraw(probe, &v.d);
    DUDPtoLP(probe, r, 2);
    DUReleaseDC(probe);
    EXPECT_EQ(p.sourceLeft, r[0].x);
    EXPECT_EQ(p.sourceTop, r[0].y);
    EXPECT_EQ(p.sourceRight, r[1].x);
    EXPECT_EQ(p.sourceBottom, r[1].y);
}

// Without a selection (always so on a private display) the selection asked
// for is the whole picture, not a stale rectangle.
TEST(Dtr, SelectionAskedWithoutOneMapsTheWholePicture)
{
    DtrView v;
    v.d.selection = {-77, -77, 9999, 9999};   // left over from an old selection
    DrawToRectParams p = params(0, 0, 100, 100);
    p.wholePicture = 0;
    WQMMapDrawToRect(&v.d, &p);
    EXPECT_TRUE(v.target->trace().matching("DUDPtoLP(").empty());
    EXPECT_EQ(p.sourceLeft, 0);
    EXPECT_EQ(p.sourceTop, 0);
    EXPECT_EQ(p.sourceRight, 2000);
    EXPECT_EQ(p.sourceBottom, 1000);
}

TEST(Dtr, MapFillsTheTwoSettingWords)
{
    struct {
        uint32_t option;
        uint16_t option2;
        uint32_t setting;
    } cases[] = {{2, 7, 3}, {0, 0, 2}, {1, 0xFFFF, 2}, {3, 1, 2}, {0x00020000, 2, 2}};
    for (const auto& c : cases) {
        DtrView v;
        v.setting = c.option;
        v.setting2 = c.option2;
        DrawToRectParams p = params(0, 0, 10, 10);
        WQMMapDrawToRect(&v.d, &p);
        EXPECT_EQ(p.setting, c.setting) << c.option;
        EXPECT_EQ(p.setting2, c.option2) << c.option;
    }
}

TEST(Dtr, OwnDisplayInitialiseAndDeinitialiseLeaveItAlone)
{
    DtrView v;
    v.d.scrollX = 12;
    v.d.headerPending = 0;
    v.d.flags = DF_COMPLETE;
    DisplayInfo before;
    std::memcpy(&before, &v.d, sizeof before);
    DrawToRectParams p = params(0, 0, 10, 10);
    EXPECT_EQ(WQMInitDrawToRect(&v.d, &p), 1);
    EXPECT_EQ(WQMDeInitDrawToRect(&v.d, &p), 0);
    EXPECT_EQ(std::memcmp(&before, &v.d, sizeof before), 0);
    EXPECT_TRUE(v.target->trace().lines().empty());
    EXPECT_TRUE(v.reads.empty());
}

TEST(Dtr, DeviceKindNoneDrawsNothingAndLeavesThePaletteWord)
{
    DtrView v;
    DrawToRectParams p = params(0, 0, 10, 10);
    WQMMapDrawToRect(&v.d, &p);
    p.palette = reinterpret_cast<HPALETTE>(uintptr_t(0x1234));
    v.target->trace().clear();
    EXPECT_EQ(WQMDrawToRect(&v.d, &p), 1);
    EXPECT_EQ(p.palette, reinterpret_cast<HPALETTE>(uintptr_t(0x1234)));
    EXPECT_EQ(v.mapping().size(), v.target->trace().lines().size());
    EXPECT_EQ(v.d.flags, 0);
}

// ---- over a document ----------------------------------------------------

// 400 x 300 units at 96 units per inch (one unit one pixel at 96 dpi), a
// yellow page, a red square from (100, 100) to (200, 200).
const char* const kSquare = R"(
section
header 0 0 400 300 upi=96 page=0x00FFFF00
palette
rec SO_SELECTPEN pen:5,0,0
rec SO_SELECTBRUSH brush:0,0xFF0000,0
rec SO_RECTANGLE rect:100,100,200,200
ctl 2
)";

constexpr uint32_t kWhite = 0xFFFFFF, kYellow = 0xFFFF00, kRed = 0xFF0000;

// A view of the document painted on its window, and an output target that
// the host points the view's output block at for the draw-to-rectangle steps.
struct DocView {
    std::unique_ptr<CHFileRec> file;
    std::unique_ptr<Target> window = Target::image(400, 300);
    std::unique_ptr<picta::View> view;

    explicit DocView(bool onScreen = true, bool onDevice = true, const char* source = kSquare)
    {
        picta::ChunkDocument doc;
        std::string error;
        EXPECT_TRUE(picta::compileSource(source, "square", doc, error)) << error;
        file = std::make_unique<CHFileRec>(doc);
        view = std::make_unique<picta::View>(file->handle(), window->output(), 400, 300);
        view->setPageBackground(onScreen, onDevice);
    }
    DisplayInfo& d() { return view->display(); }
    void openAndPaint()
    {
        view->open();
        EXPECT_TRUE(view->paintUntilComplete());
    }
    // The four steps, with the view's output block pointing at `out`.
    int32_t draw(Target& out, DrawToRectParams& p, DisplayInfo* display = nullptr)
    {
        DisplayInfo& di = display ? *display : d();
        OutputInfo* own = di.outputInfo;
        di.outputInfo = out.output();
        auto lp = reinterpret_cast<intptr_t>(&p);
        EXPECT_EQ(DEProc(DE_DTR_INIT, 0, lp, &di), 1);
        EXPECT_EQ(DEProc(DE_DTR_MAP, 0, lp, &di), 1);
        const int32_t result = DEProc(DE_DTR_DRAW, 0, lp, &di);
        EXPECT_EQ(DEProc(DE_DTR_DEINIT, 0, lp, &di), 0);
        di.outputInfo = own;
        return result;
    }
};

// The view's own display is left as it was: palette, the flag bits the option
// bits set, and the header's page-brush flag.  The palette handed out is the
// host's: deleting it leaves the view's palette working.
TEST(DtrDocument, OwnDisplayIsLeftAsItWas)
{
    DocView v;
    v.openAndPaint();
    const HPALETTE viewPalette = v.d().palette;
    ASSERT_NE(viewPalette, nullptr);
    const uint16_t entries = v.d().paletteEntryCount;
    const uint16_t flags = v.d().flags;
    const uint32_t headerFlags = v.d().header.flags;

    auto out = Target::image(100, 75);
    out->output()->deviceKind = DEVICE_PRINTER;
    DrawToRectParams p = params(0, 0, 75, 100);
    p.options = DTR_OPT_NO_PAGE_BACKGROUND | DTR_OPT_NO_SETUP_BACKGROUND | DTR_OPT_PAGE_BRUSH;
    EXPECT_EQ(v.draw(*out, p), 0);
    ASSERT_NE(p.palette, nullptr);
    EXPECT_NE(p.palette, viewPalette);
    EXPECT_EQ(v.d().palette, viewPalette);
    EXPECT_EQ(v.d().paletteEntryCount, entries);
    EXPECT_EQ(v.d().flags, flags);
    EXPECT_EQ(v.d().header.flags, headerFlags);
    EXPECT_EQ(v.d().playMode, PLAY_NONE);
    // The option bits held for the drawing: no page background.
    EXPECT_EQ(out->pixel(5, 5), kWhite);
    EXPECT_EQ(out->pixel(37, 37), kRed);

    DUDeletePalette(&v.d(), p.palette);
    // A second drawing without option bits draws the page: nothing stayed set.
    auto again = Target::image(100, 75);
    again->output()->deviceKind = DEVICE_PRINTER;
    DrawToRectParams q = params(0, 0, 75, 100);
    v.draw(*again, q);
    EXPECT_EQ(again->pixel(5, 5), kYellow);
    EXPECT_EQ(again->pixel(37, 37), kRed);
    DUDeletePalette(&v.d(), q.palette);
    // The view still paints with its own palette.
    v.window->clear(kWhite);
    EXPECT_TRUE(v.view->paintUntilComplete());
    EXPECT_EQ(v.window->pixel(5, 5), kYellow);
    EXPECT_EQ(v.d().palette, viewPalette);
    v.view->close();
}

// The option bits in effect on the drawing: no page background (0x1, 0x40),
// nothing (0x10), the header's page brush in place of its colour (0x80).
TEST(DtrDocument, OptionBitsChooseThePageBackground)
{
    const char* const source = R"(
section
header 0 0 400 300 upi=96 page=0x00FFFF00 brush=0,0x0000FF00
palette
rec SO_SELECTPEN pen:5,0,0
rec SO_SELECTBRUSH brush:0,0xFF0000,0
rec SO_RECTANGLE rect:100,100,200,200
ctl 2
)";
    struct {
        uint32_t options;
        uint32_t page;
    } cases[] = {
        {0, kYellow}, {DTR_OPT_NO_PAGE_BACKGROUND, kWhite}, {DTR_OPT_NO_SETUP_BACKGROUND, kWhite},
        {0x10, kYellow}, {DTR_OPT_PAGE_BRUSH, 0x00FF00},
    };
    for (const auto& c : cases) {
        DocView v(true, true, source);
        v.openAndPaint();
        const uint32_t headerFlags = v.d().header.flags;
        auto out = Target::image(200, 150);
        DrawToRectParams p = params(0, 0, 150, 200);
        p.options = c.options;
        v.draw(*out, p);
        EXPECT_EQ(out->pixel(3, 3), c.page) << c.options;
        EXPECT_EQ(out->pixel(75, 75), kRed) << c.options;
        EXPECT_EQ(v.d().header.flags, headerFlags) << c.options;
        DUDeletePalette(&v.d(), p.palette);
        v.view->close();
    }
}

// Drawing on the view's own display while the view is still painting in the
// background cancels that paint: the view is asked to paint again, and its
// picture does not become complete through the other drawing.
TEST(DtrDocument, BackgroundPaintCancelledByTheDrawingIsRepainted)
{
    DocView v(true, true, R"(
section
header 0 0 400 300 upi=96 page=0x00FFFF00
palette
rec SO_SELECTPEN pen:5,0,0
rec SO_SELECTBRUSH brush:0,0xFF0000,0
rec SO_RECTANGLE rect:100,100,200,200
ctl 5
rec SO_SELECTBRUSH brush:0,0x0000FF,0
rec SO_RECTANGLE rect:250,100,350,200
ctl 2
)");
    v.view->open();
    v.view->paint();   // the first chunk only
    ASSERT_NE(v.d().flags & DF_BACKGROUND_PAINT, 0);
    ASSERT_EQ(v.d().flags & DF_COMPLETE, 0);
    const int before = v.view->repaintRequests();
    auto out = Target::image(400, 300);
    DrawToRectParams p = params(0, 0, 300, 400);
    v.draw(*out, p);
    EXPECT_EQ(out->pixel(300, 150), 0x0000FFu);   // the drawing has the whole picture
    EXPECT_EQ(v.d().flags & (DF_BACKGROUND_PAINT | DF_COMPLETE), 0);
    EXPECT_EQ(v.view->repaintRequests(), before + 1);
    EXPECT_NE(v.window->pixel(300, 150), 0x0000FFu);
    EXPECT_TRUE(v.view->paintUntilComplete());
    EXPECT_EQ(v.window->pixel(300, 150), 0x0000FFu);
    DUDeletePalette(&v.d(), p.palette);
    v.view->close();
}

// Device kind chooses the play mode; with the page background drawn only on
// devices, a window-kind output (mode 1) shows no page.
TEST(DtrDocument, PlayModeFollowsTheDeviceKind)
{
    struct {
        uint16_t kind;
        int32_t result;
        uint32_t corner;   // page background or not
        uint32_t square;
    } cases[] = {
        {DEVICE_PRINTER, 0, kYellow, kRed},
        {DEVICE_WINDOW, 0, kWhite, kRed},
        {7, 0, kYellow, kRed},
        {DEVICE_NONE, 1, kWhite, kWhite},
    };
    for (const auto& c : cases) {
        DocView v(false, true);
        v.openAndPaint();
        auto out = Target::image(200, 150);
        out->output()->deviceKind = c.kind;
        DrawToRectParams p = params(0, 0, 150, 200);
        EXPECT_EQ(v.draw(*out, p), c.result) << c.kind;
        EXPECT_EQ(out->pixel(3, 3), c.corner) << c.kind;
        EXPECT_EQ(out->pixel(75, 75), c.square) << c.kind;
        EXPECT_EQ(v.d().playMode, PLAY_NONE);
        if (c.kind == DEVICE_NONE)
            EXPECT_EQ(p.palette, nullptr);
        else
            DUDeletePalette(&v.d(), p.palette);
        v.view->close();
    }
}

// The selection of the view is drawn into the whole destination.
TEST(DtrDocument, SelectionFillsTheDestination)
{
    DocView v;
    v.openAndPaint();
    v.view->send(DE_BUTTON_DOWN, 0, DEPackPoint(80, 80));
    v.view->send(DE_MOUSE_MOVE, 0, DEPackPoint(149, 149));
    v.view->send(DE_BUTTON_UP, 0, DEPackPoint(149, 149));
    ASSERT_EQ(v.d().selectionExists, 1);
    auto out = Target::image(140, 140);
    DrawToRectParams p = params(0, 0, 140, 140);
    p.wholePicture = 0;
    v.draw(*out, p);
    EXPECT_EQ(p.sourceLeft, 80);
    EXPECT_EQ(p.sourceTop, 80);
    EXPECT_EQ(p.sourceRight, 150);
    EXPECT_EQ(p.sourceBottom, 150);
    // Logical (80..150) onto 0..140: twice the size; the square starts at 40.
    EXPECT_EQ(out->pixel(20, 20), kYellow);
    EXPECT_EQ(out->pixel(45, 45), kRed);
    EXPECT_EQ(out->pixel(139, 139), kRed);
    EXPECT_EQ(out->pixel(45, 20), kYellow);
    DUDeletePalette(&v.d(), p.palette);
    v.view->close();
}

// Option bit 0x20 plays without the host's update region.
TEST(DtrDocument, UpdateRegionUnlessOptionBit20)
{
    for (bool noRegion : {false, true}) {
        DocView v;
        v.openAndPaint();
        HRGN region = DUCreateRectRgn(0, 0, 50, 50);
        v.d().paintRegion = region;
        auto out = Target::image(400, 300);
        DrawToRectParams p = params(0, 0, 300, 400);
        p.options = noRegion ? DTR_OPT_NO_UPDATE_REGION : 0;
        v.draw(*out, p);
        v.d().paintRegion = nullptr;
        DUDeleteRgn(region);
        EXPECT_EQ(out->pixel(10, 10), kYellow) << noRegion;
        EXPECT_EQ(out->pixel(150, 150), noRegion ? kRed : kWhite) << noRegion;
        DUDeletePalette(&v.d(), p.palette);
        v.view->close();
    }
}

// A private display reads the document itself and goes again at the end;
// asking it for the selection draws the whole picture.
TEST(DtrDocument, PrivateDisplayDrawsTheWholePicture)
{
    for (uint16_t whole : {1, 0}) {
        DocView v;
        picta::View service(v.file->handle(), v.window->output(), 400, 300);
        auto out = Target::image(200, 150);
        DrawToRectParams p = params(0, 0, 150, 200);
        p.privateDisplay = 1;
        p.wholePicture = whole;
        EXPECT_EQ(v.draw(*out, p, &service.display()), 0);
        EXPECT_EQ(p.sourceRight, 400);
        EXPECT_EQ(p.sourceBottom, 300);
        EXPECT_EQ(out->pixel(10, 10), kYellow);
        EXPECT_EQ(out->pixel(75, 75), kRed);
        EXPECT_EQ(out->pixel(49, 49), kYellow);
        ASSERT_NE(p.palette, nullptr);
        DUDeletePalette(&service.display(), p.palette);
    }
}

// A picture whose bounds have no width is drawn with the guarded extent, not
// divided by zero.
TEST(DtrDocument, FlatPictureBoundsAreGuarded)
{
    DocView v(true, true, R"(
section
header 50 0 50 300 upi=96 page=0x00FFFF00
palette
rec SO_SELECTPEN pen:5,0,0
rec SO_SELECTBRUSH brush:0,0xFF0000,0
rec SO_RECTANGLE rect:60,100,100,200
ctl 2
)");
    v.openAndPaint();
    auto out = Target::image(200, 300);
    DrawToRectParams p = params(0, 0, 300, 200);
    v.draw(*out, p);
    EXPECT_EQ(p.sourceLeft, 50);
    EXPECT_EQ(p.sourceRight, 50);
    // Window extent 100 (the guarded width) onto 200 pixels: x 60..100 -> 20..100.
    EXPECT_EQ(out->pixel(50, 150), kRed);
    EXPECT_EQ(out->pixel(98, 150), kRed);
    EXPECT_EQ(out->pixel(150, 150), kWhite);
    EXPECT_EQ(out->pixel(50, 50), kWhite);
    DUDeletePalette(&v.d(), p.palette);
    v.view->close();
}

} // namespace
