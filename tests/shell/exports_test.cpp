// Tests of the module's table of exported procedures: the seven ordinals with
// their names, each naming the procedure of its part, and the lookup that the
// parts use to reach them.
#include <gtest/gtest.h>

#include <string>

#include "arrow/arrow.h"
#include "shell/module.h"

namespace {

using namespace win16;

// Entries are stored in ordinal order, so ordinal n sits at index n - 1: ordinal 4 is checked
// against names[3], "DLGCHANGEPASSWORD".
TEST(ModuleExports, ListsTheSevenProceduresByOrdinalAndName)
{
    const char* const names[MODULE_EXPORT_COUNT] = {
        "SCREENSAVERPROC",   "SCREENSAVERCONFIGUREDIALOG", "ARROWCONTROLPROC",
        "DLGCHANGEPASSWORD", "DLGGETPASSWORD",              "DLGINVALIDPASSWORD",
        "HELPMESSAGEFILTERHOOKFUNCTION",
    };
    for (WORD ordinal = 1; ordinal <= MODULE_EXPORT_COUNT; ++ordinal) {
        SCOPED_TRACE(ordinal);
        EXPECT_EQ(moduleExports[ordinal - 1].ordinal, ordinal);
        // Wrapping the table's name in a string makes this compare the text rather than two
        // pointers.
        EXPECT_EQ(std::string(moduleExports[ordinal - 1].name), names[ordinal - 1]);
        // This only proves that the lookup and the table agree; that the procedure is the right
        // one is left to the next test.
        EXPECT_EQ(exportedProcedure(ordinal), moduleExports[ordinal - 1].procedure);
    }
}

TEST(ModuleExports, EachOrdinalLeadsToItsPartsProcedure)
{
    // Every procedure is cast back to its own type before it is compared, because the lookup
    // returns one common pointer type for window, dialog and hook procedures.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(exportedProcedure(ORD_SCREENSAVERPROC)), &SCREENSAVERPROC);
    EXPECT_EQ(reinterpret_cast<DLGPROC>(exportedProcedure(ORD_SCREENSAVERCONFIGUREDIALOG)),
              &SCREENSAVERCONFIGUREDIALOG);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(exportedProcedure(ORD_ARROWCONTROLPROC)), &ARROWCONTROLPROC);
    EXPECT_EQ(reinterpret_cast<DLGPROC>(exportedProcedure(ORD_DLGCHANGEPASSWORD)), &DLGCHANGEPASSWORD);
    EXPECT_EQ(reinterpret_cast<DLGPROC>(exportedProcedure(ORD_DLGGETPASSWORD)), &DLGGETPASSWORD);
    EXPECT_EQ(reinterpret_cast<DLGPROC>(exportedProcedure(ORD_DLGINVALIDPASSWORD)), &DLGINVALIDPASSWORD);
    EXPECT_EQ(reinterpret_cast<HOOKPROC>(exportedProcedure(ORD_HELPMESSAGEFILTERHOOKFUNCTION)),
              &HELPMESSAGEFILTERHOOKFUNCTION);
}

TEST(ModuleExports, AnOrdinalOutsideTheTableHasNoProcedure)
{
    // These are the value below the first ordinal, the one just past the seventh and the largest
    // WORD. Zero matters most: the index ordinal - 1 has no entry for it.
    for (WORD ordinal : {0, 8, 0xFFFF}) EXPECT_EQ(exportedProcedure(ordinal), nullptr) << ordinal;
}

}  // namespace
