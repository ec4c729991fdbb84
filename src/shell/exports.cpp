/* exports.cpp -- the module's table of exported procedures, by ordinal and
   name as its definition file lists them, and the lookup by ordinal that
   every part uses to reach a procedure it hands to the system. The
   procedures themselves live with the parts that own them. */
#include <cstddef>

#include "shell/module.h"

using namespace win16;

ModuleExport moduleExports[MODULE_EXPORT_COUNT] = {
    {ORD_SCREENSAVERPROC, "SCREENSAVERPROC", reinterpret_cast<FARPROC>(SCREENSAVERPROC)},
    {ORD_SCREENSAVERCONFIGUREDIALOG, "SCREENSAVERCONFIGUREDIALOG",
     reinterpret_cast<FARPROC>(SCREENSAVERCONFIGUREDIALOG)},
    {ORD_ARROWCONTROLPROC, "ARROWCONTROLPROC", reinterpret_cast<FARPROC>(ARROWCONTROLPROC)},
    {ORD_DLGCHANGEPASSWORD, "DLGCHANGEPASSWORD", reinterpret_cast<FARPROC>(DLGCHANGEPASSWORD)},
    {ORD_DLGGETPASSWORD, "DLGGETPASSWORD", reinterpret_cast<FARPROC>(DLGGETPASSWORD)},
    {ORD_DLGINVALIDPASSWORD, "DLGINVALIDPASSWORD", reinterpret_cast<FARPROC>(DLGINVALIDPASSWORD)},
    {ORD_HELPMESSAGEFILTERHOOKFUNCTION, "HELPMESSAGEFILTERHOOKFUNCTION",
     reinterpret_cast<FARPROC>(HELPMESSAGEFILTERHOOKFUNCTION)},
};

FARPROC exportedProcedure(WORD ordinal)
{
    std::size_t i;

    for (i = 0; i < MODULE_EXPORT_COUNT; i++)
        if (moduleExports[i].ordinal == ordinal)
            return moduleExports[i].procedure;
    return NULL;
}
