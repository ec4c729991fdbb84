/* module.h -- what the whole module shares: the procedures it exports, each
   declared here and implemented by the part that owns it, the default
   procedure that the saver window's procedure hands messages on to, and the
   process-wide values that the start-up sets. The saver's parts include this
   header of the shell and no other, so the shell need include none of them to
   register their procedures. */
#pragma once

#include <cstdint>

#include "win16/windows.h"

/* Set by the start-up; 0 until then: the program's instance handle, the saver
   window (0 in setup mode), and the help message registered under the
   settings section's name (0 when the registration failed). */
extern win16::HINSTANCE instanceHandle;
extern win16::HWND saverWindow;
extern win16::UINT helpMessage;

/* A test switch that the start-up sets before the first scene, so that a
   measurement can ask for the heaviest scene: MIRRORING_DRAWN lets each scene
   draw at random whether it is mirrored, as the saver always did;
   MIRRORING_ALWAYS and MIRRORING_NEVER fix it. The random draw is made
   either way, so the rest of the scene stays as it would have been. */
#define MIRRORING_DRAWN 0
#define MIRRORING_ALWAYS 1
#define MIRRORING_NEVER 2
extern std::int16_t mirroringRule;

/* The exported procedures, in the order of their ordinals. */
/* 1: the saver window's procedure (scene). */
win16::LRESULT SCREENSAVERPROC(win16::HWND hwnd, win16::UINT message, win16::WPARAM wParam, win16::LPARAM lParam);
/* 2: the setup dialog's procedure (settings). */
win16::BOOL SCREENSAVERCONFIGUREDIALOG(win16::HWND dialog, win16::UINT message, win16::WPARAM wParam,
                                       win16::LPARAM lParam);
/* 3: the spin-arrow control's procedure (arrow). */
win16::LRESULT ARROWCONTROLPROC(win16::HWND window, win16::UINT message, win16::WPARAM wParam,
                                win16::LPARAM lParam);
/* 4: the change-password dialog's procedure (password). */
win16::BOOL DLGCHANGEPASSWORD(win16::HWND dialog, win16::UINT message, win16::WPARAM wParam, win16::LPARAM lParam);
/* 5: the wake-up password prompt's procedure (password). */
win16::BOOL DLGGETPASSWORD(win16::HWND dialog, win16::UINT message, win16::WPARAM wParam, win16::LPARAM lParam);
/* 6: the incorrect-password notice's procedure (password). */
win16::BOOL DLGINVALIDPASSWORD(win16::HWND dialog, win16::UINT message, win16::WPARAM wParam, win16::LPARAM lParam);
/* 7: the F1 message-filter hook (shell). */
win16::LRESULT HELPMESSAGEFILTERHOOKFUNCTION(std::int16_t code, win16::WPARAM wParam, win16::MSG* message);

/* The module's exports by ordinal, as its definition file lists them. Code
   that needs one of these procedures takes it from the table, by ordinal and
   of the kind it hands to the system, rather than naming the procedure
   itself. */
#define ORD_SCREENSAVERPROC 1
#define ORD_SCREENSAVERCONFIGUREDIALOG 2
#define ORD_ARROWCONTROLPROC 3
#define ORD_DLGCHANGEPASSWORD 4
#define ORD_DLGGETPASSWORD 5
#define ORD_DLGINVALIDPASSWORD 6
#define ORD_HELPMESSAGEFILTERHOOKFUNCTION 7
#define MODULE_EXPORT_COUNT 7

/* The procedure exported under the ordinal when it is of the kind asked
   for; NULL when the ordinal exports none, or one of another kind. */
win16::WNDPROC exportedWindowProc(win16::WORD ordinal);
win16::DLGPROC exportedDialogProc(win16::WORD ordinal);
win16::HOOKPROC exportedHookProc(win16::WORD ordinal);

/* The name the ordinal is exported under; NULL when it exports nothing. */
const char* exportedName(win16::WORD ordinal);

/* A test switch: puts a dialog procedure (NULL for none) in the place of the
   one exported under the ordinal and returns the one it replaced, so that a
   test can put that back. An ordinal that exports no dialog procedure is left
   alone, and the call returns NULL. */
win16::DLGPROC replaceExportedDialogProc(win16::WORD ordinal, win16::DLGPROC procedure);

/* The shell's default procedure of the saver window. */
win16::LRESULT defaultSaverProc(win16::HWND window, win16::UINT message, win16::WPARAM wParam, win16::LPARAM lParam);
