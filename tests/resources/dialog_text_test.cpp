// Every dialog of the program and every message box it shows keeps its text
// inside its controls: a static's lines fit, across and down, in the part of
// it inside the dialog's client area, and a button's label fits beside its box
// or inside its face. Checked with the 100-dpi bitmap fonts, with the scalable
// stand-in that draws when they are missing, and with a stand-in far wider
// than Helvetica, so that no label wraps and loses its second line in any.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "support/modal_script.h"
#include "win16/gdi/text_fixture.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace {

using namespace win16;
using win16::testing::FontEnvironment;
using win16::testing::FontSetting;

enum class Kind { Static, PushButton, MarkButton, GroupBox, Other };

Kind kindOf(const char* className, DWORD style)
{
    const std::string name = className;
    if (name == "STATIC") {
        const DWORD type = style & SS_TYPEMASK;
        return type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP ? Kind::Static : Kind::Other;
    }
    if (name != "BUTTON") return Kind::Other;
    const DWORD type = style & BS_TYPEMASK;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) return Kind::PushButton;
    if (type == BS_GROUPBOX) return Kind::GroupBox;
    return Kind::MarkButton;
}

// The control's rectangle cut to its dialog's client area, in the control's
// own coordinates.
RECT shownPart(HWND control)
{
    RECT window;
    GetWindowRect(control, &window);
    const HWND dialog = GetParent(control);
    RECT client;
    GetClientRect(dialog, &client);
    POINT topLeft{0, 0};
    POINT bottomRight{client.right, client.bottom};
    ClientToScreen(dialog, &topLeft);
    ClientToScreen(dialog, &bottomRight);
    const int left = std::max<int>(window.left, topLeft.x);
    const int top = std::max<int>(window.top, topLeft.y);
    const int right = std::min<int>(window.right, bottomRight.x);
    const int bottom = std::min<int>(window.bottom, bottomRight.y);
    return RECT{0, 0, static_cast<std::int16_t>(std::max(0, right - left)),
                static_cast<std::int16_t>(std::max(0, bottom - top))};
}

// What the control's text needs in its font, laid out as the control lays it
// out in the width it has.
RECT needed(HWND control, const std::string& text, UINT format, int width)
{
    const HDC dc = GetDC(control);
    const auto font = static_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0));
    SelectObject(dc, font != 0 ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    RECT rect{0, 0, static_cast<std::int16_t>(width), 0};
    DrawText(dc, text.c_str(), -1, &rect, format | DT_CALCRECT);
    ReleaseDC(control, dc);
    return rect;
}

// A line for each text that does not fit; empty when all fit.
std::string misfit(const char* where, HWND control, Kind kind)
{
    char buffer[600] = "";
    GetWindowText(control, buffer, sizeof buffer);
    const std::string text = buffer;
    if (text.empty() || kind == Kind::Other) return "";
    const RECT shown = shownPart(control);
    const DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    int width = shown.right;
    int height = shown.bottom;
    UINT format = DT_SINGLELINE;
    switch (kind) {
    case Kind::Static:
        format = (style & SS_TYPEMASK) == SS_SIMPLE || (style & SS_TYPEMASK) == SS_LEFTNOWORDWRAP
                     ? DT_SINGLELINE
                     : DT_WORDBREAK | DT_EXPANDTABS;
        if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
        break;
    case Kind::PushButton:  // inside the frame, the highlight and the shadow
        width -= 8;
        height -= 4;
        break;
    case Kind::MarkButton:  // beside the 13-pixel box and its 4-pixel gap
        width -= 13 + 4;
        break;
    case Kind::GroupBox:  // along the top edge, 8 pixels in from each end
        width -= 16;
        break;
    case Kind::Other: break;
    }
    const RECT rect = needed(control, text, format, width);
    if (rect.right <= width && rect.bottom <= height) return "";
    char line[800];
    std::snprintf(line, sizeof line, "%s: \"%s\" needs %d x %d pixels and has %d x %d\n", where, text.c_str(),
                  rect.right, rect.bottom, width, height);
    return line;
}

BOOL neutralProcedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class ProgramDialogText : public ::testing::TestWithParam<FontSetting> {
protected:
    ProgramDialogText() : fonts_(GetParam()), host_(640, 480), session_(host_, fonts_.settings()) {}

    void SetUp() override
    {
        registerProgramResources();
        if (GetParam() == FontSetting::Installed) {
            win16::testing::requireBitmapFonts();
        } else {
            ASSERT_EQ(detail::fontSourceKind(), gdi::text::FontSourceKind::Scalable)
                << "no scalable sans font for the stand-in (fonts-dejavu-core, see scripts/install-deps)";
        }
    }

private:
    FontEnvironment fonts_;  // first, so the session starts with it in place
    host::HeadlessHost host_;
    Session session_;

protected:
    test_support::ModalScript script_{host_};
};

TEST_P(ProgramDialogText, EveryDialogKeepsEachTextInsideItsControl)
{
    int checked = 0;
    for (std::size_t index = 0; index < programDialogCount; ++index) {
        const DialogResource& resource = programDialogs[index];
        const HWND dialog =
            CreateDialog(programInstance(), MAKEINTRESOURCE(resource.id), 0, neutralProcedure);
        ASSERT_NE(dialog, 0) << resource.id;
        const std::string where = "dialog " + std::to_string(resource.id);
        std::string misfits;
        for (const DialogItem& item : resource.dialogTemplate->items) {
            if (item.text == nullptr || IS_INTRESOURCE(item.text) || *item.text == '\0') continue;
            // The controls without an id are told apart by their text.
            HWND control = 0;
            for (HWND child = GetWindow(dialog, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
                char text[600] = "";
                GetWindowText(child, text, sizeof text);
                if (GetDlgCtrlID(child) == item.id && std::string(text) == item.text) control = child;
            }
            ASSERT_NE(control, 0) << where << ": " << item.text;
            misfits += misfit(where.c_str(), control, kindOf(item.className, item.style));
            ++checked;
        }
        EXPECT_EQ(misfits, "");
        DestroyWindow(dialog);
    }
    EXPECT_GE(checked, 30) << "the texts of the four dialogs";
}

// The box being checked inside its loop, which it ends once seen.
std::string boxMisfits;
int boxesSeen = 0;
RECT boxRect{};

void checkBox()
{
    const HWND box = GetActiveWindow();
    if (box == 0 || boxesSeen != 0) return;
    ++boxesSeen;
    GetWindowRect(box, &boxRect);
    for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        const LRESULT dialogCode = SendMessage(child, WM_GETDLGCODE, 0, 0);
        const bool isIcon = (GetWindowLong(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if ((dialogCode & DLGC_STATIC) != 0 && !isIcon) boxMisfits += misfit("message box", child, Kind::Static);
        if ((dialogCode & DLGC_BUTTON) != 0) boxMisfits += misfit("message box", child, Kind::PushButton);
    }
    PostMessage(box, WM_COMMAND, IDOK, 0);
}

TEST_P(ProgramDialogText, EveryMessageBoxKeepsItsWholeTextInside)
{
    char format[400] = "";
    ASSERT_GT(LoadString(programInstance(), IDS_SETTINGS_NOT_SAVED, format, sizeof format), 0);
    const std::string path = "/home/someone-with-a-rather-long-name/.config/screen-savers/of-nineteen-ninety-two/"
                             "gyrelles/control.ini";
    char settings[800] = "";
    std::snprintf(settings, sizeof settings, format, path.c_str());
    std::vector<std::string> texts = {settings};
    for (const UINT id : {IDS_MISMATCH_TEXT, IDS_WRONG_OLD_PASSWORD_TEXT, IDS_NO_HELP_MEMORY_TEXT,
                          IDS_PASSWORD_NOT_SAVED}) {
        char text[400] = "";
        ASSERT_GT(LoadString(programInstance(), id, text, sizeof text), 0) << id;
        texts.emplace_back(text);
    }
    const HWND owner = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0, 0, nullptr);
    for (const std::string& text : texts) {
        for (const UINT icon : {UINT{MB_ICONEXCLAMATION}, UINT{0}}) {
            boxMisfits.clear();
            boxesSeen = 0;
            script_.at(GetTickCount(), checkBox);
            MessageBox(owner, text.c_str(), "Gyrelle Setup", MB_OK | icon);
            EXPECT_EQ(boxesSeen, 1);
            EXPECT_EQ(boxMisfits, "");
            EXPECT_GE(boxRect.left, 0) << text;
            EXPECT_LE(boxRect.right, 640) << text;
        }
    }
    DestroyWindow(owner);
}

INSTANTIATE_TEST_SUITE_P(Fonts, ProgramDialogText,
                         ::testing::Values(FontSetting::Installed, FontSetting::NoBitmaps, FontSetting::WideStandIn),
                         [](const auto& info) {
                             if (info.param == FontSetting::Installed) return "Bitmap";
                             return info.param == FontSetting::NoBitmaps ? "StandIn" : "WideStandIn";
                         });

}  // namespace
