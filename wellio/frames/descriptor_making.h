#pragma once
// What making a DLIS frame descriptor (SFDCRE) and a LIS one (SFDLCR)
// share: the start (the FRAME object's identifier, an existing descriptor,
// the new record with its FTID, context, name and file), the direction and
// spacing, and the way out of a creation that failed.

#include <cstdint>
#include <string>
#include <string_view>

namespace wellio {

// The start of a creation: reads the identifier of the FRAME object at the
// context (`name`, "UNKNOWN" when it cannot be read) and either finds the
// object's descriptor or makes it: a new record whose FTID is the LU's
// counter plus one, with the flags given, a context of its own copied from
// the caller's, and the object's origin, copy number, FID and identifier
// item. Gives the new descriptor to fill, or 0 when the creation is over:
// `descriptor` then holds the one the object had, with the warning "FRAME
// DESCRIPTOR ALREADY EXISTS FOR FRAME OBJECT %C1 LU %I2" as status (set
// without a message), or 0 after a failure (give_up_frame_descriptor, under
// the routine's name; the status the failed step's).
int32_t begin_frame_descriptor(std::string_view routine, int32_t context, int32_t lu_descriptor,
                               int32_t flags, std::string& name, int32_t& descriptor,
                               int32_t& status);

// The way out of a failed creation: the descriptor freed (when one was
// made), "ERROR CREATING FRAME DESCRIPTOR FOR FRAME OBJECT %C1 LU %I2"
// signalled under the creating routine's name; the caller's status keeps
// the failed step's.
void give_up_frame_descriptor(std::string_view routine, int32_t lu_descriptor, int32_t descriptor,
                              std::string_view name);

// DIRECTION of the FRAME object: 1 "DECREASING", 255 "INCREASING", 0 when
// absent; another value is "BAD INDEX DIRECTION %C1 FOR FRAME OBJECT %C2 LU
// %I3" and 0. Then SPACING: read, it sets the direction by its sign
// ("INDEX DIRECTION INCOMPATIBLE WITH SPACING LU %I1 FRAME OBJ %C2" when a
// direction given differs) and is kept with its unit index; not read, the
// descriptor gets flag 0x80 and spacing 0. True when SPACING was read. The
// messages are signalled under the creating routine's name.
bool read_direction_and_spacing(std::string_view routine, int32_t descriptor,
                                std::string_view name, int32_t lu);

// The spacing brought into the index units (factor and offset from the
// spacing's units to the index units) when both are known and differ; the
// spacing units then become the index units. False when the conversion
// failed (spacing and units as they were).
bool spacing_into_index_units(int32_t descriptor);

}  // namespace wellio
