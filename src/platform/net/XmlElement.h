#pragma once
// One element of a parsed XML document, by name: its children and its attributes.
// An element keeps its document alive, so it can be held as long as the game likes.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace apex::net {

class XmlElement {
public:
    XmlElement() = default;

    bool exists() const { return node_ != nullptr; }
    std::string name() const;
    // Direct child elements with this exact name, in document order.
    std::vector<XmlElement> children(std::string_view name) const;
    // The attribute's text, or nothing when the element has no such attribute.
    std::optional<std::string> attribute(std::string_view name) const;

private:
    friend class XmlDocument;
    XmlElement(std::shared_ptr<const void> document, const void* node) : document_(std::move(document)), node_(node) {}

    std::shared_ptr<const void> document_;
    const void* node_ = nullptr;
};

}  // namespace apex::net
