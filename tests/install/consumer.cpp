// A host program built outside the tree against the installed package: it
// opens a packed document, shows it through DEProc in a view at the
// picture's natural size, draws the whole picture into a PNG and prints the
// colour at a quarter of its width and height.
#include <cstdio>
#include <memory>
#include <string>

#include <picta/harness.h>
#include <picta/host/chunk_file.h>
#include <picta/host/draw_target.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: consumer DOC.pic OUT.png\n");
        return 2;
    }
    std::string error;
    std::unique_ptr<picta::ChunkFile> file = picta::ChunkFile::open(argv[1], error);
    if (!file) {
        std::fprintf(stderr, "consumer: %s\n", error.c_str());
        return 1;
    }
    int width = 640, height = 480;
    {
        auto probe = picta::du::Target::null(width, height);
        picta::View view(file->handle(), probe->output(), width, height);
        view.open();
        view.dataArrived();
        if (view.display().naturalWidth > 0 && view.display().naturalHeight > 0) {
            width = view.display().naturalWidth;
            height = view.display().naturalHeight;
        }
        view.close();
    }
    auto window = picta::du::Target::null(width, height);
    auto out = picta::du::Target::image(width, height, picta::du::ImageFormat::RGB24);
    picta::View view(file->handle(), window->output(), width, height);
    view.setLogging(false);
    view.open();
    view.resize(width, height);
    view.dataArrived();
    if (!view.paintUntilComplete()) {
        std::fprintf(stderr, "consumer: the picture did not complete\n");
        return 1;
    }
    DrawToRectParams p{};
    p.wholePicture = 1;
    p.destRight = view.display().scaledWidth;
    p.destBottom = view.display().scaledHeight;
    view.drawToRect(p, out->output());
    view.close();
    if (!out->writePng(argv[2])) {
        std::fprintf(stderr, "consumer: cannot write %s\n", argv[2]);
        return 1;
    }
    // The colour at a quarter of the width and height, for the caller to
    // check against what the document draws there.
    std::printf("%dx%d %06X\n", width, height, unsigned(out->pixel(width / 4, height / 4)));
    return 0;
}
