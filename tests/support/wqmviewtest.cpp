/*
 * Builds a view over an image target without a document: the source is ignored and the view gets a
 * null file handle. The view is destroyed before the target it was built on.
 */
#include "wqmviewtest.h"

#include "wqmdu.h"

namespace picta::test {

const char* const kSimpleDocument = "";

struct TestView::Parts {
    std::unique_ptr<du::Target> target;
};

TestView::TestView(const std::string& /*source*/, int32_t width, int32_t height)
    : parts_(std::make_unique<Parts>())
{
    parts_->target = du::Target::image(width, height);
    view_ = std::make_unique<View>(nullptr, parts_->target->output(), width, height);
    view_->scrollImageSurface(parts_->target->surface());
}

TestView::~TestView()
{
    view_.reset();
}

du::Target& TestView::target()
{
    return *parts_->target;
}

} // namespace picta::test
