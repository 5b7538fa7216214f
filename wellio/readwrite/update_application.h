#pragma once
// Applying one UPDATE object to the static-data store: the attribute it
// names (update_references.h) takes the update's "NEW" value.

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// Applies the update object at the context's object cursor; the context is
// not moved (two scratch blocks do the searching). Refused, signalled under
// APPUPD and the store unchanged: an unpositioned LU, file, set or object
// cursor (GDB 158 to 161), a LIS LU ("ROUTINE %C1 CAN ONLY BE USED ON A %C2
// LU", MS 418), a failed LU check ("SLULDP"), an UPDATE set of an output LU
// not written to it yet ("UPDATE SET %C1 HAS NOT BEEN WRITTEN; UPDATE NOT
// APPLIED", WR 405), an update without its OBJECT, ATTRIBUTE or NEW, or
// with one that holds no value ("NO %C1 IN UPDATE OBJECT; UPDATE NOT
// APPLIED", UP 406, naming the part), and a
// set, object or attribute the file does not hold ("%C1 %C2 TO BE UPDATED
// NOT FOUND; UPDATE NOT APPLIED", UP 407, with "SET" and the type, "OBJECT"
// and the identifier or "ATTRIBUTE" and the label). Then the attribute
// takes NEW's count and elements (copy_attribute_value): a failure while
// copying leaves that element as it was, the earlier ones copied.
WELLIO_API void APPUPD(const int32_t& context, int32_t& status);

}  // namespace wellio
