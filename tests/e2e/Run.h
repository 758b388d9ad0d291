#pragma once
// Runs the real game binary and collects what it left: exit status, output, report.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace apex::e2e {

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A program as a shell command, behind its launcher: the emulator and its options, split by
// '|', when the program was built for another processor; empty for this one.
inline std::string commandOf(const std::string& launcher, const std::string& binary) {
    std::string cmd;
    for (std::size_t from = 0; from < launcher.size();) {
        const std::size_t end = std::min(launcher.find('|', from), launcher.size());
        cmd += shellQuote(launcher.substr(from, end - from)) + " ";
        from = end + 1;
    }
    return cmd + shellQuote(binary);
}

// The game these tests were built with (through the emulator when they were built for arm64).
inline std::string gameCommand() { return commandOf(APEX_LAUNCHER, APEX_BINARY); }

inline RunResult runCommand(const std::string& command, const std::vector<std::string>& args) {
    std::string cmd = command;
    for (const auto& a : args) cmd += " " + shellQuote(a);
    cmd += " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (const std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return r;
}

inline RunResult runGame(const std::vector<std::string>& args) { return runCommand(gameCommand(), args); }

// A fresh folder per test for the save, scripts and reports.
struct Workspace {
    std::filesystem::path dir;
    Workspace() {
        char tmpl[] = "/tmp/apex-e2e-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~Workspace() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return path(name);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    nlohmann::json report(const std::string& name = "report.json") const { return nlohmann::json::parse(read(name)); }
};

// A report's log line without its "[frame 12, 0.200 s] " stamp.
inline std::string logText(const std::string& line) {
    if (line.rfind("[frame ", 0) != 0) return line;
    const auto end = line.find("] ");
    return end == std::string::npos ? line : line.substr(end + 2);
}

// The report's log lines (without their stamps) that hold the text.
inline std::vector<std::string> logLines(const nlohmann::json& report, const std::string& containing) {
    std::vector<std::string> out;
    for (const auto& line : report["log"])
        if (const std::string text = logText(line.get<std::string>()); text.find(containing) != std::string::npos)
            out.push_back(text);
    return out;
}

}  // namespace apex::e2e
