// The call trace's sink and the names of messages as the trace spells them.
#include "win16/trace.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>

#include "win16/windows.h"

namespace win16::trace {
namespace {

// Builds trace lines and writes them to the session's sink in two ways: line() hands a printf
// format straight to the stream, while a Line object gathers its fields in a fixed buffer that is
// written when the object ends or the next piece no longer fits. Both take the sink from state(),
// so without a session or a sink nothing is written. Numbers are formed backwards in small local
// arrays and pass through put(), the one way into the buffer. The watched class lives in the same
// record, and messageName() shares the hex writer for numbers it has no name for.
struct MessageName {
    unsigned message;
    const char* name;
};

// Pairs the constant with its own spelling, so the table follows WIN16_MESSAGES by itself; the
// number argument is not used.
#define WIN16_MESSAGE_NAME(name, number) {name, #name},
constexpr MessageName messageNames[] = {WIN16_MESSAGES(WIN16_MESSAGE_NAME)};
#undef WIN16_MESSAGE_NAME

// Only the first failure is kept: the writes after it fail for its reason.
void noteWriteError(TraceState& trace)
{
    if (trace.writeError == 0) trace.writeError = errno != 0 ? errno : EIO;
}

}  // namespace

void setSink(std::FILE* sink)
{
    if (TraceState* trace = state()) {
        trace->sink = sink;
        trace->writeError = 0;
    }
}

int writeError()
{
    const TraceState* trace = state();
    return trace != nullptr ? trace->writeError : 0;
}

bool enabled()
{
    const TraceState* trace = state();
    return trace != nullptr && trace->sink != nullptr;
}

void line(const char* format, ...)
{
    TraceState* trace = state();
    if (trace == nullptr || trace->sink == nullptr) return;
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vfprintf(trace->sink, format, arguments);
    va_end(arguments);
    if (written < 0 || std::fputc('\n', trace->sink) == EOF) noteWriteError(*trace);
}

// The sink is fetched once, so a later setSink() does not redirect a line already begun, and the
// stream must stay open until the Line is destroyed.
Line::Line(std::string_view name) : sink_(enabled() ? state()->sink : nullptr) { put(name); }

Line::~Line()
{
    if (sink_ == nullptr) return;
    put("\n");
    flush();
}

void Line::write(const char* bytes, std::size_t count)
{
    if (std::fwrite(bytes, 1, count, sink_) != count) {
        if (TraceState* trace = state()) noteWriteError(*trace);
    }
}

void Line::flush()
{
    if (sink_ != nullptr && used_ > 0) write(buffer_, used_);
    used_ = 0;
}

void Line::put(std::string_view characters)
{
    if (sink_ == nullptr) return;
    if (used_ + characters.size() > sizeof buffer_) flush();
    if (characters.size() > sizeof buffer_) {
        write(characters.data(), characters.size());
        return;
    }
    std::memcpy(buffer_ + used_, characters.data(), characters.size());
    used_ += characters.size();
}

void Line::field() { put(" "); }

Line& Line::number(std::int64_t value)
{
    field();
    // The longest value, -9223372036854775808, takes 20 characters.
    char digits[24];
    char* end = digits + sizeof digits;
    char* start = end;
    // Negated as unsigned, so that the most negative value has a magnitude too.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Runs at least once, so that 0 gives "0" and not an empty field.
    do {
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--start = '-';
    put(std::string_view(start, static_cast<std::size_t>(end - start)));
    return *this;
}

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// Writes "0x" and at least digits hex digits of value backwards, ending just
// before end (which has room for ten characters); returns where they start.
char* writeHex(char* end, std::uint32_t value, int digits)
{
    char* start = end;
    // Counting the digits pads with zeros after the value has run out: 0x1F with digits 4 is
    // written as f, 1, 0, 0 and so reads "0x001f".
    int written = 0;
    do {
        *--start = hexDigits[value & 0xF];
        value >>= 4;
        ++written;
    } while (value != 0 || written < digits);
    *--start = 'x';
    *--start = '0';
    return start;
}

}  // namespace

Line& Line::hex(std::uint32_t value, int digits)
{
    field();
    char text[2 + 8];
    char* const end = text + sizeof text;
    // The limit of 8 keeps the padding within the ten characters of text; a 32-bit value needs no
    // more digits itself.
    const char* const start = writeHex(end, value, std::min(digits, 8));
    put(std::string_view(start, static_cast<std::size_t>(end - start)));
    return *this;
}

Line& Line::bytes(std::initializer_list<std::uint8_t> values)
{
    field();
    for (const std::uint8_t value : values) {
        const char pair[2] = {hexDigits[value >> 4], hexDigits[value & 0xF]};
        put(std::string_view(pair, 2));
    }
    return *this;
}

Line& Line::text(std::string_view value)
{
    field();
    put(value);
    return *this;
}

void watchWindowClass(const char* className)
{
    // Null is stored as the empty string, which watchesWindowClass() takes as no class watched.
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
    // Registered and unknown messages: a stable name that readers can skip,
    // "0x" and at least four hex digits.
    static thread_local char unknown[16];
    // Built against the end of the array, with the last byte kept for the terminator. The next
    // unnamed message on the same thread overwrites the text, so use it before asking again.
    char* const end = unknown + sizeof unknown - 1;
    *end = '\0';
    return writeHex(end, message, 4);
}

}  // namespace win16::trace
