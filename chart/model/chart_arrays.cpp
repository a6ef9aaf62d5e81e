/* The model's arrays: made through the host's allocator, grown with the
 * system's realloc, every new element zero-filled, and never past what the
 * model can address. */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "chart/model/chart_reader.h"

void* ChartResizeArray(void* block, int64_t oldCount, int64_t count, size_t size)
{
    if (count < 0 || oldCount < 0)
        return nullptr;
    const uint64_t bytes = static_cast<uint64_t>(count) * size;
    if (bytes > CHART_ARRAY_BYTE_LIMIT)
        return nullptr;
    void* grown = block ? std::realloc(block, bytes ? bytes : 1) : UTGlobalAllocFunction(static_cast<size_t>(bytes));
    if (!grown)
        return nullptr;
    if (!block)
        oldCount = 0;
    if (count > oldCount)
        std::memset(static_cast<uint8_t*>(grown) + static_cast<size_t>(oldCount) * size, 0,
                    static_cast<size_t>(count - oldCount) * size);
    return grown;
}

void ChartInitUnstoredFrame(ChartFrame* frame)
{
    /* All zero would be a solid black box with black borders: over a
     * legend's or a label's black text it would hide the text. */
    frame->fill = BrushRecord{1, 0, 0};
    for (BorderRecord* b : {&frame->top, &frame->left, &frame->bottom, &frame->right})
        b->style = BORDERF_NONE;
}

void ChartInitSeries(SeriesInfo* series, double minimum, double maximum)
{
    std::memset(series, 0, sizeof *series);
    series->minimum = minimum;
    series->maximum = maximum;
    series->dataItem = CHART_NO_ITEM;
    series->labelCursor = CHART_NO_ITEM;
    ChartInitUnstoredFrame(&series->labelBox);
}

void ChartInitCategory(CategoryInfo* category)
{
    std::memset(category, 0, sizeof *category);
    category->minimum = CHART_RANGE_START;
    category->maximum = -CHART_RANGE_START;
    category->labelChainStart = CHART_NO_ITEM;
    category->labelCursor = CHART_NO_ITEM;
}

namespace {

/* Grows *block of *capacity elements so that index fits: to first elements
 * when there are none yet, else by step, further when index lies further
 * out.  The old capacity comes back in *was. */
int growToHold(void** block, int32_t* capacity, int64_t first, int64_t step, int64_t index, size_t size,
               int32_t* was)
{
    *was = *capacity;
    if (index < *capacity)
        return 1;
    int64_t wanted = *capacity == 0 ? first : *capacity + step;
    if (wanted <= index)
        wanted = index + 1;
    void* grown = wanted > INT32_MAX ? nullptr : ChartResizeArray(*block, *capacity, wanted, size);
    if (!grown) {
        UTBailOut(30);
        return 0;
    }
    *block = grown;
    *capacity = static_cast<int32_t>(wanted);
    return 1;
}

} // namespace

int32_t ChartCountBound(DisplayInfo* display)
{
    uint32_t items = 0;
    if (CHGetItemCount(display->chunkFile, CLASS_ITEM, &items) != CH_OK)
        items = 0;
    return items > CHART_COUNT_FLOOR ? static_cast<int32_t>(std::min<uint32_t>(items, INT32_MAX))
                                     : CHART_COUNT_FLOOR;
}

int ChartGrowSeries(ChartInfo* chart, int64_t index)
{
    void* block = chart->series;
    int32_t was = 0;
    if (!growToHold(&block, &chart->seriesCapacity, 3, 3, index, sizeof(SeriesInfo), &was))
        return 0;
    chart->series = static_cast<SeriesInfo*>(block);
    /* Series the count record declared but whose records had not arrived
     * when it was read (its array goes no further than the items then
     * there) start as that array would have made them. */
    for (int32_t i = was; i < chart->seriesCapacity; ++i)
        if (i < chart->seriesCount)
            ChartInitSeries(&chart->series[i], 0.0, 0.0);
        else
            ChartInitSeries(&chart->series[i], CHART_RANGE_START, -CHART_RANGE_START);
    return 1;
}

int ChartGrowCategories(ChartInfo* chart, int64_t index)
{
    void* block = chart->categories;
    int32_t was = 0;
    if (!growToHold(&block, &chart->categoryCapacity, 3, 3, index, sizeof(CategoryInfo), &was))
        return 0;
    chart->categories = static_cast<CategoryInfo*>(block);
    for (int32_t i = was; i < chart->categoryCapacity; ++i)
        ChartInitCategory(&chart->categories[i]);
    return 1;
}

int ChartGrowTitles(ChartInfo* chart, int64_t index)
{
    void* block = chart->titles;
    int32_t was = 0;
    if (!growToHold(&block, &chart->titleCapacity, 7, 5, index, sizeof(TitleRecord), &was))
        return 0;
    chart->titles = static_cast<TitleRecord*>(block);
    return 1;
}

SeriesInfo* ChartCurrentSeries(ChartInfo* chart)
{
    if (!chart->series || chart->currentSeries < 0 || chart->currentSeries >= chart->seriesCapacity)
        return nullptr;
    return &chart->series[chart->currentSeries];
}

CategoryInfo* ChartCurrentCategory(ChartInfo* chart)
{
    if (!chart->categories || chart->currentCategory < 0 || chart->currentCategory >= chart->categoryCapacity)
        return nullptr;
    return &chart->categories[chart->currentCategory];
}

AxisInfo* ChartCurrentAxis(ChartInfo* chart)
{
    return chart->currentAxis < CHART_AXIS_COUNT ? &chart->axes[chart->currentAxis] : nullptr;
}
