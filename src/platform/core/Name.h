#pragma once
// Interned names: tags, message names and invoke names become small integers once,
// so lookups on hot paths compare numbers, never strings.

#include <cstdint>
#include <string>
#include <string_view>

namespace apex {

class Name {
public:
    constexpr Name() = default;
    explicit Name(std::string_view text);  // interns the text
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    const std::string& str() const;
    std::uint32_t id() const { return id_; }
    bool empty() const { return id_ == 0; }
    friend bool operator==(Name a, Name b) { return a.id_ == b.id_; }

    // Number of names interned so far (id 0 is the empty name).
    static std::uint32_t count();

private:
    std::uint32_t id_ = 0;
};

// Tags are names; "Untagged" is the tag every object starts with.
using Tag = Name;
Tag untaggedTag();

}  // namespace apex
