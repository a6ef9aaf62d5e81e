/* The PNG writer of image targets.  Nothing outside the drawing layer
 * includes this header. */
#ifndef PICTA_HOST_DRAW_PNG_WRITER_H
#define PICTA_HOST_DRAW_PNG_WRITER_H

#include <cairo.h>

#include "picta/host/draw_target.h"

namespace picta::du {

/* The PNG of an image surface handed to sink, decoding to the pixels Cairo's
 * own writer gives (the same colour type and the same straight colours from
 * premultiplied ones) but filtered and compressed for speed; see
 * docs/drawing-layer.md.  False when the surface is not a readable image,
 * when memory runs out or when sink refuses a piece. */
bool writeImagePng(cairo_surface_t* image, const ByteSink& sink);

} // namespace picta::du

#endif
