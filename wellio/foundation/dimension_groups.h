#pragma once
// Dimension groups: the 82 static groups of the unit tables and the groups
// added at run time when an expression has a dimension no group has yet.
//
// The added groups live in a pool object whose handle is -1 until the first
// one: a count word followed by records of four words (name, numerator and
// denominator as string items of group 0, reciprocal group, 0 for none).
// Record k is group 82 + k. The object starts with room for 25 records and
// grows by 100 words.

#include <cstdint>
#include <string>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

inline constexpr int32_t kAddedGroupWords = 4;

// The handle variable of the added groups.
int32_t& added_groups();

// Groups in the added-groups object (0 when there is none).
int32_t added_group_count();

// The name and the reciprocal group of group g, static or added; false,
// with 464035 in the status word, for a group that does not exist.
bool group_name(int32_t g, std::string& name, int32_t& status);
bool group_reciprocal(int32_t g, int32_t& reciprocal, int32_t& status);

// Adds a group and gives its number. A blank denominator becomes "1" (in the
// caller's text). The new group is the reciprocal of the first group, static
// and then added (the new one included), whose numerator is its denominator
// and whose denominator its numerator; that group's reciprocal becomes the
// new one. A pool failure is signalled under ADDDIM and gives 0.
int32_t ADDDIM(int32_t& handle, std::string_view name, std::string_view numerator,
               FixedText denominator, int32_t& status);

// The number of the added group with that name (compared blank-padded to
// 255 characters), or 0.
int32_t SRCHAG(const int32_t& handle, std::string_view name, int32_t& status);

}  // namespace wellio
