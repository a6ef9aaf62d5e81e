/* Chart records.
 *
 * Chart models are not built yet: every record of type 0x400 and above is
 * accepted and plays nothing, so no chart model is ever owned by a play (the
 * clean-up of a play releases one when it exists).  Label items that belong
 * to chart records are met by the play step as records of their own and
 * come here too.
 */
#include "chart/model/chart_model.h"

/* pending: chart records */
int32_t PlayChartRecord(HDC, DisplayInfo*, VectorInfo*, const RecordHeader*, uint32_t, uint32_t*)
{
    return 1;
}
