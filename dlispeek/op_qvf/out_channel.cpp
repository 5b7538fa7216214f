/*
 * Splits a stream string into destination names, opens a file or pipe for each, and later sends
 * the gathered bytes to all of them. The set owns the destinations, while a channel stream merely
 * points at the set, so the set must outlive the last flush. Pending bytes have to be flushed
 * before the close, which does not see the stream.
 */
#include "dlispeek/op_qvf/out_channel.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>

#include "dlispeek/op_qvf/op_qvf_texts.h"
#include "platform/utilbase/standard_output.h"

namespace {

namespace texts = op_qvf_texts;

constexpr char kPipeMark = '$';

void print_error(const char* text) { platform::print_to_standard_output(texts::kErrorLine, text); }

}  // namespace

std::unique_ptr<QvfDestinationSet> qvf_CreateDestObject(int32_t count) {
  if (count == 0) {
    platform::write_to_standard_output(texts::kNoDestinations);
    return nullptr;
  }
  std::unique_ptr<QvfDestinationSet> set;
  // A negative count skips the allocation and ends in the same message as a failed one.
  if (count > 0) {
    try {
      set = std::make_unique<QvfDestinationSet>();
      set->destinations.reserve(static_cast<size_t>(count));
    } catch (const std::exception&) {  // no memory for so many
      set.reset();
    }
  }
  if (set == nullptr) print_error(texts::kAllocationFailed);
  return set;
}

std::unique_ptr<QvfDestinationSet> qvf_OpenOutChannel(std::string_view stream) {
  std::vector<std::string_view> parts;
  for (size_t start = 0; start < stream.size();) {
    // Without a further line end, find gives npos and min brings it back to the size. "a\nb\n"
    // gives two parts, "a\n\nb" three.
    const size_t end = std::min(stream.find('\n', start), stream.size());
    parts.push_back(stream.substr(start, end - start));
    start = end + 1;
  }
  if (parts.empty()) {
    print_error(texts::kParsingFailed);
    return nullptr;
  }
  std::unique_ptr<QvfDestinationSet> set = qvf_CreateDestObject(static_cast<int32_t>(parts.size()));
  if (set == nullptr) return nullptr;
  // The last part first.
  for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
    // "$plot" opens the pipe "plot"; an empty part must not reach front().
    const bool pipe = !part->empty() && part->front() == kPipeMark;
    std::unique_ptr<QvfDestination> destination;
    try {
      destination = pipe ? std::unique_ptr<QvfDestination>(std::make_unique<QvfNamedPipe>())
                         : std::unique_ptr<QvfDestination>(std::make_unique<QvfDiskFile>());
    } catch (const std::bad_alloc&) {
      continue;  // left out: a destination that cannot be made takes no place in the set
    }
    // The result is not used here: a destination that failed to open shows up again when its Close
    // fails.
    destination->Open(pipe ? part->substr(1) : *part);
    set->destinations.push_back(std::move(destination));
  }
  return set;
}

void qvf_FlushOutChannel(qvf_ChannelStream& stream) {
  if (stream.pending <= 0 || stream.destinations == nullptr) {
    stream.pending = 0;
    return;
  }
  // Keeps the write within the buffer should `pending` exceed 512.
  const size_t count = std::min<size_t>(static_cast<size_t>(stream.pending), kQvfChannelBufferSize);
  for (const std::unique_ptr<QvfDestination>& destination : stream.destinations->destinations) {
    // A failure at one destination does not keep the bytes from the others.
    destination->Write(stream.buffer, count);
  }
  stream.pending = 0;
}

void qvf_CloseOutChannel(std::unique_ptr<QvfDestinationSet> set) {
  if (set == nullptr) return;
  for (std::unique_ptr<QvfDestination>& destination : set->destinations) {
    if (!destination->Close()) print_error(texts::kCloseFailed);
    destination.reset();
  }
}
