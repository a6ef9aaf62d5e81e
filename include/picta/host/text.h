/* The host's text services as the engine calls them: text styles and the
 * frame state defaults of the text-frame engine. */
#ifndef PICTA_HOST_TEXT_H
#define PICTA_HOST_TEXT_H

#include "picta/types.h"

struct DisplayInfo;
struct TextStyle;
struct FrameState;

/* ---- text styles and frame state defaults ----------------------------- */

void DUSetStyleDefaultVal(DisplayInfo* display, TextStyle* style);
void DUSetFrameStateDefaultVal(DisplayInfo* display, FrameState* state);

#endif
