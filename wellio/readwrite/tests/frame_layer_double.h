/*
 * Stands in for the frame services with descriptors kept as records in the library pool and listed
 * in one shared object. SFDLCR makes the descriptor of a FRAME, and SFELCR then builds its channel
 * map through the context block SFDLCR left in the record, so the two must run in that order.
 * SFMFDE finds a descriptor made earlier, and SFMDEC forgets those of one LU. WRTFRM starts the
 * writing of a file's frames. Installing resets the shared object, so a test changes its settings
 * afterwards.
 */
#pragma once
// A frame layer for the tests of the LIS data format specification writer
// (the real one sits above the reader and writer): LIS output descriptors
// made from FRAME objects and their frame maps from the CHANNEL objects the
// CHANNELS attribute names, in the words the writer reads
// (frame_descriptor_words.h), and WRTFRM handing every FRAME object of a
// file to the LIS writer routines' W764. Frames per record are the
// double's setting; `adjust` changes a descriptor once its map is built.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/readwrite/frame_descriptor_words.h"
#include "wellio/readwrite/lis_writer_routines.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio::test {

namespace fdw = frame_descriptor_words;

struct FrameLayerDouble {
  int32_t frames_per_record = 10;
  std::function<void(int32_t descriptor)> adjust;
  std::vector<int32_t> descriptors;
  // The last frame type given out. SFDLCR adds one before using it, so the first descriptor gets 1
  // and the second 2.
  int32_t frame_types = 0;
};
inline FrameLayerDouble frame_double;

// The words of the double's descriptors beside the writer's: the LU
// descriptor, the FRAME object's file, origin, copy number and identifier,
// and a block on it.
namespace double_words {
// Offsets from a record's start, for double_word. They share the record with the writer's fdw
// words, so a new one must not collide with those and must stay below kWords.
inline constexpr int32_t kOwner = 8;
inline constexpr int32_t kOrigin = 22;
inline constexpr int32_t kCopy = 23;
inline constexpr int32_t kName = 24;
inline constexpr int32_t kFid = 25;
inline constexpr int32_t kContext = 33;
inline constexpr int32_t kWords = 55;
}  // namespace double_words

// Returns a reference, so a word can be assigned or passed as an output argument, as SFDLCR does
// for the name and the context block.
inline int32_t& double_word(int32_t record, int32_t word) { return library_pool()[record + word]; }

inline std::string frame_double_text(void (*getter)(FixedText, const int32_t&, int32_t&),
                                     int32_t context) {
  TextBuffer<255> text;
  int32_t status = 0;
  getter(text.text_arg(), context, status);
  return std::string(text.trimmed());
}

// A match needs the LU descriptor, file, origin, copy number and name all equal, so the same name
// with another copy number is another FRAME. The name word refers to a stored string, which is why
// the texts are compared and not the words. Without a match the descriptor is 0 and the result
// false.
inline bool double_SFMFDE(const int32_t& context, const int32_t& ld, int32_t& descriptor,
                          int32_t& status) {
  namespace dw = double_words;
  status = 0;
  descriptor = 0;
  int32_t fid = -1;
  GTIUFN(context, fid, status);
  const int32_t origin = IGTOOR(context, status);
  const int32_t copy = IGTOCN(context, status);
  const std::string name = frame_double_text(CGTOID, context);
  for (const int32_t d : frame_double.descriptors) {
    if (double_word(d, dw::kOwner) == ld && double_word(d, dw::kFid) == fid &&
        double_word(d, dw::kOrigin) == origin && double_word(d, dw::kCopy) == copy &&
        stored_text(double_word(d, dw::kName)) == name) {
      descriptor = d;
      return true;
    }
  }
  return false;
}

inline void double_SFDLCR(const int32_t& context, const int32_t& ld, int32_t& descriptor,
                          int32_t& status) {
  namespace dw = double_words;
  const int32_t d = new_pool_record(dw::kWords, status);
  // Clears words 1 to 54 and leaves word 0 as new_pool_record set it. Words not set below, such as
  // the channel count, stay 0 until SFELCR fills them.
  std::fill(library_pool() + d + 1, library_pool() + d + dw::kWords, 0);
  int32_t ignored = 0;
  int32_t fid = -1;
  GTIUFN(context, fid, ignored);
  double_word(d, dw::kOwner) = ld;
  double_word(d, dw::kFid) = fid;
  double_word(d, dw::kOrigin) = IGTOOR(context, ignored);
  double_word(d, dw::kCopy) = IGTOCN(context, ignored);
  MMALSH(library_pool(), frame_double_text(CGTOID, context), -1, 1, fid, 0,
         double_word(d, dw::kName), ignored);
  // SFELCR is given only the descriptor, so the record keeps its own block on the FRAME object to
  // read the attributes from.
  ALLACX(context, double_word(d, dw::kContext), ignored);
  int32_t flags = 0x400 | 0x10;
  TextBuffer<32> text;
  CGTVL(text.text_arg(), context, "INDEX-STYLE", 0, "\"", 1, ignored);
  if (text.trimmed() == "EXTERNAL-INDEX") flags |= fdw::kExternalIndex;
  double_word(d, fdw::kFlags) = flags;
  double_word(d, fdw::kFrameType) = ++frame_double.frame_types;
  int32_t read = 0;
  CGTVL(text.text_arg(), context, "DIRECTION", 0, "\"", 1, read);
  // A failed read or a default value counts as no direction and gives 0, as does a text other than
  // the two tested here.
  const bool given = !is_failure(read) && read != store_codes::kDefaultValue;
  double_word(d, fdw::kDirection) = !given                           ? 0
                                    : text.trimmed() == "DECREASING" ? 1
                                    : text.trimmed() == "INCREASING" ? 255
                                                                     : 0;
  frame_double.descriptors.push_back(d);
  descriptor = d;
  status = 0;
}

inline void double_SFELCR(const int32_t& /*ld*/, const int32_t& descriptor, int32_t& status) {
  namespace fe = fdw::entry;
  const int32_t d = descriptor;
  const int32_t frame = double_word(d, double_words::kContext);
  int32_t channels = -1;
  // A second block, because the search for channels moves it while the frame's block must stay on
  // the object whose CHANNELS are being read.
  ALLACX(frame, channels, status);
  SFNSET(channels, "*", "CHANNEL", 2, status);
  // A negative count becomes 0 and gives a map without entries. The entries start after word 0 of
  // the map's record, hence the one extra word.
  const int32_t count = std::max(IGTCT(frame, "CHANNELS", status), 0);
  const int32_t map = new_pool_record(count * fe::kWords + 1, status);
  std::fill(library_pool() + map + 1, library_pool() + map + 1 + count * fe::kWords, 0);
  int32_t frame_size = 0;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t e = map + 1 + k * fe::kWords;
    int32_t ignored = 0;
    // Values are numbered from 1 while k starts at 0. Subfields 1, 2 and 3 of a channel reference
    // are its origin, copy number and name.
    const int32_t origin = IGTVL(frame, "CHANNELS", 1, "\"", k + 1, ignored);
    const int32_t copy = IGTVL(frame, "CHANNELS", 2, "\"", k + 1, ignored);
    TextBuffer<255> name;
    CGTVL(name.text_arg(), frame, "CHANNELS", 3, "\"", k + 1, ignored);
    // A channel the set does not hold keeps its name in the map; the
    // writer then finds no object for it. Names are no patterns.
    int32_t found = 0;
    {
      const CallersWildcards callers;
      put_in_force(kNoWildcards);
      SFNOBJ(channels, name.trimmed(), copy, origin, 0, 2, found);
    }
    int32_t fid = -1;
    GTIUFN(frame, fid, ignored);
    double_word(e, fe::kOrigin) = origin;
    double_word(e, fe::kCopyNumber) = copy;
    // The name has to be stored here, since the UNITS read below reuses its buffer.
    MMALSH(library_pool(), name.trimmed(), -1, 1, fid, 0, double_word(e, fe::kName), ignored);
    const int32_t dimensions = IGTCT(channels, "DIMENSION", ignored);
    // The product of the dimensions: 4 and 8 give 32 elements, and no dimension leaves 1. With a
    // code of size 4 the channel then adds 32 * 4 = 128 to the frame size.
    int32_t elements = 1;
    for (int32_t v = 1; v <= dimensions; ++v) {
      elements *= IGTVL(channels, "DIMENSION", 0, "\"", v, ignored);
    }
    const int32_t code =
        RPMAP(IGTVL(channels, "REPRESENTATION-CODE", 0, "\"", 1, ignored), ignored);
    CGTVL(name.text_arg(), channels, "UNITS", 0, "\"", 1, ignored);
    const int32_t units = name.trimmed().empty() ? 0 : UNCTOI(name.trimmed(), 1, ignored);
    double_word(e, fe::kDimensionCount) = dimensions;
    double_word(e, fe::kCode) = code;
    double_word(e, fe::kUnits) = units;
    double_word(e, fe::kChannelSize) = elements * RPS(code, ignored);
    frame_size += double_word(e, fe::kChannelSize);
  }
  DEAACX(channels, status);
  double_word(d, fdw::kChannelCount) = count;
  double_word(d, fdw::kFrameSize) = frame_size;
  double_word(d, fdw::kFirstEntry) = map + 1;
  double_word(d, fdw::kFramesPerRecord) = frame_double.frames_per_record;
  // Runs after the other words are set, so a test can overwrite any of them, or reach the map
  // through kFirstEntry.
  if (frame_double.adjust) frame_double.adjust(d);
  status = 0;
}

inline void double_SFMDEC(const int32_t& ld, int32_t& status) {
  auto& all = frame_double.descriptors;
  // Only the list shrinks. The owner is read from each record, so the pool must still hold the
  // descriptors at this point.
  all.erase(std::remove_if(all.begin(), all.end(),
                           [ld](int32_t d) { return double_word(d, double_words::kOwner) == ld; }),
            all.end());
  status = 0;
}

inline void double_WRTFRM(const int32_t& context, const int32_t& lu, int32_t& status) {
  int32_t frames = -1;
  ALLACX(context, frames, status);
  SFNSET(frames, "*", "FRAME", 2, status);
  int32_t walked = 0;
  // Stops at the end of the set or at the first FRAME that W764 fails on. A failed SFNSET also
  // keeps the body from running.
  for (SINOBJ(frames, walked); walked == 0 && !is_failure(status); SNXOBJ(frames, 0, walked)) {
    lis_writer_routines().W764(frames, lu, status);
  }
  // A status of its own, so that releasing the block does not hide a failure of W764 from the
  // caller.
  int32_t ignored = 0;
  DEAACX(frames, ignored);
}

inline void install_frame_layer_double() {
  // Drops the descriptors, settings and hook of an earlier test and restarts the frame types at 1.
  frame_double = FrameLayerDouble{};
  install_frame_services({.SFMDEC = double_SFMDEC,
                          .SFMFDE = double_SFMFDE,
                          .SFDLCR = double_SFDLCR,
                          .SFELCR = double_SFELCR,
                          .WRTFRM = double_WRTFRM});
}

}  // namespace wellio::test
