// Stands in for the real display runs until the x11 host is built.
#include <cstdio>

#include "apps/display.h"

int runOnDisplay(const DisplayRequest&)
{
    std::fprintf(stderr, "gyrelles: this build has no display support\n");
    return 1;
}
