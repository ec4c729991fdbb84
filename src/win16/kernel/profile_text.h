// The text of a profile file as the profile calls see it: finding a value,
// listing names, and editing one entry while every other byte stays as it was.
// It works on text in memory; reading and replacing files is the caller's job.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::profile {

// The value of the first key named key in the first section named section,
// names compared as lstrcmpi does, blanks around the value dropped and one pair
// of surrounding quotes taken off. Nothing when the section or key is missing.
std::optional<std::string_view> findValue(std::string_view text, std::string_view section, std::string_view key);

// The key names of the first section named section, in file order, or nothing
// when there is no such section.
std::optional<std::vector<std::string_view>> keyNames(std::string_view text, std::string_view section);

// The names of all sections, in file order, duplicates included.
std::vector<std::string_view> sectionNames(std::string_view text);

// Whether a name or value can be written without changing the shape of the
// file: no line breaks, a section name without "]", a key name that is not
// empty, has no "=" and does not start like a comment or a section.
bool isWritableSection(std::string_view section);
bool isWritableKey(std::string_view key);
bool isWritableValue(std::string_view value);

// One change to the file. With a value the key is set (replaced in place, or
// added at the end of the section, or added with a new section at the end of
// the file); without a value the key is deleted; without a key the whole
// section is deleted. Only the first matching section and key are touched.
struct Change {
    std::string_view section;
    std::optional<std::string_view> key;
    std::optional<std::string_view> value;
};

// The text after the change, or nothing when the change leaves the text as it
// is (deleting what is not there). The names must be writable.
std::optional<std::string> applyChange(std::string_view text, const Change& change);

}  // namespace win16::profile
