// Laying out ANSI text on a line: where each character goes, what "&" prefixes
// and tabs do, and where DrawText breaks a text into lines. Pure arithmetic
// over a font's advances; it draws nothing and allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "win16/gdi/glyph_cache.h"

namespace win16::gdi::text {

// Drawn: every byte is a character. Underline: "&x" draws x underlined and
// "&&" draws one "&"; a lone "&" at the end draws nothing.
enum class Prefixes { Drawn, Underline };
// Drawn: a tab is a character of the font. Expanded: it moves the pen to the
// next multiple of the tab width from the start of the line.
enum class Tabs { Drawn, Expanded };

struct LineStyle {
    Prefixes prefixes = Prefixes::Drawn;
    Tabs tabs = Tabs::Drawn;
    std::int32_t tabWidth = 8;
};

struct PlacedCharacter {
    std::size_t start = 0;  // where the character's bytes, a prefix included, start in the text
    std::uint8_t byte = 0;
    std::int32_t x = 0;     // from the start of the line
    std::int32_t advance = 0;
    bool underlined = false;
    bool visible = true;  // false for an expanded tab
};

// Walks a line's characters in order.
class CharacterWalker {
public:
    CharacterWalker(std::string_view text, Advances advances, const LineStyle& style)
        : text_(text), advances_(advances), style_(style)
    {
    }

    bool next(PlacedCharacter& character);
    // The pen after the characters walked so far.
    std::int32_t x() const { return x_; }

private:
    std::string_view text_;
    Advances advances_;
    LineStyle style_;
    std::size_t position_ = 0;
    std::int32_t x_ = 0;
};

// The width of a line as it is drawn.
std::int32_t lineWidth(std::string_view text, Advances advances, const LineStyle& style);

enum class Lines { Single, Multiple };
enum class Wrap { None, AtWords };

struct TextLine {
    std::string_view text;
    std::int32_t width = 0;
};

// Cuts a text into the lines that DrawText draws. With Lines::Multiple, CR LF,
// LF and a lone CR each end a line, and a break at the very end makes no
// further line. With Wrap::AtWords a line also ends after the last word that
// fits in the width; the blanks there are dropped, and a word wider than the
// whole width stands on a line of its own rather than being cut.
class LineBreaker {
public:
    LineBreaker(std::string_view text, Advances advances, const LineStyle& style, Lines lines, Wrap wrap,
                std::int32_t maximumWidth)
        : text_(text), advances_(advances), style_(style), lines_(lines), wrap_(wrap), maximumWidth_(maximumWidth)
    {
    }

    bool next(TextLine& line);

private:
    std::string_view text_;
    Advances advances_;
    LineStyle style_;
    Lines lines_;
    Wrap wrap_;
    std::int32_t maximumWidth_;
    std::size_t position_ = 0;
};

}  // namespace win16::gdi::text
