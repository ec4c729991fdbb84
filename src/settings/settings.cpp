/* settings.cpp -- the settings record, the text buffers loaded from the
   string table, and the reading and writing of the settings in the profile.
   The setup dialog that edits them lives elsewhere. */
#include "settings/settings.h"

#include "resources/ids.h"
#include "shell/module.h"

using namespace win16;

SaverSettings saverSettings;

char protectedKeyName[22];
char profileFileName[13];
char passwordSectionName[22];
char passwordKeyName[16];
char mismatchText[255];
char changePasswordCaption[30];
char wrongOldPasswordText[255];
char settingsSectionName[40];
char noHelpMemoryText[255];
char helpFileName[13];

#define SETTING_TEXT_SIZE 40

/* Which string table entry fills which buffer. */
struct SettingString {
    UINT id;
    char* buffer;
    std::int16_t size;
};

static const SettingString settingStrings[] = {
    {IDS_PROTECTED_KEY_NAME, protectedKeyName, sizeof protectedKeyName},
    {IDS_PROFILE_FILE_NAME, profileFileName, sizeof profileFileName},
    {IDS_PASSWORD_SECTION_NAME, passwordSectionName, sizeof passwordSectionName},
    {IDS_PASSWORD_KEY_NAME, passwordKeyName, sizeof passwordKeyName},
    {IDS_MISMATCH_TEXT, mismatchText, sizeof mismatchText},
    {IDS_CHANGE_PASSWORD_CAPTION, changePasswordCaption, sizeof changePasswordCaption},
    {IDS_WRONG_OLD_PASSWORD_TEXT, wrongOldPasswordText, sizeof wrongOldPasswordText},
    {IDS_HELP_FILE_NAME, helpFileName, sizeof helpFileName},
    {IDS_NO_HELP_MEMORY_TEXT, noHelpMemoryText, sizeof noHelpMemoryText},
    {IDS_SETTINGS_SECTION_NAME, settingsSectionName, sizeof settingsSectionName},
};

#define SETTING_STRING_COUNT (sizeof settingStrings / sizeof settingStrings[0])

void loadSettingString(UINT id)
{
    std::size_t i;

    for (i = 0; i < SETTING_STRING_COUNT; i++)
        if (settingStrings[i].id == id)
            LoadString(instanceHandle, id, settingStrings[i].buffer, settingStrings[i].size);
}

void loadSettingStrings()
{
    std::size_t i;

    for (i = 0; i < SETTING_STRING_COUNT; i++)
        loadSettingString(settingStrings[i].id);
}

static std::int16_t readSetting(LPCSTR key, std::int16_t defaultValue)
{
    return static_cast<std::int16_t>(GetPrivateProfileInt(settingsSectionName, key, defaultValue, profileFileName));
}

/* The values are taken as they stand; whoever relies on a range (the scene,
   the setup dialog) limits them where it uses them. */
void readSettings()
{
    saverSettings.count = readSetting("Gyrelles", 4);
    saverSettings.spasticity = readSetting("Spasticity", 25);
    saverSettings.tailLength = readSetting("TailLength", 100);
    saverSettings.penWidth = readSetting("PenWidth", 100);
    saverSettings.tweak = readSetting("Tweak", 15);
    saverSettings.effect = readSetting("Effect", 4);
    saverSettings.passwordProtected = readSetting(protectedKeyName, 0);
    saverSettings.shifted = readSetting("Shifted", 1);
}

/* Non-zero when the value reached the profile; the setup dialog tells the
   user when it did not. */
std::int16_t writeSetting(const char* section, const char* key, std::int16_t value)
{
    char text[SETTING_TEXT_SIZE];
    wsprintf(text, "%u", static_cast<unsigned>(static_cast<WORD>(value)));
    return WritePrivateProfileString(section, key, text, profileFileName);
}

/* The setup dialog uses only the standard controls, so there is nothing to
   register. */
std::int16_t registerSetupClasses(HINSTANCE)
{
    return 1;
}
