/*
 * Wraps the stored node pointer in a short-lived pugixml handle for each lookup; an element
 * without a node yields an empty name, no children and no attributes.
 */
#include "platform/net/XmlElement.h"

#include <pugixml.hpp>

namespace apex::net {
namespace {

pugi::xml_node asNode(const void* node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node)));
}

}  // namespace

std::string XmlElement::name() const { return node_ ? asNode(node_).name() : ""; }

std::vector<XmlElement> XmlElement::children(const std::string_view name) const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    // Each child receives a share of document_, so it stays usable after its parent element is
    // gone.
    for (const pugi::xml_node child : asNode(node_).children())
        if (child.type() == pugi::node_element && name == child.name())
            out.push_back(XmlElement(document_, child.internal_object()));
    return out;
}

std::optional<std::string> XmlElement::attribute(const std::string_view name) const {
    if (!node_) return std::nullopt;
    for (const pugi::xml_attribute a : asNode(node_).attributes())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

}  // namespace apex::net
