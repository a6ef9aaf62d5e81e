// Test helpers: a harness view over a drawing target and a chunk file that
// the helper owns.
#ifndef PICTA_VIEW_TEST_H
#define PICTA_VIEW_TEST_H

#include <memory>
#include <string>

#include "picta/host/chunk_file.h"
#include "picta/host/draw_target.h"
#include "picta/harness.h"

namespace picta::test {

// A view of a document compiled from an inline source, on an image target of
// the given size; not opened yet.
class TestView {
public:
    TestView(const std::string& source, int32_t width, int32_t height);
    ~TestView();

    View& view() { return *view_; }
    DisplayInfo& d() { return view_->display(); }
    OutputInfo& output() { return *view_->output(); }
    du::Target& target();
    // Null when the source did not compile (the test has failed then).
    ChunkFile* file();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<View> view_;
};

// A small complete document: section, 640 x 480 header at 72 units per
// inch, a three-colour palette, a rectangle and the end of the picture.
extern const char* const kSimpleDocument;

} // namespace picta::test

#endif
