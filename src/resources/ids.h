/* ids.h -- the numbers of the program's resources: its strings and dialogs,
   used by the resource tables and by the code that loads them alike. */
#pragma once

/* The string table. */
#define IDS_PROTECTED_KEY_NAME 1000
#define IDS_PROFILE_FILE_NAME 1001
#define IDS_PASSWORD_SECTION_NAME 1002
#define IDS_PASSWORD_KEY_NAME 1003
#define IDS_MISMATCH_TEXT 1004
#define IDS_CHANGE_PASSWORD_CAPTION 1005
#define IDS_WRONG_OLD_PASSWORD_TEXT 1006
#define IDS_SETTINGS_SECTION_NAME 1007
#define IDS_NO_HELP_MEMORY_TEXT 1008
#define IDS_HELP_FILE_NAME 1009

/* Dialogs. */
#define IDD_CHANGE_PASSWORD 2000
#define IDD_GET_PASSWORD 2001
#define IDD_INVALID_PASSWORD 110
#define IDD_SETUP 2003

/* The setup dialog: its controls, in the order of the numeric settings,
   then the check boxes and the effect buttons, and its message when the
   settings cannot be saved. */
#define IDC_COUNT_BAR 1010
#define IDC_COUNT_FIELD 104
#define IDC_SPASTICITY_BAR 1007
#define IDC_SPASTICITY_FIELD 102
#define IDC_TAIL_LENGTH_BAR 1008
#define IDC_TAIL_LENGTH_FIELD 103
#define IDC_PEN_WIDTH_BAR 1009
#define IDC_PEN_WIDTH_FIELD 1005
#define IDC_TWEAK_BAR 1011
#define IDC_TWEAK_FIELD 1006
#define IDC_PASSWORD_PROTECTED 108
#define IDC_SET_PASSWORD 109
#define IDC_SHIFTED 1018
#define IDC_BUGIFY 1012
#define IDC_STRIPED 1013
#define IDC_RANDOM 1014
#define IDC_SMOOTH 1016
#define IDC_COURSE 1017
#define IDS_SETTINGS_NOT_SAVED 1020

/* The password dialogs: the controls of the prompt (2001), of its notice
   (110) and of the change-password dialog (2000), the help topic of the
   change-password dialog, and the message of a password that could not be
   saved. */
#define IDC_OLD_PASSWORD_LABEL 100
#define IDC_NEW_PASSWORD_LABEL 101
#define IDC_RETYPE_PASSWORD_LABEL 102
#define IDC_PASSWORD_LABEL 103
#define IDC_OLD_PASSWORD 104
#define IDC_NEW_PASSWORD 105
#define IDC_RETYPE_PASSWORD 106
#define IDC_PASSWORD 107
#define IDC_PASSWORD_ICON 108
#define IDC_PASSWORD_HELP 109
#define PASSWORD_HELP_CONTEXT 9000
#define IDS_PASSWORD_NOT_SAVED 1021
