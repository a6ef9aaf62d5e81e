/* The transform step's inner face: the context ApplyTransform hands to each
 * per-record worker, and the few operations every worker uses to rebuild its
 * record.
 *
 * A worker either keeps its record (copied whole into the rebuilt record)
 * and names the points in it to transform, or rewrites it as another type,
 * or flattens its shape into the poly object and rebuilds it as SO_ENDPOLY
 * (count 0).  The points are held here decoded, in source coordinates;
 * ApplyTransform transforms them and writes them big-endian into the rebuilt
 * data at `pointsAt`, so that the rebuilt record has the stored form of its
 * type and one decoding path serves both. */
#ifndef PICTA_VECTOR_TRANSFORM_WORKERS_H
#define PICTA_VECTOR_TRANSFORM_WORKERS_H

#include "vector/player.h"

enum { TRANSFORM_CONTEXT_POINTS = 8 };

struct TransformContext {
    const RecordHeader* source;  /* the record being played */
    VectorInfo* vi;
    RecordHeader* rebuilt;       /* VectorInfo's rebuilt record */
    WQBytes sourceData;          /* the source record's data */
    uint8_t* rebuiltData;        /* VectorInfo's rebuilt data buffer */
    size_t rebuiltCapacity;      /* its size */
    /* The points to transform, in source coordinates, and where their
     * transformed copies go in the rebuilt data. */
    WQPoint points[TRANSFORM_CONTEXT_POINTS];
    int16_t count;               /* 0: the poly object is transformed */
    size_t pointsAt;
    /* Set: the count points are corners, and their bounding box goes into
     * the rebuilt data as a rectangle (a group's bounds under rotation). */
    int16_t boundsOfPoints;
    int32_t result;              /* not 0: the rebuilt record is played */
};

/* The rebuilt record becomes a copy of the source record: its type, its
 * length and its data. */
void WQMRebuildCopy(TransformContext* t);
/* The record is kept: copied whole, and its n points from byte off on are
 * the ones to transform (written back where they were). */
void WQMRebuildKeepPoints(TransformContext* t, int16_t n, size_t off);
/* Copies n bytes of the source data from `from` to the rebuilt data at `to`,
 * stopping at the end of either; returns the bytes copied. */
size_t WQMRebuildCopyBytes(TransformContext* t, size_t from, size_t to, size_t n);
/* The record is rebuilt as a poly object of kind: the poly buffer emptied,
 * the rebuilt type SO_ENDPOLY, the poly object transformed. */
void WQMRebuildAsPoly(TransformContext* t, uint32_t kind);

#endif
