/* resources.h -- the program's resources: the string table, the icon
   pictures and the dialog templates, registered with our Windows layer at
   start. */
#pragma once

#include <cstddef>

#include "win16/kernel/resources.h"

/* The string table: the profile names and dialog texts, entries 1000 to
   1009, and the two messages of settings and passwords that could not be
   saved, 1020 and 1021. */
extern const win16::StringResource programStrings[];
extern const std::size_t programStringCount;

/* The pictures of the system's icons IDI_HAND, IDI_QUESTION,
   IDI_EXCLAMATION and IDI_ASTERISK. */
extern const win16::IconPicture systemIconPictures[];
extern const std::size_t systemIconCount;

/* The program's own icon, group 102. */
extern const win16::IconPicture programIconPictures[];
extern const std::size_t programIconCount;

/* The dialog templates by number, and each template for the tables of
   tests that stand other dialogs beside it. */
extern const win16::DialogResource programDialogs[];
extern const std::size_t programDialogCount;
extern const win16::DialogTemplate setupDialogTemplate;

/* The templates of the password dialogs: the wake-up prompt, its
   incorrect-password notice and the change-password dialog. */
extern const win16::DialogTemplate getPasswordTemplate;
extern const win16::DialogTemplate invalidPasswordTemplate;
extern const win16::DialogTemplate changePasswordTemplate;

/* Registers every resource table of the program. Called once after the win16
   session has started, before WinMain. */
void registerProgramResources();
