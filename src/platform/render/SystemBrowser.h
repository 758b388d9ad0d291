#pragma once
// Opens a web page in the device's browser, through SDL (the same call works on Android).
// Only http and https addresses of printable characters are handed over, so a link from a
// setting can never open a local file or start a program.

#include <optional>
#include <string>

namespace apex {

// nullopt once the browser took the page; otherwise why it did not.
std::optional<std::string> openInSystemBrowser(const std::string& url);

}  // namespace apex
