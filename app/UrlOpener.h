#pragma once

#include <string>

namespace apex::app {

// Opens a web address in the desktop's browser. Only http and https addresses are
// handed over, as a plain argument (no shell), so a link can never run a command.
bool openInBrowser(const std::string& url, std::string& error);

}  // namespace apex::app
