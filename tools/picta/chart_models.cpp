// picta dump --chart: the chart models of a document, as the chart reader
// completes them.
#include <string>

#include "picta/chart_text.h"
#include "picta/harness.h"
#include "picta/host/draw_target.h"
#include "subcommands.h"

std::string chartModelsText(std::unique_ptr<picta::ChunkFile> file)
{
    // A window that draws nothing; each model is printed as the reader
    // completes it, before drawing.
    struct Collected {
        std::string text;
        int charts = 0;
    } collected;
    WQMObserveChartModels(
        [](const DisplayInfo* display, void* context) {
            auto* c = static_cast<Collected*>(context);
            c->text += "# chart " + std::to_string(++c->charts) + "\n" + WQMChartModelText(display);
        },
        &collected);
    {
        picta::View view(std::move(file), picta::du::Target::null(640, 480));
        view.setLogging(false);
        view.open();
        view.paintUntilComplete();
        view.close();
    }
    WQMObserveChartModels(nullptr, nullptr);
    return collected.text;
}
