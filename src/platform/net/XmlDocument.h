#pragma once
// A whole XML document parsed from text. Only a well-formed document is accepted:
// one root element, valid UTF-8, and no character reference the reader cannot expand
// (an unknown "&name;" or a bare "&" would otherwise pass into the game as literal text).

#include <memory>
#include <string>
#include <string_view>

#include "platform/net/XmlElement.h"

namespace apex::net {

class XmlDocument {
public:
    static XmlDocument parse(std::string_view text);

    bool ok() const { return error_.empty(); }
    // Why the text is not a usable document, for the log: "line 3: end tag expected".
    const std::string& error() const { return error_; }
    XmlElement root() const { return root_; }

private:
    XmlElement root_;
    std::string error_;
};

}  // namespace apex::net
