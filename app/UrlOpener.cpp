#include "UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

extern char** environ;

namespace apex::app {

bool openInBrowser(const std::string& url, std::string& error) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    bool printable = true;
    for (const unsigned char c : url) printable &= std::isprint(c) && c != ' ';
    if (!web || !printable) {
        error = "only http and https addresses open in the browser; '" + url + "' was not opened";
        return false;
    }
    char program[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ); rc != 0) {
        error = "could not start xdg-open to open " + url;
        return false;
    }
    // xdg-open hands the address to the browser and returns at once; reap it so no zombie stays.
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

}  // namespace apex::app
