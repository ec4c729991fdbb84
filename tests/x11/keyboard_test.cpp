// Key symbols to Windows virtual keys and ANSI characters.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "host/x11/keyboard.h"

namespace {

// Feeds X key symbols to virtualKeyOf and ansiCharacterOf and compares the answers with literal
// Windows key codes and ANSI bytes. Both are plain functions called without a display, so these
// tests need no X server. The KeyCase rows pin the ordinary keys, and the tests after them pin the
// 0xFF fallback and the symbols that type nothing, for which the answer is 0.
struct KeyCase {
    unsigned long keysym;
    std::uint16_t virtualKey;
};

TEST(VirtualKeys, FollowTheWindowsCodesOfEachKey)
{
    // Both letter cases give the code of the capital: XK_a gives 0x41. The keypad key depends on
    // its symbol: XK_KP_7 is 0x67, XK_KP_Home is 0x24.
    const KeyCase cases[] = {
        {XK_a, 0x41},      {XK_Z, 0x5A},       {XK_0, 0x30},      {XK_9, 0x39},        {XK_F1, 0x70},
        {XK_F12, 0x7B},    {XK_Return, 0x0D},  {XK_Escape, 0x1B}, {XK_Tab, 0x09},      {XK_BackSpace, 0x08},
        {XK_space, 0x20},  {XK_Shift_L, 0x10}, {XK_Shift_R, 0x10}, {XK_Control_R, 0x11}, {XK_Alt_L, 0x12},
        {XK_Left, 0x25},   {XK_Up, 0x26},      {XK_Right, 0x27},  {XK_Down, 0x28},     {XK_Delete, 0x2E},
        {XK_Insert, 0x2D}, {XK_Home, 0x24},    {XK_End, 0x23},    {XK_Prior, 0x21},    {XK_Next, 0x22},
        {XK_KP_7, 0x67},   {XK_KP_Home, 0x24}, {XK_KP_Enter, 0x0D}, {XK_comma, 0xBC},
    };
    for (const KeyCase& key : cases) {
        EXPECT_EQ(host::virtualKeyOf(key.keysym), key.virtualKey) << "keysym 0x" << std::hex << key.keysym;
    }
}

TEST(VirtualKeys, KeysWithoutAWindowsCodeStillCountAsKeys)
{
    EXPECT_EQ(host::virtualKeyOf(XK_Super_L), 0xFF);
    EXPECT_EQ(host::virtualKeyOf(0x1000401), 0xFF);  // a Cyrillic letter
}

TEST(AnsiCharacters, TypeLatinOneAndTheTwoWindowsQuotesOnly)
{
    EXPECT_EQ(host::ansiCharacterOf(XK_a, "a", 1), 'a');
    EXPECT_EQ(host::ansiCharacterOf(XK_eacute, "\xE9", 1), 0xE9);
    EXPECT_EQ(host::ansiCharacterOf(XK_Return, "\r", 1), '\r');
    // The text is empty here, so the character must come from the symbol alone.
    EXPECT_EQ(host::ansiCharacterOf(0xad0, "", 0), 0x91);
    EXPECT_EQ(host::ansiCharacterOf(0xad1, "", 0), 0x92);
    // Delete types DEL under X but nothing under Windows.
    EXPECT_EQ(host::ansiCharacterOf(XK_Delete, "\x7F", 1), 0);
    // A character outside Latin-1 (the euro sign) arrives with no Latin-1 text.
    EXPECT_EQ(host::ansiCharacterOf(0x20ac, "", 0), 0);
    EXPECT_EQ(host::ansiCharacterOf(XK_Shift_L, "", 0), 0);
    EXPECT_EQ(host::ansiCharacterOf(XK_a, "ab", 2), 0);
    // A single byte of text is not enough: 0x85 is a control code in Latin-1 but a printable
    // character in the Windows code page.
    EXPECT_EQ(host::ansiCharacterOf(0x1000085, "\x85", 1), 0);
}

}  // namespace
