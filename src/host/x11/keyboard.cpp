// Key symbol tables: X key symbols to Windows virtual keys and ANSI bytes. The
// codes are those of a US keyboard under Windows 3.1, named in the host
// contract.
#include "host/x11/keyboard.h"

#include <X11/keysym.h>

#include <array>

#include "win16/host.h"

namespace host {
namespace {

using namespace win16;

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
    {XK_BackSpace, VK_BACK},       {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},     {XK_Clear, VK_CLEAR},
    {XK_Return, VK_RETURN},        {XK_KP_Enter, VK_RETURN},
    {XK_Shift_L, VK_SHIFT},        {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},           {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},          {XK_Meta_R, VK_MENU},
    {XK_ISO_Level3_Shift, VK_MENU}, {XK_Pause, VK_PAUSE},
    {XK_Caps_Lock, VK_CAPITAL},    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},          {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},            {XK_End, VK_END},
    {XK_Home, VK_HOME},            {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},                {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},            {XK_Print, VK_SNAPSHOT},
    {XK_Insert, VK_INSERT},        {XK_Delete, VK_DELETE},
    {XK_KP_Multiply, VK_MULTIPLY}, {XK_KP_Add, VK_ADD},
    {XK_KP_Separator, VK_SEPARATOR}, {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},   {XK_KP_Divide, VK_DIVIDE},
    {XK_Num_Lock, VK_NUMLOCK},     {XK_Scroll_Lock, VK_SCROLL},
    {XK_semicolon, VK_OEM_1},      {XK_equal, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},      {XK_minus, VK_OEM_MINUS},
    {XK_period, VK_OEM_PERIOD},    {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3},          {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},      {XK_bracketright, VK_OEM_6},
    {XK_apostrophe, VK_OEM_7},     {XK_KP_Home, VK_HOME},
    {XK_KP_End, VK_END},           {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},             {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},         {XK_KP_Delete, VK_DELETE},
}};

}  // namespace

std::uint16_t virtualKeyOf(unsigned long keysym)
{
    if (keysym >= XK_a && keysym <= XK_z) return static_cast<std::uint16_t>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z) return static_cast<std::uint16_t>('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9) return static_cast<std::uint16_t>('0' + (keysym - XK_0));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return static_cast<std::uint16_t>(win16::VK_NUMPAD0 + (keysym - XK_KP_0));
    if (keysym >= XK_F1 && keysym <= XK_F24) return static_cast<std::uint16_t>(win16::VK_F1 + (keysym - XK_F1));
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
