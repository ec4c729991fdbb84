/* arrowproc.cpp -- the window procedure of the spin-arrow control: tracking
   a held button on the upper or lower half with the pressed half shown
   inverted, the auto-repeat timer (200 ms, then every 50 ms), the reports to
   the parent, and the painting of the two arrows on a 15 x 15 grid. The
   parent's arithmetic lives in spinvalue.cpp. */
#include <cstddef>

#include "arrow/arrow.h"
#include "shell/module.h"

using namespace win16;

#define NO_HALF (-1)
#define UPPER_HALF 0
#define LOWER_HALF 1

#define FIRST_REPEAT_MS 200
#define NEXT_REPEAT_MS 50

/* One control tracks a button at a time; the capture keeps the others from
   starting while it does. trackingControl names it, so that a control that
   goes away or loses the capture mid-press can end the tracking. */
static std::int16_t trackingButton;
static HWND trackingControl;
static HWND arrowParent;
static RECT upperRect;
static RECT lowerRect;
static std::int16_t invertedHalf = NO_HALF;
static TIMERPROC repeatTickInstance;

static void notifyParent(HWND window, WPARAM code)
{
    SendMessage(arrowParent, WM_VSCROLL, code, MAKELONG(GetWindowWord(window, GWW_ID), window));
}

/* The row between the halves belongs to neither, like the divider painted
   on it. */
static void fixHalves(HWND window)
{
    std::int16_t mid;

    GetWindowRect(window, &upperRect);
    lowerRect = upperRect;
    mid = (std::int16_t)((upperRect.top + upperRect.bottom) / 2);
    upperRect.bottom = mid;
    lowerRect.top = (std::int16_t)(mid + 1);
}

static std::int16_t hitTest(void)
{
    DWORD position;
    POINT point;

    position = GetMessagePos();
    point.x = (std::int16_t)LOWORD(position);
    point.y = (std::int16_t)HIWORD(position);
    if (PtInRect(&upperRect, point))
        return UPPER_HALF;
    if (PtInRect(&lowerRect, point))
        return LOWER_HALF;
    return NO_HALF;
}

static void clientHalf(HWND window, std::int16_t half, RECT* rect)
{
    screenRectToClient(window, half == UPPER_HALF ? &upperRect : &lowerRect, rect);
}

/* Inverting a half shows it pressed; inverting it again restores it. */
static void invertHalf(HWND window, std::int16_t half)
{
    RECT rect;
    HDC dc;

    clientHalf(window, half, &rect);
    dc = GetDC(window);
    InvertRect(dc, &rect);
    ReleaseDC(window, dc);
    ValidateRect(window, &rect);
}

static void showPressed(HWND window, std::int16_t half)
{
    if (half == invertedHalf)
        return;
    if (invertedHalf != NO_HALF)
        invertHalf(window, invertedHalf);
    if (half != NO_HALF)
        invertHalf(window, half);
    invertedHalf = half;
}

/* The release's steps. The state is cleared before the parent hears of the
   end, so that a parent that destroys the control on the report finds
   nothing left to clean up. */
static void endTracking(HWND window)
{
    TIMERPROC instance;

    trackingButton = 0;
    if (GetCapture() == window)
        ReleaseCapture();
    showPressed(window, NO_HALF);
    instance = repeatTickInstance;
    repeatTickInstance = NULL;
    trackingControl = 0;
    if (instance != NULL) {
        notifyParent(window, SB_ENDSCROLL);
        KillTimer(window, GetWindowWord(window, GWW_ID));
        FreeProcInstance(instance);
    }
}

/* Tracking that lost its capture (a window disabled or hidden, another
   window capturing, as a parent's message box does) would never see its
   release, and its timer would go on reporting. */
static std::int16_t trackingIsLive(void)
{
    return trackingButton != 0 && trackingControl != 0 && GetCapture() == trackingControl;
}

static void startRepeat(HWND window)
{
    WORD id;

    repeatTickInstance = MakeProcInstance(&repeatTick, instanceHandle);
    if (repeatTickInstance == NULL)
        return;
    id = GetWindowWord(window, GWW_ID);
    if (SetTimer(window, id, FIRST_REPEAT_MS, repeatTickInstance) == 0) {
        FreeProcInstance(repeatTickInstance);
        repeatTickInstance = NULL;
    }
}

static void pressArrow(HWND window, UINT message, WPARAM keys)
{
    std::int16_t half;
    std::int16_t right;

    if (trackingButton != 0) {
        if (trackingIsLive())
            return;
        endTracking(trackingControl);
    }
    trackingButton = (std::int16_t)message;
    trackingControl = window;
    SetCapture(window);
    arrowParent = GetParent(window);
    fixHalves(window);

    half = hitTest();
    showPressed(window, half);
    right = message == WM_RBUTTONDOWN;

    if (keys & MK_SHIFT) {
        if (half != NO_HALF) {
            if (right)
                notifyParent(window, half == UPPER_HALF ? SPIN_UPPER_PRESET : SPIN_LOWER_PRESET);
            else
                notifyParent(window, half == UPPER_HALF ? SB_TOP : SB_BOTTOM);
            if (trackingControl == window)
                notifyParent(window, SB_ENDSCROLL);
        }
        return;
    }

    if (half != NO_HALF)
        notifyParent(window, (WPARAM)(half + (right ? SB_PAGEUP : SB_LINEUP)));
    /* The parent may have destroyed the control or ended the press. */
    if (trackingControl == window)
        startRepeat(window);
}

void repeatTick(HWND window, UINT, UINT timerId, DWORD)
{
    std::int16_t half;

    if (window != trackingControl || !trackingIsLive()) {
        if (window == trackingControl)
            endTracking(window);
        else
            KillTimer(window, timerId);
        return;
    }
    half = hitTest();
    if (half != NO_HALF)
        notifyParent(window, (WPARAM)(half + (trackingButton == WM_RBUTTONDOWN ? SB_PAGEUP : SB_LINEUP)));
    if (trackingControl == window && repeatTickInstance != NULL)
        SetTimer(window, timerId, NEXT_REPEAT_MS, repeatTickInstance);
}

static void releaseArrow(HWND window, UINT message)
{
    if (window != trackingControl)
        return;
    if (trackingButton == WM_LBUTTONDOWN && message != WM_LBUTTONUP)
        return;
    if (trackingButton == WM_RBUTTONDOWN && message != WM_RBUTTONUP)
        return;
    endTracking(window);
}

static void paintArrow(HWND window)
{
    PAINTSTRUCT paint;
    RECT client;
    HDC dc;
    HBRUSH face;
    HBRUSH text;
    HGDIOBJ previousBrush;
    HPEN pen;
    HGDIOBJ previousPen;
    static const POINT upArrow[3] = {{7, 1}, {3, 5}, {11, 5}};
    static const POINT downArrow[3] = {{7, 13}, {3, 9}, {11, 9}};

    dc = BeginPaint(window, &paint);
    GetClientRect(window, &client);
    face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (face != 0) {
        FillRect(dc, &client, face);
        DeleteObject(face);
    }
    text = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
    previousBrush = SelectObject(dc, text);

    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportOrg(dc, client.left, client.top);
    SetViewportExt(dc, (std::int16_t)(client.right - client.left), (std::int16_t)(client.bottom - client.top));
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, 15, 15);

    MoveTo(dc, 0, 7);
    LineTo(dc, 15, 7);

    pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    previousPen = SelectObject(dc, pen);
    Polygon(dc, upArrow, 3);
    Polygon(dc, downArrow, 3);

    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    DeleteObject(text);
    DeleteObject(pen);

    /* A repaint while a half is held (a window above moved away) keeps that
       half pressed, so that the release restores it rather than inverting a
       freshly painted half. */
    if (window == trackingControl && invertedHalf != NO_HALF) {
        RECT rect;
        SetMapMode(dc, MM_TEXT);
        SetViewportOrg(dc, 0, 0);
        clientHalf(window, invertedHalf, &rect);
        InvertRect(dc, &rect);
    }
    EndPaint(window, &paint);
}

/* A control destroyed mid-press leaves no tracking behind; otherwise every
   later press on any spin arrow would be taken for a second one and
   ignored. The parent is not told: it may be going away itself. */
static void forgetTracking(HWND window)
{
    if (window != trackingControl)
        return;
    trackingButton = 0;
    trackingControl = 0;
    invertedHalf = NO_HALF;
    if (GetCapture() == window)
        ReleaseCapture();
    if (repeatTickInstance != NULL) {
        KillTimer(window, GetWindowWord(window, GWW_ID));
        FreeProcInstance(repeatTickInstance);
        repeatTickInstance = NULL;
    }
}

LRESULT ARROWCONTROLPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        pressArrow(window, message, wParam);
        return 0;
    case WM_MOUSEMOVE:
        if (trackingButton != 0 && window == trackingControl)
            showPressed(window, hitTest());
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (trackingButton != 0)
            releaseArrow(window, message);
        return 0;
    case WM_PAINT:
        paintArrow(window);
        return 0;
    case WM_DESTROY:
        forgetTracking(window);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

ATOM registerSpinArrow(HINSTANCE instance)
{
    WNDCLASS windowClass;

    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = exportedWindowProc(ORD_ARROWCONTROLPROC);
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = 0;
    windowClass.hCursor = LoadCursor(0, IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = NULL;
    windowClass.lpszClassName = ARROW_CLASS_NAME;
    return RegisterClass(&windowClass);
}
