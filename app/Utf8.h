#pragma once
// UTF-8 checks for text that came from outside: a script, a typed byte, an old save.

#include <optional>
#include <string>
#include <string_view>

namespace apex::app {

// The offset of the first byte that does not belong to well-formed UTF-8, or nullopt.
std::optional<std::size_t> firstInvalidUtf8(std::string_view text);
// The text with every ill-formed sequence replaced by U+FFFD, so a report can always be written.
std::string replaceInvalidUtf8(std::string_view text);

}  // namespace apex::app
