// The look of edit fields, pinned by golden pictures: empty, with text,
// focused with the caret, with a selection, a password field, and a disabled
// number field, each at the size the saver's dialogs give it, on a dialog's
// white.
#include <gtest/gtest.h>

#include <string>

#include "golden_picture.h"
#include "win16/controls/fixture.h"
#include "win16/gdi/text_fixture.h"

namespace win16::testing {
namespace {

struct EditPicture {
    const char* name;
    DWORD style;
    const char* text;
    std::int16_t width;
    std::int16_t height;
    bool focused;
    LPARAM selection;  // EM_SETSEL's packing, for a focused field
};

// 80 x 14 dialog units for the password fields, 26 x 12 for the number fields.
const EditPicture editPictures[] = {
    {"empty", WS_BORDER | WS_TABSTOP, "", 120, 21, false, 0},
    {"text", WS_BORDER | WS_TABSTOP, "Gyrelles", 120, 21, false, 0},
    {"focused", WS_BORDER | WS_TABSTOP, "Spasticity", 120, 21, true, MAKELONG(10, 10)},
    {"selection", WS_BORDER | WS_TABSTOP, "Trail Length", 120, 21, true, MAKELONG(6, 12)},
    {"password", WS_BORDER | WS_TABSTOP | ES_PASSWORD, "secret", 120, 21, true, MAKELONG(6, 6)},
    {"disabled", WS_BORDER | WS_DISABLED, "100", 39, 18, false, 0},
};

class EditGolden : public ::testing::WithParamInterface<EditPicture>, public ControlTest {
protected:
    EditGolden() : ControlTest(GetParam().width + 8, GetParam().height + 8) {}
    void SetUp() override { requireBitmapFonts(); }
};

TEST_P(EditGolden, LooksAsTheGoldenPictureShows)
{
    const EditPicture& picture = GetParam();
    const HWND window = child("EDIT", picture.text, picture.style, 4, 4, picture.width, picture.height);
    if (picture.focused) {
        SetFocus(window);
        SendMessage(window, EM_SETSEL, 0, picture.selection);
    }
    pump();
    golden::expectFrameMatches(session.frame(), session.systemColours(),
                               std::string("win16/controls/golden/edit_") + picture.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Pictures, EditGolden, ::testing::ValuesIn(editPictures),
                         [](const ::testing::TestParamInfo<EditPicture>& info) { return info.param.name; });

}  // namespace
}  // namespace win16::testing
