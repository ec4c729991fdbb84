// main() of gyr, the screen saver module with its classic command line: the
// words after the program's name, joined by single blanks, go to the entry
// point as they stand. It has no options of its own.
#include <string>

#include "apps/display.h"

int main(int argc, char** argv)
{
    DisplayRequest request;
    request.kind = DisplayRequest::Kind::Program;
    for (int index = 1; index < argc; ++index) {
        if (index > 1) request.commandLine += ' ';
        request.commandLine += argv[index];
    }
    return runOnDisplay(request);
}
