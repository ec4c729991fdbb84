// Telling once which profile could not be read.
#include "apps/profile_report.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>

// Builds an observer that keeps the paths already told in a shared set, so copies of it agree,
// while each new call starts afresh.
win16::ProfileFailureObserver profileFailureReport(const char* program)
{
    auto told = std::make_shared<std::set<std::string>>();
    return [told, name = std::string(program)](const win16::ProfileFailure& failure) {
        // insert reports false for a path already in the set.
        if (!told->insert(failure.path).second) return;
        std::fprintf(stderr, "%s: cannot read %s: %s; using the default settings\n", name.c_str(),
                     failure.path.c_str(), failure.reason.c_str());
    };
}
