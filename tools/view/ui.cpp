// picta-view: the Motif main window and the translation of what the user does
// into the engine's messages.
#include <Xm/CascadeB.h>
#include <Xm/DrawingA.h>
#include <Xm/Label.h>
#include <Xm/MainW.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrollBar.h>
#include <Xm/Separator.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>

#include "picta/host/chunk_file.h"
#include "picta/deproc.h"
#include "viewer.h"
#include "view_host.h"

namespace picta::viewer {

namespace {

struct Ui {
    XtAppContext app = nullptr;
    Widget top = nullptr;
    Widget area = nullptr;
    Widget hBar = nullptr;
    Widget vBar = nullptr;
    Widget status = nullptr;
    XtWorkProcId work = 0;
    XtIntervalId timer = 0;
    ViewHost host;
    std::string lastStatus;
    std::string lastState;
    long ping = 0;
    bool quit = false;
    // The last plain press of the first button, for telling a double click.
    bool pressed = false;
    Time pressTime = 0;
    int pressX = 0, pressY = 0;
};

Ui* theUi = nullptr;

// The engine's scroll range is how far the view can move, from 0 to range;
// a bar shows it with a slider the size of the window over a length of
// range + window, so that the slider tells how much of the picture is shown
// and its value is the engine's position unchanged.  A click in the trough
// moves one window.
void showBar(Widget bar, int32_t range, int32_t position, int32_t window)
{
    const int visible = window > 1 ? int(window) : 1;
    const int extent = range > 0 ? int(range) : 0;
    const int value = position < 0 ? 0 : (position > extent ? extent : int(position));
    int maximum = 0, slider = 0, current = 0, page = 0;
    XtVaGetValues(bar, XmNmaximum, &maximum, XmNsliderSize, &slider, XmNvalue, &current, XmNpageIncrement, &page,
                  nullptr);
    if (maximum != extent + visible || slider != visible || current != value || page != visible)
        XtVaSetValues(bar, XmNminimum, 0, XmNmaximum, extent + visible, XmNsliderSize, visible, XmNvalue, value,
                      XmNpageIncrement, visible, nullptr);
    if (XtIsSensitive(bar) != (extent > 0))
        XtSetSensitive(bar, extent > 0);
}

void showBars(Ui& ui)
{
    const DisplayInfo* d = ui.host.display();
    if (!d)
        return;
    showBar(ui.hBar, d->hScrollRange, d->scrollX, d->clientWidth);
    showBar(ui.vBar, d->vScrollRange, d->scrollY, d->clientHeight);
}

// What a bar shows: "MAXIMUM,SLIDER,VALUE,PAGE".
std::string barState(Widget bar)
{
    int maximum = 0, slider = 0, value = 0, page = 0;
    XtVaGetValues(bar, XmNmaximum, &maximum, XmNsliderSize, &slider, XmNvalue, &value, XmNpageIncrement, &page,
                  nullptr);
    return std::to_string(maximum) + "," + std::to_string(slider) + "," + std::to_string(value) + "," +
           std::to_string(page);
}

// How far apart in time (milliseconds) and place (pixels) two presses may
// be to make a double click.
constexpr Time kDoubleClickMs = 400;
constexpr int kDoubleClickSlop = 4;

// What the view shows, as a property of the top-level window, so that other
// programs (the tests) can follow the view without guessing at pixels.
void publishState(Ui& ui)
{
    const std::string state = ui.host.state() + " hbar=" + barState(ui.hBar) + " vbar=" + barState(ui.vBar) +
                              " ping=" + std::to_string(ui.ping);
    if (state == ui.lastState)
        return;
    ui.lastState = state;
    Display* dpy = XtDisplay(ui.top);
    XChangeProperty(dpy, XtWindow(ui.top), XInternAtom(dpy, "_PICTA_VIEW_STATE", False), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(state.c_str()), int(state.size()));
    XFlush(dpy);
}

void publishWindows(Ui& ui)
{
    Display* dpy = XtDisplay(ui.top);
    const long windows[3] = {long(XtWindow(ui.area)), long(XtWindow(ui.hBar)), long(XtWindow(ui.vBar))};
    XChangeProperty(dpy, XtWindow(ui.top), XInternAtom(dpy, "_PICTA_VIEW_WINDOWS", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(windows), 3);
}

// The status line, shown under the picture and published as a property of
// the top-level window before the state that follows it.
void updateStatus(Ui& ui)
{
    showBars(ui);
    std::string text = ui.host.status();
    if (text != ui.lastStatus) {
        ui.lastStatus = text;
        XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
        XtVaSetValues(ui.status, XmNlabelString, s, nullptr);
        XmStringFree(s);
        Display* dpy = XtDisplay(ui.top);
        XChangeProperty(dpy, XtWindow(ui.top), XInternAtom(dpy, "_PICTA_VIEW_STATUS", False), XA_STRING, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(text.c_str()), int(text.size()));
    }
    publishState(ui);
}

void wantIdle(Ui& ui);

void idleLater(XtPointer data, XtIntervalId*)
{
    auto& ui = *static_cast<Ui*>(data);
    ui.timer = 0;
    wantIdle(ui);
}

Boolean idleWork(XtPointer data)
{
    auto& ui = *static_cast<Ui*>(data);
    const bool more = ui.host.idle();
    updateStatus(ui);
    if (!more) {
        ui.work = 0;
        return True;
    }
    // Auto-scroll alone goes at a steady pace rather than as fast as the
    // machine can repeat it.
    if (ui.host.dragging() && !ui.host.painting()) {
        ui.work = 0;
        if (!ui.timer)
            ui.timer = XtAppAddTimeOut(ui.app, 30, idleLater, &ui);
        return True;
    }
    return False;
}

// Idle messages run from an Xt work procedure, which Xt calls whenever no
// event is waiting; it removes itself when the engine has nothing to do.
void wantIdle(Ui& ui)
{
    if (!ui.work && !ui.timer)
        ui.work = XtAppAddWorkProc(ui.app, idleWork, &ui);
}

void afterCommand(Ui& ui)
{
    wantIdle(ui);
    updateStatus(ui);
}

void command(Ui& ui, int what)
{
    switch (what) {
    case 'i': ui.host.zoomCommand(ZOOM_COMMAND_IN); break;
    case 'o': ui.host.zoomCommand(ZOOM_COMMAND_OUT); break;
    case 'z': ui.host.zoomCommand(ZOOM_COMMAND_SELECTION); break;
    case '0': ui.host.zoomCommand(ZOOM_COMMAND_OFF); break;
    case 'a': ui.host.send(DE_SELECT_ALL, 0, 0); break;
    case '1': case '2': case '3': case '4': case '5': ui.host.setScalingMode(uint32_t(what - '0')); break;
    case 'q': ui.quit = true; break;
    default: break;
    }
    afterCommand(ui);
}

void navigate(Ui& ui, uint32_t code)
{
    ui.host.send(DE_KEY_NAVIGATION, code, 0);
    afterCommand(ui);
}

void onKey(Ui& ui, XKeyEvent* event)
{
    char text[8] = {};
    KeySym sym = NoSymbol;
    XLookupString(event, text, sizeof text - 1, &sym, nullptr);
    switch (sym) {
    case XK_Down: case XK_KP_Down: navigate(ui, DE_NAV_LINE_DOWN); return;
    case XK_Up: case XK_KP_Up: navigate(ui, DE_NAV_LINE_UP); return;
    case XK_Left: case XK_KP_Left: navigate(ui, DE_NAV_LINE_LEFT); return;
    case XK_Right: case XK_KP_Right: navigate(ui, DE_NAV_LINE_RIGHT); return;
    case XK_Page_Up: case XK_KP_Page_Up: navigate(ui, DE_NAV_PAGE_UP); return;
    case XK_Page_Down: case XK_KP_Page_Down: navigate(ui, DE_NAV_PAGE_DOWN); return;
    case XK_Home: case XK_KP_Home: navigate(ui, DE_NAV_HOME); return;
    case XK_End: case XK_KP_End: navigate(ui, DE_NAV_END); return;
    default: break;
    }
    switch (text[0]) {
    case '+': case '=': command(ui, 'i'); break;
    case '-': command(ui, 'o'); break;
    case 'z': command(ui, 'z'); break;
    case '0': command(ui, '0'); break;
    case 'a': command(ui, 'a'); break;
    case '1': case '2': case '3': case '4': case '5': command(ui, text[0]); break;
    case 'q': command(ui, 'q'); break;
    default: break;
    }
}

// Ctrl+Shift+click zooms out about the clicked point: the point is first
// scrolled to the window's centre, about which the engine zooms out.
void zoomOutAbout(Ui& ui, int x, int y)
{
    DisplayInfo* d = ui.host.display();
    const int32_t cx = d->clientWidth / 2, cy = d->clientHeight / 2;
    const int32_t toX = d->scrollX + (x - d->clientOriginX) - cx;
    const int32_t toY = d->scrollY + (y - d->clientOriginY) - cy;
    const int32_t hx = toX < 0 ? 0 : (toX > d->hScrollRange ? d->hScrollRange : toX);
    const int32_t vy = toY < 0 ? 0 : (toY > d->vScrollRange ? d->vScrollRange : toY);
    ui.host.send(DE_HSCROLL, SB_POSITION, hx);
    ui.host.send(DE_VSCROLL, SB_POSITION, vy);
    ui.host.zoomCommand(ZOOM_COMMAND_OUT);
}

void onButton(Ui& ui, XButtonEvent* event, bool down)
{
    if (event->button != Button1)
        return;
    const bool ctrl = event->state & ControlMask;
    const bool shift = event->state & ShiftMask;
    if (ctrl && shift) {
        if (!down)
            zoomOutAbout(ui, event->x, event->y);
        afterCommand(ui);
        return;
    }
    uint32_t bits = 0;
    if (ctrl)
        bits |= DE_MOUSE_ZOOM_IN;
    else if (shift)
        bits |= DE_MOUSE_ZOOM_OFF;
    ui.host.send(down ? DE_BUTTON_DOWN : DE_BUTTON_UP, bits, DEPackPoint(event->x, event->y));
    if (down && !ctrl && !shift) {
        // A second press soon after the first, where it was: a double click,
        // which activates the embedded object under it.
        const bool twice = ui.pressed && event->time - ui.pressTime <= kDoubleClickMs &&
                           std::abs(event->x - ui.pressX) <= kDoubleClickSlop &&
                           std::abs(event->y - ui.pressY) <= kDoubleClickSlop;
        ui.pressed = !twice;
        ui.pressTime = event->time;
        ui.pressX = event->x;
        ui.pressY = event->y;
        if (twice)
            ui.host.send(DE_DOUBLE_CLICK, 0, DEPackPoint(event->x, event->y));
    }
    afterCommand(ui);
}

void areaEvents(Widget, XtPointer data, XEvent* event, Boolean*)
{
    auto& ui = *static_cast<Ui*>(data);
    switch (event->type) {
    case KeyPress:
        onKey(ui, &event->xkey);
        break;
    case ButtonPress:
        XmProcessTraversal(ui.area, XmTRAVERSE_CURRENT);
        onButton(ui, &event->xbutton, true);
        break;
    case ButtonRelease:
        onButton(ui, &event->xbutton, false);
        break;
    case MotionNotify: {
        XEvent next;
        while (XCheckTypedWindowEvent(event->xmotion.display, event->xmotion.window, MotionNotify, &next))
            event = &next;
        ui.host.send(DE_MOUSE_MOVE, 0, DEPackPoint(event->xmotion.x, event->xmotion.y));
        afterCommand(ui);
        break;
    }
    case Expose:
    case GraphicsExpose: {
        const XExposeEvent& e = event->xexpose;
        ui.host.expose(e.x, e.y, e.width, e.height, e.count == 0);
        afterCommand(ui);
        break;
    }
    case ConfigureNotify:
        ui.host.resize(event->xconfigure.width, event->xconfigure.height);
        afterCommand(ui);
        break;
    default:
        break;
    }
}

// A program following the view sends a numbered _PICTA_VIEW_PING to the top
// window after its own events; the number comes back in the state once every
// event sent before it has been handled, so that the follower never mistakes
// the state from before its events for the state after them.
void topEvents(Widget, XtPointer data, XEvent* event, Boolean*)
{
    auto& ui = *static_cast<Ui*>(data);
    if (event->type != ClientMessage)
        return;
    Display* dpy = event->xclient.display;
    if (event->xclient.message_type != XInternAtom(dpy, "_PICTA_VIEW_PING", False) || event->xclient.format != 32)
        return;
    ui.ping = event->xclient.data.l[0];
    afterCommand(ui);
}

void scrolled(Widget w, XtPointer data, XtPointer call)
{
    auto& ui = *static_cast<Ui*>(data);
    auto* cb = static_cast<XmScrollBarCallbackStruct*>(call);
    const bool horizontal = w == ui.hBar;
    ui.host.send(horizontal ? DE_HSCROLL : DE_VSCROLL, SB_POSITION, cb->value);
    afterCommand(ui);
}

void menuCommand(Widget, XtPointer data, XtPointer)
{
    command(*theUi, int(reinterpret_cast<intptr_t>(data)));
}

void addItem(Widget menu, const char* label, int what)
{
    Widget item = XtVaCreateManagedWidget(label, xmPushButtonWidgetClass, menu, nullptr);
    XtAddCallback(item, XmNactivateCallback, menuCommand, reinterpret_cast<XtPointer>(intptr_t(what)));
}

Widget buildMenu(Widget main)
{
    Widget bar = XmCreateMenuBar(main, const_cast<char*>("menubar"), nullptr, 0);
    Widget view = XmCreatePulldownMenu(bar, const_cast<char*>("viewMenu"), nullptr, 0);
    XtVaCreateManagedWidget("View", xmCascadeButtonWidgetClass, bar, XmNsubMenuId, view, nullptr);
    addItem(view, "Zoom in (+)", 'i');
    addItem(view, "Zoom out (-)", 'o');
    addItem(view, "Zoom to selection (z)", 'z');
    addItem(view, "Zoom off (0)", '0');
    XtVaCreateManagedWidget("sep1", xmSeparatorWidgetClass, view, nullptr);
    addItem(view, "Select all (a)", 'a');
    XtVaCreateManagedWidget("sep2", xmSeparatorWidgetClass, view, nullptr);
    addItem(view, "Natural size (1)", '1');
    addItem(view, "Fit to window (2)", '2');
    addItem(view, "Fit height (3)", '3');
    addItem(view, "Fit width (4)", '4');
    addItem(view, "Stretch (5)", '5');
    XtVaCreateManagedWidget("sep3", xmSeparatorWidgetClass, view, nullptr);
    addItem(view, "Quit (q)", 'q');
    XtManageChild(bar);
    return bar;
}

void closeWindow(Widget, XtPointer data, XtPointer)
{
    static_cast<Ui*>(data)->quit = true;
}

} // namespace

int run(int argc, char** argv, const Options& options)
{
    Ui ui;
    theUi = &ui;
    std::string error;
    if (!ui.host.load(options.document, options.arrive, error)) {
        // The store's message names the file already.
        if (error.empty())
            std::fprintf(stderr, "picta-view: %s: cannot be read\n", options.document.c_str());
        else
            std::fprintf(stderr, "picta-view: %s%s\n", error.c_str(), picta::packHint(options.document).c_str());
        return 1;
    }

    XtSetLanguageProc(nullptr, nullptr, nullptr);
    static String fallbacks[] = {const_cast<char*>("*picture.background: white"), nullptr};
    XtToolkitInitialize();
    ui.app = XtCreateApplicationContext();
    XtAppSetFallbackResources(ui.app, fallbacks);
    Display* xDisplay = XtOpenDisplay(ui.app, nullptr, "picta-view", "PictaView", nullptr, 0, &argc, argv);
    if (!xDisplay) {
        std::fprintf(stderr, "picta-view: cannot open the X display (is DISPLAY set?)\n");
        XtDestroyApplicationContext(ui.app);
        return 1;
    }
    ui.top = XtVaAppCreateShell("picta-view", "PictaView", applicationShellWidgetClass, xDisplay, XmNtitle,
                                options.title.c_str(), nullptr);
    Widget main = XmCreateMainWindow(ui.top, const_cast<char*>("main"), nullptr, 0);
    XtVaSetValues(main, XmNscrollingPolicy, XmAPPLICATION_DEFINED, nullptr);
    Widget menu = buildMenu(main);

    ui.area = XtVaCreateManagedWidget("picture", xmDrawingAreaWidgetClass, main, XmNwidth, options.width,
                                      XmNheight, options.height, XmNresizePolicy, XmRESIZE_NONE,
                                      XmNtraversalOn, True, nullptr);
    ui.hBar = XtVaCreateManagedWidget("hbar", xmScrollBarWidgetClass, main, XmNorientation, XmHORIZONTAL,
                                      XmNminimum, 0, XmNmaximum, 1, XmNsliderSize, 1, XmNincrement, 8, XmNtraversalOn, False,
                                      XmNsensitive, False, nullptr);
    ui.vBar = XtVaCreateManagedWidget("vbar", xmScrollBarWidgetClass, main, XmNorientation, XmVERTICAL,
                                      XmNminimum, 0, XmNmaximum, 1, XmNsliderSize, 1, XmNincrement, 8, XmNtraversalOn, False,
                                      XmNsensitive, False, nullptr);
    ui.status = XtVaCreateManagedWidget("status", xmLabelWidgetClass, main, XmNalignment, XmALIGNMENT_BEGINNING,
                                        nullptr);
    XmMainWindowSetAreas(main, menu, nullptr, ui.hBar, ui.vBar, ui.area);
    XtVaSetValues(main, XmNmessageWindow, ui.status, nullptr);
    XtManageChild(main);

    for (Widget bar : {ui.hBar, ui.vBar}) {
        XtAddCallback(bar, XmNvalueChangedCallback, scrolled, &ui);
        XtAddCallback(bar, XmNdragCallback, scrolled, &ui);
        XtAddCallback(bar, XmNincrementCallback, scrolled, &ui);
        XtAddCallback(bar, XmNdecrementCallback, scrolled, &ui);
        XtAddCallback(bar, XmNpageIncrementCallback, scrolled, &ui);
        XtAddCallback(bar, XmNpageDecrementCallback, scrolled, &ui);
        XtAddCallback(bar, XmNtoTopCallback, scrolled, &ui);
        XtAddCallback(bar, XmNtoBottomCallback, scrolled, &ui);
    }
    XtAddEventHandler(ui.area,
                      KeyPressMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask | ExposureMask |
                          StructureNotifyMask,
                      True, areaEvents, &ui);

    XtAddEventHandler(ui.top, NoEventMask, True, topEvents, &ui);

    XtRealizeWidget(ui.top);
    Atom wmDelete = XmInternAtom(XtDisplay(ui.top), const_cast<char*>("WM_DELETE_WINDOW"), False);
    XmAddWMProtocolCallback(ui.top, wmDelete, closeWindow, &ui);

    Dimension w = 0, h = 0;
    XtVaGetValues(ui.area, XmNwidth, &w, XmNheight, &h, nullptr);
    // The engine is given no bars: it would set them with one-unit sliders.
    // Its ranges and positions are shown on them by showBars.
    ui.host.open({ui.area, nullptr, nullptr}, options.scalingMode, w, h);
    publishWindows(ui);
    XmProcessTraversal(ui.area, XmTRAVERSE_CURRENT);
    afterCommand(ui);

    while (!ui.quit) {
        XEvent event;
        XtAppNextEvent(ui.app, &event);
        XtDispatchEvent(&event);
    }
    ui.host.close();
    XtDestroyWidget(ui.top);
    XtCloseDisplay(xDisplay);
    XtDestroyApplicationContext(ui.app);
    theUi = nullptr;
    return 0;
}

} // namespace picta::viewer
