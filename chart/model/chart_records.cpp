/* The chart record reader: the life of the chart model, its blocks, the
 * growth of its arrays and the data values that follow the labels of a
 * series-data or category-values block.
 *
 * Every record is measured against its row of the record table before a
 * field is read: a record shorter than what its handler reads is ignored.
 * Indexes that a record or the stream moves (the current series, category
 * record, title and axis) are checked against what the model holds before
 * use; a record that addresses something the model does not hold changes
 * nothing.  Records before the first SO_BEGINCHART of a play are ignored,
 * and so are the chart records that drawing replays while it draws the
 * model.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "chart/layout/layout.h"
#include "chart/model/chart_decode.h"
#include "chart/model/chart_reader.h"
#include "picta/chart_text.h"
#include "picta/records.h"
#include "vector/player.h"

namespace {

WQMChartObserver chartObserver = nullptr;
void* chartObserverContext = nullptr;

int windowDevice(const DisplayInfo* display)
{
    return display->outputInfo && display->outputInfo->deviceKind == DEVICE_WINDOW;
}

void notice(DisplayInfo* display, int32_t what)
{
    if (windowDevice(display) && display->chartNotice)
        display->chartNotice(display, what);
}

void beginChart(DisplayInfo* display, VectorInfo* vi)
{
    if (vi->chartOwner) {
        FreeChartInfo(vi->chartOwner);
        vi->chartOwner = nullptr;
        vi->currentChart = nullptr;
    }
    auto* chart = static_cast<ChartInfo*>(UTGlobalAllocFunction(sizeof(ChartInfo)));
    if (!chart) {
        UTBailOut(30);
        return;
    }
    std::memset(chart, 0, sizeof *chart);
    vi->chartOwner = chart;
    vi->currentChart = chart;
    chart->cellCacheWord = CHART_NO_ITEM;
    chart->legend.position = LEGEND_NONE;
    chart->legend.entryCount = -1;
    /* Item cursors mean "none" until a record names an item, so that a
     * chart without legend, tick-label or scale-label texts reads none. */
    chart->legend.firstEntryText = CHART_NO_ITEM;
    ChartInitUnstoredFrame(&chart->plotArea);
    ChartInitUnstoredFrame(&chart->legend.box);
    for (AxisInfo& axis : chart->axes) {
        axis.firstTickLabelText = CHART_NO_ITEM;
        axis.scaleLabelText = CHART_NO_ITEM;
        axis.numberFormat = -1;
    }
    chart->highLow.firstEndSeries = -1;
    chart->highLow.firstLineSeries = -1;
    chart->highLow.firstLeftTickSeries = -1;
    chart->highLow.firstRightTickSeries = -1;
    notice(display, 2);
}

/* The first size of a value or label-style array: the categories known so
 * far, but no more than ChartCountBound; the array grows as values come. */
int32_t firstCapacity(DisplayInfo* display, const ChartInfo* chart)
{
    if (chart->categoryCount <= 0)
        return 5;
    const int32_t bound = ChartCountBound(display);
    return chart->categoryCount > bound ? bound : chart->categoryCount;
}

/* A new zero-filled value array for a series or category record, sized for
 * the categories known so far; the array it replaces is released. */
void beginValues(DisplayInfo* display, ChartInfo* chart, double** values, int32_t* count, int32_t* capacity)
{
    const int32_t wanted = firstCapacity(display, chart);
    void* block = ChartResizeArray(nullptr, 0, wanted, sizeof(double));
    if (!block) {
        UTBailOut(30);
        return;
    }
    std::free(*values);
    *values = static_cast<double*>(block);
    *capacity = wanted;
    *count = 0;
}

/* The counts the chart is drawn with: what the records gave, but no
 * further than ChartCountBound, except for what the stream holds (values,
 * label styles and category records for the categories, the series array
 * for the series); and, since every series is walked over every category,
 * no more cells than the bound times CHART_COUNT_FLOOR, taken first from
 * the categories and then from the series that the stream holds nothing
 * for.  The legend lays out every entry its count word gives, though past
 * its texts and series an entry shows nothing. */
void boundCounts(DisplayInfo* display, ChartInfo* chart)
{
    const int64_t bound = ChartCountBound(display);
    int64_t heldCategories = std::max<int32_t>(chart->currentCategory, 0);
    const int32_t held = chart->seriesCount < chart->seriesCapacity ? chart->seriesCount : chart->seriesCapacity;
    for (int32_t s = 0; s < held; ++s) {
        const SeriesInfo& series = chart->series[s];
        heldCategories = std::max<int64_t>(heldCategories, std::max(series.valueCount, series.labelStyleCount));
    }
    for (int32_t c = 0; c < chart->categoryCapacity && chart->categories; ++c)
        heldCategories = std::max<int64_t>(heldCategories, chart->categories[c].valueCount);

    int64_t categories = std::min<int64_t>(chart->categoryCount, std::max(heldCategories, bound));
    int64_t series = std::min<int64_t>(chart->seriesCount, std::max<int64_t>(bound, chart->seriesCapacity));
    const int64_t cells = bound * CHART_COUNT_FLOOR;
    if (series > 0 && categories > 0 && series * categories > cells) {
        categories = std::min(categories, std::max(heldCategories, cells / series));
        if (series * categories > cells) {
            const int64_t given = std::max<int32_t>(chart->currentSeries, 0);
            series = std::min(series, std::max(given, cells / categories));
        }
    }
    chart->categoryCount = static_cast<int32_t>(categories);
    chart->seriesCount = static_cast<int32_t>(series);
    if (chart->legend.entryCount > bound)
        chart->legend.entryCount = static_cast<int32_t>(bound);
}

void endChart(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart)
{
    /* The totals live in category record 0: a chart without any category
     * record gets one. */
    if (!ChartGrowCategories(chart, 0))
        return;
    boundCounts(display, chart);
    const int32_t categories = chart->categoryCount > 0 ? chart->categoryCount : 0;
    CategoryInfo& first = chart->categories[0];
    void* totals = ChartResizeArray(nullptr, 0, categories, sizeof(double));
    if (!totals) {
        UTBailOut(30);
        return;
    }
    std::free(first.totals); /* a second chart end makes them afresh */
    first.totals = static_cast<double*>(totals);

    const int32_t seriesCount = chart->seriesCount < chart->seriesCapacity ? chart->seriesCount
                                                                           : chart->seriesCapacity;
    for (int32_t s = 0; s < seriesCount; ++s) {
        SeriesInfo& series = chart->series[s];
        if (!series.values)
            continue;
        if (series.valueCapacity < categories) {
            void* grown = ChartResizeArray(series.values, series.valueCapacity, categories, sizeof(double));
            if (!grown) {
                UTBailOut(30);
                return;
            }
            series.values = static_cast<double*>(grown);
            series.valueCapacity = categories;
        }
        const int absolute = (series.flags & SERIESF_ABSOLUTE_TOTALS) != 0;
        for (int32_t c = 0; c < categories; ++c)
            first.totals[c] += absolute ? std::fabs(series.values[c]) : series.values[c];
    }
    for (AxisInfo& axis : chart->axes)
        axis.hasData = 0;
    for (int32_t s = 0; s < seriesCount; ++s) {
        const SeriesInfo& series = chart->series[s];
        if (series.valueCount > 0 && series.valueAxis >= 0 && series.valueAxis < CHART_AXIS_COUNT)
            chart->axes[series.valueAxis].hasData = 1;
    }

    if (chartObserver)
        chartObserver(display, chartObserverContext);
    const int16_t bkMode = vi->bkMode;
    vi->bkMode = 1;
    chart->drawing = 1;
    DrawChart(hdc, display, vi, chart);
    chart->drawing = 0;
    vi->bkMode = bkMode;
    chart->completed = 1;
    vi->currentChart = nullptr;
    notice(display, 1);
}

/* Where the values of one label go: a series or a category record. */
struct ValueTarget {
    double** values;
    int32_t* count;
    int32_t* capacity;
    double* minimum;
    double* maximum;
};

ValueTarget seriesTarget(SeriesInfo* s)
{
    return {&s->values, &s->valueCount, &s->valueCapacity, &s->minimum, &s->maximum};
}

ValueTarget categoryTarget(CategoryInfo* c)
{
    return {&c->values, &c->valueCount, &c->valueCapacity, &c->minimum, &c->maximum};
}

/* Reads the value items of the label at id into the next slot of the
 * target; the player goes on behind the label's end.  When the label's
 * content has not all arrived, the play step plays the label again in a
 * later step (the slot is counted only at the label's end), so that a
 * document read while it arrives keeps all its values. */
void walkValues(DisplayInfo* display, VectorInfo* vi, uint32_t id, uint32_t* next, ValueTarget t)
{
    if (*t.count >= *t.capacity || !*t.values) {
        const int64_t wanted = static_cast<int64_t>(*t.count) + 5;
        void* grown = wanted > INT32_MAX ? nullptr : ChartResizeArray(*t.values, *t.capacity, wanted, sizeof(double));
        if (!grown) {
            UTBailOut(30);
            return;
        }
        *t.values = static_cast<double*>(grown);
        *t.capacity = static_cast<int32_t>(wanted);
    }
    double* slot = &(*t.values)[*t.count];
    *slot = 0.0;

    uint32_t item = CHART_NO_ITEM;
    int err = CHNextItemId(display->chunkFile, CLASS_ITEM, id, &item);
    if (err != CH_OK) {
        if (err == CH_ERR_NOTYET && next)
            vi->textWaiting = 1;
        return;
    }
    uint32_t resume = item;
    while (item != CHART_NO_ITEM) {
        ChunkItemInfo info{};
        uint32_t after = CHART_NO_ITEM;
        err = CHGetItem(display->chunkFile, CLASS_ITEM, item, &info, &after);
        if (err == CH_ERR_NOTYET && next) {
            vi->textWaiting = 1; /* the play step keeps its position at the label */
            return;
        }
        if (err != CH_OK)
            break;
        resume = after;
        int stored = 0;
        if (info.type == ITEM_DATAVALUE) {
            FMTDataVal(display->chunkFile, item, slot);
            stored = 1;
        } else if (info.type == ITEM_CELLREF) {
            *slot = GetNumberFromCell(display, item);
            stored = 1;
        } else if (info.type == SO_ENDLABEL) {
            *t.count += 1;
            break;
        }
        if (stored) {
            if (*slot > *t.maximum)
                *t.maximum = *slot;
            if (*slot < *t.minimum)
                *t.minimum = *slot;
        }
        item = after;
    }
    if (next)
        *next = resume;
}

void skipLabel(DisplayInfo* display, uint32_t* next)
{
    if (next)
        *next = SkipToEndLabel(display, *next);
}

void playLabel(DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, uint32_t id, uint32_t* next)
{
    switch (chart->blockState) {
    case SO_BEGINLEGEND:
        chart->legend.firstEntryText = id;
        chart->blockState = 0;
        break;
    case SO_BEGINAXIS:
        if (AxisInfo* axis = ChartCurrentAxis(chart))
            axis->firstTickLabelText = id;
        chart->blockState = 0;
        break;
    case SO_BEGINSCALELABEL:
        if (AxisInfo* axis = ChartCurrentAxis(chart))
            axis->scaleLabelText = id;
        chart->blockState = 0;
        break;
    case SO_BEGINTITLE:
        if (chart->titles && chart->titleCount >= 0 && chart->titleCount < chart->titleCapacity)
            chart->titles[chart->titleCount].text = id;
        chart->blockState = 0;
        break;
    case SO_BEGINSERIESDATA:
        if (SeriesInfo* series = ChartCurrentSeries(chart)) {
            walkValues(display, vi, id, next, seriesTarget(series));
            return;
        }
        break;
    case SO_BEGINCATEGORYVALUES:
        if (CategoryInfo* category = ChartCurrentCategory(chart)) {
            walkValues(display, vi, id, next, categoryTarget(category));
            return;
        }
        break;
    default:
        break;
    }
    skipLabel(display, next);
}

void pointLabelStyle(DisplayInfo* display, ChartInfo* chart, uint32_t style)
{
    SeriesInfo* series = ChartCurrentSeries(chart);
    if (!series)
        return;
    if (series->labelStyleCapacity == 0 || !series->labelStyles) {
        const int32_t wanted = firstCapacity(display, chart);
        void* block = ChartResizeArray(nullptr, 0, wanted, sizeof(uint32_t));
        if (!block) {
            UTBailOut(30);
            return;
        }
        std::free(series->labelStyles);
        series->labelStyles = static_cast<uint32_t*>(block);
        series->labelStyleCapacity = wanted;
        series->labelStyleCount = 0;
    } else if (series->labelStyleCount >= series->labelStyleCapacity) {
        const int64_t wanted = static_cast<int64_t>(series->labelStyleCapacity) + 5;
        void* grown = wanted > INT32_MAX ? nullptr
                                         : ChartResizeArray(series->labelStyles, series->labelStyleCapacity,
                                                            wanted, sizeof(uint32_t));
        if (!grown) {
            UTBailOut(30);
            return;
        }
        series->labelStyles = static_cast<uint32_t*>(grown);
        series->labelStyleCapacity = static_cast<int32_t>(wanted);
    }
    series->labelStyles[series->labelStyleCount++] = style;
}

int32_t maxOf(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

} // namespace

int32_t PlayChartRecord(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, uint32_t id,
                        uint32_t* next)
{
    const WQBytes d = wqRecordBytes(record);
    const RecordTableEntry* row = WQMRecordEntry(record->type);
    if (row && d.size < row->minimum)
        return 1;

    if (vi->chartOwner && vi->chartOwner->drawing)
        return 1;
    if (record->type == SO_BEGINCHART) {
        beginChart(display, vi);
        return 1;
    }
    if (record->type == SO_ENDCATEGORYLABELS)
        return 1;
    vi->currentChart = vi->chartOwner;
    ChartInfo* chart = vi->currentChart;
    if (!chart)
        return 1;

    switch (record->type) {
    case SO_LABEL:
        playLabel(display, vi, chart, id, next);
        break;
    case SO_ENDCHART:
        endChart(hdc, display, vi, chart);
        break;
    case SO_BEGINLEGEND:
        chart->blockState = SO_BEGINLEGEND;
        chart->legend.firstEntryText = CHART_NO_ITEM;
        break;
    case SO_BEGINAXIS:
        chart->currentAxis = wqGetU32(d, 0);
        chart->blockState = SO_BEGINAXIS;
        /* An index outside the six axes leaves the block without an axis:
         * its records and labels change nothing. */
        if (AxisInfo* axis = ChartCurrentAxis(chart)) {
            axis->present = 1;
            axis->firstTickLabelText = CHART_NO_ITEM;
            axis->labelStyleGiven = 0;
            axis->numberFormat = -1;
        }
        break;
    case SO_ENDLEGEND:
    case SO_ENDAXIS:
    case SO_ENDSCALELABEL:
    case SO_ENDCATEGORYVALUES:
        chart->blockState = 0;
        break;
    case SO_AXISMAJORMARKS:
    case SO_AXISMINORMARKS:
        if (AxisInfo* axis = ChartCurrentAxis(chart))
            (record->type == SO_AXISMAJORMARKS ? axis->majorMarks : axis->minorMarks) = wqGetU32(d, 0);
        break;
    case SO_AXISMAJORPEN:
    case SO_AXISMINORPEN:
        if (AxisInfo* axis = ChartCurrentAxis(chart))
            wqPenRecord(d, 0, record->type == SO_AXISMAJORPEN ? &axis->majorMarkPen : &axis->minorMarkPen);
        break;
    case SO_BEGINSCALELABEL:
        chart->blockState = SO_BEGINSCALELABEL;
        if (AxisInfo* axis = ChartCurrentAxis(chart)) {
            wqScaleLabel(d, 0, &axis->scaleLabel);
            axis->scaleLabelText = CHART_NO_ITEM;
        }
        break;
    case SO_AXISGRIDLINES: {
        wqGridlineRecord(d, 0, &chart->gridlineRecord);
        const GridlineRecord& g = chart->gridlineRecord;
        if (g.axisIndex < CHART_AXIS_COUNT) {
            AxisInfo& axis = chart->axes[g.axisIndex];
            axis.gridlines |= g.bits;
            if (g.bits & GRID_MAJOR)
                axis.majorGridPen = g.pen;
            if (g.bits & GRID_MINOR)
                axis.minorGridPen = g.pen;
        }
        break;
    }
    case SO_BEGINTITLE:
        chart->blockState = SO_BEGINTITLE;
        if (chart->titleCount < 0 || !ChartGrowTitles(chart, chart->titleCount))
            break;
        wqTitleStored(d, 0, &chart->titles[chart->titleCount]);
        chart->titles[chart->titleCount].text = CHART_NO_ITEM;
        chart->titleOpen = 1;
        break;
    case SO_ENDTITLE:
        if (chart->titleOpen) {
            chart->titleCount += 1;
            chart->titleOpen = 0;
        }
        chart->blockState = 0;
        break;
    case SO_BEGINSERIES:
        if (chart->currentSeries < 0 || !ChartGrowSeries(chart, chart->currentSeries))
            break;
        chart->series[chart->currentSeries].labelStyle = -1;
        chart->series[chart->currentSeries].numberFormat = -1;
        chart->seriesOpen = 1;
        break;
    case SO_ENDSERIES:
        if (chart->seriesOpen) {
            chart->currentSeries += 1;
            chart->seriesCount = maxOf(chart->seriesCount, chart->currentSeries);
            chart->seriesOpen = 0;
        }
        chart->blockState = 0;
        break;
    case SO_BEGINSERIESDATA:
        chart->blockState = SO_BEGINSERIESDATA;
        if (SeriesInfo* series = ChartCurrentSeries(chart)) {
            series->dataItem = id;
            beginValues(display, chart, &series->values, &series->valueCount, &series->valueCapacity);
        }
        break;
    case SO_ENDSERIESDATA:
        chart->blockState = 0;
        if (SeriesInfo* series = ChartCurrentSeries(chart))
            chart->categoryCount = maxOf(chart->categoryCount, series->valueCount);
        break;
    case SO_SERIESLABELS:
        if (SeriesInfo* series = ChartCurrentSeries(chart))
            series->labelCursor = id;
        break;
    case SO_BEGINCATEGORIES:
        if (chart->currentCategory >= 0)
            ChartGrowCategories(chart, chart->currentCategory);
        break;
    case SO_ENDCATEGORIES:
        if (chart->currentCategory < INT32_MAX)
            chart->currentCategory += 1;
        chart->categoryCount = maxOf(chart->categoryCount, chart->currentCategory);
        chart->blockState = 0;
        break;
    case SO_BEGINCATEGORYVALUES:
        chart->blockState = SO_BEGINCATEGORYVALUES;
        if (CategoryInfo* category = ChartCurrentCategory(chart))
            beginValues(display, chart, &category->values, &category->valueCount, &category->valueCapacity);
        break;
    case SO_CATEGORYLABELS:
        if (CategoryInfo* category = ChartCurrentCategory(chart)) {
            category->labelChainStart = id;
            category->labelCursor = id;
        }
        break;
    case SO_POINTLABELSTYLE:
        pointLabelStyle(display, chart, wqGetU32(d, 0));
        break;
    case SO_PIEINFO:
        wqPieInfo(d, 0, &chart->pie);
        break;
    case SO_HIGHLOWINFO:
        wqHighLowInfo(d, 0, &chart->highLow);
        break;
    case SO_3DVIEW:
        wqChart3DView(d, 0, &chart->view3D);
        break;
    case SO_BARINFO:
        wqBarInfo(d, 0, &chart->bar);
        break;
    default:
        PlayChartAttrRecord(hdc, display, vi, record, id, next);
        break;
    }
    return 1;
}

void WQMObserveChartModels(WQMChartObserver observer, void* context)
{
    chartObserver = observer;
    chartObserverContext = context;
}

double GetNumberFromCell(DisplayInfo* display, uint32_t id)
{
    double result = 0.0;
    uint32_t word1 = 0;
    uint32_t word2 = 0;
    uint8_t scratch[88] = {};
    ChartInfo* chart = display->vectorInfo.currentChart ? display->vectorInfo.currentChart
                                                        : display->vectorInfo.chartOwner;
    uint32_t spareCache = CHART_NO_ITEM;
    GetCellRefContent(display, id, 0, 0, &word1, &word2, scratch, chart ? &chart->cellCacheWord : &spareCache,
                      &result);
    return result;
}
