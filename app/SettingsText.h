#pragma once
// Cuts the text of settings.toml into statements (a section header, or one key with its
// value, which may run over several lines) so each can be read on its own. A value whose
// string, array or inline table is never closed is named at the line that opened it, and
// only that line is lost: the lines after it are read as statements of their own.
// Every line is looked at a bounded number of times, so the cost grows with the file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace apex::app {

struct SettingsStatement {
    std::size_t line = 0;  // where it starts, from 1
    std::string header;    // the section it belongs to ("[window]"), empty at the top
    std::string text;      // its lines
    std::string problem;   // set when it cannot be read at all: why
};

std::vector<SettingsStatement> splitSettingsText(std::string_view text);

}  // namespace apex::app
