#pragma once
// The core getter: one element (or one subfield of it) of an attribute into
// the library's value cell, chosen between the current object's own
// element, the template's and the default. The typed getters, the writers
// and the copies read values through it.
//
// Object mode (an object current): the AB of the label (from the attribute
// cursor on, then from the first) gives its own element when the attribute
// is present, holds a value of its own and has that element set; otherwise
// the template entry of the same label gives its element with "TEMPLATE
// VALUE RETURNED FOR ATTRIBUTE" (GDB 111), and when that is not set either
// the cell is cleared with "DEFAULT VALUE RETURNED FOR ATTRIBUTE" (GDB 109).
// An invariant attribute always reads the template (GDB 111); an absent one
// gives "ABSENT VALUE INDICATED FOR ATTRIBUTE" (GDB 138) and never a
// template value. Template mode (no object current) reads the template
// entry alone. The block's attribute and template cursors end on the
// attribute read.
//
// Elements count from 1. Element 0 or below is signalled ("ELEMENT NUMBER
// %I1 IS 0 OR IS GREATER THAN THE COUNT VALUE", GDB 156, under the routine);
// an element above the count is returned with the same code unsignalled. A
// null subfield gives "NULL VALUE RETURNED FOR ATTRIBUTE" (GDB 110). A
// special float reads as the largest finite value (+infinity), the most
// negative finite value (-infinity) or 0 (NaN) of the cell's precision,
// signalled as GDB 123, 124, 122 for an object's value and 120, 121, 119 for
// the template's. A text reads its first 255 characters ("STRING TRUNCATED
// %C1", MM 93, for a longer one; "BLANK STRING", MM 91, for a blank one).
//
// The label one double quote names the attribute at the cursors: in
// template mode a block without a set or template cursor gives "SET CURSOR
// UNPOSITIONED" (GDB 160) or "ATTRIBUTE CURSOR UNPOSITIONED" (GDB 162), in
// object mode one without an attribute cursor "ATTRIBUTE NOT FOUND" (GDB
// 148) with the cell as it was; none of them is signalled.

#include <cstdint>
#include <string_view>

namespace wellio {

// The element of an attribute that a getter found.
struct FoundElement {
  bool object = false;       // the object's own element (else the template's)
  int32_t flags_index = -1;  // pool index of its flag word
  int32_t value_index = -1;  // pool index of the subfield's first word
  int32_t subfield = 0;      // the subfield read (0 resolved to the primary one)
  int32_t code = 0;          // the subfield's representation code
  int32_t units_kind = 0;    // 1 LIS, 2 DLIS; 0 while no attribute was found
};

// What the search for an element ended in.
enum class ElementSearch {
  found,      // an element that is set (`element` says where)
  by_default, // neither the object nor the template has it set (GDB 109)
  missing,    // nothing to read: the status says why
  untouched,  // no attribute at the cursor (GDB 148): the cell stays as it was
};

// Finds element `element` of the label's attribute as the core getter
// does, signalling under `routine`. Null bits and special floats are left
// to the caller.
ElementSearch find_element(int32_t context, std::string_view label, int32_t subfield,
                           int32_t element, std::string_view routine, FoundElement& found,
                           int32_t& status);

// The core getter; `units_kind` becomes the attribute's units kind (left as
// it was when no attribute is found).
void SGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
           const int32_t& element, int32_t& units_kind, int32_t& status);

// Clears the value cell: numeric value 0, text blank, length 0.
void clear_value_cell();

}  // namespace wellio
