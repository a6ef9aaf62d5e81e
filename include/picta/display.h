/* The display structure of one view, the host's output block and the frame
 * blocks: the structures shared in memory between the host and the engine.
 *
 * They are native structures with the fields in their documented order;
 * pointers are native, so byte offsets of a 32-bit build do not hold.  The
 * host fills the host part of DisplayInfo before open; the engine owns the
 * rest.
 */
#ifndef PICTA_DISPLAY_H
#define PICTA_DISPLAY_H

#include <X11/Intrinsic.h>

#include "picta/host.h"
#include "picta/play_state.h"

struct DisplayInfo;

/* ---- the host's output block ------------------------------------------- */

/* The font cache block the output block points to. */
struct FontCacheBlock {
    uint32_t word;        /* the word before the handle; cleared on a font option change */
    uint32_t handle;      /* cache handle, 0 when none */
};

enum { DEVICE_PRINTER = 1, DEVICE_WINDOW = 2, DEVICE_NONE = 3 };

struct OutputInfo {
    uint16_t deviceKind;          /* 1 printer-like, 2 window, 3 no drawing */
    int32_t frameUpiX;            /* written for the frame engine: units per inch x axis sign */
    int32_t frameUpiY;
    int32_t frameUpiX2;
    int32_t frameUpiY2;
    int32_t dpiX;                 /* device resolution */
    int32_t dpiY;
    FontCacheBlock* fontCache;
    uint32_t paletteBits;         /* 0x1 the device uses a palette, 0x4 no palette mode */
    HDC hdc;                      /* the window drawing surface */
    Window xWindow;
    Drawable xDrawable;
    Display* xDisplay;
    uint32_t deviceColours;
    int16_t secondaryObjects;     /* non-zero: black pens and brushes, no page background */
    uint16_t embedStepState;      /* cleared by every play step */
    uint16_t embedObjectState;    /* written by embedded graphic objects */
    uint16_t nativeFlags;         /* bit 0x10: fill white under native play */
    uint16_t closeWord;           /* cleared at close */
    uint32_t frameRatio;          /* x in the high 16 bits, y in the low 16 bits */
    /* The host's pointer query for a window without an X connection (tests);
     * when set it is asked in place of XQueryPointer.  Window coordinates. */
    int32_t (*queryPointer)(OutputInfo* output, int32_t* x, int32_t* y);
    void* queryPointerData;       /* the host's, for its pointer query */
};

/* ---- the document header, decoded ------------------------------------- */

struct VectorHeader {
    uint32_t word0;
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    uint32_t upiX;        /* low 16 bits used */
    uint32_t upiY;
    uint32_t flags;       /* 0x1,0x2 palette source; 0x4 y reversed; 0x8 x reversed; 0x10000000 page brush */
    uint32_t pageColour;
    BrushRecord pageBrush;
};

/* ---- text-frame blocks: shared with the text-frame engine ------------- */

typedef int32_t (*FrameChangeCallback)(void* first, int32_t msg, void* item, void* result, void* data);

/* A laid-out frame: a small value that may be copied freely.  `layout` is
 * the frame engine's handle of the laid-out text; after DUDestroyFrame every
 * copy's handle is stale and the frame engine ignores it (handles are never
 * reused). */
struct FrameObject {
    uint32_t layout;              /* 0 when none */
    uint32_t nextItemId;          /* item that follows the frame's text */
    uint16_t lineCount;
    int32_t width;
    int32_t height;
    int32_t margin;
};

/* One laid-out line of a frame, measured down from the frame's top in
 * logical units. */
struct FrameLineInfo {
    int32_t top;
    int32_t width;
    int16_t bottom;
    int16_t baseline;
};

/* What the frame engine hands a frame-change callback about one item. */
struct FrameCallbackItem {
    uint32_t id;
    uint32_t passed[3];           /* copied to the result unread */
    ChunkItemInfo info;
    int32_t refX;                 /* message 3: where the item is drawn, from the frame origin */
    int32_t refY;
};

struct FrameCallbackResult {
    uint32_t nextId;              /* the item at which the frame engine goes on */
    uint32_t endMark;             /* 0xFFFFFFFF */
    uint32_t copied[2];           /* bytes 8 to 15 of the item */
    int32_t value;                /* message 1: the classification; 2 and 3: the item's width */
    int32_t height;               /* messages 2 and 3: the item's height */
};

/* Classifications of message 1. */
enum { FRAME_ITEM_OTHER = 0, FRAME_ITEM_CONTINUE = 1, FRAME_ITEM_END = 2 };
/* Messages of the frame-change callback. */
enum { FRAME_MSG_CLASSIFY = 1, FRAME_MSG_MEASURE = 2, FRAME_MSG_DRAW = 3, FRAME_MSG_SKIP = 4 };
/* FrameFlags. */
enum {
    FRAME_FIT_TEXT = 0x2,         /* the frame takes its width from its text: no wrapping */
    FRAME_OPTION_4 = 0x4,
    FRAME_X_REVERSED = 0x8,
    FRAME_Y_REVERSED = 0x10,
    FRAME_TRANSFORMED = 0x80,     /* the rectangle is already transformed */
    FRAME_ENGINE = 0x800
};

struct FrameParams {
    DisplayInfo* display;
    HPALETTE palette;
    uint32_t startItemId;
    uint32_t endMark;             /* 0xFFFFFFFF */
    uint32_t flags;               /* FrameFlags | 0x800 */
    int32_t width;
    int32_t height;
    int32_t upiX;
    int32_t upiY;
    FrameChangeCallback callback;
    uint32_t word76;              /* 0 */
};

struct FrameState {
    uint32_t word20;              /* cleared before each frame */
    uint32_t word24;              /* cleared before each frame */
    uint32_t hostWords[4];
    TextStyle style;
};

struct FrameCallbackData {
    CHFILE* chunkFile;            /* address of DisplayInfo.chunkFile, 0 after InitFrame */
    int32_t originX;
    int32_t originY;
    DisplayInfo* display;
    uint32_t hostWord;
};

/* ---- host callbacks ------------------------------------------------------- */

typedef int32_t (*DEMessageEntry)(int32_t msg, uint32_t wParam, intptr_t lParam, DisplayInfo* display);
typedef void (*DEDrawCallback)(DisplayInfo* display);
typedef void (*DEReadOption)(DisplayInfo* display, uint32_t id, uint32_t size, void* destination);
typedef void (*DEWriteOption)(DisplayInfo* display, uint32_t id, uint32_t size, const void* source);
typedef void (*DEHostMessage)(DisplayInfo* display, int32_t msg, uint32_t wParam, intptr_t lParam);
typedef void (*DEGetClientRect)(DisplayInfo* display, int32_t rect[4]);
typedef void (*DERequestRepaint)(DisplayInfo* display, int32_t a, int32_t b);
typedef void (*DEScrollContents)(DisplayInfo* display, int32_t dx, int32_t dy, int32_t zero);
typedef void (*DEChartNotice)(DisplayInfo* display, int32_t what);

/* The host's record of the section shown. */
struct SectionRecord {
    uint32_t itemId;              /* the host's item id of the view */
};

/* An entry of the double-click table. */
struct ObjectHotRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    uint32_t itemId;
};

/* ---- the display structure ------------------------------------------------- */

struct DisplayInfo {
    /* host part */
    SectionRecord* sectionRecord;
    CHFILE chunkFile;
    uint16_t sectionNumber;
    uint16_t fileType;
    DEMessageEntry messageEntry;
    DEDrawCallback beginDraw;
    DEDrawCallback endDraw;
    DEReadOption readOption;
    DEWriteOption writeOption;
    DEHostMessage hostMessage;
    uint32_t hostItemId;
    OutputInfo* outputInfo;
    Widget hScrollBar;
    Widget vScrollBar;
    DEGetClientRect getClientRect;
    DERequestRepaint requestRepaint;
    DEScrollContents scrollContents;
    DEDrawCallback prepareInvert;
    DEChartNotice chartNotice;
    HRGN paintRegion;
    void* hostData;               /* the host's own pointer; the engine never reads it */

    /* engine part */
    int32_t pictureWidth;
    int32_t pictureHeight;
    int32_t axisSignX;
    int32_t axisSignY;
    WQRect pictureBounds;
    uint16_t unitsPerInchX;
    uint16_t unitsPerInchY;
    uint16_t paletteEntryCount;
    HPALETTE palette;
    VectorHeader header;
    ChunkItemInfo paletteItem;
    uint32_t firstItemId;
    uint16_t headerPending;
    uint16_t setupPending;
    uint16_t pageBackgroundOnScreen;
    uint16_t pageBackgroundOnDevice;
    uint16_t graphicFramesOff;
    uint32_t deviceColours;
    uint32_t dpiX;
    uint32_t dpiY;
    uint32_t scalingMode;
    uint16_t zoomAction;
    int32_t baseWidth;
    int32_t baseHeight;
    int32_t scaledWidth;
    int32_t scaledHeight;
    int32_t logicalWidth;
    int32_t logicalHeight;
    int32_t naturalWidth;
    int32_t naturalHeight;
    int32_t deviceWidth;
    int32_t deviceHeight;
    int32_t visibleWidth;
    int32_t visibleHeight;
    WQRect selection;
    uint16_t bandActive;
    uint16_t selectionExists;
    WQPoint bandPoints[5];
    int32_t scrollX;
    int32_t scrollY;
    int32_t vScrollRange;
    int32_t clientHeight;
    int32_t clientWidth;
    int32_t clientOriginX;
    int32_t clientOriginY;
    int32_t hScrollRange;
    uint16_t flags;
    uint16_t playMode;
    VectorInfo vectorInfo;
    HDC paintSurface;
    uint32_t basePosition[4];
    ObjectHotRect* hotRects;
    uint32_t hotRectCapacity;
    uint32_t hotRectCount;
    FrameObject frame;
    FrameParams frameParams;
    FrameState frameState;
    FrameCallbackData frameCallbackData;
    /* A copy of the update region of the running background paint, 0 when it
     * covers the whole view: the band is redrawn after the play only where
     * the play overdrew it. */
    HRGN playUpdateRegion;
};

/* DisplayFlags */
enum {
    DF_DRAGGING = 0x2,
    DF_COMPLETE = 0x4,
    DF_ALL_SELECTED = 0x8,
    DF_ZOOMED = 0x80,
    DF_BACKGROUND_PAINT = 0x100,
    DF_REPAINT_DEFERRED = 0x200,
    DF_NO_PAGE_BACKGROUND = 0x800,
    DF_NO_SETUP_BACKGROUND = 0x2000
};

/* playMode */
enum { PLAY_NONE = 0, PLAY_WINDOW = 1, PLAY_DEVICE = 2 };




#endif
