/* winmain.cpp -- the saver's entry point: prepares what both modes share (the
   pen extension, the help message, the F1 hook), runs saver or setup mode by
   the command line, and undoes the preparations at the end. The saver window
   and the setup run are made elsewhere in this folder. It also tells a display
   before the start whether the saver will want the input held. */
#include <cstddef>

#include "password/password.h"
#include "resources/ids.h"
#include "settings/settings.h"
#include "shell/module.h"
#include "shell/saver.h"
#include "shell/shell.h"

using namespace win16;

HINSTANCE instanceHandle;
HWND saverWindow;
UINT helpMessage;
std::int16_t mirroringRule = MIRRORING_DRAWN;

void setMirroringRule(std::int16_t rule)
{
    mirroringRule = rule;
}

/* The pen extension's registration entry: (RPA_DEFAULT, register or not). */
typedef void (*PENREGISTRATIONPROC)(WORD, BOOL);

#define RPA_DEFAULT 1

static PENREGISTRATIONPROC penRegistration;
static HOOKPROC hookThunk;
HOOKPROC previousHook;

static std::int16_t isSaverMode(LPCSTR commandLine)
{
    return lstrcmpi(commandLine, "/s") == 0 || lstrcmpi(commandLine, "-s") == 0 || lstrcmpi(commandLine, "s") == 0;
}

std::int16_t saverModeRequested(LPCSTR commandLine)
{
    return isSaverMode(commandLine != NULL ? commandLine : "");
}

/* The display asks before the start-up, so that it can hold the input from
   the moment the saver's window appears. Its answer is the saver's own
   decision, which the run keeps. */
std::int16_t saverWantsInputGrab(LPCSTR commandLine)
{
    return saverModeRequested(commandLine) && loadProtection();
}

static std::int16_t isOwnedSetupMode(LPCSTR commandLine)
{
    return lstrcmpi(commandLine, "/c") == 0 || lstrcmpi(commandLine, "-c") == 0 || lstrcmpi(commandLine, "c") == 0;
}

static std::int16_t runSaver(HINSTANCE instance, HINSTANCE previousInstance)
{
    MSG message;

    if (!createSaverWindow(instance, previousInstance))
        return 0;
    while (GetMessage(&message, 0, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<std::int16_t>(message.wParam);
}

std::int16_t WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, std::int16_t)
{
    HMODULE penModule;
    std::int16_t exitCode;
    LPCSTR mode = commandLine != NULL ? commandLine : "";

    instanceHandle = instance;

    penModule = static_cast<HMODULE>(GetSystemMetrics(SM_PENWINDOWS));
    if (penModule != 0)
        penRegistration = reinterpret_cast<PENREGISTRATIONPROC>(GetProcAddress(penModule, "RegisterPenApp"));
    if (penRegistration != NULL)
        penRegistration(RPA_DEFAULT, TRUE);

    loadSettingString(IDS_SETTINGS_SECTION_NAME);

    helpMessage = RegisterWindowMessage(settingsSectionName);
    if (helpMessage != 0) {
        hookThunk = MakeProcInstance(exportedHookProc(ORD_HELPMESSAGEFILTERHOOKFUNCTION), instanceHandle);
        if (hookThunk != NULL)
            previousHook = SetWindowsHook(WH_MSGFILTER, hookThunk);
    }

    if (isSaverMode(mode)) {
        exitCode = runSaver(instance, previousInstance);
        endProtection();
    } else
        exitCode = runSetup(instance, isOwnedSetupMode(mode));

    if (penRegistration != NULL)
        penRegistration(RPA_DEFAULT, FALSE);
    if (helpMessage != 0 && hookThunk != NULL) {
        UnhookWindowsHook(WH_MSGFILTER, hookThunk);
        FreeProcInstance(hookThunk);
    }
    return exitCode;
}
