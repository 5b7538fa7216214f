#pragma once
// What the copies of templates and objects (store_copies.h) share: the
// direction of a copy between a LIS and a DLIS set, the representation code
// and units an attribute takes in the destination, and the copy of its
// elements through the getters and the template or object setters.
//
// LIS to DLIS: codes by RPDMAP, units by UNGDLS; units that are a special
// case (the gauge pressures) have their values read converted into the new
// units. DLIS to LIS: codes by RPMAP, a code without LIS equivalent as the
// LIS code of its primary subfield (an OBNAME becomes its identifier),
// units by UNGLIS. LIS has no date code: a DTIME element becomes the text
// "yy/mm/dd" of 8 characters. The year is held as years since 1900: a year
// below 100 is written as it stands, left-justified ("97", "5 "); from 100
// on (2000 and later) as its last two digits, "05" for 2005, which is how
// the LIS header reader reads a two-digit year back (the original design
// left those years open).

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

enum class CopyDirection { none, lis_to_dlis, dlis_to_lis };

// From the kinds of the two sets (their rows' LIS flag).
CopyDirection copy_direction(const int32_t* source_row, const int32_t* destination_row);

// An attribute's code in the destination.
struct CopiedCode {
  int32_t code = 0;       // the code the destination takes
  int32_t internal = -1;  // the class its values are read and stored in
  bool dates = false;     // DTIME elements become texts
};
// `code` as read from the source; it is converted only when `convert`
// (a code the copy takes). The values of a code that is not converted are
// read in the source code's class.
CopiedCode copied_code(CopyDirection direction, int32_t code, bool convert);

// An attribute's units in the destination, and the units its values are
// read in: as stored, or the new units when they must be converted.
struct CopiedUnits {
  TextBuffer<255> units;
  bool values_converted = false;
  std::string_view value_units() const;
};
void copied_units(CopyDirection direction, std::string_view source_units, CopiedUnits& copied);

// Where the elements go, and which reads let an element through: into a
// template only values read without any remark; into an object, by label,
// also values the source takes from its template (and texts with a remark
// of severity 1 other than "default"), by position not those (the
// destination's template, a copy of the source's, holds them). A null
// element stays null in an object.
enum class CopyTarget { template_entry, object_by_label, object_by_position };

struct ElementCopy {
  int32_t source = -1;  // a block whose cursors stand on the source attribute
  int32_t destination = -1;
  std::string_view destination_label;  // one double quote: the attribute at the cursors
  CopyTarget target = CopyTarget::template_entry;
  CopiedCode code;
  std::string_view value_units;
};

// Elements 1 to `count` (none below 1), subfield by subfield for a compound
// code. ORIGIN subfields are translated into the destination's file
// (IGTTOR); a number the translation does not know keeps its value. Texts
// longer than 255 characters move in pieces. A value that cannot be read or
// stored leaves the destination's element as it was.
void copy_elements(const ElementCopy& copy, int32_t count);

// The date text of an element.
void lis_date_text(FixedText text, int32_t year, int32_t month, int32_t day);

}  // namespace wellio
