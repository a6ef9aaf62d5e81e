#include "wqmviewtest.h"

namespace picta::test {

const char* const kSimpleDocument = "";

struct TestView::Parts {
    OutputInfo output{};
};

TestView::TestView(const std::string& /*source*/, int32_t width, int32_t height)
    : parts_(std::make_unique<Parts>())
{
    parts_->output.deviceKind = DEVICE_WINDOW;
    parts_->output.dpiX = 96;
    parts_->output.dpiY = 96;
    parts_->output.deviceColours = 1u << 24;
    view_ = std::make_unique<View>(nullptr, &parts_->output, width, height);
}

TestView::~TestView()
{
    view_.reset();
}

} // namespace picta::test
