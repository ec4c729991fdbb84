// Reading and editing the text of a profile file. One pass over the text finds
// what a call needs; an edit copies the text around the one line it changes,
// so every other byte, line ends and odd lines included, stays as it was.
#include "win16/kernel/profile_text.h"

#include "win16/kernel/kernel.h"

namespace win16::profile {
namespace {

enum class LineKind { Blank, Comment, Section, Entry, Other };

struct Line {
    std::size_t start = 0;
    std::size_t end = 0;   // end of the line's text, before its CR LF or LF
    std::size_t next = 0;  // start of the following line
    bool hasBreak = false;
    LineKind kind = LineKind::Blank;
    std::string_view name;
    std::string_view value;
    std::size_t valueStart = 0;  // where the value's text starts, after "=" and blanks
};

bool isBlank(char character) { return character == ' ' || character == '\t' || character == '\r'; }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool isQuote(char character) { return character == '"' || character == '\''; }

std::string_view unquote(std::string_view value)
{
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The UTF-8 byte-order mark that some editors put at the start of a file.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Reads the text line by line; a line ends at LF, and a CR before the LF
// belongs to the line end. The last line may lack a line end. A byte-order
// mark at the very start is no part of the first line, so the section it
// comes before is still found; edits work on positions in the whole text, so
// the mark stays where it is.
class LineReader {
public:
    explicit LineReader(std::string_view text)
        : text_(text), position_(text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0)
    {
    }

    bool next(Line& line)
    {
        if (position_ >= text_.size()) return false;
        line = Line{};
        line.start = position_;
        std::size_t feed = text_.find('\n', position_);
        line.hasBreak = feed != std::string_view::npos;
        line.next = line.hasBreak ? feed + 1 : text_.size();
        line.end = line.hasBreak ? feed : text_.size();
        if (line.hasBreak && line.end > line.start && text_[line.end - 1] == '\r') --line.end;
        position_ = line.next;
        classify(line);
        return true;
    }

private:
    void classify(Line& line) const
    {
        std::string_view content = text_.substr(line.start, line.end - line.start);
        std::string_view trimmed = trim(content);
        if (trimmed.empty()) return;
        if (trimmed.front() == ';') {
            line.kind = LineKind::Comment;
            return;
        }
        if (trimmed.front() == '[') {
            std::size_t close = trimmed.find(']');
            if (close != std::string_view::npos) {
                line.kind = LineKind::Section;
                line.name = trim(trimmed.substr(1, close - 1));
                return;
            }
        }
        std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            line.kind = LineKind::Other;
            return;
        }
        line.kind = LineKind::Entry;
        line.name = trim(content.substr(0, equals));
        std::size_t valueStart = equals + 1;
        while (valueStart < content.size() && isBlank(content[valueStart])) ++valueStart;
        line.valueStart = line.start + valueStart;
        line.value = unquote(trim(content.substr(valueStart)));
    }

    std::string_view text_;
    std::size_t position_;
};

// Where a section and one of its keys lie in the text.
struct Location {
    std::optional<Line> header;      // the first matching section's header
    std::optional<Line> entry;       // the first matching key within it
    Line lastContent;                // the section's last line that is not blank
    std::size_t sectionEnd = 0;      // start of the next section, or the text's end
    std::optional<Line> lastLine;    // the text's last line
};

Location locate(std::string_view text, std::string_view section, std::optional<std::string_view> key)
{
    section = trim(section);
    if (key) key = trim(*key);
    Location location;
    location.sectionEnd = text.size();
    bool inside = false;
    bool passed = false;
    LineReader reader(text);
    Line line;
    while (reader.next(line)) {
        location.lastLine = line;
        if (passed) continue;
        if (line.kind == LineKind::Section) {
            if (inside) {
                location.sectionEnd = line.start;
                passed = true;
                continue;
            }
            if (detail::equalIgnoringCase(line.name, section)) {
                inside = true;
                location.header = line;
                location.lastContent = line;
            }
            continue;
        }
        if (!inside) continue;
        if (line.kind != LineKind::Blank) location.lastContent = line;
        if (key && !location.entry && line.kind == LineKind::Entry && detail::equalIgnoringCase(line.name, *key))
            location.entry = line;
    }
    return location;
}

// New lines take the line end the file already uses, so a CR LF file stays one.
std::string_view lineEnd(std::string_view text)
{
    std::size_t feed = text.find('\n');
    return feed != std::string_view::npos && feed > 0 && text[feed - 1] == '\r' ? "\r\n" : "\n";
}

// A value whose own blanks or quotes reading would take off is written in
// quotes, so that what is written reads back unchanged.
std::string quoted(std::string_view value)
{
    bool needsQuotes = !value.empty() && (isBlank(value.front()) || isBlank(value.back()) ||
                                          (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front()));
    std::string text;
    if (needsQuotes) text += '"';
    text += value;
    if (needsQuotes) text += '"';
    return text;
}

bool hasLineBreakOrZero(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

std::string spliced(std::string_view text, std::size_t from, std::size_t to, std::string_view insertion)
{
    std::string result;
    result.reserve(text.size() - (to - from) + insertion.size());
    result.append(text.substr(0, from));
    result.append(insertion);
    result.append(text.substr(to));
    return result;
}

}  // namespace

std::optional<std::string_view> findValue(std::string_view text, std::string_view section, std::string_view key)
{
    Location location = locate(text, section, key);
    if (!location.entry) return std::nullopt;
    return location.entry->value;
}

std::optional<std::vector<std::string_view>> keyNames(std::string_view text, std::string_view section)
{
    section = trim(section);
    std::optional<std::vector<std::string_view>> names;
    LineReader reader(text);
    Line line;
    while (reader.next(line)) {
        if (line.kind == LineKind::Section) {
            if (names) break;
            if (detail::equalIgnoringCase(line.name, section)) names.emplace();
        } else if (names && line.kind == LineKind::Entry) {
            names->push_back(line.name);
        }
    }
    return names;
}

std::vector<std::string_view> sectionNames(std::string_view text)
{
    std::vector<std::string_view> names;
    LineReader reader(text);
    Line line;
    while (reader.next(line))
        if (line.kind == LineKind::Section) names.push_back(line.name);
    return names;
}

bool isWritableSection(std::string_view section)
{
    return !trim(section).empty() && !hasLineBreakOrZero(section) && section.find(']') == std::string_view::npos;
}

bool isWritableKey(std::string_view key)
{
    std::string_view trimmed = trim(key);
    return !trimmed.empty() && !hasLineBreakOrZero(key) && key.find('=') == std::string_view::npos &&
           trimmed.front() != ';' && trimmed.front() != '[';
}

bool isWritableValue(std::string_view value) { return !hasLineBreakOrZero(value); }

std::optional<std::string> applyChange(std::string_view text, const Change& change)
{
    Location location = locate(text, change.section, change.key);
    std::string_view end = lineEnd(text);

    if (!change.key) {
        if (!location.header) return std::nullopt;
        return spliced(text, location.header->start, location.sectionEnd, "");
    }
    if (!change.value) {
        if (!location.entry) return std::nullopt;
        return spliced(text, location.entry->start, location.entry->next, "");
    }

    std::string value = quoted(*change.value);
    if (location.entry) {
        const Line& entry = *location.entry;
        if (text.substr(entry.valueStart, entry.end - entry.valueStart) == value) return std::nullopt;
        return spliced(text, entry.valueStart, entry.end, value);
    }

    std::string entryLine;
    entryLine.append(trim(*change.key)).append("=").append(value).append(end);
    if (location.header) {
        const Line& last = location.lastContent;
        std::string insertion = last.hasBreak ? std::string() : std::string(end);
        insertion += entryLine;
        return spliced(text, last.next, last.next, insertion);
    }

    std::string result(text);
    if (location.lastLine) {
        if (!location.lastLine->hasBreak) result += end;
        // A blank line sets the new section off, unless the file ends in one.
        if (location.lastLine->kind != LineKind::Blank || !location.lastLine->hasBreak) result += end;
    }
    result.append("[").append(trim(change.section)).append("]").append(end);
    result += entryLine;
    return result;
}

}  // namespace win16::profile
