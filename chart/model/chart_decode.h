/* Decoders of the blocks that chart records copy whole from their payload.
 *
 * Each reads its stored size from off and fills the native structure field
 * by field; it answers 0 and leaves out untouched when the payload is too
 * short, so a short record never fills a block halfway. */
#ifndef PICTA_CHART_MODEL_CHART_DECODE_H
#define PICTA_CHART_MODEL_CHART_DECODE_H

#include "chart/model/chart_model.h"
#include "picta/bytes.h"

int wqChartFrame(WQBytes v, size_t off, ChartFrame* out);
int wqChartNumber(WQBytes v, size_t off, ChartNumber* out);
int wqScaleLabel(WQBytes v, size_t off, ScaleLabel* out);
int wqGridlineRecord(WQBytes v, size_t off, GridlineRecord* out);
int wqPieInfo(WQBytes v, size_t off, PieInfo* out);
int wqHighLowInfo(WQBytes v, size_t off, HighLowInfo* out);
int wqBarInfo(WQBytes v, size_t off, BarInfo* out);
int wqChart3DView(WQBytes v, size_t off, Chart3DView* out);
/* The stored part of a TitleRecord: kind, box, placement (124 bytes). */
int wqTitleStored(WQBytes v, size_t off, TitleRecord* out);

#endif
