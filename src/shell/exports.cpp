/* exports.cpp -- the module's table of exported procedures, by ordinal and
   name as its definition file lists them, each kept as the kind of procedure
   it is, and the lookups by ordinal that every part uses to reach a
   procedure it hands to the system. The procedures themselves live with the
   parts that own them. */
#include <cstddef>

#include "shell/module.h"

using namespace win16;

/* Each export is one of three kinds; the entry holds it in the field of its
   kind and NULL in the other two. */
struct ModuleExport {
    WORD ordinal;
    const char* name;
    WNDPROC windowProc;
    DLGPROC dialogProc;
    HOOKPROC hookProc;
};

static ModuleExport moduleExports[MODULE_EXPORT_COUNT] = {
    {ORD_SCREENSAVERPROC, "SCREENSAVERPROC", SCREENSAVERPROC, NULL, NULL},
    {ORD_SCREENSAVERCONFIGUREDIALOG, "SCREENSAVERCONFIGUREDIALOG", NULL, SCREENSAVERCONFIGUREDIALOG, NULL},
    {ORD_ARROWCONTROLPROC, "ARROWCONTROLPROC", ARROWCONTROLPROC, NULL, NULL},
    {ORD_DLGCHANGEPASSWORD, "DLGCHANGEPASSWORD", NULL, DLGCHANGEPASSWORD, NULL},
    {ORD_DLGGETPASSWORD, "DLGGETPASSWORD", NULL, DLGGETPASSWORD, NULL},
    {ORD_DLGINVALIDPASSWORD, "DLGINVALIDPASSWORD", NULL, DLGINVALIDPASSWORD, NULL},
    {ORD_HELPMESSAGEFILTERHOOKFUNCTION, "HELPMESSAGEFILTERHOOKFUNCTION", NULL, NULL, HELPMESSAGEFILTERHOOKFUNCTION},
};

static ModuleExport* findExport(WORD ordinal)
{
    std::size_t i;

    for (i = 0; i < MODULE_EXPORT_COUNT; i++)
        if (moduleExports[i].ordinal == ordinal)
            return &moduleExports[i];
    return NULL;
}

WNDPROC exportedWindowProc(WORD ordinal)
{
    ModuleExport* entry = findExport(ordinal);

    return entry != NULL ? entry->windowProc : NULL;
}

DLGPROC exportedDialogProc(WORD ordinal)
{
    ModuleExport* entry = findExport(ordinal);

    return entry != NULL ? entry->dialogProc : NULL;
}

HOOKPROC exportedHookProc(WORD ordinal)
{
    ModuleExport* entry = findExport(ordinal);

    return entry != NULL ? entry->hookProc : NULL;
}

const char* exportedName(WORD ordinal)
{
    ModuleExport* entry = findExport(ordinal);

    return entry != NULL ? entry->name : NULL;
}

DLGPROC replaceExportedDialogProc(WORD ordinal, DLGPROC procedure)
{
    ModuleExport* entry = findExport(ordinal);
    DLGPROC replaced;

    if (entry == NULL || entry->windowProc != NULL || entry->hookProc != NULL)
        return NULL;
    replaced = entry->dialogProc;
    entry->dialogProc = procedure;
    return replaced;
}
