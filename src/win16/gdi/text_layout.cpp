// Character placement and DrawText's line breaking.
#include "win16/gdi/text_layout.h"

namespace win16::gdi::text {
namespace {

// Carriage returns and line feeds need no test here, as words are wrapped only within a segment
// already cut at them.
bool isBlank(std::uint8_t byte) { return byte == ' ' || byte == '\t'; }

}  // namespace

bool CharacterWalker::next(PlacedCharacter& character)
{
    // The start is taken before any "&", so a line cut at this character keeps the prefix with it:
    // in "&File" the F has start 0.
    const std::size_t start = position_;
    bool underlined = false;
    if (style_.prefixes == Prefixes::Underline) {
        // "&" then anything: the anything, underlined unless it is a second "&".
        if (position_ < text_.size() && text_[position_] == '&') {
            // A lone "&" at the end is swallowed, taking no width.
            if (position_ + 1 >= text_.size()) {
                position_ = text_.size();
                return false;
            }
            ++position_;
            underlined = text_[position_] != '&';
        }
    }
    if (position_ >= text_.size()) return false;
    const auto byte = static_cast<std::uint8_t>(text_[position_++]);
    character.start = start;
    character.byte = byte;
    character.x = x_;
    character.underlined = underlined;
    if (byte == '\t' && style_.tabs == Tabs::Expanded) {
        // The fallback of 1 avoids a division by zero. With stops every 56, a tab at 70 advances
        // 42 to reach 112, and one already on a stop moves a full 56.
        const std::int32_t stop = style_.tabWidth > 0 ? style_.tabWidth : 1;
        character.advance = stop - x_ % stop;
        character.visible = false;
    } else {
        character.advance = advances_[byte];
        character.visible = true;
    }
    x_ += character.advance;
    return true;
}

// Walks the line instead of adding up table entries, because a tab's width depends on where it
// starts and a prefix has none.
std::int32_t lineWidth(std::string_view text, Advances advances, const LineStyle& style)
{
    CharacterWalker walker(text, advances, style);
    PlacedCharacter character;
    while (walker.next(character)) {
    }
    return walker.x();
}

bool LineBreaker::next(TextLine& line)
{
    // A line break at the very end adds no empty line: "a\n" is one line, while "a\n\nb" is three.
    if (position_ >= text_.size()) return false;
    std::string_view rest = text_.substr(position_);
    std::size_t segmentEnd = rest.size();
    std::size_t breakLength = 0;
    if (lines_ == Lines::Multiple) {
        segmentEnd = rest.find_first_of("\r\n");
        if (segmentEnd == std::string_view::npos) {
            segmentEnd = rest.size();
        } else {
            // The comparison stops at the end of the text, so a final lone "\r" counts as one
            // byte.
            breakLength = rest.compare(segmentEnd, 2, "\r\n") == 0 ? 2 : 1;
        }
    }
    const std::string_view segment = rest.substr(0, segmentEnd);

    if (wrap_ == Wrap::AtWords && lines_ == Lines::Multiple) {
        CharacterWalker walker(segment, advances_, style_);
        PlacedCharacter character;
        bool seenWord = false;   // a word has started on this line
        bool inBlanks = false;
        bool canBreak = false;   // a word ended here and another began after blanks
        std::size_t wordEnd = 0;
        std::int32_t wordEndX = 0;
        std::size_t nextWord = 0;
        while (walker.next(character)) {
            if (isBlank(character.byte)) {
                // Only the first blank after a word marks its end, so a wrapped line loses the
                // blanks at the break. Leading blanks offer no place to break.
                if (seenWord && !inBlanks) {
                    wordEnd = character.start;
                    wordEndX = character.x;
                }
                inBlanks = true;
                continue;
            }
            if (inBlanks && seenWord) {
                nextWord = character.start;
                canBreak = true;
            }
            inBlanks = false;
            seenWord = true;
            // With 10 pixels a character and room for 45, the d of "ab cd" ends at 50, so the line
            // is "ab", 20 wide, and the next starts at c. A first word that is too wide is never
            // split.
            if (canBreak && character.x + character.advance > maximumWidth_) {
                line = TextLine{segment.substr(0, wordEnd), wordEndX};
                position_ += nextWord;
                return true;
            }
        }
        line = TextLine{segment, walker.x()};
    } else {
        line = TextLine{segment, lineWidth(segment, advances_, style_)};
    }
    // The rest was not empty, so this moves at least one byte, even for an empty line, and the
    // caller's loop ends.
    position_ += segmentEnd + breakLength;
    return true;
}

}  // namespace win16::gdi::text
