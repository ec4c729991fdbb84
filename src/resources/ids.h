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
#define IDD_SETUP 2003
