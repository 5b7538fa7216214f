#pragma once
// The QVF output channel: one stream of picture-description bytes sent to
// several destinations at once (destinations.h). dlispeek's listings do not
// use it (their QVF output is the picture stream of platform/plotwriter); it
// stands on its own as a byte transport.
//
// The stream string names the destinations, one a line: a line that begins
// with "$" names a named pipe (the rest of the line), any other a disk file.
// A final line end adds no destination; an empty line is a destination with
// an empty name (which fails to open). The set holds the destinations in the
// reverse of the string's order.
//
// Messages go to standard output; failures leave the channel only as a
// null set or through the destinations' results.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "dlispeek/op_qvf/destinations.h"

struct QvfDestinationSet {
  std::vector<std::unique_ptr<QvfDestination>> destinations;
};

inline constexpr size_t kQvfChannelBufferSize = 512;

// The caller's record of a channel: bytes gathered for the destinations,
// how many of them are pending, and the destinations (not owned).
struct qvf_ChannelStream {
  uint8_t buffer[kQvfChannelBufferSize] = {};
  int32_t pending = 0;
  QvfDestinationSet* destinations = nullptr;
};

// An empty set with room for `count` destinations; null, after a message,
// for a count of 0 or a count that cannot be had.
std::unique_ptr<QvfDestinationSet> qvf_CreateDestObject(int32_t count);

// The destinations of the stream string, each opened; null, after a
// message, when the string names none. A destination that fails to open
// stays in the set.
std::unique_ptr<QvfDestinationSet> qvf_OpenOutChannel(std::string_view stream);

// Writes the pending bytes to every destination in set order; the count is
// 0 afterwards. Nothing is written when none are pending; write failures
// are the destinations' (a disk file's marker says so when it closes).
void qvf_FlushOutChannel(qvf_ChannelStream& stream);

// Closes and destroys every destination, with a message for each whose
// close failed.
void qvf_CloseOutChannel(std::unique_ptr<QvfDestinationSet> set);
