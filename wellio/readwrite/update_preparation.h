#pragma once
// The UPDATE objects of a set about to be written (record type 7),
// completed in the store first; what they get stays after the set is
// written.
//
// For each object of the set:
//   - "TIME" with a count, holding only its template's value or the
//     default: a DTIME gets the date and time now (the library's clock) in
//     the library's time zone; another code the whole seconds since the
//     creation of the file (IGTFET, as stored);
//   - "OLD" with a count, holding only its template's value or the default:
//     the value the attribute named by the object's OBJECT and ATTRIBUTE
//     has now (update_references.h); a reference that names nothing leaves
//     it as it was, and that is not reported;
//   - on an output LU, the frame types and counts the frame layer fills in
//     (upper_layer_services().FMWRUP). When that fails (severity above 1),
//     its status is signalled again under GENWRT, then "OBJ. CREATE FAILED;
//     OBJ. SKIPPED; ORIG %I1, COPY %I2, ID %C3" (GDB 133), and the object is
//     disabled, so the record leaves it out.

#include <cstdint>

namespace wellio {

// The objects of the UPDATE set at the context's set cursor, for the LU
// `lu` (descriptor `lu_descriptor`); the context is not moved. The status is
// the most severe warning or failure met.
void prepare_update_objects(int32_t context, int32_t lu, int32_t lu_descriptor, int32_t& status);

}  // namespace wellio
