// The chart record reader: whole charts played through a view, the model
// looked at when the host is told that the chart has been drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "chart/model/chart_model.h"
#include "chart/model/chart_reader.h"
#include "chart_play.h"
#include "fixture.h"
#include "host/util/util_controls.h"
#include "picta/chart_text.h"
#include "picta/harness.h"
#include "picta/host/draw_target.h"
#include "picta/records.h"
#include "play_rig.h"
#include "vector/player.h"

namespace {

using picta::test::chartDocument;
using picta::test::playCharts;

// A data label holding one stored double.
std::string value(const std::string& name, double v)
{
    // The label names its number by item name, and the value item stands behind the label's end,
    // so the reader has to follow the reference. std::to_string writes six decimals, so a finer
    // fraction would not reach the document.
    return "rec SO_LABEL\nitem 224 @" + name + " 3 0\nrec SO_ENDLABEL\n" + name + ": value f64:" + std::to_string(v) +
           "\n";
}

// One series with the values, named n<series>_<i>.
std::string seriesWith(int index, const std::vector<double>& values, const std::string& extra = "")
{
    // The extra records go between the begin of the series and its data, so a flags record given
    // there is read before the first value.
    std::string s = "rec SO_BEGINSERIES\n" + extra + "rec SO_BEGINSERIESDATA\n";
    for (size_t i = 0; i < values.size(); ++i) {
        // Item names have to differ within a document, so each series needs its own index:
        // seriesWith(1, {9, -4}) names its values n1_0 and n1_1.
        std::string name = "n";
        name += std::to_string(index);
        name += '_';
        name += std::to_string(i);
        s += value(name, values[i]);
    }
    return s + "rec SO_ENDSERIESDATA\nrec SO_ENDSERIES\n";
}

// The inner records lie between the begin and the end of one chart. Items that must come before
// the chart, such as a table or tags, need chartDocument directly.
std::string chart(const std::string& inner)
{
    return chartDocument("rec SO_BEGINCHART\n" + inner + "rec SO_ENDCHART\n");
}

// Each row plays a chart and reads one count together with the capacity of its array. The title
// array starts at 7 and grows by 5, so an eighth title gives 12; the series array starts at 3 and
// grows by 3, so a fourth series gives 6.
TEST(ChartGrowth, TitlesSeriesAndCategoriesGrowByTheirSteps)
{
    struct Case {
        const char* what;
        std::string inner;
        // Pointers to members let one loop read the title, series or category pair that the row is
        // about.
        int32_t ChartInfo::*count;
        int32_t ChartInfo::*capacity;
        int32_t wantCount;
        int32_t wantCapacity;
    };
    auto repeat = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i)
            r += s;
        return r;
    };
    // The payload is a u32 and 240 hex digits, 4 + 120 = 124 bytes. A title record of just the u32
    // is too short to make a title, so the length matters here.
    const std::string title = "rec SO_BEGINTITLE u32:0 hex:" + std::string(240, '0') + "\nrec SO_ENDTITLE\n";
    const std::string series = "rec SO_BEGINSERIES\nrec SO_ENDSERIES\n";
    const std::vector<Case> cases = {
        {"seven titles fit the first allocation", repeat(title, 7), &ChartInfo::titleCount, &ChartInfo::titleCapacity, 7, 7},
        {"the eighth title grows the array to 12", repeat(title, 8), &ChartInfo::titleCount, &ChartInfo::titleCapacity, 8, 12},
        {"a fourth series after a count of 3 grows to 6", "rec SO_SERIESCOUNT 3\n" + repeat(series, 4),
         &ChartInfo::seriesCount, &ChartInfo::seriesCapacity, 4, 6},
        {"series grow by 3", repeat(series, 4), &ChartInfo::seriesCount, &ChartInfo::seriesCapacity, 4, 6},
        {"category records raise the category count",
         "rec SO_CATEGORYCOUNT 2\n" + repeat("rec SO_BEGINCATEGORIES\nrec SO_ENDCATEGORIES\n", 4),
         &ChartInfo::categoryCount, &ChartInfo::categoryCapacity, 4, 6},
        {"an end of a series without its begin changes no count", series + "rec SO_ENDSERIES\nrec SO_ENDSERIES\n",
         &ChartInfo::seriesCount, &ChartInfo::seriesCapacity, 1, 3},
        {"an end of a title without its begin changes no count", "rec SO_ENDTITLE\n" + title + "rec SO_ENDTITLE\n",
         &ChartInfo::titleCount, &ChartInfo::titleCapacity, 1, 7},
    };
    for (const Case& c : cases) {
        // No row wants -99, so a model that was not shown fails the comparisons instead of passing
        // by luck.
        int32_t count = -99;
        int32_t capacity = -99;
        // playCharts gives back how many times the model was shown, which is once for a chart with
        // one end record.
        EXPECT_EQ(playCharts(chart(c.inner),
                             [&](const ChartInfo& m) {
                                 count = m.*c.count;
                                 capacity = m.*c.capacity;
                             }),
                  1)
            << c.what;
        EXPECT_EQ(count, c.wantCount) << c.what;
        EXPECT_EQ(capacity, c.wantCapacity) << c.what;
    }
}

// Five categories are declared but the first series brings seven values, so the count rises to 7.
// The second series brings two and is filled with zeros up to the same length.
TEST(ChartValues, SevenValuesRaiseTheCategoryCountAndShortSeriesArePadded)
{
    std::vector<double> seven = {1, 2, 3, 4, 5, 6, 7};
    std::vector<double> got;
    int32_t categories = 0, readCount = 0, capacity = 0;
    double minimum = 0, maximum = 0;
    playCharts(chart("rec SO_CATEGORYCOUNT 5\n" + seriesWith(0, seven) + seriesWith(1, {9, -4})),
               [&](const ChartInfo& m) {
                   categories = m.categoryCount;
                   const SeriesInfo& s = m.series[1];
                   readCount = s.valueCount;
                   capacity = s.valueCapacity;
                   // The copy runs to the capacity and not to valueCount, since the five padding
                   // zeros lie behind the two counted values.
                   got.assign(s.values, s.values + s.valueCapacity);
                   minimum = s.minimum;
                   maximum = s.maximum;
               });
    EXPECT_EQ(categories, 7);
    EXPECT_EQ(readCount, 2); // the padding is not counted
    EXPECT_EQ(capacity, 7);
    EXPECT_EQ(got, (std::vector<double>{9, -4, 0, 0, 0, 0, 0}));
    // The range comes from the values 9 and -4 that the series was given.
    EXPECT_EQ(minimum, -4);
    EXPECT_EQ(maximum, 9);
}

// A damaged series, category or legend entry count word must not cost an
// array of millions of records or values, nor a walk over millions of cells
// or legend entries: a count goes no further than the document's items (at
// least CHART_COUNT_FLOOR) or the values its records gave, and the cells no
// further than that bound times the floor, while a count the document can
// hold, and the empty categories a small chart declares, are kept as before.
TEST(ChartValues, ACountPastWhatTheDocumentHoldsIsBounded)
{
    struct Case {
        const char* what;
        std::string record;
        int32_t wantCategories;
        int32_t wantSeries;
        int32_t wantCapacity; // of the longer value array: without a category count the second
                              // series' array starts at the two values of the first and grows by 5
        int32_t wantEntries;  // of the legend; -1: counted from its texts
        // The default lets the other rows leave the member out. In the row that sets it, a want of
        // 0 stands for an item count that is known once the document is built.
        int filler = 0;       // records that only add items; a want of 0: the document's items
    };
    const int32_t floor = CHART_COUNT_FLOOR;
    const std::vector<Case> cases = {
        {"a count the document can hold pads the series", "rec SO_CATEGORYCOUNT 5\n", 5, 2, 5, -1},
        {"a small chart keeps the empty categories it declares", "rec SO_CATEGORYCOUNT 60\n", 60, 2, 60, -1},
        {"a category count of 2^25 is bounded", "rec SO_CATEGORYCOUNT 0x02000000\n", floor, 2, floor, -1},
        {"a category count of INT32_MAX is bounded", "rec SO_CATEGORYCOUNT 0x7FFFFFFF\n", floor, 2, floor, -1},
        {"a series count the document can hold is kept", "rec SO_SERIESCOUNT 7\n", 3, 7, 7, -1},
        {"a series count of INT32_MAX is bounded", "rec SO_SERIESCOUNT 0x7FFFFFFF\n", 3, floor, 7, -1},
        {"both counts of INT32_MAX are bounded", "rec SO_SERIESCOUNT 0x7FFFFFFF\nrec SO_CATEGORYCOUNT 0x7FFFFFFF\n",
         floor, floor, floor, -1},
        {"a legend entry count past the texts is kept", "rec SO_LEGENDENTRYCOUNT 9\n", 3, 2, 7, 9},
        {"a legend entry count of INT32_MAX is bounded", "rec SO_LEGENDENTRYCOUNT 0x7FFFFFFF\n", 3, 2, 7, floor},
        // In a document of more items than the floor each count may reach
        // the items, but the cells go no further than items times the
        // floor: the categories give way first.
        {"the cells of a larger document are bounded", "rec SO_SERIESCOUNT 0x7FFFFFFF\nrec SO_CATEGORYCOUNT 0x7FFFFFFF\n",
         floor, 0, 0, -1, 3 * floor},
    };
    for (const Case& c : cases) {
        // The count record comes first, so the bound is applied before any series has been read.
        // The label style record stands between the two series and so falls to series 0, whose
        // style capacity is looked at below.
        std::string inner =
            c.record + seriesWith(0, {1, 2}) + "rec SO_POINTLABELSTYLE 1\n" + seriesWith(1, {3, 4, 5});
        // Each filler record is one more item and adds no series or value. 3 * floor of them lift
        // the item count above the floor.
        for (int i = 0; i < c.filler; ++i)
            inner += "rec SO_PLOTFLAGS 0\n";
        const std::string source = chart(inner);
        // The item count is taken from a chunk built from the same source that playCharts is
        // given, so it can serve as the expected bound.
        auto file = picta::test::chunkFromSource(source);
        ASSERT_NE(file, nullptr) << c.what;
        uint32_t items = 0;
        ASSERT_EQ(CHGetItemCount(file->handle(), CLASS_ITEM, &items), CH_OK) << c.what;
        // This keeps each row on its side of the bound: below the floor the floor is the limit,
        // above it the item count is. A row on the wrong side would test the other limit.
        if (c.filler)
            ASSERT_GT(items, static_cast<uint32_t>(floor)) << c.what;
        else
            ASSERT_LT(items, static_cast<uint32_t>(floor)) << c.what;
        int32_t categories = -1, capacity = -1, styleCapacity = -1, firstCount = -1;
        int32_t series = -1, seriesCapacity = -1, entries = 0;
        std::vector<double> totals;
        EXPECT_EQ(playCharts(source,
                             [&](const ChartInfo& m) {
                                 categories = m.categoryCount;
                                 series = m.seriesCount;
                                 seriesCapacity = m.seriesCapacity;
                                 entries = m.legend.entryCount;
                                 // Without a category count the array of series 1 starts at the
                                 // two values of series 0. Its third value does not fit, so the
                                 // array grows to 2 + 5 = 7, while the category count rises just
                                 // to 3.
                                 capacity = std::max(m.series[0].valueCapacity, m.series[1].valueCapacity);
                                 styleCapacity = m.series[0].labelStyleCapacity;
                                 // The totals of all positions hang on category record 0, one for
                                 // each value index. Three can be read in every row because series
                                 // 1 has three values.
                                 totals.assign(m.categories[0].totals, m.categories[0].totals + 3);
                                 firstCount = m.series[0].valueCount;
                             }),
                  1)
            << c.what;
        EXPECT_EQ(categories, c.wantCategories) << c.what;
        // In the large document the series count may reach the item count. With items series and a
        // limit of items * floor cells, items * floor / items = floor categories are left.
        EXPECT_EQ(series, c.wantSeries ? c.wantSeries : static_cast<int32_t>(items)) << c.what;
        EXPECT_EQ(entries, c.wantEntries) << c.what;
        // The first series array has room for 3, so a chart of two series may hold one record more
        // than its count.
        EXPECT_LE(seriesCapacity, std::max(series, 3)) << c.what;
        // In the large document the value array is still as long as the item count although the
        // category count is cut to the floor, so a capacity can be greater than the number of
        // categories.
        EXPECT_EQ(capacity, c.wantCapacity ? c.wantCapacity : static_cast<int32_t>(items)) << c.what;
        // Five styles are allowed even when there are fewer categories. Beyond that, the style
        // array may not follow a damaged count.
        EXPECT_LE(styleCapacity, std::max(categories, 5)) << c.what;
        // Padding series 0 up to a large category count must not change the number of values it
        // was read with.
        EXPECT_EQ(firstCount, 2) << c.what;
        // Position by position: 1 + 3 = 4, 2 + 4 = 6, and 5 alone, because series 0 has no third
        // value and its padding adds 0.
        EXPECT_EQ(totals, (std::vector<double>{4, 6, 5})) << c.what;
    }
}

// The bound follows the items that have arrived: a chart declaring more
// series than had arrived when its count record was read gets the same
// model as when it is read whole, its late series made as the count record
// would have made them (a range that starts at 0.0).
TEST(ChartValues, SeriesDeclaredBeforeTheyArriveAreKept)
{
    // The number must be above the floor. A smaller count would be allowed by the floor alone and
    // would not show whether the bound follows the arriving items.
    const int32_t declared = CHART_COUNT_FLOOR + 44;
    std::string inner = "rec SO_SERIESCOUNT " + std::to_string(declared) + "\n";
    // The loop makes one series fewer than declared. The last one comes from the line below it and
    // holds the single value 5.
    for (int32_t s = 0; s + 1 < declared; ++s)
        inner += "rec SO_BEGINSERIES\nrec SO_ENDSERIES\n";
    inner += "series bar 2\nvalues 5\nendseries\n";
    const std::string source = chart(inner);
    struct Seen {
        int32_t count = -1, capacity = -1;
        double minimum = -1, maximum = -1;
    };
    // The observer is a plain function pointer with a context pointer, so the lambda captures
    // nothing and reaches its results through the context.
    auto look = [](const DisplayInfo* d, void* context) {
        auto* seen = static_cast<Seen*>(context);
        const ChartInfo& m = *d->vectorInfo.chartOwner;
        seen->count = m.seriesCount;
        seen->capacity = m.seriesCapacity;
        // The last record may be read just when the array reaches that far. With a short array the
        // sentinels of -1 stay and the checks below fail, instead of a read past its end.
        if (m.seriesCapacity >= m.seriesCount && m.seriesCount > 0) {
            seen->minimum = m.series[m.seriesCount - 1].minimum;
            seen->maximum = m.series[m.seriesCount - 1].maximum;
        }
    };
    // The first round reads the whole document at once and the second lets it arrive in steps.
    // Both must end in the same model.
    for (bool arriving : {false, true}) {
        auto file = picta::test::chunkFromSource(source);
        ASSERT_NE(file, nullptr);
        // The reference is taken before the pointer moves into the view. Moving the pointer leaves
        // the chunk file where it is, so setArrival can still be given it.
        picta::ChunkFile& store = *file;
        Seen seen;
        // The observer holds the address of a local of this round. It is taken off again below
        // before that local goes out of scope, and the inner block ends the view before that.
        WQMObserveChartModels(look, &seen);
        {
            picta::View view(std::move(file), picta::du::Target::null(64, 64));
            if (arriving)
                view.setArrival(store, 2, 1);
            view.open();
            EXPECT_TRUE(view.paintUntilComplete());
            view.close();
        }
        WQMObserveChartModels(nullptr, nullptr);
        EXPECT_EQ(seen.count, declared) << "arriving " << arriving;
        EXPECT_GE(seen.capacity, declared) << "arriving " << arriving;
        // The one value is 5, so a minimum of 0 shows that the record started with the range 0 to
        // 0 of a counted series. A series begun without a count starts at 1.7e308 and would end
        // with a minimum of 5.
        EXPECT_EQ(seen.minimum, 0.0) << "arriving " << arriving;
        EXPECT_EQ(seen.maximum, 5.0) << "arriving " << arriving;
    }
}

// The values -2 and 3 share one category. With flag 4 the total is 2 + 3 = 5, without it -2 + 3 =
// 1.
TEST(ChartValues, TotalsAddAbsoluteValuesForSeriesWithFlag4)
{
    for (uint32_t flags : {4u, 0u}) {
        const std::string f = "rec SO_SERIESFLAGS " + std::to_string(flags) + "\n";
        double total = 0;
        uint32_t chartFlags = 0;
        playCharts(chart(seriesWith(0, {-2}, f) + seriesWith(1, {3}, f)), [&](const ChartInfo& m) {
            total = m.categories[0].totals[0];
            chartFlags = m.chartFlags;
        });
        EXPECT_EQ(total, flags ? 5.0 : 1.0) << "flags " << flags;
        // The flags were given on the series records but are read here from the chart, so they
        // have to be carried over to it.
        EXPECT_EQ(chartFlags, flags);
    }
}

TEST(ChartValues, CellReferencesReadTheTableAndAnUnresolvedOneRecordsZero)
{
    // Two rows of three columns; row 1 column 2 is empty (NaN).
    const std::string table = "tbl: item 116 @cells.pos 2 3\n"
                              "cells: data f64:1.5 f64:2.5 f64:3.5 f64:-4 f64:8 hex:7FF8000000000000\n";
    // Item 115 names a row, a column and the table item. The cells lie row by row, so row 1 column
    // 0 of three columns is the fourth number, -4.
    auto cell = [](int row, int column, const std::string& t) {
        return "rec SO_LABEL\nitem 115 " + std::to_string(row) + " " + std::to_string(column) + " " + t +
               "\nrec SO_ENDLABEL\n";
    };
    // The second cell gives 0xFFFFFFFF in place of a table and still reads -4 from the table named
    // before it. The third meets the NaN and the fourth asks for row 5 of two rows; both are
    // recorded as 0.
    const std::string inner = "rec SO_BEGINSERIES\nrec SO_BEGINSERIESDATA\n" + cell(0, 1, "@tbl") +
                              cell(1, 0, "0xFFFFFFFF") + cell(1, 2, "@tbl") + cell(5, 0, "@tbl") +
                              "rec SO_ENDSERIESDATA\nrec SO_ENDSERIES\n";
    std::vector<double> got;
    double minimum = 0, maximum = 0;
    playCharts(chartDocument(table + "rec SO_BEGINCHART\n" + inner + "rec SO_ENDCHART\n"), [&](const ChartInfo& m) {
        got.assign(m.series[0].values, m.series[0].values + m.series[0].valueCount);
        minimum = m.series[0].minimum;
        maximum = m.series[0].maximum;
    });
    // The two cells without a number keep their places as zeros, so later values would not slip
    // into the wrong category.
    EXPECT_EQ(got, (std::vector<double>{2.5, -4, 0, 0}));
    EXPECT_EQ(minimum, -4);
    EXPECT_EQ(maximum, 2.5);
}

TEST(ChartValues, ADocumentArrivingItemByItemKeepsEveryValue)
{
    // Each stored number arrives with the value item that names it.
    auto file = picta::test::chunkFromSource(chart("categories 3\nseries bar 2\nvalues 1 2 3\nendseries\n"));
    ASSERT_NE(file, nullptr);
    picta::ChunkFile& arriving = *file;
    std::vector<double> got;
    int32_t count = -1;
    // The lambda below cannot capture, so this struct carries the addresses of both results
    // through the context pointer.
    struct Seen {
        std::vector<double>* got;
        int32_t* count;
    } seen{&got, &count};
    WQMObserveChartModels(
        [](const DisplayInfo* d, void* context) {
            auto* s = static_cast<Seen*>(context);
            const SeriesInfo& series = d->vectorInfo.chartOwner->series[0];
            *s->count = series.valueCount;
            // Copying up to valueCount shows each value that was recorded and leaves out any
            // padding behind them.
            s->got->assign(series.values, series.values + series.valueCount);
        },
        &seen);
    {
        picta::View view(std::move(file), picta::du::Target::null(64, 64));
        view.setArrival(arriving, 2, 1); // the section and header first, then one item an idle message
        view.open();
        EXPECT_TRUE(view.paintUntilComplete());
        view.close();
    }
    WQMObserveChartModels(nullptr, nullptr);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(got, (std::vector<double>{1, 2, 3}));
}

// A label with no item between its begin and end still takes up a place in the series, so the
// count is 1, but it brings no number that could widen the range.
TEST(ChartValues, ALabelWithoutValueItemsRecordsZeroAndLeavesTheRangeAlone)
{
    double minimum = 0, maximum = 0;
    int32_t count = 0;
    playCharts(chart("rec SO_BEGINSERIES\nrec SO_BEGINSERIESDATA\nrec SO_LABEL\nrec SO_ENDLABEL\n"
                     "rec SO_ENDSERIESDATA\nrec SO_ENDSERIES\n"),
               [&](const ChartInfo& m) {
                   count = m.series[0].valueCount;
                   minimum = m.series[0].minimum;
                   maximum = m.series[0].maximum;
               });
    EXPECT_EQ(count, 1);
    // The range starts upside down, minimum above maximum, so that the first real number replaces
    // both ends. Both start values still standing here show that the recorded zero was not
    // compared.
    EXPECT_EQ(minimum, 1.7e308);
    EXPECT_EQ(maximum, -1.7e308);
}

// In a tag the first number is the format and the second the id, so "7 5" answers a record that
// asks for id 5 with 7. Both the axis and the series ask for id 5 and must get the same answer.
TEST(ChartTags, TheFirstNumberFormatTagOfTheIdWins)
{
    struct Case {
        const char* what;
        std::string tags;
        int32_t want;
    };
    const std::vector<Case> cases = {
        {"the first of two tags of id 5", "tag numberformat 7 5\ntag numberformat 9 5\n", 7},
        {"a tag of another kind", "tag path 7 5\n", -1},
        {"no tags at all", "", -1},
        {"another id", "tag numberformat 7 4\n", -1},
    };
    for (const Case& c : cases) {
        // The start value is -2 because -1 is a valid answer here, meaning that no tag matched.
        int32_t axisFormat = -2, seriesFormat = -2;
        playCharts(chartDocument(c.tags + "rec SO_BEGINCHART\nrec SO_BEGINAXIS 2\nrec SO_AXISNUMBERFORMAT 5\n"
                                          "rec SO_ENDAXIS\nrec SO_BEGINSERIES\nrec SO_SERIESNUMBERFORMAT 5\n"
                                          "rec SO_ENDSERIES\nrec SO_ENDCHART\n"),
                   [&](const ChartInfo& m) {
                       axisFormat = m.axes[2].numberFormat;
                       seriesFormat = m.series[0].numberFormat;
                   });
        EXPECT_EQ(axisFormat, c.want) << c.what;
        EXPECT_EQ(seriesFormat, c.want) << c.what;
    }
}

TEST(ChartLabels, OnlyTheFirstLabelOfAnAxisBlockIsKept)
{
    // The label is identified by its item index, counted from 0. The start value of 0 is the
    // section's index and so cannot be taken for the label's.
    uint32_t first = 0;
    int32_t seriesValues = -1;
    // The second label holds a value item: were it read as data it would
    // land in the series that follows.
    playCharts(chart("rec SO_BEGINAXIS 0\nfirst: rec SO_LABEL\nrec SO_ENDLABEL\nrec SO_LABEL\nitem 224 @n 3 0\n"
                     "rec SO_ENDLABEL\nrec SO_ENDAXIS\n"
                     "rec SO_BEGINSERIES\nrec SO_ENDSERIES\nn: value f64:4\n"),
               [&](const ChartInfo& m) {
                   first = m.axes[0].firstTickLabelText;
                   seriesValues = m.series[0].valueCount;
               });
    EXPECT_EQ(first, 4u); // section, header, begin chart, begin axis, then the label
    EXPECT_EQ(seriesValues, 0);
}

// The records are played by hand here, without a view, because that makes it possible to leave out
// the pointer to the next item id.
TEST(ChartLabels, WithoutANextIdLabelsAreReadButThePositionStays)
{
    auto file = picta::test::chunkFromSource(R"(
        rec SO_LABEL
        item 224 @n 3 0
        rec SO_ENDLABEL
        ctl 1
        n: value f64:6.5
    )");
    ASSERT_NE(file, nullptr);
    picta::test::PlayRig rig;
    // The label's items are looked up in the display's chunk file, so it must be set before the
    // first label record is played.
    rig.display().chunkFile = file->handle();
    picta::test::Record begin(SO_BEGINCHART, {});
    picta::test::Record series(SO_BEGINSERIES, {});
    picta::test::Record data(SO_BEGINSERIESDATA, {});
    picta::test::Record label(SO_LABEL, {});
    // The order matters: the begin makes the model, the series record makes series 0 and the data
    // record opens it for the values of the labels that follow.
    PlayChartRecord(rig.hdc(), &rig.display(), &rig.vi(), begin.header(), 0, nullptr);
    PlayChartRecord(rig.hdc(), &rig.display(), &rig.vi(), series.header(), 0, nullptr);
    PlayChartRecord(rig.hdc(), &rig.display(), &rig.vi(), data.header(), 0, nullptr);
    PlayChartRecord(rig.hdc(), &rig.display(), &rig.vi(), label.header(), 0, nullptr);
    ChartInfo* m = rig.vi().chartOwner;
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->series[0].valueCount, 1);
    EXPECT_EQ(m->series[0].values[0], 6.5);

    // Item 0 is the label record, 1 its value item and 2 its end. Starting at 1, the reader must
    // move the position to 3, so that the items it has consumed are not played again.
    uint32_t next = 1;
    PlayChartRecord(rig.hdc(), &rig.display(), &rig.vi(), label.header(), 0, &next);
    EXPECT_EQ(next, 3u); // behind the label's end
    // No end record was played, so the test frees the model itself. The owner pointer is cleared
    // afterwards so that the display is not left pointing at freed memory.
    FreeChartInfo(m);
    rig.vi().chartOwner = nullptr;
}

TEST(ChartLimits, RecordsReplayedWhileTheModelIsDrawnChangeNothing)
{
    picta::test::PlayRig rig;
    picta::test::Record begin(SO_BEGINCHART, {});
    picta::test::Record count(SO_SERIESCOUNT, {5});
    picta::test::Record series(SO_BEGINSERIES, {});
    picta::test::Record end(SO_ENDCHART, {});
    PlayChartRecord(rig.hdc(), &rig.display(), &rig.vi(), begin.header(), 0, nullptr);
    PlayChartRecord(rig.hdc(), &rig.display(), &rig.vi(), series.header(), 0, nullptr);
    ChartInfo* m = rig.vi().chartOwner;
    ASSERT_NE(m, nullptr);
    // Keeping the address shows a replaced array even if the new one had the same size and
    // contents.
    const SeriesInfo* array = m->series;
    m->drawing = 1; // as DrawChart's replays of slice attributes find it
    // Played normally, the count of 5 would need more room than the array of 3, the series would
    // add a record, the begin would start a chart and the end would complete it. The checks below
    // cover these effects.
    for (const picta::test::Record* r : {&count, &series, &begin, &end})
        PlayChartRecord(rig.hdc(), &rig.display(), &rig.vi(), r->header(), 0, nullptr);
    EXPECT_EQ(rig.vi().chartOwner, m);
    EXPECT_EQ(m->series, array);
    EXPECT_EQ(m->seriesCapacity, 3);
    EXPECT_EQ(m->completed, 0u);
    // The mark is taken off before the model is freed, so the model is no longer flagged as being
    // drawn at that point.
    m->drawing = 0;
    FreeChartInfo(m);
    rig.vi().chartOwner = nullptr;
}

TEST(ChartLimits, RecordsOutsideTheModelChangeNothing)
{
    uint32_t axesTouched = 0;
    int32_t chartType = -1, titleCount = -1, valueAxis = -1;
    uint32_t gridlineAxis = 0;
    // Axis 9 is past the axes of the model, so the flags and the label inside its block must be
    // dropped as well. The axis kind comes after the block's end, when no axis is open.
    playCharts(chart("rec SO_BEGINAXIS 9\nrec SO_AXISFLAGS 1\nrec SO_LABEL\nrec SO_ENDLABEL\nrec SO_ENDAXIS\n"
                     "rec SO_AXISKIND 3\n"
                     "rec SO_BEGINSERIES\nrec SO_SERIESAXIS 3\nrec SO_SERIESAXIS 9\nrec SO_SERIESAXIS -1\n"
                     "rec SO_ENDSERIES\n"
                     "rec SO_CHARTTYPE i16:4\n"                   // short: ignored
                     "rec SO_BEGINTITLE u32:1\nrec SO_ENDTITLE\n" // short: no title
                     "rec SO_AXISGRIDLINES 7 1 pen:0,1,0\n"),
               [&](const ChartInfo& m) {
                   for (const AxisInfo& a : m.axes) {
                       // The fields of all axes are or-ed into one word, so a single write to any
                       // of these fields leaves it nonzero.
                       axesTouched |= a.present | a.flags | a.kind | a.gridlines;
                       axesTouched |= a.firstTickLabelText != CHART_NO_ITEM;
                   }
                   chartType = m.chartType;
                   titleCount = m.titleCount;
                   valueAxis = m.series[0].valueAxis;
                   gridlineAxis = m.gridlineRecord.axisIndex;
               });
    EXPECT_EQ(axesTouched, 0u);
    EXPECT_EQ(valueAxis, 3); // the valid index stays, the others are refused
    // The variable starts at -1, so the 0 comes from the model and shows that the short record did
    // not set type 4.
    EXPECT_EQ(chartType, 0);
    EXPECT_EQ(titleCount, 0);
    EXPECT_EQ(gridlineAxis, 7u); // the record is kept as it came
}

// The chart has one series and no category record. The end of the chart still has to make a
// category array, because the totals are kept in its record 0.
TEST(ChartEnd, AChartWithoutCategoriesGetsARecordForItsTotals)
{
    int32_t capacity = 0;
    bool totals = false;
    // The start value of 9 cannot be mistaken for the expected 0 if the model is not shown.
    uint32_t hasData = 9;
    playCharts(chart("rec SO_BEGINSERIES\nrec SO_ENDSERIES\n"), [&](const ChartInfo& m) {
        capacity = m.categoryCapacity;
        totals = m.categories && m.categories[0].totals;
        hasData = m.axes[0].hasData | m.axes[2].hasData;
    });
    EXPECT_EQ(capacity, 3);
    EXPECT_TRUE(totals);
    EXPECT_EQ(hasData, 0u); // a series without values gives its axis no data
}

TEST(ChartEnd, ItemCursorsMeanNoneUntilARecordNamesAnItem)
{
    ChartInfo got{};
    SeriesInfo fromCount{};
    CategoryInfo category{};
    // No series is begun here, so series 1 exists through the count record alone. This makes the
    // start values of a counted record visible.
    playCharts(chart("rec SO_SERIESCOUNT 2\nrec SO_BEGINCATEGORIES\nrec SO_ENDCATEGORIES\n"), [&](const ChartInfo& m) {
        got.legend = m.legend;
        got.highLow = m.highLow;
        got.axes[1] = m.axes[1];
        fromCount = m.series[1];
        category = m.categories[0];
    });
    EXPECT_EQ(got.legend.firstEntryText, CHART_NO_ITEM);
    EXPECT_EQ(got.legend.position, 128u);
    EXPECT_EQ(got.legend.entryCount, -1);
    EXPECT_EQ(got.axes[1].firstTickLabelText, CHART_NO_ITEM);
    EXPECT_EQ(got.axes[1].scaleLabelText, CHART_NO_ITEM);
    EXPECT_EQ(got.axes[1].numberFormat, -1);
    EXPECT_EQ(got.highLow.firstEndSeries, -1);
    EXPECT_EQ(got.highLow.firstRightTickSeries, -1);
    EXPECT_EQ(fromCount.dataItem, CHART_NO_ITEM);
    EXPECT_EQ(fromCount.labelCursor, CHART_NO_ITEM);
    EXPECT_EQ(fromCount.minimum, 0.0); // a counted series keeps 0 in its range
    EXPECT_EQ(category.labelChainStart, CHART_NO_ITEM);
}

TEST(ChartEnd, ReplacedArraysAndASecondEndLeakNothingAndKeepTheModel)
{
    // Run under the leak checker: the first series array, the first value
    // array of series 0 and the first totals must all be released.
    std::vector<int32_t> counts;
    // Each series count replaces the array, so the values 1 and 2 of the first series are gone
    // when the chart ends. The first total is therefore 5 + 7 = 12 and not 13.
    const int ends = playCharts(chartDocument("rec SO_BEGINCHART\nrec SO_SERIESCOUNT 2\nrec SO_SERIESCOUNT 3\n" +
                                              seriesWith(0, {1, 2}) +
                                              "rec SO_SERIESCOUNT 3\n" + // the last replaces them again
                                              seriesWith(2, {5}) + "rec SO_BEGINSERIESDATA\n" + value("x", 7) +
                                              "rec SO_ENDSERIESDATA\nrec SO_ENDCHART\nrec SO_ENDCHART\n"),
                                [&](const ChartInfo& m) {
                                    counts.push_back(m.seriesCapacity);
                                    counts.push_back(m.series[1].valueCount);
                                    counts.push_back(static_cast<int32_t>(m.categories[0].totals[0]));
                                });
    EXPECT_EQ(ends, 2);
    // The model is seen twice, once for each end record. The same three numbers both times show
    // that the second end does not add the values to the totals again.
    EXPECT_EQ(counts, (std::vector<int32_t>{3, 1, 12, 3, 1, 12}));
}

TEST(ChartNotice, TheWindowIsToldAtBeginAndAfterTheDrawing)
{
    auto file = picta::test::chunkFromSource(chart(""));
    ASSERT_NE(file, nullptr);
    picta::View view(std::move(file), picta::du::Target::null(64, 64));
    view.open();
    view.paintUntilComplete();
    const auto notices = view.events("chartNotice");
    // The size is asserted before the two notices are indexed. The first, with 2, belongs to the
    // begin of the chart and the second, with 1, to the finished drawing.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].args, std::vector<int64_t>{2});
    EXPECT_EQ(notices[1].args, std::vector<int64_t>{1});
}

TEST(ChartMemory, EachAllocationFailingInTurnIsSurvived)
{
    // The document uses series, values, label styles, titles and categories together, so the
    // failing allocation can fall in the reader's code for each of them.
    const std::string doc = chart("rec SO_SERIESCOUNT 2\n" + seriesWith(0, {1, 2, 3, 4, 5, 6}) +
                                  "rec SO_POINTLABELSTYLE 4\nrec SO_BEGINTITLE hex:" + std::string(248, '0') +
                                  "\nrec SO_ENDTITLE\nrec SO_BEGINCATEGORIES\nrec SO_BEGINCATEGORYVALUES\n" +
                                  value("c", 1) + "rec SO_ENDCATEGORYVALUES\nrec SO_ENDCATEGORIES\n");
    // A limit of LONG_MAX is not reached, so this run goes through undisturbed and gives the
    // number of allocations to fail later.
    picta::ut::failAllocation(LONG_MAX); // count only
    playCharts(doc, [](const ChartInfo&) {});
    const long total = picta::ut::allocationsCounted();
    picta::ut::failAllocation(0);
    // With a total of 0 the loop below would not run once and the test would pass without testing
    // anything.
    ASSERT_GT(total, 0);
    for (long n = 1; n <= total; ++n) {
        // The bail-out state is reset before every run, so that a failure in one round does not
        // decide how the next one goes.
        picta::ut::resetBailOut();
        picta::ut::failAllocation(n);
        // Nothing in the model is checked, since it may be incomplete after a failed allocation.
        // The run has to come back without a crash.
        playCharts(doc, [](const ChartInfo&) {});
        picta::ut::failAllocation(0);
    }
}

TEST(ChartAccess, PieSeriesIndexesAndColourValuesAreChecked)
{
    struct Case {
        const char* what;
        std::string pie;
        int32_t category;
        bool found;
        uint32_t colour;
    };
    // Series 1 holds the colours, and each of its four values takes another path through the
    // conversion: in range, negative, too large and with a fraction.
    const std::string three = seriesWith(0, {1, 2}) + seriesWith(1, {0x00FF0000, -5, 1e20, 12.75}) +
                              seriesWith(2, {4});
    // The seventh number of the record is the index of the series that holds the colours. With
    // three series, 0 to 2 are valid, 3 is past the end and -1 means none.
    auto pie = [](int colour) { return "rec SO_PIEINFO 0 0 0 0 0 0 " + std::to_string(colour) + " 0 1\n"; };
    // Series 0 gives two categories, so the array of series 1 starts at 2 and grows to 7.
    // Categories 0 to 3 are its own values, 4 to 6 are padding that reads as 0, and 7 is refused.
    const std::vector<Case> cases = {
        {"a colour value", pie(1), 0, true, 0x00FF0000},
        {"a negative value is black", pie(1), 1, true, 0},
        {"a huge value saturates", pie(1), 2, true, 0xFFFFFFFF},
        {"the fraction is dropped", pie(1), 3, true, 12},
        {"a category in the padding", pie(1), 4, true, 0},
        {"a category past the values", pie(1), 7, false, 0}, // capacity 2 + 5
        {"a negative category", pie(1), -1, false, 0},
        {"a colour series past the series", pie(3), 0, false, 0},
        {"no colour series", pie(-1), 0, false, 0},
    };
    for (const Case& c : cases) {
        bool found = false;
        uint32_t colour = 0;
        playCharts(chart(three + c.pie), [&](const ChartInfo& m) {
            found = ChartPieColour(&m, c.category, &colour);
        });
        EXPECT_EQ(found, c.found) << c.what;
        // The colour is compared just when one was found. What the output holds after a refusal is
        // not part of this test.
        if (c.found) {
            EXPECT_EQ(colour, c.colour) << c.what;
        }
    }
    // Converting a NaN to an unsigned integer is undefined in C++, so it has to be caught before
    // the cast. Here it counts as black.
    EXPECT_EQ(ChartColourFromValue(std::nan("")), 0u);
    int32_t percent = 0;
    // The single value 3e10 is read as a percentage. It is larger than an int32_t can hold, so it
    // must stop at INT32_MAX instead of overflowing in the cast.
    playCharts(chart(seriesWith(0, {3e10}) + "rec SO_PIEINFO 0 0 0 0 0 0 -1 0 1\n"),
               [&](const ChartInfo& m) { EXPECT_TRUE(ChartPieExplode(&m, 0, &percent)); });
    EXPECT_EQ(percent, INT32_MAX);
}

} // namespace
