// The Xlib target: drawing into an X pixmap through cairo-xlib.  Needs an X
// server (the test script runs one); skipped without DISPLAY.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <vector>

#include "picta/deproc.h"
#include "picta/host/draw_target.h"
#include "x_server.h"

using picta::du::Target;

namespace {

// Side of the pixmap and row length in pixels(): pixel (x,y) is at y * N + x.
constexpr int N = 32;

class XlibTarget : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TearDown runs after a skip too, so the members keep null values until they are really
        // created.
        if (!(display_ = picta::test::openXDisplay()))
            PICTA_NO_X_SERVER("no X server");
        int screen = DefaultScreen(display_);
        // The tests compare 24-bit colours exactly, and a shallower screen would round them.
        if (DefaultDepth(display_, screen) < 24)
            GTEST_SKIP() << "needs a true-colour screen";
        pixmap_ = XCreatePixmap(display_, RootWindow(display_, screen), N, N, DefaultDepth(display_, screen));
        target_ = Target::xlib(display_, pixmap_, DefaultVisual(display_, screen), N, N);
        // A new pixmap has undefined contents, so it is painted white first.
        target_->clear(0x00FFFFFF);
    }

    void TearDown() override
    {
        // The order matters: the target draws through the pixmap and the display, so it goes
        // first, then the pixmap, and the connection last.
        target_.reset();
        if (pixmap_)
            XFreePixmap(display_, pixmap_);
        if (display_)
            XCloseDisplay(display_);
    }

    /* What the X server holds: a drawing call must have sent its pixels
     * without the host flushing Cairo. */
    std::vector<uint32_t> pixels()
    {
        // Waits until the server has handled the requests sent so far. It does not flush what
        // Cairo might still hold back, and that is what shows up a drawing call without a flush.
        XSync(display_, False);
        XImage* image = XGetImage(display_, pixmap_, 0, 0, N, N, AllPlanes, ZPixmap);
        std::vector<uint32_t> out;
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++)
                out.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0x00FFFFFF);
        XDestroyImage(image);
        return out;
    }

    Display* display_ = nullptr;
    Pixmap pixmap_ = 0;
    std::unique_ptr<Target> target_;
};

TEST_F(XlibTarget, DescribesTheWindowAndDrawsShapes)
{
    EXPECT_EQ(target_->output()->xDisplay, display_);
    EXPECT_EQ(target_->output()->xDrawable, pixmap_);
    EXPECT_EQ(target_->output()->deviceKind, DEVICE_WINDOW);
    HDC dc = target_->hdc();
    BrushRecord br{0, 0x00FF0000, 0};
    DUSelectObject(dc, DUCreateBrush(dc, &br));
    WQRect r{4, 4, 20, 20};
    DURectangle(dc, &r);
    std::vector<uint32_t> px = pixels();
    EXPECT_EQ(px[4 * N + 4], 0u);
    EXPECT_EQ(px[10 * N + 10], 0x00FF0000u);
    EXPECT_EQ(px[19 * N + 19], 0u);
    // The right and bottom edges are exclusive, as on image targets: 19 is the last outline pixel
    // and 20 is still white.
    EXPECT_EQ(px[20 * N + 20], 0x00FFFFFFu);
}

TEST_F(XlibTarget, InvertedBandDrawnTwiceVanishes)
{
    HDC dc = target_->hdc();
    // A sloping row of different colours. The band runs over it at (4,2), (5,2) and (28,14), so
    // coloured pixels get inverted as well as white ones.
    for (int i = 0; i < N; i++)
        DUSetPixel(dc, i, i / 2, 0x00123456 + static_cast<uint32_t>(i) * 0x00010203);
    std::vector<uint32_t> before = pixels();
    DUSetROP2(dc, 6);
    const WQPoint band[5] = {{2, 2}, {28, 2}, {28, 28}, {2, 28}, {2, 2}};
    DUPolyline(dc, band, 5);
    // Read between the two drawings, so the first must have reached the server by itself;
    // otherwise two lost calls would also look like a band that vanished.
    std::vector<uint32_t> once = pixels();
    EXPECT_EQ(once[2 * N + 10], before[2 * N + 10] ^ 0x00FFFFFF);
    // (10,10) lies inside the band, which is an outline and has no fill.
    EXPECT_EQ(once[10 * N + 10], before[10 * N + 10]);
    DUPolyline(dc, band, 5);
    EXPECT_EQ(pixels(), before);
}

TEST_F(XlibTarget, MixesCombinePenAndScreenExactly)
{
    constexpr uint32_t D = 0x00C3A55A;
    constexpr uint32_t P = 0x0096F00F;
    struct Case {
        int32_t rop;
        uint32_t want;
    };
    // Includes 11, which must leave the screen as it is although a brush is selected.
    const Case cases[] = {{7, D ^ P}, {9, D & P}, {15, D | P}, {4, ~P & 0x00FFFFFF}, {11, D}};
    HDC dc = target_->hdc();
    BrushRecord b{0, P, 0};
    DUSelectObject(dc, DUCreateBrush(dc, &b));
    DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
    for (const Case& c : cases) {
        // Runs with the operation of the previous round still selected, so clear() must write D as
        // given and not mix it.
        target_->clear(D);
        DUSetROP2(dc, c.rop);
        WQRect r{0, 0, 8, 8};
        DURectangle(dc, &r);
        std::vector<uint32_t> px = pixels();
        EXPECT_EQ(px[3 * N + 3], c.want) << "rop " << c.rop;
        // Column 9 is right of the rectangle, which ends at 7.
        EXPECT_EQ(px[3 * N + 9], D) << "rop " << c.rop;
    }
}

} // namespace
