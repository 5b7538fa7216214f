/*
 * Drives wellio through a whole storage unit, one logical file after another, up to a fixed number
 * of files. For each file the static data is walked first, because that walk makes the DLIS frame
 * descriptors that the binding step then follows; the channels are bound before the frames are
 * read. Failures inside a file mostly leave the other steps running, so damaged input still
 * reaches them. The library is started once per process, while the unit and its contexts are taken
 * and given back on each call.
 */
#include "fuzz/wellio_reading.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/startup/library_startup.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace fuzz {
namespace {

constexpr int kMostFiles = 16;
constexpr int kMostFrames = 100000;
// The budget of 65536 floats is shared by all channels bound in one logical file, not granted to
// each channel.
constexpr int32_t kMostBoundElements = 1 << 16;
constexpr int32_t kDlisFormat = 2;

// Every attribute's first value as text; each FRAME object's frame type
// looked up (which makes its descriptor, as a program binding it does).
void walk_static_data(int32_t context, int32_t lu) {
  using namespace wellio;
  int32_t walker = -1;
  int32_t status = 0;
  // The walk moves a context of its own, so the caller's stays free for clearing the file
  // afterwards.
  ALLACX(context, walker, status);
  TextBuffer<64> text;
  TextBuffer<6> type;
  TextBuffer<65> name;
  for (SINSET(walker, status); status == 0; SNXSET(walker, status)) {
    int32_t ignored = 0;
    CGTTYP(type.text_arg(), walker, ignored);
    const bool frames = type.trimmed() == "FRAME";
    int32_t step = 0;
    for (SINOBJ(walker, step); step == 0; SNXOBJ(walker, 0, step)) {
      int32_t attribute = 0;
      for (SINATB(walker, attribute); attribute == 0; SNXATB(walker, attribute)) {
        // Kept apart from the loop's status: a value that cannot be had as text does not end the
        // walk over the remaining attributes.
        int32_t value_status = 0;
        CGTVL(text.text_arg(), walker, "\"", 0, "\"", 1, value_status);
      }
      if (!frames) continue;
      const int32_t origin = IGTOOR(walker, ignored);
      const int32_t copy = IGTOCN(walker, ignored);
      CGTOID(name.text_arg(), walker, ignored);
      IGTFT(lu, origin, copy, name.trimmed(), ignored);
    }
  }
  DEAACX(walker, status);
}

// Every channel of every frame type bound as reals, while the storage
// lasts.
void bind_every_channel(int32_t lu, bool dlis, std::vector<float>& storage) {
  using namespace wellio;
  const int32_t lu_descriptor = lu_row(lu)->descriptor;
  std::size_t used = 0;
  for (int32_t d = at(lu_descriptor, lu_words::kFrameDescriptors); d != 0;
       d = frame_word(d, fd_words::kNext)) {
    int32_t status = 0;
    // For LIS this comes before the descriptor's frame type and channel count are read below.
    if (!dlis) SFECRE(lu_descriptor, d, status);
    const int32_t ftid = frame_word(d, fd_words::kFtid);
    const int32_t channels = frame_word(d, fd_words::kChannelCount);
    for (int32_t slot = 1; slot <= channels; ++slot) {
      TextBuffer<255> name;
      TextBuffer<64> units;
      int32_t origin = 0, copy = 0, code = 0, dimensions = 0, elements = 0, limits = 0, maximum = 0;
      status = 0;
      FMGCHI(lu, ftid, slot, origin, copy, name.text_arg(), code, units.text_arg(), dimensions,
             elements, limits, maximum, status);
      // Comparing with what is left avoids a sum that could overflow on a huge element count. With
      // 65000 used, 536 remain: a channel of 600 is skipped, yet a later one of 500 still fits.
      if (is_failure(status) || elements <= 0 ||
          elements > kMostBoundElements - static_cast<int32_t>(used)) {
        continue;
      }
      DFCGVR(lu, ftid, origin, copy, name.trimmed(), 0, storage.data() + used, "\"", 1, elements,
             nullptr, 42, 1, 0, status);
      used += static_cast<std::size_t>(elements);
    }
  }
}

void read_frames(int32_t lu) {
  for (int frames = 0; frames < kMostFrames; ++frames) {
    int32_t ftid = 0;
    int32_t number = 0;
    int32_t status = 0;
    wellio::NXTFRM(lu, ftid, number, status);
    // A status that is nonzero but no failure lets the reading go on, so the frame limit is what
    // bounds the loop then.
    if (wellio::is_failure(status)) return;
  }
}

}  // namespace

void read_with_wellio(const std::string& path) {
  using namespace wellio;
  // Set by the first call only; if the start fails, later calls return at once instead of trying
  // again.
  static const bool started = [] {
    int32_t status = 0;
    LISINI(kQuietStartUp, status);
    return !is_failure(status);
  }();
  if (!started) return;
  int32_t lu = 0;
  int32_t status = 0;
  GETDLU(lu, 0, status);
  int32_t parameters[kOpenParameterCount] = {0x28000000, 16384, 6250, 128, 128, 2};
  int32_t format = 0;
  OPENSU(lu, parameters, path, "", format, status);
  // The format, still 0 unless the open sets it, decides here rather than the status; closing and
  // returning the unit happen either way.
  if (format != 0) {
    int32_t context = -1;
    ALLACX(-1, context, status);
    // Made once: filling a quarter megabyte afresh for every input was a
    // sixth of the LIS target's time on small inputs.
    static std::vector<float> storage(kMostBoundElements);
    for (int file = 0; file < kMostFiles; ++file) {
      // Clears what the previous file's calls left, so that only this file's opening can end the
      // loop.
      status = 0;
      int32_t sequence = 0;
      TextBuffer<65> name;
      OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
      if (is_failure(status)) break;
      int32_t last_type = 0;
      RDFILE(context, lu, 1, last_type, status);
      walk_static_data(context, lu);
      bind_every_channel(lu, format == kDlisFormat, storage);
      read_frames(lu);
      CLRFIL(context, status);
    }
    DEAACX(context, status);
  }
  status = 0;
  CLSSU(lu, 0, status);
  RETDLU(lu, status);
}

}  // namespace fuzz
