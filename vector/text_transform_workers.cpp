/* Transform workers of the text records: fonts turned with the picture, and
 * text anchored at a transformed point. */
#include "vector/text_transform_workers.h"

/* pending: text transform workers */
void WQMApplyTransformSO_SELECTFONT(TransformContext* t) { t->result = 0; }

/* pending: text transform workers */
void WQMApplyTransformSO_TEXTATPOINT(TransformContext* t) { t->result = 0; }

/* pending: text transform workers */
void WQMApplyTransformSO_CPTEXTATPOINT(TransformContext* t) { t->result = 0; }

/* pending: text transform workers */
void WQMApplyTransformSO_TEXTATARCANGLE(TransformContext* t) { t->result = 0; }

/* pending: text transform workers */
void WQMApplyTransformSO_TEXTINRECT(TransformContext* t) { t->result = 0; }
