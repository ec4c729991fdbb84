// The call trace's sink and the names of messages as the trace spells them.
#include "win16/trace.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "win16/windows.h"

namespace win16::trace {
namespace {

struct MessageName {
    unsigned message;
    const char* name;
};

#define WIN16_MESSAGE_NAME(name, number) {name, #name},
constexpr MessageName messageNames[] = {WIN16_MESSAGES(WIN16_MESSAGE_NAME)};
#undef WIN16_MESSAGE_NAME

}  // namespace

void setSink(std::FILE* sink)
{
    if (TraceState* trace = state()) trace->sink = sink;
}

bool enabled()
{
    const TraceState* trace = state();
    return trace != nullptr && trace->sink != nullptr;
}

void line(const char* format, ...)
{
    const TraceState* trace = state();
    if (trace == nullptr || trace->sink == nullptr) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(trace->sink, format, arguments);
    va_end(arguments);
    std::fputc('\n', trace->sink);
}

void watchWindowClass(const char* className)
{
    if (TraceState* trace = state()) trace->watchedClass = className != nullptr ? className : "";
}

bool watchesWindowClass(const char* className)
{
    const TraceState* trace = state();
    return trace != nullptr && trace->sink != nullptr && !trace->watchedClass.empty() && className != nullptr &&
           lstrcmpi(className, trace->watchedClass.c_str()) == 0;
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
