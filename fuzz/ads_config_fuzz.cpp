// The advert configuration document as any bytes: parsed as the reader parses it, then its
// placement lists split and its identifiers checked the way the reader applies them.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/Reader.h"
#include "platform/net/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    const auto document = apex::net::XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!document.ok()) return 0;
    for (const auto& ids : document.root().children("IDs")) {
        for (const char* list : {"MainMenu", "OnSuccess", "OnFailure", "LoadingScene1", "onReward"})
            if (const auto value = ids.attribute(list)) apex::ads::Reader::splitAtCommas(*value);
        for (const char* id : apex::ads::Reader::kIdAttributes)
            if (const auto value = ids.attribute(id)) apex::ads::Reader::isPlausibleIdentifier(*value);
    }
    return 0;
}
