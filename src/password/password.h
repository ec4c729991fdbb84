/* password.h -- what the password folder shares with the shell and its own
   files: the wake-up check, whether the password protects the saver at all
   and the password it was started with, the prompt's caption and the flags
   and stored value that the dialogs keep between their messages. */
#pragma once

#include <cstdint>

#include "password/encoding.h"
#include "win16/windows.h"

/* Non-zero when the saver may close: at once when protection is off, else
   after the prompt accepted the password. */
std::int16_t askPassword(win16::HWND saverWindow);

/* Decides, when the saver starts, whether the password protects it, and
   reads the stored password; both are kept for the run, so that nothing
   that happens to the profile meanwhile changes them. The first call of a
   run reads the profile, every later one gives the kept answer: non-zero
   when the saver is protected. */
std::int16_t loadProtection();

/* At the saver's end: clears the kept password and forgets the decision,
   so that the next run decides afresh. */
void endProtection();

/* The stored password, encoded, as loadProtection read it; empty for none. */
extern char keptPassword[PASSWORD_BUFFER_SIZE];

/* "Generate Gyrelles": the caption of the prompt, of its notice and of the
   message that help could not start. */
extern const char promptTitle[40];

/* 1 while the incorrect-password notice is open, so that the prompt lets the
   activation go to it. */
extern std::int16_t noticeShowing;

/* The notice's own flag: 0 from its opening until a command ends it. */
extern std::int16_t noticeDismissed;

/* The change-password dialog's: the encoded password stored when it opened
   (empty for none), and the answer of its latest help request, which makes
   every later close of the dialog end the help. */
extern char storedPassword[PASSWORD_BUFFER_SIZE];
extern std::int16_t helpStarted;
