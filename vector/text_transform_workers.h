/* The transform workers of the text records: the font under a rotation, the
 * three records of text at a point, and the text rectangle.  ApplyTransform
 * (vector/transform_workers.cpp) calls them for their record types. */
#ifndef PICTA_VECTOR_TEXT_TRANSFORM_WORKERS_H
#define PICTA_VECTOR_TEXT_TRANSFORM_WORKERS_H

#include "vector/transform_workers.h"

/* SO_SELECTFONT: ApplyTransform returns its result at once, transforming
 * no points. */
void WQMApplyTransformSO_SELECTFONT(TransformContext* t);
void WQMApplyTransformSO_TEXTATPOINT(TransformContext* t);
void WQMApplyTransformSO_CPTEXTATPOINT(TransformContext* t);
void WQMApplyTransformSO_TEXTATARCANGLE(TransformContext* t);
void WQMApplyTransformSO_TEXTINRECT(TransformContext* t);

#endif
