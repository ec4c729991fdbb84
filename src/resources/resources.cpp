/* resources.cpp -- hands the program's resource tables to the Windows layer
   once at start. The tables themselves live in their own files. */
#include "resources/resources.h"

void registerProgramResources()
{
    win16::registerStringTable(std::span<const win16::StringResource>(programStrings, programStringCount));
    win16::registerSystemIcons(std::span<const win16::IconPicture>(systemIconPictures, systemIconCount));
    win16::registerProgramIcons(std::span<const win16::IconPicture>(programIconPictures, programIconCount));
    win16::registerDialogTemplates(std::span<const win16::DialogResource>(programDialogs, programDialogCount));
}
