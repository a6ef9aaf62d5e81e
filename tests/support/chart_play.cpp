/*
 * Compiles document source, plays it through a View on a null target and hands the display to a
 * callback at each completed chart. play() does the work; playCharts passes on the chart model and
 * chartTexts collects its text. The callback runs while the view paints, so models must be looked
 * at there and not kept.
 */
#include <gtest/gtest.h>

#include "chart_play.h"

#include <memory>

#include "fixture.h"
#include "picta/chart_text.h"
#include "picta/harness.h"
#include "picta/host/draw_target.h"

namespace picta::test {

std::string chartDocument(const std::string& body)
{
    return "section flags=0x2\nheader 0 0 640 480\n" + body + "\nctl 2\n";
}

namespace {

int play(const std::string& source, const std::function<void(const DisplayInfo&)>& atEnd)
{
    auto file = chunkFromSource(source);
    if (!file)
        return -1;
    struct Seen {
        const std::function<void(const DisplayInfo&)>* atEnd;
        int ends = 0;
    } seen{&atEnd};
    WQMObserveChartModels(
        [](const DisplayInfo* display, void* context) {
            auto* s = static_cast<Seen*>(context);
            ++s->ends;
            (*s->atEnd)(*display);
        },
        &seen);
    {
        View view(std::move(file), du::Target::null(640, 480));
        view.open();
        view.paintUntilComplete();
        view.close();
    }
    // The observer holds the address of the local seen, so it must be removed before returning,
    // and after the view has closed.
    WQMObserveChartModels(nullptr, nullptr);
    return seen.ends;
}

} // namespace

int playCharts(const std::string& source, const std::function<void(const ChartInfo&)>& look)
{
    return play(source, [&](const DisplayInfo& d) {
        ASSERT_NE(d.vectorInfo.chartOwner, nullptr);
        look(*d.vectorInfo.chartOwner);
    });
}

std::vector<std::string> chartTexts(const std::string& source)
{
    std::vector<std::string> texts;
    play(source, [&](const DisplayInfo& d) { texts.push_back(WQMChartModelText(&d)); });
    return texts;
}

} // namespace picta::test
