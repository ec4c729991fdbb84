// wsprintf: the formatting that Windows itself offers, with its own rules
// rather than those of the C library: 16-bit numbers unless "l" asks for 32
// bits, and output cut at 1024 bytes including the closing zero.
#include <cstdarg>
#include <cstring>

#include "win16/windows.h"

namespace win16 {
namespace {

constexpr std::size_t outputLimit = 1024;

// Collects output up to outputLimit - 1 bytes and drops the rest, so the
// caller's buffer, which Windows also assumed to hold 1024 bytes, never
// receives more.
class Output {
public:
    explicit Output(char* buffer) : buffer_(buffer) {}
    void put(char character)
    {
        if (length_ < outputLimit - 1) buffer_[length_++] = character;
    }
    void repeat(char character, std::size_t count)
    {
        for (std::size_t index = 0; index < count; ++index) put(character);
    }
    std::size_t finish()
    {
        buffer_[length_] = '\0';
        return length_;
    }

private:
    char* buffer_;
    std::size_t length_ = 0;
};

enum class Alignment { Right, Left };

struct FieldFormat {
    Alignment alignment = Alignment::Right;
    bool zeroPad = false;
    bool alternate = false;
    std::size_t width = 0;
    std::size_t precision = 0;
    bool hasPrecision = false;
};

void putField(Output& output, const FieldFormat& field, const char* prefix, const char* text, std::size_t length,
              bool numeric)
{
    std::size_t prefixLength = std::strlen(prefix);
    std::size_t used = prefixLength + length;
    std::size_t padding = field.width > used ? field.width - used : 0;
    if (field.alignment == Alignment::Left) {
        for (std::size_t index = 0; index < prefixLength; ++index) output.put(prefix[index]);
        for (std::size_t index = 0; index < length; ++index) output.put(text[index]);
        output.repeat(' ', padding);
        return;
    }
    // Zeros go between the sign or "0x" and the digits, blanks before both.
    bool zeros = field.zeroPad && numeric;
    if (!zeros) output.repeat(' ', padding);
    for (std::size_t index = 0; index < prefixLength; ++index) output.put(prefix[index]);
    if (zeros) output.repeat('0', padding);
    for (std::size_t index = 0; index < length; ++index) output.put(text[index]);
}

// Digits of value in base 10 or 16, most significant first, in digits[].
std::size_t formatUnsigned(std::uint32_t value, unsigned base, bool upperCase, char (&digits)[16])
{
    const char* alphabet = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[16];
    std::size_t count = 0;
    do {
        reversed[count++] = alphabet[value % base];
        value /= base;
    } while (value != 0);
    for (std::size_t index = 0; index < count; ++index) digits[index] = reversed[count - 1 - index];
    return count;
}

}  // namespace

// Arguments travel as C varargs, so a 16-bit value arrives promoted to int and
// %d, %u and %x keep only its low 16 bits, as the 16-bit stack did: -1 printed
// with %u is 65535. With "l" the argument is a 32-bit LONG or DWORD.
std::int16_t wsprintf(LPSTR buffer, LPCSTR format, ...)
{
    if (buffer == nullptr) return 0;
    Output output(buffer);
    if (format == nullptr) return static_cast<std::int16_t>(output.finish());

    va_list arguments;
    va_start(arguments, format);
    for (const char* position = format; *position != '\0'; ++position) {
        if (*position != '%') {
            output.put(*position);
            continue;
        }
        const char* start = position++;
        FieldFormat field;
        for (;; ++position) {
            if (*position == '-') field.alignment = Alignment::Left;
            else if (*position == '0') field.zeroPad = true;
            else if (*position == '#') field.alternate = true;
            else break;
        }
        while (*position >= '0' && *position <= '9') {
            if (field.width < outputLimit) field.width = field.width * 10 + static_cast<std::size_t>(*position - '0');
            ++position;
        }
        if (*position == '.') {
            field.hasPrecision = true;
            ++position;
            while (*position >= '0' && *position <= '9') {
                if (field.precision < outputLimit)
                    field.precision = field.precision * 10 + static_cast<std::size_t>(*position - '0');
                ++position;
            }
        }
        bool isLong = false;
        if (*position == 'l') {
            isLong = true;
            ++position;
        }

        char digits[16];
        switch (*position) {
        case 'd':
        case 'i': {
            std::int32_t value = isLong ? static_cast<std::int32_t>(va_arg(arguments, LONG))
                                        : static_cast<std::int16_t>(va_arg(arguments, int));
            std::uint32_t magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
            std::size_t length = formatUnsigned(magnitude, 10, false, digits);
            putField(output, field, value < 0 ? "-" : "", digits, length, true);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            std::uint32_t value = isLong ? static_cast<std::uint32_t>(va_arg(arguments, DWORD))
                                         : static_cast<std::uint16_t>(va_arg(arguments, int));
            unsigned base = *position == 'u' ? 10 : 16;
            bool upperCase = *position == 'X';
            std::size_t length = formatUnsigned(value, base, upperCase, digits);
            const char* prefix = field.alternate && base == 16 && value != 0 ? (upperCase ? "0X" : "0x") : "";
            putField(output, field, prefix, digits, length, true);
            break;
        }
        case 'c': {
            char character = static_cast<char>(va_arg(arguments, int));
            putField(output, field, "", &character, 1, false);
            break;
        }
        case 's': {
            const char* text = va_arg(arguments, const char*);
            if (text == nullptr) text = "(null)";
            std::size_t length = field.hasPrecision ? strnlen(text, field.precision) : std::strlen(text);
            putField(output, field, "", text, length, false);
            break;
        }
        case '\0':
            // A lone "%" at the end prints as it stands.
            for (const char* copy = start; copy < position; ++copy) output.put(*copy);
            --position;
            break;
        default:
            // "%%" gives "%"; any other unknown conversion prints its letter.
            output.put(*position);
            break;
        }
    }
    va_end(arguments);
    return static_cast<std::int16_t>(output.finish());
}

}  // namespace win16
