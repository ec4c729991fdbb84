/* setuptemplate.cpp -- the template of the setup dialog, dialog 2003: five
   scroll bars with the read-only fields that show their numbers, the effect
   buttons, the two check boxes and the buttons. The order of the items is
   the dialog's tab order and makes its groups, so it stays as the dialog was
   laid out, not sorted. What the dialog does is in the settings folder. */
#include <cstddef>

#include "resources/ids.h"
#include "resources/resources.h"

using namespace win16;

/* Labels and frames are never asked for by id. */
#define NO_ID (-1)

#define ITEM (WS_CHILD | WS_VISIBLE)
#define SHOWN_NUMBER (ITEM | WS_DISABLED | WS_BORDER)

static const DialogItem setupItems[] = {
    {"EDIT", NULL, IDC_SPASTICITY_FIELD, 152, 32, 26, 12, SHOWN_NUMBER},
    {"EDIT", NULL, IDC_TAIL_LENGTH_FIELD, 152, 48, 26, 12, SHOWN_NUMBER},
    {"EDIT", NULL, IDC_PEN_WIDTH_FIELD, 152, 64, 26, 12, SHOWN_NUMBER | ES_AUTOHSCROLL},
    {"BUTTON", "OK", IDOK, 239, 6, 46, 21, ITEM | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", "Cancel", IDCANCEL, 239, 36, 46, 21, ITEM | BS_PUSHBUTTON | WS_TABSTOP},
    {"SCROLLBAR", NULL, IDC_SPASTICITY_BAR, 70, 32, 78, 12, ITEM | SBS_HORZ},
    {"SCROLLBAR", NULL, IDC_TAIL_LENGTH_BAR, 70, 48, 78, 12, ITEM | SBS_HORZ},
    {"SCROLLBAR", NULL, IDC_PEN_WIDTH_BAR, 70, 64, 78, 12, ITEM | SBS_HORZ},
    {"STATIC", "Number of Gyrelles", NO_ID, 6, 17, 60, 12, ITEM | SS_RIGHT},
    {"STATIC", "Spasticity", NO_ID, 6, 33, 60, 12, ITEM | SS_RIGHT},
    {"STATIC", "Trail Length", NO_ID, 6, 49, 60, 12, ITEM | SS_RIGHT},
    {"STATIC", "Size of Gyrelles", NO_ID, 6, 65, 60, 12, ITEM | SS_RIGHT | WS_GROUP},
    {"BUTTON", "Control Settings", NO_ID, 3, 2, 181, 96, ITEM | BS_GROUPBOX},
    {"BUTTON", "Password Options", NO_ID, 3, 98, 181, 34, ITEM | BS_GROUPBOX},
    {"BUTTON", "&Set Password...", IDC_SET_PASSWORD, 95, 111, 84, 16, ITEM | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Password Protected", IDC_PASSWORD_PROTECTED, 11, 112, 77, 16, ITEM | BS_AUTOCHECKBOX | WS_TABSTOP},
    {"EDIT", NULL, IDC_COUNT_FIELD, 152, 16, 26, 12, SHOWN_NUMBER},
    {"SCROLLBAR", NULL, IDC_COUNT_BAR, 70, 16, 78, 12, ITEM | SBS_HORZ},
    {"EDIT", NULL, IDC_TWEAK_FIELD, 152, 80, 26, 12, SHOWN_NUMBER | ES_AUTOHSCROLL},
    {"SCROLLBAR", NULL, IDC_TWEAK_BAR, 70, 80, 78, 12, ITEM | SBS_HORZ},
    {"STATIC", "Palette Duration", NO_ID, 6, 81, 60, 12, ITEM | SS_RIGHT | WS_GROUP},
    {"BUTTON", "Effects", NO_ID, 188, 2, 48, 130, ITEM | BS_GROUPBOX},
    {"BUTTON", "Bugify", IDC_BUGIFY, 194, 15, 40, 16, ITEM | BS_AUTORADIOBUTTON},
    {"BUTTON", "Striped", IDC_STRIPED, 194, 34, 40, 16, ITEM | BS_AUTORADIOBUTTON},
    {"BUTTON", "Random", IDC_RANDOM, 194, 91, 40, 16, ITEM | BS_AUTORADIOBUTTON},
    {"BUTTON", "Smooth", IDC_SMOOTH, 194, 53, 40, 16, ITEM | BS_AUTORADIOBUTTON},
    {"BUTTON", "Course", IDC_COURSE, 194, 72, 40, 16, ITEM | BS_AUTORADIOBUTTON},
    {"BUTTON", "Shifted", IDC_SHIFTED, 194, 110, 38, 13, ITEM | BS_AUTOCHECKBOX | WS_TABSTOP},
};

const DialogTemplate setupDialogTemplate = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    34,
    32,
    287,
    134,
    "Gyrelle Setup",
    8,
    "Helv",
    setupItems,
};
