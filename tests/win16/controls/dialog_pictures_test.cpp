// Golden pictures of the controls and of message boxes, drawn with the
// 100-dpi bitmap fonts: a sheet of every button, box and static in each of
// its states (normal, focused, disabled, pressed, checked), and a message box
// with each icon, each with its frame and caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "golden_picture.h"
#include "resources/resources.h"
#include "win16/user/dialog_fixture.h"
#include "win16/gdi/text_fixture.h"

namespace win16::testing {
namespace {

// Several pictures one under the other, each padded with black to the
// widest, with a black line between them.
class Sheet {
public:
    // Takes over one picture: a byte for a pixel, rows from the top with nothing between them, so
    // width * height bytes in all. expectMatches finds a row by the width alone and would read
    // askew if the sizes did not fit the pixels.
    void add(std::vector<std::uint8_t> pixels, int width, int height)
    {
        pictures_.push_back(Picture{std::move(pixels), width, height});
    }
    void expectMatches(const Session& session, const std::string& relative) const
    {
        int width = 0;
        int height = 0;
        for (const Picture& picture : pictures_) {
            width = std::max(width, picture.width);
            // The gap is two rows high and is counted before a picture unless it is the first:
            // three pictures 100 high add up to 100, 202, then 304.
            height += picture.height + (height > 0 ? 2 : 0);
        }
        // Pixel value 0 is black, so this fill already gives the padding at the right and the
        // gaps. The loop below copies nothing but the pictures' own rows.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height), 0);
        int top = 0;
        for (const Picture& picture : pictures_) {
            for (int y = 0; y < picture.height; ++y) {
                std::copy_n(picture.pixels.begin() + y * picture.width, picture.width,
                            pixels.begin() + (top + y) * width);
            }
            // Must step by the same gap as the sum above: with heights of 100 the tops are 0, 102
            // and 204, and the last picture ends at 304, the full height.
            top += picture.height + 2;
        }
        golden::expectFrameMatches(FrameView{pixels, width, height}, session.systemColours(), relative);
    }

private:
    struct Picture {
        std::vector<std::uint8_t> pixels;
        int width;
        int height;
    };
    std::vector<Picture> pictures_;
};

constexpr std::int16_t iconStatic = 40;

// Positions and sizes are in dialog units. The styles give the kind of control and whether it is
// disabled; the pressed, checked and grey looks and the icon are set by messages once the dialog
// exists, and the focus is moved from 5 to 15 to 25. The ids are therefore tied to the test below.
// WS_GROUP on 21 and on 30 bounds the radio buttons' group.
constexpr DialogItem sheetItems[] = {
    {"BUTTON", "Normal", 1, 4, 4, 40, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "Default", 2, 48, 4, 40, 14, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "Disabled", 3, 92, 4, 40, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_DISABLED},
    {"BUTTON", "Pressed", 4, 136, 4, 40, 14, BS_PUSHBUTTON | WS_VISIBLE},
    {"BUTTON", "&Focused", 5, 180, 4, 40, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "Unchecked", 10, 4, 24, 52, 12, BS_AUTOCHECKBOX | WS_VISIBLE},
    {"BUTTON", "Checked", 11, 60, 24, 52, 12, BS_AUTOCHECKBOX | WS_VISIBLE},
    {"BUTTON", "Disabled", 12, 116, 24, 52, 12, BS_AUTOCHECKBOX | WS_VISIBLE | WS_DISABLED},
    {"BUTTON", "Pressed", 13, 172, 24, 52, 12, BS_AUTOCHECKBOX | WS_VISIBLE},
    {"BUTTON", "Grey", 14, 4, 38, 52, 12, BS_AUTO3STATE | WS_VISIBLE},
    {"BUTTON", "&Focused", 15, 60, 38, 52, 12, BS_AUTOCHECKBOX | WS_VISIBLE},
    {"BUTTON", "Left text", 16, 116, 38, 52, 12, BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_VISIBLE},
    {"BUTTON", "&Effects", 20, 4, 52, 108, 60, BS_GROUPBOX | WS_VISIBLE},
    {"BUTTON", "Unchecked", 21, 10, 62, 46, 12, BS_AUTORADIOBUTTON | WS_VISIBLE | WS_GROUP},
    {"BUTTON", "Checked", 22, 60, 62, 46, 12, BS_AUTORADIOBUTTON | WS_VISIBLE},
    {"BUTTON", "Disabled", 23, 10, 76, 46, 12, BS_RADIOBUTTON | WS_VISIBLE | WS_DISABLED},
    {"BUTTON", "Pressed", 24, 60, 76, 46, 12, BS_RADIOBUTTON | WS_VISIBLE},
    {"BUTTON", "&Focused", 25, 10, 90, 46, 12, BS_RADIOBUTTON | WS_VISIBLE},
    {"BUTTON", "Disabled", 26, 60, 90, 46, 12, BS_RADIOBUTTON | WS_VISIBLE | WS_DISABLED},
    {"STATIC", "Left text that breaks at the words.", 30, 120, 54, 50, 26, SS_LEFT | WS_VISIBLE | WS_GROUP},
    {"STATIC", "Centred text that breaks.", 31, 176, 54, 48, 26, SS_CENTER | WS_VISIBLE},
    {"STATIC", "&Right:", 32, 120, 84, 50, 10, SS_RIGHT | WS_VISIBLE},
    {"STATIC", "Disabled", 33, 176, 84, 48, 10, SS_LEFT | WS_VISIBLE | WS_DISABLED},
    {"STATIC", "", iconStatic, 120, 96, 20, 20, SS_ICON | WS_VISIBLE},
    {"STATIC", "A && B, no wrap at all", 34, 146, 100, 80, 10, SS_LEFTNOWORDWRAP | WS_VISIBLE},
};

// clang-format off
constexpr DialogTemplate sheetTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE,
                                       4, 4, 228, 122, "Controls", 8, "Helv", sheetItems};
// clang-format on

class DialogPictures : public DialogFixture {
protected:
    explicit DialogPictures(int width = 400, int height = 260) : DialogFixture(width, height) {}
    void SetUp() override
    {
        requireBitmapFonts();
        // LoadIcon in the control sheet and the MB_ICON styles of the message boxes both ask for
        // system icons, so their pictures are registered before either test body runs.
        registerSystemIcons(std::span<const IconPicture>(systemIconPictures, systemIconCount));
    }
};

TEST_F(DialogPictures, GoldenControlSheetShowsEveryState)
{
    // Set ahead of the creation, because WM_INITDIALOG is sent before CreateDialogIndirect
    // returns.
    initAnswer = FALSE;
    const HWND sheet = CreateDialogIndirect(programInstance(), &sheetTemplate, 0, dialogProcedure);
    ASSERT_NE(sheet, 0);
    // CheckDlgButton marks one button and leaves its neighbours alone, so 22, 25 and 26 can all
    // show a mark although they share a group. Button 14 can take the indeterminate state because
    // it is a three-state box.
    CheckDlgButton(sheet, 11, BST_CHECKED);
    CheckDlgButton(sheet, 12, BST_CHECKED);
    CheckDlgButton(sheet, 13, BST_CHECKED);
    CheckDlgButton(sheet, 14, BST_INDETERMINATE);
    CheckDlgButton(sheet, 22, BST_CHECKED);
    CheckDlgButton(sheet, 25, BST_CHECKED);
    CheckDlgButton(sheet, 26, BST_CHECKED);
    // BM_SETSTATE gives the pressed look without a mouse button or key held down, so no click
    // follows that would change a check mark. Box 13 is then both checked and pressed.
    SendDlgItemMessage(sheet, 4, BM_SETSTATE, TRUE, 0);
    SendDlgItemMessage(sheet, 13, BM_SETSTATE, TRUE, 0);
    SendDlgItemMessage(sheet, 24, BM_SETSTATE, TRUE, 0);
    SendDlgItemMessage(sheet, iconStatic, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
    Sheet pictures;
    // One window at a time has the focus, so the sheet is drawn three times: with a push button, a
    // check box and a radio button focused. WM_NEXTDLGCTL, unlike a bare SetFocus, also lets the
    // dialog keep its default button's frame right; TRUE says that wParam is a window.
    for (const std::int16_t focused : {5, 15, 25}) {
        SendMessage(sheet, WM_NEXTDLGCTL, GetDlgItem(sheet, focused), TRUE);
        // The change of focus has to be painted before the pixels are read.
        pump();
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels = golden::windowPixels(session, sheet, width, height);
        pictures.add(std::move(pixels), width, height);
    }
    pictures.expectMatches(session, "win16/controls/golden/controls.png");
}

struct BoxPicture {
    const char* text;
    const char* caption;
    UINT style;
};

// The texts of the saver's own boxes, and one box of each other kind.
constexpr BoxPicture boxPictures[] = {
    {"The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again.",
     "Change Password", MB_OK | MB_ICONHAND},
    {"Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, and then try "
     "again.",
     "Generate Gyrelles", MB_OK | MB_ICONEXCLAMATION},
    {"The settings were saved.", "Gyrelle Setup", MB_OKCANCEL | MB_ICONASTERISK},
    {"Do you want to keep the new settings?", "Gyrelle Setup", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2},
    {"A box without an icon & with its text centred.", nullptr, MB_RETRYCANCEL},
};

// On the saver's usual screen, whose width limits the width of the text.
class MessageBoxPictures : public DialogPictures {
protected:
    MessageBoxPictures() : DialogPictures(640, 480) {}
};

TEST_F(MessageBoxPictures, GoldenMessageBoxesShowEachIcon)
{
    const HWND owner = makeOwner();
    Sheet pictures;
    for (const BoxPicture& box : boxPictures) {
        bool taken = false;
        // MessageBox runs its own message loop and comes back once the box is answered, so the
        // picture has to be taken from inside that loop, when the box is idle. The flag keeps a
        // second idle call from adding the same box twice.
        onIdle = [&](HWND made) {
            if (taken) return;
            taken = true;
            int width = 0;
            int height = 0;
            std::vector<std::uint8_t> pixels = golden::windowPixels(session, made, width, height);
            pictures.add(std::move(pixels), width, height);
            // Posted, not sent, so the box closes after this callback has returned. Between them
            // the two commands suit every box in the table: the two MB_OK boxes have an OK button,
            // the other three a Cancel button.
            PostMessage(made, WM_COMMAND, IDCANCEL, 0);
            PostMessage(made, WM_COMMAND, IDOK, 0);
        };
        MessageBox(owner, box.text, box.caption, box.style);
        // Without this a box that was never idle would show up merely as a sheet of the wrong
        // height.
        EXPECT_TRUE(taken);
    }
    pictures.expectMatches(session, "win16/controls/golden/message_boxes.png");
}

}  // namespace
}  // namespace win16::testing
