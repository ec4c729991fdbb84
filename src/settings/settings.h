/* settings.h -- the saver's settings record, kept in "control.ini", and the
   texts of the string table that the settings and password code use. */
#pragma once

#include <cstdint>

#include "win16/windows.h"

struct SaverSettings {
    std::int16_t screenWidth;
    std::int16_t screenHeight;
    std::int16_t count;
    std::int16_t spasticity;
    std::int16_t tailLength;
    std::int16_t penWidth;
    std::int16_t tweak;
    std::int16_t effect;
    std::int16_t shifted;
    std::int16_t passwordProtected;
};

extern SaverSettings saverSettings;

extern char protectedKeyName[22];
extern char profileFileName[13];
extern char passwordSectionName[22];
extern char passwordKeyName[16];
extern char mismatchText[255];
extern char changePasswordCaption[30];
extern char wrongOldPasswordText[255];
extern char settingsSectionName[40];
extern char noHelpMemoryText[255];
extern char helpFileName[13];

/* Fills the buffer of one string table entry, or of all ten; every caller
   loads the texts through these. */
void loadSettingString(win16::UINT id);
void loadSettingStrings();
void readSettings();
std::int16_t writeSetting(const char* section, const char* key, std::int16_t value);
std::int16_t registerSetupClasses(win16::HINSTANCE instance);
