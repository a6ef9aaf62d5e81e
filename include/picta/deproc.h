/* The engine's one entry, DEProc, as a host program calls it: the message
 * codes and their sub-codes, the blocks some of them carry, the host options
 * and the messages the engine sends back. */
#ifndef PICTA_DEPROC_H
#define PICTA_DEPROC_H

#include "picta/display.h"

/* Messages the host sends through DEProc. */
enum : int32_t {
    DE_SELECT_ALL = 3328,
    DE_REPAINT = 3342,            /* DE_REPAINT_2 and DE_REPAINT_3 repaint too */
    DE_FIND_POSITION = 3363,      /* W = kind, lParam = PositionRecord* */
    DE_REPAINT_2 = 3366,
    DE_IS_COMPLETE = 3388,        /* answers 1 when the picture is complete */
    DE_VSCROLL = 10100,           /* W = scroll code (SB_), lParam = position */
    DE_HSCROLL = 10101,
    DE_MOUSE_MOVE = 10105,        /* W = modifier bits, lParam = signed point */
    DE_BUTTON_DOWN = 10106,       /* W = modifier bits, lParam = unsigned point */
    DE_DOUBLE_CLICK = 10107,      /* lParam = unsigned point */
    DE_BUTTON_UP = 10108,         /* W = modifier bits, lParam = signed point */
    DE_ACCEPTED_10109 = 10109,    /* 10109 to 10111 and 10316: accepted, nothing done */
    DE_ACCEPTED_10110 = 10110,
    DE_ACCEPTED_10111 = 10111,
    DE_KEY_NAVIGATION = 10120,    /* W = DE_NAV_ sub-code */
    DE_OPEN = 10301,
    DE_CLOSE = 10304,
    DE_DATA_ARRIVED = 10305,
    DE_CLOSE_2 = 10309,
    DE_INFORMATION = 10310,       /* W = DE_INFO_ sub-code; needs no view */
    DE_LOAD_INIT = 10315,
    DE_ACCEPTED_10316 = 10316,
    DE_PAINT = 10352,
    DE_SIZE = 10353,              /* lParam = int32_t[4]: left, top, bottom, right */
    DE_IDLE = 10354,
    DE_RENDER_DATA = 10357,
    DE_DTR_INIT = 10360,          /* lParam = DrawToRectParams* */
    DE_DTR_MAP = 10361,
    DE_DTR_DRAW = 10362,
    DE_OPTION_CHANGED = 10363,    /* lParam = option id */
    DE_GET_SCALED_SIZE = 10364,   /* lParam = int32_t[2] out */
    DE_GET_SCROLL_POSITION = 10365,
    DE_DTR_DEINIT = 10367,
    DE_REPAINT_3 = 10369,
    DE_HIT_TEST = 10370,          /* lParam = signed point; 1 inside the selection */
    DE_GET_PICTURE_SIZE = 10371   /* lParam = int32_t[2] out */
};

/* Sub-codes of DE_KEY_NAVIGATION. */
enum : uint32_t {
    DE_NAV_LINE_DOWN = 10121,
    DE_NAV_LINE_UP = 10122,
    DE_NAV_LINE_LEFT = 10123,
    DE_NAV_LINE_RIGHT = 10124,
    DE_NAV_PAGE_UP = 10125,
    DE_NAV_PAGE_DOWN = 10126,
    DE_NAV_HOME = 10127,          /* to the top left */
    DE_NAV_END = 10128            /* to the bottom right */
};

/* Sub-codes of DE_INFORMATION. */
enum : uint32_t {
    DE_INFO_1 = 1,
    DE_INFO_HOST_PART_SIZE = 2,
    DE_INFO_DISPLAY_SIZE = 3,     /* the bytes of DisplayInfo the host allocates */
    DE_INFO_VERSION = 4,          /* display argument: a big-endian 16-bit value */
    DE_INFO_5 = 5,
    DE_INFO_6 = 6,
    DE_INFO_7 = 7,
    DE_INFO_8 = 8,
    DE_INFO_9 = 9,
    DE_INFO_10 = 10
};

/* A point as the mouse and hit-test messages carry it in lParam: x in the
 * low 16 bits, y in the high 16 bits. */
inline intptr_t DEPackPoint(int32_t x, int32_t y)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(x) & 0xFFFFu) | ((static_cast<uint32_t>(y) & 0xFFFFu) << 16));
}

/* Modifier bits of DE_BUTTON_DOWN and DE_BUTTON_UP: a click with either
 * starts no band; on the button's release the first turns the zoom off, the
 * second zooms in about the point. */
enum : uint32_t { DE_MOUSE_ZOOM_OFF = 0x1, DE_MOUSE_ZOOM_IN = 0x2 };

/* Scroll codes of DE_VSCROLL and DE_HSCROLL. */
enum { SB_LINE_DOWN = 1, SB_LINE_UP = 2, SB_PAGE_DOWN = 3, SB_PAGE_UP = 4, SB_POSITION = 5 };

/* The value of option OPT_SCALED_SIZE: current and natural width, current and natural height. */
struct ScaledSizeBlock {
    uint32_t currentWidth;
    uint32_t naturalWidth;
    uint32_t currentHeight;
    uint32_t naturalHeight;
};

enum { SCALE_KEEP = 1, SCALE_FIT = 2, SCALE_FIT_HEIGHT = 3, SCALE_FIT_WIDTH = 4, SCALE_STRETCH = 5 };
enum { ZOOM_TO_SELECTION = 0, ZOOM_NONE = 1, ZOOM_IN = 2, ZOOM_OUT = 3 };

/* The values of option OPT_ZOOM_COMMAND that the view acts on when told of
 * it (DE_OPTION_CHANGED); the view writes 0 there when a band is drawn. */
enum { ZOOM_COMMAND_IN = 1, ZOOM_COMMAND_OUT = 2, ZOOM_COMMAND_SELECTION = 3, ZOOM_COMMAND_OFF = 4 };

/* The host's block of the position query (DE_FIND_POSITION). */
struct PositionRecord {
    uint32_t hostWord0;
    uint32_t kind;                /* 1, 2, 5, 6, 7 and 8 are answered */
    uint32_t hostWords[4];
    uint32_t position[4];         /* filled from basePosition */
};

/* The block the host passes with the four draw-to-rectangle messages. */
struct DrawToRectParams {
    uint16_t wholePicture;        /* in: non-zero the whole picture, 0 the selection */
    int32_t destTop;              /* in: destination rectangle, device units */
    int32_t destLeft;
    int32_t destBottom;
    int32_t destRight;
    int32_t sourceTop;            /* out of map: source rectangle, logical units */
    int32_t sourceLeft;
    int32_t sourceBottom;
    int32_t sourceRight;
    uint16_t privateDisplay;      /* in: the display passed is the service's own */
    HPALETTE palette;             /* out of draw: the palette made for the drawing; the host deletes it */
    uint32_t setting;             /* out of map: 3 when option 0x528A1 holds 2, else 2 */
    uint16_t setting2;            /* out of map: option 0x528A2 */
    uint32_t options;             /* in: DTR_OPT_ bits */
};

enum {
    DTR_OPT_NO_PAGE_BACKGROUND = 0x1,
    DTR_OPT_NO_UPDATE_REGION = 0x20,
    DTR_OPT_NO_SETUP_BACKGROUND = 0x40,
    DTR_OPT_PAGE_BRUSH = 0x80
};

/* Host options. */
enum {
    OPT_DTR_SETTING = 0x528A1,
    OPT_DTR_SETTING2 = 0x528A2,
    OPT_SCALING_MODE = 0x528A3,
    OPT_SCALED_SIZE = 0x528A4,
    OPT_ZOOM_COMMAND = 0x528A6,
    OPT_PAGE_BKGD_SCREEN = 0x528A7,
    OPT_PAGE_BKGD_DEVICE = 0x528A8,
    OPT_GRAPHIC_FRAMES_OFF = 0x528A9,
    OPT_FONT_A = 0x43B60,
    OPT_FONT_B = 0x52774,
    OPT_FONT_C = 0x52777,
    OPT_REPAINT = 0x52783
};

/* Messages the engine sends to the host. */
enum {
    HM_SECTION_START = 3382,
    HM_SELECTION_STATE = 3405,
    HM_VSCROLL_SHOW = 3420,
    HM_HSCROLL_POS = 3421,
    HM_HSCROLL_RANGE = 3423,
    HM_HSCROLL_SHOW = 3424,
    HM_DRAW_OBJECT = 10407,
    HM_ACTIVATE_OBJECT = 10408,
    HM_OBJECT_SIZE = 10409
};

/* The message procedure: the engine's only entry. */
extern "C" int32_t DEProc(int32_t msg, uint32_t wParam, intptr_t lParam, DisplayInfo* display);

#endif
