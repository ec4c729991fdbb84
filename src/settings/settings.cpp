/* settings.cpp -- the settings record, the text buffers loaded from the
   string table, and the reading and writing of the settings in the profile.
   The setup dialog that edits them lives elsewhere. */
#include "settings/settings.h"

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

HINSTANCE instanceHandle;
HWND saverWindow;
UINT helpMessage;

#define SETTING_TEXT_SIZE 40

void loadSettingStrings()
{
    LoadString(instanceHandle, 1000, protectedKeyName, sizeof protectedKeyName);
    LoadString(instanceHandle, 1001, profileFileName, sizeof profileFileName);
    LoadString(instanceHandle, 1002, passwordSectionName, sizeof passwordSectionName);
    LoadString(instanceHandle, 1003, passwordKeyName, sizeof passwordKeyName);
    LoadString(instanceHandle, 1004, mismatchText, sizeof mismatchText);
    LoadString(instanceHandle, 1005, changePasswordCaption, sizeof changePasswordCaption);
    LoadString(instanceHandle, 1006, wrongOldPasswordText, sizeof wrongOldPasswordText);
    LoadString(instanceHandle, 1009, helpFileName, sizeof helpFileName);
    LoadString(instanceHandle, 1008, noHelpMemoryText, sizeof noHelpMemoryText);
    LoadString(instanceHandle, 1007, settingsSectionName, sizeof settingsSectionName);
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

void writeSetting(const char* section, const char* key, std::int16_t value)
{
    char text[SETTING_TEXT_SIZE];
    wsprintf(text, "%u", static_cast<unsigned>(static_cast<WORD>(value)));
    WritePrivateProfileString(section, key, text, profileFileName);
}

/* The setup dialog uses only the standard controls, so there is nothing to
   register. */
std::int16_t registerSetupClasses(HINSTANCE)
{
    return 1;
}
