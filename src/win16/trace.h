// The call trace: one line per traced call, written only while a sink is set,
// so that a run's behaviour can be held against what it must do, call by call.
// The sink and the watched class are the session's: they start unset with
// every session and cannot be set while none runs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace win16::trace {

// The trace's part of a session.
struct TraceState {
    std::FILE* sink = nullptr;
    std::string watchedClass;
    int writeError = 0;  // errno of the first write to the sink that failed
};

// The running session's trace, or nullptr while none runs.
TraceState* state();

// Sets the stream that trace lines go to; nullptr switches tracing off.
void setSink(std::FILE* sink);
bool enabled();
// The errno of the first write to the sink that failed since it was set (a
// full disk, a closed pipe), or 0; a run that writes the trace stops on it.
int writeError();

// Writes one line: the formatted text and a line feed.
void line(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One line built field by field and written, with its line feed, when it goes
// out of scope; nothing while tracing is off. The numbers are formatted here
// rather than by printf, which a run that traces every stroke would spend
// most of its time in. Fields after the name are separated by one blank.
class Line {
public:
    explicit Line(std::string_view name);
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    Line& number(std::int64_t value);  // decimal
    // "0x" and at least digits lower-case hex digits, as %0<digits>x gives them.
    Line& hex(std::uint32_t value, int digits);
    // Bytes as two hex digits each, run together in one field.
    Line& bytes(std::initializer_list<std::uint8_t> values);
    Line& text(std::string_view value);

private:
    void field();
    void put(std::string_view characters);
    void flush();
    void write(const char* bytes, std::size_t count);

    std::FILE* sink_;
    char buffer_[512];
    std::size_t used_ = 0;
};

// Messages that reach the window procedure of windows of this class are traced
// as "msg <tick> <WM_NAME>". One class at a time; nullptr watches none.
void watchWindowClass(const char* className);
// True while tracing is on and className is the watched class (case-insensitive).
bool watchesWindowClass(const char* className);

// The name of a message for the trace: "WM_TIMER", or the number in hex.
const char* messageName(unsigned message);

}  // namespace win16::trace
