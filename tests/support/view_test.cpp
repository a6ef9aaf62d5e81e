// gtest before Xlib, whose None macro it would meet.
#include <gtest/gtest.h>

#include "view_test.h"

#include "fixture.h"

namespace picta::test {

const char* const kSimpleDocument = R"(
section flags=0x2
header 0 0 640 480 upi=72 page=0x00FFFFFF
palette 0x00000000 0x00FFFFFF 0x00C0392B
ctl 1
rec SO_SELECTPEN pen:0,1,0x00000000
rec SO_SELECTBRUSH brush:0,0x01000002
rec SO_RECTANGLE rect:20,20,620,460
ctl 2
)";

// Owns what the view is built on; the view itself is a separate member of TestView.
struct TestView::Parts {
    std::unique_ptr<du::Target> target;
    std::unique_ptr<ChunkFile> file;
};

TestView::TestView(const std::string& source, int32_t width, int32_t height)
    : parts_(std::make_unique<Parts>())
{
    parts_->target = du::Target::image(width, height);
    parts_->file = chunkFromSource(source);
    // A source that does not compile marks the test as failed but does not stop the constructor;
    // the view is then built with a null file handle.
    EXPECT_NE(parts_->file, nullptr) << "the test's source does not compile";
    view_ = std::make_unique<View>(parts_->file ? parts_->file->handle() : nullptr, parts_->target->output(),
                                   width, height);
    view_->scrollImageSurface(parts_->target->surface());
}

TestView::~TestView()
{
    // The view goes first, because it was given the output and surface of the target and the
    // handle of the file, which parts_ owns.
    view_.reset();
}

du::Target& TestView::target()
{
    return *parts_->target;
}

ChunkFile* TestView::file()
{
    return parts_->file.get();
}

} // namespace picta::test
