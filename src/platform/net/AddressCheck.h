#pragma once
// Which addresses the game may fetch a document from. The advert configuration comes
// from a setting and its server may send redirects, so every address is checked before
// a byte is sent:
//   https://...            any host, certificates verified
//   http://...             only this machine (127.0.0.0/8, localhost, [::1]): test servers
//   file:///...            only documents under the game's content folder

#include <filesystem>
#include <string>
#include <string_view>

namespace apex::net {

enum class Scheme { Https, LoopbackHttp, File };

struct CheckedAddress {
    bool ok = false;
    Scheme scheme = Scheme::Https;
    std::string error;                 // why the address was refused, for the log
    std::filesystem::path file;        // the resolved document, for file:// addresses
};

class AddressCheck {
public:
    static CheckedAddress check(std::string_view url);
    // The folder file:// documents must live under: the setting "net.file_root", else
    // $APEX_CONTENT_DIR, else the content folder of the source tree.
    static std::filesystem::path fileRoot();
    static bool isLoopbackHost(std::string_view host);
};

}  // namespace apex::net
