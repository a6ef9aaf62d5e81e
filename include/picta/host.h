/* Every service of the host platform as the engine calls it. */
#ifndef PICTA_HOST_H
#define PICTA_HOST_H

#include "picta/host/chunk.h"
#include "picta/host/draw.h"
#include "picta/host/text.h"
#include "picta/host/util.h"

#endif
