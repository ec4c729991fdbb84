// Tests of the module's table of exported procedures: the seven ordinals with
// their names, each naming the procedure of its part, the lookups that the
// parts use to reach them, and the stand-in that tests put in for one.
#include <gtest/gtest.h>

#include <string>

#include "arrow/arrow.h"
#include "shell/exported_dialog_stand_in.h"
#include "shell/module.h"

namespace {

using namespace win16;

TEST(ModuleExports, ListsTheSevenProceduresByOrdinalAndName)
{
    const char* const names[MODULE_EXPORT_COUNT] = {
        "SCREENSAVERPROC",   "SCREENSAVERCONFIGUREDIALOG", "ARROWCONTROLPROC",
        "DLGCHANGEPASSWORD", "DLGGETPASSWORD",              "DLGINVALIDPASSWORD",
        "HELPMESSAGEFILTERHOOKFUNCTION",
    };
    for (WORD ordinal = 1; ordinal <= MODULE_EXPORT_COUNT; ++ordinal) {
        SCOPED_TRACE(ordinal);
        ASSERT_NE(exportedName(ordinal), nullptr);
        EXPECT_EQ(std::string(exportedName(ordinal)), names[ordinal - 1]);
        // Each ordinal exports one procedure, of one kind.
        const int kinds = (exportedWindowProc(ordinal) != nullptr) + (exportedDialogProc(ordinal) != nullptr) +
                          (exportedHookProc(ordinal) != nullptr);
        EXPECT_EQ(kinds, 1);
    }
}

TEST(ModuleExports, EachOrdinalLeadsToItsPartsProcedure)
{
    EXPECT_EQ(exportedWindowProc(ORD_SCREENSAVERPROC), &SCREENSAVERPROC);
    EXPECT_EQ(exportedDialogProc(ORD_SCREENSAVERCONFIGUREDIALOG), &SCREENSAVERCONFIGUREDIALOG);
    EXPECT_EQ(exportedWindowProc(ORD_ARROWCONTROLPROC), &ARROWCONTROLPROC);
    EXPECT_EQ(exportedDialogProc(ORD_DLGCHANGEPASSWORD), &DLGCHANGEPASSWORD);
    EXPECT_EQ(exportedDialogProc(ORD_DLGGETPASSWORD), &DLGGETPASSWORD);
    EXPECT_EQ(exportedDialogProc(ORD_DLGINVALIDPASSWORD), &DLGINVALIDPASSWORD);
    EXPECT_EQ(exportedHookProc(ORD_HELPMESSAGEFILTERHOOKFUNCTION), &HELPMESSAGEFILTERHOOKFUNCTION);
}

TEST(ModuleExports, AnOrdinalOutsideTheTableHasNoProcedure)
{
    for (WORD ordinal : {0, 8, 0xFFFF}) {
        SCOPED_TRACE(ordinal);
        EXPECT_EQ(exportedName(ordinal), nullptr);
        EXPECT_EQ(exportedWindowProc(ordinal), nullptr);
        EXPECT_EQ(exportedDialogProc(ordinal), nullptr);
        EXPECT_EQ(exportedHookProc(ordinal), nullptr);
    }
}

TEST(ModuleExports, AProcedureAskedForAsAnotherKindIsNone)
{
    EXPECT_EQ(exportedDialogProc(ORD_SCREENSAVERPROC), nullptr);
    EXPECT_EQ(exportedHookProc(ORD_ARROWCONTROLPROC), nullptr);
    EXPECT_EQ(exportedWindowProc(ORD_DLGGETPASSWORD), nullptr);
    EXPECT_EQ(exportedDialogProc(ORD_HELPMESSAGEFILTERHOOKFUNCTION), nullptr);
}

BOOL standIn(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The stand-in holds while it lives, one over another included, and the
// module's own procedure comes back when the last goes; an ordinal of another
// kind keeps its procedure.
TEST(ModuleExports, AStandInPutsTheModulesOwnProcedureBack)
{
    {
        ExportedDialogStandIn first(ORD_DLGCHANGEPASSWORD, standIn);
        EXPECT_EQ(exportedDialogProc(ORD_DLGCHANGEPASSWORD), &standIn);
        {
            ExportedDialogStandIn none(ORD_DLGCHANGEPASSWORD, nullptr);
            EXPECT_EQ(exportedDialogProc(ORD_DLGCHANGEPASSWORD), nullptr);
        }
        EXPECT_EQ(exportedDialogProc(ORD_DLGCHANGEPASSWORD), &standIn);
        ExportedDialogStandIn windowProcedure(ORD_SCREENSAVERPROC, standIn);
        EXPECT_EQ(exportedWindowProc(ORD_SCREENSAVERPROC), &SCREENSAVERPROC);
        EXPECT_EQ(exportedDialogProc(ORD_SCREENSAVERPROC), nullptr);
    }
    EXPECT_EQ(exportedDialogProc(ORD_DLGCHANGEPASSWORD), &DLGCHANGEPASSWORD);
    EXPECT_EQ(exportedWindowProc(ORD_SCREENSAVERPROC), &SCREENSAVERPROC);
}

}  // namespace
