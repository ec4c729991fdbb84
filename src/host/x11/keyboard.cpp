// Key symbol tables: X key symbols to Windows virtual keys and ANSI bytes. The
// codes are those of a US keyboard under Windows 3.1.
#include "host/x11/keyboard.h"

#include <X11/keysym.h>

#include <array>

namespace host {
namespace {

struct KeyCode {
    unsigned long keysym;
    std::uint16_t virtualKey;
};

constexpr std::uint16_t unknownKey = 0xFF;

// The two quotation marks of the publishing key symbols, which keysym.h only
// declares on request.
constexpr unsigned long leftSingleQuoteMark = 0xad0;
constexpr unsigned long rightSingleQuoteMark = 0xad1;

constexpr std::array<KeyCode, 56> namedKeys{{
    {XK_BackSpace, 0x08},  {XK_Tab, 0x09},         {XK_ISO_Left_Tab, 0x09}, {XK_Clear, 0x0C},
    {XK_Return, 0x0D},     {XK_KP_Enter, 0x0D},    {XK_Shift_L, 0x10},      {XK_Shift_R, 0x10},
    {XK_Control_L, 0x11},  {XK_Control_R, 0x11},   {XK_Alt_L, 0x12},        {XK_Alt_R, 0x12},
    {XK_Meta_L, 0x12},     {XK_Meta_R, 0x12},      {XK_ISO_Level3_Shift, 0x12},
    {XK_Pause, 0x13},      {XK_Caps_Lock, 0x14},   {XK_Escape, 0x1B},       {XK_space, 0x20},
    {XK_Prior, 0x21},      {XK_Next, 0x22},        {XK_End, 0x23},          {XK_Home, 0x24},
    {XK_Left, 0x25},       {XK_Up, 0x26},          {XK_Right, 0x27},        {XK_Down, 0x28},
    {XK_Print, 0x2C},      {XK_Insert, 0x2D},      {XK_Delete, 0x2E},       {XK_KP_Multiply, 0x6A},
    {XK_KP_Add, 0x6B},     {XK_KP_Separator, 0x6C}, {XK_KP_Subtract, 0x6D}, {XK_KP_Decimal, 0x6E},
    {XK_KP_Divide, 0x6F},  {XK_Num_Lock, 0x90},    {XK_Scroll_Lock, 0x91},  {XK_semicolon, 0xBA},
    {XK_equal, 0xBB},      {XK_comma, 0xBC},       {XK_minus, 0xBD},        {XK_period, 0xBE},
    {XK_slash, 0xBF},      {XK_grave, 0xC0},       {XK_bracketleft, 0xDB},  {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD}, {XK_apostrophe, 0xDE}, {XK_KP_Home, 0x24},     {XK_KP_End, 0x23},
    {XK_KP_Left, 0x25},    {XK_KP_Up, 0x26},       {XK_KP_Right, 0x27},     {XK_KP_Down, 0x28},
    {XK_KP_Delete, 0x2E},
}};

}  // namespace

std::uint16_t virtualKeyOf(unsigned long keysym)
{
    if (keysym >= XK_a && keysym <= XK_z) return static_cast<std::uint16_t>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z) return static_cast<std::uint16_t>('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9) return static_cast<std::uint16_t>('0' + (keysym - XK_0));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return static_cast<std::uint16_t>(0x60 + (keysym - XK_KP_0));
    if (keysym >= XK_F1 && keysym <= XK_F24) return static_cast<std::uint16_t>(0x70 + (keysym - XK_F1));
    for (const KeyCode& key : namedKeys) {
        if (key.keysym == keysym) return key.virtualKey;
    }
    return unknownKey;
}

std::uint8_t ansiCharacterOf(unsigned long keysym, const char* latin1Text, int latin1Length)
{
    // Windows ANSI adds the two single quotation marks to Latin-1.
    if (keysym == leftSingleQuoteMark) return 0x91;
    if (keysym == rightSingleQuoteMark) return 0x92;
    // XLookupString types DEL for the Delete key, which types nothing on Windows.
    if (keysym == XK_Delete || keysym == XK_KP_Delete) return 0;
    if (latin1Length != 1 || latin1Text == nullptr) return 0;
    const auto byte = static_cast<std::uint8_t>(latin1Text[0]);
    // Latin-1 leaves 0x80..0x9F to control codes that no key types.
    if (byte >= 0x80 && byte < 0xA0) return 0;
    return byte;
}

}  // namespace host
