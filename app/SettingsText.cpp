/*
 * Cuts settings text into statements that can each be parsed alone, every one with its first line
 * number and, once a section has begun, its header. splitSettingsText walks the lines, keeps the
 * current header, and uses scanLine to follow brackets and strings until the value begun on a line
 * is closed. A value that is never closed, or a header that cannot be read, gives a statement with
 * a problem and no text. Only the structure is looked at here; whether a key or value is valid
 * TOML is left to the parser.
 */
#include "SettingsText.h"

#include <cctype>

namespace apex::app {
namespace {

// Blank lines are kept, so index + 1 is the line number. The views point into text, and a final
// newline adds no empty line.
std::vector<std::string_view> splitLines(const std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        begin = end + 1;
    }
    return lines;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool isBareKeyChar(const char c) {
    // The cast is needed because isalnum is undefined for a negative char, which a byte of UTF-8
    // text can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// "[window]", "[ads.admob]": a line that can only be a section header.
bool looksLikeHeader(const std::string_view line) {
    std::string_view s = trimmed(line);
    if (const auto hash = s.find('#'); hash != std::string_view::npos) s = trimmed(s.substr(0, hash));
    if (s.size() < 3 || s.front() != '[' || s.back() != ']') return false;
    // Without a letter the line may be part of an open array, such as [1] or [1.5] on a line of
    // its own, and must not count as a header.
    bool letter = false;
    for (const char c : s.substr(1, s.size() - 2)) {
        if (!isBareKeyChar(c) && c != '.' && c != ' ' && c != '"') return false;
        letter |= std::isalpha(static_cast<unsigned char>(c)) != 0;
    }
    return letter;
}

// "width = ", "ads.admob.fill_rate=": a line that starts a new key.
bool looksLikeKey(const std::string_view line) {
    const std::string_view s = trimmed(line);
    std::size_t i = 0;
    while (i < s.size() && (isBareKeyChar(s[i]) || s[i] == '.' || s[i] == ' ')) ++i;
    return i > 0 && i < s.size() && s[i] == '=';
}

// Reading state of a value as it runs over lines.
struct Scan {
    enum class In { Value, MultiBasic, MultiLiteral } in = In::Value;
    // Both kinds share one count, so a ] also closes a {; such a mismatch is left for the parser.
    int depth = 0;        // open [ and {
    char opener = 0;      // what was opened first, for the message
    std::size_t openedAt = 0;
    std::size_t stringAt = 0;  // the line the open multi-line string began on
};

// Moves the scan over one line. Single-line strings and comments end with their line.
void scanLine(const std::string_view line, Scan& s, const std::size_t lineNumber) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (s.in == Scan::In::MultiBasic) {
            if (c == '\\') ++i;
            else if (line.substr(i, 3) == "\"\"\"") {
                // For """a"""" the first three closing quotes end the string and the fourth is
                // skipped; left alone it would open a new string and hide any bracket after it.
                s.in = Scan::In::Value;
                i += 2;
                while (i + 1 < line.size() && line[i + 1] == '"') ++i;  // up to two quotes belong to the text
            }
            continue;
        }
        if (s.in == Scan::In::MultiLiteral) {
            if (line.substr(i, 3) == "'''") {
                s.in = Scan::In::Value;
                i += 2;
                while (i + 1 < line.size() && line[i + 1] == '\'') ++i;
            }
            continue;
        }
        if (c == '#') return;
        // Tested before the single quote below, which would read three quotes as an empty string
        // and then an open one.
        if (line.substr(i, 3) == "\"\"\"" || line.substr(i, 3) == "'''") {
            s.in = c == '"' ? Scan::In::MultiBasic : Scan::In::MultiLiteral;
            s.stringAt = lineNumber;
            if (!s.opener) s.opener = c, s.openedAt = lineNumber;
            i += 2;
            continue;
        }
        if (c == '"' || c == '\'') {  // a one-line string: skip to its end (or the line's)
            for (++i; i < line.size() && line[i] != c; ++i)
                if (c == '"' && line[i] == '\\') ++i;
            continue;
        }
        if (c == '[' || c == '{') {
            if (s.depth == 0 && !s.opener) s.opener = c, s.openedAt = lineNumber;
            ++s.depth;
        } else if ((c == ']' || c == '}') && s.depth > 0) {
            --s.depth;
        }
    }
}

// The line at to is included. Each line ends in a plain newline, whichever line break the text
// had.
std::string join(const std::vector<std::string_view>& lines, const std::size_t from, const std::size_t to) {
    std::string out;
    for (std::size_t i = from; i <= to; ++i) {
        out.append(lines[i]);
        out += '\n';
    }
    return out;
}

}  // namespace

std::vector<SettingsStatement> splitSettingsText(const std::string_view text) {
    const auto lines = splitLines(text);
    std::vector<SettingsStatement> out;
    std::string header;
    bool headerBroken = false;
    // Once a multi-line string ran to the end of the file unclosed, every later one would
    // too: remember where that search began so it is not repeated.
    std::size_t noCloseFrom[2] = {lines.size(), lines.size()};

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = trimmed(lines[i]);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t number = i + 1;
        if (line.front() == '[') {
            if (line.starts_with("[[")) {
                out.push_back({number, "", "", "'" + std::string(line) + "' lists tables, which no setting takes; the section was skipped."});
                // header still holds the previous section, so the settings that follow must be
                // dropped or they would land in it.
                headerBroken = true;
            } else if (!looksLikeHeader(line)) {
                out.push_back({number, "", "", "the section header '" + std::string(line) + "' cannot be read; it and the settings under it, up to the next section, were skipped."});
                headerBroken = true;
            } else {
                header = std::string(line);
                headerBroken = false;
            }
            continue;
        }
        if (headerBroken) continue;  // already reported with its header

        Scan scan;
        std::size_t last = i;
        scanLine(lines[i], scan, number);
        bool unclosed = false;
        while (scan.in != Scan::In::Value || scan.depth > 0) {
            // Inside a multi-line string a line such as width = 3 is text, so the look ahead for
            // the next setting applies only to open brackets.
            if (scan.in != Scan::In::Value) {
                const int kind = scan.in == Scan::In::MultiBasic ? 0 : 1;
                if (scan.stringAt - 1 >= noCloseFrom[kind]) {
                    unclosed = true;
                    break;
                }
            } else if (last + 1 < lines.size() && (looksLikeKey(lines[last + 1]) || looksLikeHeader(lines[last + 1]))) {
                unclosed = true;  // an array or inline table left open before the next setting
                break;
            }
            if (last + 1 >= lines.size()) {
                if (scan.in != Scan::In::Value) noCloseFrom[scan.in == Scan::In::MultiBasic ? 0 : 1] = scan.stringAt - 1;
                unclosed = true;
                break;
            }
            ++last;
            scanLine(lines[last], scan, last + 1);
        }
        if (unclosed) {
            const bool string = scan.in != Scan::In::Value;
            const std::string what = string ? "the multi-line string opened on this line is never closed"
                                     : scan.opener == '{' ? "the inline table opened on this line is never closed"
                                                          : "the array opened on this line is never closed";
            out.push_back({number, header, "", what + "; the line was skipped and the lines after it are read on their own."});
            // i stays on the opening line, so the next line is read as a statement of its own.
            continue;
        }
        out.push_back({number, header, join(lines, i, last), ""});
        i = last;
    }
    return out;
}

}  // namespace apex::app
