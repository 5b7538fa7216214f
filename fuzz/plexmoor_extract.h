#pragma once
// plexmoor's extract as its command line runs it: each logical file of the
// input copied as a storage set of its own into a folder emptied for each
// input.

#include <cstddef>
#include <cstdint>

namespace fuzz {

enum class PlexmoorInput { dlis, lis };

// A DLIS input is copied whole, frame by frame through the customer
// filter, or frame by frame within an index interval, as the input's bytes
// decide (so that each copy is reached without a byte given up to it).
void extract_with_plexmoor(const uint8_t* data, std::size_t size, PlexmoorInput kind);

}  // namespace fuzz
