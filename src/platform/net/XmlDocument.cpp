/*
 * Runs the text through two checks that pugixml does not make, then through the parser, then
 * through a count of root elements. The first failure sets error_ and leaves root_ empty, which is
 * what ok() relies on. The two checks return byte offsets, and lineOf turns those and the parser's
 * own offset into line numbers for the message. On success root_ shares ownership of the pugixml
 * tree, so it can outlive the XmlDocument.
 */
#include "platform/net/XmlDocument.h"

#include <cctype>

#include <pugixml.hpp>

namespace apex::net {
namespace {

int lineOf(const std::string_view text, const std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Offset of the first byte that breaks UTF-8, or npos.
std::size_t invalidUtf8At(const std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return i;
        }
        // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of
        // the text is refused before the loop can read past it.
        if (i + extra >= text.size()) return i;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return i;
            // Each continuation byte adds six bits: E2 82 AC gives 2, then 130, then 8364, which
            // is U+20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point that needs each length, indexed by extra. C0 80 decodes to 0,
        // below 0x80, so it is refused as overlong; surrogates are refused too.
        const unsigned minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += extra + 1;
    }
    return std::string_view::npos;
}

bool isReference(const std::string_view rest) {
    for (const char* named : {"amp;", "lt;", "gt;", "quot;", "apos;"})
        if (rest.substr(0, std::char_traits<char>::length(named)) == named) return true;
    // The shortest numeric form has three characters, such as "#9;". For "#x41;" the digits start
    // at index 2 and the scan stops at the semicolon at 4; "#x;" has no digits and fails.
    if (rest.size() < 3 || rest[0] != '#') return false;
    std::size_t i = 1;
    const bool hex = rest[1] == 'x';
    if (hex) ++i;
    const std::size_t digitsStart = i;
    while (i < rest.size() && (hex ? std::isxdigit(static_cast<unsigned char>(rest[i]))
                                   : std::isdigit(static_cast<unsigned char>(rest[i]))))
        ++i;
    return i > digitsStart && i < rest.size() && rest[i] == ';';
}

// Offset of an '&' outside comments and CDATA that starts no standard reference, or npos.
std::size_t unexpandableReferenceAt(const std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, 4) == "<!--") {
            const std::size_t end = text.find("-->", i + 4);
            if (end == std::string_view::npos) return std::string_view::npos;  // the parser reports it
            i = end + 3;
        } else if (text.substr(i, 9) == "<![CDATA[") {
            const std::size_t end = text.find("]]>", i + 9);
            if (end == std::string_view::npos) return std::string_view::npos;
            i = end + 3;
        } else if (text[i] == '&') {
            if (!isReference(text.substr(i + 1))) return i;
            ++i;
        } else {
            ++i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

XmlDocument XmlDocument::parse(const std::string_view text) {
    XmlDocument doc;
    if (const std::size_t at = invalidUtf8At(text); at != std::string_view::npos) {
        doc.error_ = "line " + std::to_string(lineOf(text, at)) + ": the text is not valid UTF-8";
        return doc;
    }
    if (const std::size_t at = unexpandableReferenceAt(text); at != std::string_view::npos) {
        doc.error_ = "line " + std::to_string(lineOf(text, at)) +
                     ": an '&' that starts no standard character reference (entities are not expanded)";
        return doc;
    }
    auto owned = std::make_shared<pugi::xml_document>();
    // load_buffer parses its own copy, so the caller's text need not outlive this call and stays
    // unchanged for lineOf.
    const pugi::xml_parse_result result =
        owned->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        doc.error_ = "line " + std::to_string(lineOf(text, static_cast<std::size_t>(result.offset))) + ": " +
                     result.description();
        return doc;
    }
    int roots = 0;
    pugi::xml_node root;
    for (const pugi::xml_node n : owned->children()) {
        if (n.type() == pugi::node_element) {
            // Only the first element is kept, but counting goes on so that a second root is
            // refused below.
            if (++roots == 1) root = n;
        } else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
            doc.error_ = "text outside the root element";
            return doc;
        }
    }
    if (roots != 1) {
        doc.error_ = roots == 0 ? "the document has no root element" : "the document has more than one root element";
        return doc;
    }
    // The aliasing constructor shares ownership with owned, so the raw node pointer stays valid
    // while an XmlElement holds it.
    doc.root_ = XmlElement(std::shared_ptr<const void>(owned, owned.get()), root.internal_object());
    return doc;
}

}  // namespace apex::net
