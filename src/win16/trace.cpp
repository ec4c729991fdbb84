// The call trace's sink and the names of messages as the trace spells them.
#include "win16/trace.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "win16/windows.h"

namespace win16::trace {
namespace {

std::FILE* currentSink = nullptr;
std::string watchedClass;

struct MessageName {
    unsigned message;
    const char* name;
};

#define WIN16_MESSAGE_NAME(name, number) {name, #name},
constexpr MessageName messageNames[] = {WIN16_MESSAGES(WIN16_MESSAGE_NAME)};
#undef WIN16_MESSAGE_NAME

}  // namespace

void setSink(std::FILE* sink) { currentSink = sink; }

bool enabled() { return currentSink != nullptr; }

void line(const char* format, ...)
{
    if (currentSink == nullptr) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(currentSink, format, arguments);
    va_end(arguments);
    std::fputc('\n', currentSink);
}

void watchWindowClass(const char* className) { watchedClass = className != nullptr ? className : ""; }

bool watchesWindowClass(const char* className)
{
    return currentSink != nullptr && !watchedClass.empty() && className != nullptr &&
           lstrcmpi(className, watchedClass.c_str()) == 0;
}

const char* messageName(unsigned message)
{
    for (const MessageName& entry : messageNames) {
        if (entry.message == message) return entry.name;
    }
    // Registered and unknown messages: a stable name that readers can skip.
    static thread_local char unknown[16];
    std::snprintf(unknown, sizeof unknown, "0x%04x", message);
    return unknown;
}

}  // namespace win16::trace
