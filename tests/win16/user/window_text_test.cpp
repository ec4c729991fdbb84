// Window text through WM_SETTEXT and WM_GETTEXT with far pointers, and the
// dialog-item calls that build on it.
#include <string>

#include "win16/user/fixture.h"
#include "win16/user/user.h"

namespace win16::testing {
namespace {

using WindowText = UserFixture;

// Follows text through messages whose LPARAM stands for a pointer, then through the calls that
// build on them, and ends with a check of focus drawing. A FarPointer lends out a value for an
// address as long as it lives and farAddress() turns that value back, so the lender has to outlive
// the message that carries it. The windows come from the fixture, whose recorder shows that
// setting a text really reaches the window procedure.
TEST_F(WindowText, FarPointersStandForTheirAddressOnlyWhileTheyAreLent)
{
    const char text[] = "lent";
    // Declared outside the block so that the value can still be looked up once its lender is gone.
    LPARAM value = 0;
    {
        const detail::FarPointer outer(text);
        const detail::FarPointer inner(text + 1);
        value = outer.value();
        ASSERT_NE(value, 0);
        EXPECT_NE(inner.value(), value);
        EXPECT_EQ(detail::farAddress(value), text);
        EXPECT_EQ(detail::farAddress(inner.value()), text + 1);
        // The value is a key and not an address to calculate with: adding 1 doesn't lead to text +
        // 1, although that address is lent at the same time.
        EXPECT_EQ(detail::farAddress(value + 1), nullptr);
    }
    EXPECT_EQ(detail::farAddress(value), nullptr);
    // A null pointer is lent as 0.
    EXPECT_EQ(detail::FarPointer(nullptr).value(), 0);
}

TEST_F(WindowText, SetWindowTextAndGetWindowTextGoThroughTheWindowsProcedure)
{
    const HWND window = popup(0, 0, 10, 10);
    received.clear();
    ASSERT_TRUE(SetWindowText(window, "Generate"));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_SETTEXT);

    char buffer[6];
    // Six bytes hold five characters and the terminator, so "Generate" is cut to "Gener"; the
    // length asked for below is still the full 8.
    EXPECT_EQ(GetWindowText(window, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Gener");
    EXPECT_EQ(GetWindowTextLength(window), 8);
    EXPECT_EQ(GetWindowText(0, buffer, sizeof buffer), 0);
    // A failed call also empties the buffer, which still held "Gener".
    EXPECT_STREQ(buffer, "");
}

TEST_F(WindowText, DialogItemsAreFoundByIdAndTakeNumbersAsText)
{
    const HWND parent = popup(0, 0, 40, 40);
    // For a child window the menu argument carries its id.
    const HWND item = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, parent, static_cast<HMENU>(104), 0,
                                   nullptr);
    ASSERT_EQ(GetDlgItem(parent, 104), item);
    EXPECT_EQ(GetDlgItem(parent, 105), 0);
    EXPECT_EQ(GetDlgCtrlID(item), 104);

    SetDlgItemInt(parent, 104, 65535, FALSE);
    char text[16];
    GetDlgItemText(parent, 104, text, sizeof text);
    EXPECT_STREQ(text, "65535");
    // The cast makes 65531 of -5, and the TRUE has it written as a signed number again.
    SetDlgItemInt(parent, 104, static_cast<UINT>(-5), TRUE);
    GetDlgItemText(parent, 104, text, sizeof text);
    EXPECT_STREQ(text, "-5");

    struct Case {
        const char* text;
        BOOL signedValue;
        UINT value;
        BOOL translated;
    };
    // Leading spaces are skipped, but a stray letter, an empty text or a number out of range gives
    // 0 and FALSE. The range is 16 bits: 65536 is too large unsigned, and 40000 exceeds the signed
    // limit of 32767.
    const Case cases[] = {
        {"150", FALSE, 150, TRUE},   {"  7", FALSE, 7, TRUE},       {"-7", TRUE, static_cast<UINT>(-7), TRUE},
        {"-7", FALSE, 0, FALSE},     {"65536", FALSE, 0, FALSE},    {"40000", TRUE, 0, FALSE},
        {"12a", FALSE, 0, FALSE},    {"", FALSE, 0, FALSE},
    };
    for (const Case& entry : cases) {
        SetDlgItemText(parent, 104, entry.text);
        // 2 is neither TRUE nor FALSE, so the check below also proves that the call wrote its
        // answer.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(parent, 104, &translated, entry.signedValue), entry.value) << entry.text;
        EXPECT_EQ(translated, entry.translated) << entry.text;
    }
}

TEST_F(WindowText, AFocusRectangleDrawnTwiceLeavesThePixelsAsTheyWere)
{
    const HWND window = popup(0, 0, 20, 20);
    pump();
    const HDC dc = GetDC(window);
    const RECT rect{2, 3, 9, 8};
    DrawFocusRect(dc, &rect);
    // The outline is dotted, so neighbours on the top edge differ and every second pixel matches;
    // the inside at (5, 5) stays untouched.
    EXPECT_NE(pixel(2, 3), pixel(3, 3));
    EXPECT_EQ(pixel(2, 3), pixel(4, 3));
    EXPECT_EQ(pixel(5, 5), pixel(0, 0));
    // The drawing inverts pixels, so the same rectangle drawn again restores them. The area
    // scanned below reaches beyond all four edges.
    DrawFocusRect(dc, &rect);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) EXPECT_EQ(pixel(x, y), pixel(0, 0)) << x << "," << y;
    }
    ReleaseDC(window, dc);
}

}  // namespace
}  // namespace win16::testing
