/* The chart record reader's own pieces: the attribute records, the cell
 * lookup of data values and the growth of the model's arrays. */
#ifndef PICTA_CHART_MODEL_CHART_READER_H
#define PICTA_CHART_MODEL_CHART_READER_H

#include "chart/model/chart_model.h"

/* The largest block any array of the model may take.  A count from a
 * damaged record asks for more and is answered as out of memory, instead of
 * asking the system for many gigabytes. */
#define CHART_ARRAY_BYTE_LIMIT (256u * 1024u * 1024u)

/* A series, category or legend entry count record is only a word, and
 * every series is drawn over every category: a damaged count would cost
 * millions of cells drawn and hundreds of megabytes.  No chart shows more
 * series, categories or legend entries than its document has items (each
 * needs records, labels or values of its own) unless its records gave that
 * many values, so a count goes no further than the items that have
 * arrived, or CHART_COUNT_FLOOR when they are fewer, which leaves room for
 * the empty categories a small chart declares; and the cells of a chart
 * (series times categories) no further than that bound times
 * CHART_COUNT_FLOOR, unless the stream holds them. */
#define CHART_COUNT_FLOOR 64

/* The largest series or category count a record may give the model now:
 * the items of the document that have arrived, at least CHART_COUNT_FLOOR. */
int32_t ChartCountBound(DisplayInfo* display);

/* The records that only copy their payload into the chart, the current axis
 * or the current series; 1 for every record. */
int32_t PlayChartAttrRecord(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, uint32_t id,
                            uint32_t* next);

/* The number that the host's cell lookup gives for an ITEM_CELLREF item,
 * 0.0 when it gives none. */
double GetNumberFromCell(DisplayInfo* display, uint32_t id);

/* The block resized to count elements of size bytes, the elements from
 * oldCount on zero-filled; null (the block untouched) when the allocation
 * fails or would pass CHART_ARRAY_BYTE_LIMIT.  A null block is allocated
 * through the host. */
void* ChartResizeArray(void* block, int64_t oldCount, int64_t count, size_t size);

/* Grow the series, category or title array so that index fits, by the
 * steps of the model (series and categories by 3, titles to 7 and then by
 * 5, more when index lies further out).  0 after a failed allocation (the
 * bail-out has been called and the array is as it was).  New series below
 * the series count were declared by the count record and start with the
 * range 0.0 to 0.0 that its array gives; those past it with an empty range. */
int ChartGrowSeries(ChartInfo* chart, int64_t index);
int ChartGrowCategories(ChartInfo* chart, int64_t index);
int ChartGrowTitles(ChartInfo* chart, int64_t index);

/* The current series, category record or axis, or null when the index lies
 * outside what the model holds. */
SeriesInfo* ChartCurrentSeries(ChartInfo* chart);
CategoryInfo* ChartCurrentCategory(ChartInfo* chart);
AxisInfo* ChartCurrentAxis(ChartInfo* chart);

/* A fresh series or category record: empty range, no label item. */
void ChartInitSeries(SeriesInfo* series, double minimum, double maximum);
/* A box no frame record has stored yet: no fill and no borders, so that a
 * chart without its frame records shows its texts instead of a black box. */
void ChartInitUnstoredFrame(ChartFrame* frame);
void ChartInitCategory(CategoryInfo* category);

#endif
