/* The chart attribute records: each copies its payload into one field or
 * block of the chart, the current axis or the current series.  The axis
 * limits and units read their number from the store's stored numbers, the
 * number formats look their tag up in the tag list.
 *
 * PlayChartRecord has measured the record against its row of the record
 * table, so every field read here lies inside the payload.  A record that
 * addresses an axis or a series the model does not hold is ignored.
 */
#include <cstdlib>
#include <cstring>

#include "chart/model/chart_decode.h"
#include "chart/model/chart_reader.h"
#include "picta/records.h"

namespace {

#define TAG_NUMBERFORMAT 0xA0100000u

/* The value of the first TAG_NUMBERFORMAT tag of that id in store order,
 * -1 when there is none. */
int32_t numberFormatOfTag(DisplayInfo* display, uint32_t tagId)
{
    int32_t result = -1;
    uint32_t first = CHART_NO_ITEM;
    uint32_t count = 0;
    if (CHGetItemId(display->chunkFile, CLASS_TAG, 0, &first) != CH_OK ||
        CHGetItemCount(display->chunkFile, CLASS_TAG, &count) != CH_OK)
        return result;
    const uint8_t* tags = nullptr;
    if (CHLockItemRange(display->chunkFile, CLASS_TAG, first, count, &tags) != CH_OK)
        return result;
    const WQBytes list = wqBytes(tags, static_cast<size_t>(count) * CH_TAG_SIZE);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i) * CH_TAG_SIZE;
        if (wqGetU32(list, at + 4) == TAG_NUMBERFORMAT && wqGetU32(list, at + 8) == tagId) {
            result = static_cast<int32_t>(wqGetU32(list, at));
            break;
        }
    }
    CHUnlockItemRange(display->chunkFile, CLASS_TAG, first, count);
    return result;
}

/* A stored number: the union from the store's stored numbers, the format
 * word from the record.  A number the store cannot deliver keeps a zero
 * union, which reads as 0. */
void storedNumber(DisplayInfo* display, WQBytes d, ChartNumber* number)
{
    number->format = wqGetU32(d, 4);
    uint8_t entry[CH_VALUE_SIZE] = {};
    if (CHGetItem(display->chunkFile, CLASS_VALUE, wqGetU32(d, 0), entry, nullptr) != CH_OK)
        std::memset(entry, 0, sizeof entry);
    std::memcpy(number->value.bytes, entry, sizeof number->value.bytes);
}

/* SO_SERIESCOUNT: a new series array of count records in one piece, but of
 * no more records than ChartCountBound allows; the series past it are made
 * when their records come. */
void seriesCount(DisplayInfo* display, ChartInfo* chart, int32_t declared)
{
    chart->seriesCount = declared;
    if (declared <= 0)
        return;
    const int32_t bound = ChartCountBound(display);
    const int32_t count = declared < bound ? declared : bound;
    void* block = ChartResizeArray(nullptr, 0, count, sizeof(SeriesInfo));
    if (!block) {
        UTBailOut(30);
        return;
    }
    /* The array it replaces goes, with every array its series own. */
    FreeChartSeries(chart->series, chart->seriesCapacity);
    chart->series = static_cast<SeriesInfo*>(block);
    chart->seriesCapacity = count;
    for (int32_t i = 0; i < count; ++i)
        ChartInitSeries(&chart->series[i], 0.0, 0.0);
}

void seriesBrush(VectorInfo* vi, WQBytes d, BrushRecord* brush, uint32_t* bkColour, uint32_t* bkMode)
{
    wqBrushRecord(d, 0, brush);
    *bkColour = vi->bkColour;
    *bkMode = static_cast<uint32_t>(static_cast<int32_t>(vi->bkMode));
}

void axisRecord(DisplayInfo* display, AxisInfo* axis, uint16_t type, WQBytes d)
{
    switch (type) {
    case SO_AXISFLAGS:
        axis->flags = wqGetU32(d, 0);
        break;
    case SO_AXISMIN:
        storedNumber(display, d, &axis->givenMinimum);
        break;
    case SO_AXISMAX:
        storedNumber(display, d, &axis->givenMaximum);
        break;
    case SO_AXISMAJORMULT:
        axis->majorMultiplier = wqGetU32(d, 0);
        break;
    case SO_AXISMINORMULT:
        axis->minorMultiplier = wqGetU32(d, 0);
        break;
    case SO_AXISMAJORUNIT:
        storedNumber(display, d, &axis->givenMajorUnit);
        break;
    case SO_AXISMINORUNIT:
        storedNumber(display, d, &axis->givenMinorUnit);
        break;
    case SO_AXISLABELINTERVAL:
        axis->labelInterval = wqGetU32(d, 0);
        break;
    case SO_AXISPEN:
        wqPenRecord(d, 0, &axis->axisPen);
        break;
    case SO_AXISPLACEMENT:
        axis->placement = wqGetU32(d, 0);
        break;
    case SO_AXISKIND:
        axis->kind = wqGetU32(d, 0);
        break;
    case SO_AXISLABELSTYLE:
        axis->labelStyle = wqGetI32(d, 0);
        axis->labelStyleGiven = 1;
        break;
    case SO_AXISNUMBERFORMAT:
        axis->numberFormat = numberFormatOfTag(display, wqGetU32(d, 0));
        break;
    default: /* SO_AXISWORD */
        break;
    }
}

void seriesRecord(DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series, uint16_t type,
                  WQBytes d)
{
    switch (type) {
    case SO_SERIESTYPE:
        series->type = wqGetI32(d, 0);
        break;
    case SO_SERIESFLAGS:
        series->flags = wqGetU32(d, 0);
        chart->chartFlags |= series->flags;
        break;
    case SO_SERIESMARKER:
        wqMarkerStyle(d, 0, &series->marker);
        break;
    case SO_SERIESAXIS: {
        /* An index outside the six axes keeps the series on its axis. */
        const int32_t axis = wqGetI32(d, 0);
        if (axis >= 0 && axis < CHART_AXIS_COUNT)
            series->valueAxis = axis;
        break;
    }
    case SO_SERIESLABELFLAGS:
        series->dataLabels = wqGetU32(d, 0);
        break;
    case SO_SERIESLABELFRAME:
        wqChartFrame(d, 0, &series->labelBox);
        break;
    case SO_SERIESPEN:
        wqPenRecord(d, 0, &series->pen);
        break;
    case SO_SERIESBRUSH:
        seriesBrush(vi, d, &series->frontBrush, &series->frontBkColour, &series->frontBkMode);
        break;
    case SO_SERIESSIDEBRUSH:
        seriesBrush(vi, d, &series->sideBrush, &series->sideBkColour, &series->sideBkMode);
        break;
    case SO_SERIESTOPBRUSH:
        seriesBrush(vi, d, &series->topBrush, &series->topBkColour, &series->topBkMode);
        break;
    case SO_SERIESLABELPOSITION:
        series->labelPlacement = wqGetU32(d, 0);
        break;
    case SO_SERIESLABELSTYLE:
        series->labelStyle = wqGetI32(d, 0);
        break;
    case SO_SERIESNUMBERFORMAT:
        series->numberFormat = numberFormatOfTag(display, wqGetU32(d, 0));
        break;
    default: /* SO_SERIESWORD, SO_SERIESLABELWORD */
        break;
    }
}

int isAxisRecord(uint16_t type)
{
    return (type >= SO_AXISFLAGS && type <= SO_AXISPLACEMENT) || type == SO_AXISKIND ||
           type == SO_AXISLABELSTYLE || type == SO_AXISNUMBERFORMAT;
}

int isSeriesRecord(uint16_t type)
{
    return (type >= SO_SERIESTYPE && type <= SO_SERIESBRUSH) ||
           (type >= SO_SERIESSIDEBRUSH && type <= SO_SERIESLABELSTYLE) || type == SO_SERIESNUMBERFORMAT;
}

} // namespace

int32_t PlayChartAttrRecord(HDC, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, uint32_t,
                            uint32_t*)
{
    vi->currentChart = vi->chartOwner;
    ChartInfo* chart = vi->currentChart;
    if (!chart)
        return 1;
    const WQBytes d = wqRecordBytes(record);
    const RecordTableEntry* row = WQMRecordEntry(record->type);
    if (!row || d.size < row->minimum)
        return 1;
    const uint16_t type = record->type;

    if (isAxisRecord(type)) {
        if (AxisInfo* axis = ChartCurrentAxis(chart))
            axisRecord(display, axis, type, d);
        return 1;
    }
    if (isSeriesRecord(type)) {
        if (SeriesInfo* series = ChartCurrentSeries(chart))
            seriesRecord(display, vi, chart, series, type, d);
        return 1;
    }
    switch (type) {
    case SO_PLOTFRAME:
        wqChartFrame(d, 0, &chart->plotArea);
        break;
    case SO_PLOTFLAGS:
        chart->plotPlacement = wqGetU32(d, 0);
        break;
    case SO_CHARTTYPE:
        chart->chartType = wqGetI32(d, 0);
        break;
    case SO_CHARTFLAGS:
        chart->chartFlags = wqGetU32(d, 0);
        break;
    case SO_SERIESCOUNT:
        seriesCount(display, chart, wqGetI32(d, 0));
        break;
    case SO_CATEGORYCOUNT:
        chart->categoryCount = wqGetI32(d, 0);
        break;
    case SO_LEGENDFRAME:
        wqChartFrame(d, 0, &chart->legend.box);
        break;
    case SO_LEGENDFLAGS:
        chart->legend.placement = wqGetU32(d, 0);
        break;
    case SO_LEGENDARRANGEMENT:
        chart->legend.arrangement = wqGetU32(d, 0);
        break;
    case SO_LEGENDENTRYCOUNT:
        chart->legend.entryCount = wqGetI32(d, 0);
        break;
    case SO_LEGENDPOSITION:
        chart->legend.position = wqGetU32(d, 0);
        break;
    default: /* SO_CHARTWORD, SO_ENDLABEL, SO_ENDSERIESLABELS and unknown codes */
        break;
    }
    return 1;
}
