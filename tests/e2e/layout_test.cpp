// The game carries no path of the tree it was built in: a copy of the program finds the
// content/ folder that sits beside it, and says so clearly when there is none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Run.h"

using namespace apex::e2e;
namespace fs = std::filesystem;

namespace {

bool logMentions(const nlohmann::json& report, const std::string& text) {
    for (const auto& line : report["log"])
        if (line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// The program placed at dir/game/apex: a hard link where the file system allows, else a copy.
std::string placeProgram(const Workspace& w) {
    const fs::path target = w.dir / "game" / "apex";
    fs::create_directories(target.parent_path());
    std::error_code ec;
    fs::create_hard_link(APEX_BINARY, target, ec);
    if (ec) fs::copy_file(APEX_BINARY, target);
    return target.string();
}

RunResult runMoved(const std::string& program, const Workspace& w) {
    const std::string cmd = "env -u APEX_CONTENT_DIR " + commandOf(APEX_LAUNCHER, program) + " --headless --frames 30 --data-dir " +
                            shellQuote(w.path("data")) + " --report " + shellQuote(w.path("report.json")) + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    while (const std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return r;
}

}  // namespace

TEST(Layout, AMovedBuildFindsTheContentBesideItAndSaysWhenThereIsNone) {
    Workspace w;
    const std::string program = placeProgram(w);

    auto r = runMoved(program, w);
    ASSERT_EQ(r.status, 0) << r.output;
    auto report = w.report();
    EXPECT_TRUE(logMentions(report, "No content folder was found beside")) << report["log"].dump(1);
    EXPECT_TRUE(logMentions(report, "The shop catalogue")) << report["log"].dump(1);

    fs::copy(fs::path(APEX_SOURCE_CONTENT), w.dir / "game" / "content", fs::copy_options::recursive);
    fs::remove_all(w.dir / "data");
    r = runMoved(program, w);
    ASSERT_EQ(r.status, 0) << r.output;
    report = w.report();
    EXPECT_FALSE(logMentions(report, "No content folder")) << report["log"].dump(1);
    EXPECT_FALSE(logMentions(report, "The shop catalogue")) << report["log"].dump(1);
    EXPECT_FALSE(logMentions(report, "could not be downloaded")) << report["log"].dump(1);
}
