#pragma once
// Puts a TOML value into a described field. References are handed back as paths, to be
// resolved once every object of the file exists.

#include <string>
#include <vector>

#include <toml++/toml.h>

#include "platform/core/Fields.h"

namespace apex::scenefile {

struct PendingRef {
    Field field;  // the reference field (its member pointer stays valid with its component)
    std::size_t element = 0;
    std::string path;
    int line = 0;
};

// Empty when the value went in; otherwise what is wrong with it ("needs 3 numbers").
std::string assignField(const Field& field, const toml::node& value, std::vector<PendingRef>& refs);

int lineOf(const toml::node& node);

}  // namespace apex::scenefile
