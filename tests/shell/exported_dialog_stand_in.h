// A dialog procedure of a test's own in the place of one that the module
// exports, for as long as the stand-in lives; the module's own comes back when
// it goes, however the test ends.
#pragma once

#include "shell/module.h"

class ExportedDialogStandIn {
public:
    ExportedDialogStandIn(win16::WORD ordinal, win16::DLGPROC procedure)
        : ordinal_(ordinal), replaced_(replaceExportedDialogProc(ordinal, procedure))
    {
    }
    ~ExportedDialogStandIn() { replaceExportedDialogProc(ordinal_, replaced_); }
    ExportedDialogStandIn(const ExportedDialogStandIn&) = delete;
    ExportedDialogStandIn& operator=(const ExportedDialogStandIn&) = delete;

private:
    win16::WORD ordinal_;
    win16::DLGPROC replaced_;
};
