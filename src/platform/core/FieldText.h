#pragma once
// Described fields as text, for the tree dump and for test scripts:
//   true   12   0.5   "a text"   (1, 2, 3)   Fire   Canvas/Panel   none   [3, 1, 4]
// Scripts write vectors as 1,2,3 (or "1, 2, 3"), texts bare or in quotes, enums by name,
// objects by path from the scene's roots and "none" for no object.

#include <string>
#include <string_view>

#include "platform/core/Fields.h"

namespace apex {

class GameObject;

std::string fieldToText(const Field& field);

// Sets the field from script text; empty when it went in, otherwise what is wrong.
std::string fieldFromText(const Field& field, std::string_view text);
// Whether the field holds the value the text names (floats within a small tolerance).
// `error` says why the text cannot be read as the field's kind.
bool fieldEquals(const Field& field, std::string_view text, std::string& error);

// "Type.field" on an object: the first component of that registered type, and the named
// field of its description (a record's field as "list[2].field"). Fills `out` (which
// must live while the field is used) and returns empty, or says what is missing.
std::string findField(GameObject& object, std::string_view typeAndField, FieldList& out, const Field*& field);

}  // namespace apex
