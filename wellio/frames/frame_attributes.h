#pragma once
// How the frame layer reads the attributes of FRAME, CHANNEL and ORIGIN
// objects from the store: as stored (no unit conversion), one element at a
// time, and what counts as a value read.

#include <cstdint>
#include <string>
#include <string_view>

namespace wellio {

// True when a getter's status delivered a value, the object's own or its
// template's: not a failure, not the default of an attribute without a
// value, not a null value.
bool frame_value_delivered(int32_t status);

// An element (and subfield, 0 the primary one) of an attribute of the object
// at the context as text, cut to `width` characters and without its trailing
// blanks; upper-cased when asked. The status is the getter's.
std::string frame_attribute_text(int32_t context, std::string_view label, int32_t width,
                                 int32_t& status, int32_t element = 1, int32_t subfield = 0);
std::string frame_attribute_upper(int32_t context, std::string_view label, int32_t width,
                                  int32_t& status);

// The product of the first `count` elements of an integer attribute, in 64
// bits (1 for no element; a product past 32 bits comes back past them,
// whatever its exact value); false at the first element that cannot be read
// (the getter's status) or is negative, `product` then that of the elements
// before it.
bool frame_attribute_product(int32_t context, std::string_view label, int32_t count,
                             int64_t& product, int32_t& status);

// The number of values of a count attribute (DIMENSION, ELEMENT-LIMIT, an
// update's NEW and OLD), 0 when it has none: absent, a count below 1, or a
// count without values (an attribute its template gives no value). A count
// the object's component leaves out is RP66's default count 1, told with a
// default status: it counts as any other when the values are there. The
// value looked at is `subfield` of element 1 (a compound code has no
// subfield 0).
int32_t frame_attribute_value_count(int32_t context, std::string_view label,
                                    int32_t subfield = 0);

// The text of a string item of a frame's file (a channel's or a frame
// type's name) without its trailing blanks; blank for item 0 or an item
// that cannot be read.
std::string frame_item_text(int32_t item);

}  // namespace wellio
