#pragma once
// Copies the described fields of one component (or record) onto another of the same type.
// A handle is passed through `remap`: a copy of a subtree points its handles at the copied
// objects, and keeps handles to objects outside the subtree. A value that cannot be carried
// over is reported in the log, naming `owner` and the field, and left at the copy's default.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Fields.h"

namespace apex {

class Component;

using RefRemap = std::function<Object*(Object*)>;

// Returns the number of values that could not be copied.
int copyFields(const FieldList& from, const FieldList& to, const RefRemap& remap, std::string_view owner);

// The readable name of a component's type: its registered name, or the C++ name.
std::string typeNameOf(const Component& component);

}  // namespace apex
