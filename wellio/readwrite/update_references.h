#pragma once
// What an UPDATE object names, found in the store and copied, for the two
// users of UPDATE objects: the application of one update (APPUPD) and the
// completion of UPDATE objects before they are written (their "OLD"
// value).
//
// An update object holds "OBJECT" (an object reference: set type, origin,
// copy number and identifier in subfields 1 to 4 of element 1),
// "ATTRIBUTE" (the label of the attribute updated) and "NEW" (its new
// value). The set type, identifier and label read from it are names, and
// are matched literally: a "*" or "?" in one is a character like any other,
// whatever wildcards are in force. (The original design searched with the
// substring wildcard in force, so an identifier "A*" updated the first
// object whose name began with "A".)

#include <cstdint>
#include <string>
#include <string_view>

#include "wellio/store/store_texts.h"

namespace wellio {

// The labels of an UPDATE object's attributes (the UPDATE set's template).
namespace update_labels {
inline constexpr std::string_view kTime = store_texts::kUpdateTemplate[0].label;
inline constexpr std::string_view kObject = store_texts::kUpdateTemplate[1].label;
inline constexpr std::string_view kAttribute = store_texts::kUpdateTemplate[2].label;
inline constexpr std::string_view kNew = store_texts::kUpdateTemplate[3].label;
inline constexpr std::string_view kOld = store_texts::kUpdateTemplate[4].label;
}  // namespace update_labels

struct UpdateReference {
  std::string set_type;
  int32_t origin = 0;
  int32_t copy = 0;
  std::string identifier;
  std::string label;
};

// Reads "OBJECT" and "ATTRIBUTE" of the object at the block's cursors (the
// block's attribute cursor moves). A part without a value of its own or of
// the template counts as not read. Gives the part that could not be read
// ("OBJECT", "SET TYPE", "ORIGIN", "COPY NUMBER", "IDENTIFIER",
// "ATTRIBUTE"; the status says why), or an empty text.
std::string_view read_update_reference(int32_t block, UpdateReference& reference, int32_t& status);

// What the search for the attribute a reference names found.
enum class UpdateTarget { kFound, kNoSet, kNoObject, kNoAttribute };

// Puts the block, on a file, on the attribute the reference names: among
// the objects of the file's sets of the type, in store order, the first of
// the identifier, copy number and origin, and in it the attribute of the
// label (an absent one included). The block is left as it was when the
// search fails. Bad references are reported under `routine`.
UpdateTarget find_update_target(int32_t block, const UpdateReference& reference,
                                std::string_view routine);

// Copies the value of the attribute at the source block's cursors into the
// attribute at the target's, without unit conversion: the target takes the
// source's count, then every element, class by class (a compound value
// subfield by subfield, a text of more than 255 characters in pieces). An
// element is stored when the source gives its own value or its template's;
// a null one is stored null, an object's special float as that special
// float; a default, a template's special float or a failed read stores
// nothing for it. Gives the most severe warning or failure of the steps; a
// count the target refuses ends the copy.
void copy_attribute_value(int32_t source, int32_t target, int32_t& status);

}  // namespace wellio
