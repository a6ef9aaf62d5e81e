// Whole chart models pinned by golden files: the model text of every chart
// of each chart sample and of the fixtures, as the reader completes it.
//
// PICTA_UPDATE_GOLDEN=1 rewrites the golden files from what the reader
// gives now; read the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "chart_play.h"
#include "command.h"
#include "scratch.h"

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string modelsOf(const std::string& sourcePath)
{
    std::string text;
    int n = 0;
    for (const std::string& model : picta::test::chartTexts(readFile(sourcePath)))
        text += "# chart " + std::to_string(++n) + "\n" + model;
    return text;
}

class ChartModelGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(ChartModelGolden, MatchesItsGoldenFile)
{
    const std::string name = GetParam();
    const bool fixture = name.rfind("chart-", 0) == 0;
    const std::string source = fixture ? std::string(PICTA_FIXTURES) + "/" + name + ".src"
                                       : std::string(PICTA_SAMPLES) + "/charts/" + name + ".src";
    const std::string golden = std::string(PICTA_GOLDEN) + "/charts/" + name + ".txt";
    const std::string text = modelsOf(source);
    ASSERT_FALSE(text.empty()) << source << " gives no chart";
    if (std::getenv("PICTA_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(text, readFile(golden)) << "golden " << golden;
}

INSTANTIATE_TEST_SUITE_P(Charts, ChartModelGolden,
                         ::testing::Values("chart-cells", "bar", "line", "area", "xy", "highlow", "pie", "doughnut",
                                           "radar", "surface", "bar3d", "report"));

// picta dump --chart prints the same models, each under its number.
TEST(ChartModelDump, TheToolPrintsEveryChartOfADocument)
{
    const std::string doc = picta::test::scratchPath("chart-dump.pic");
    const std::string src = std::string(PICTA_SAMPLES) + "/charts/bar.src";
    auto packed = picta::test::runCommand(std::string(PICTA_TOOL) + " pack " + src + " -o " + doc);
    ASSERT_EQ(packed.status, 0) << packed.output;
    auto dumped = picta::test::runCommand(std::string(PICTA_TOOL) + " dump --chart " + doc);
    ASSERT_EQ(dumped.status, 0) << dumped.output;
    EXPECT_EQ(dumped.output, readFile(std::string(PICTA_GOLDEN) + "/charts/bar.txt"));
    auto refused = picta::test::runCommand(std::string(PICTA_TOOL) + " dump --chart");
    EXPECT_EQ(refused.status, 2);
}

} // namespace
