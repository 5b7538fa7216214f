#pragma once
// What building a DLIS frame map (SFECRE) and a LIS one (SFELCR) share:
// the two contexts (one on the FRAME object's CHANNELS, one walking the
// file's CHANNEL objects), the map made or extended by the channels added
// to CHANNELS since it was built, the reading of one CHANNELS element, the
// search for its CHANNEL object, the index taken from the first channel,
// and the ways out of a channel and of the whole build that failed.
//
// Counts and sizes that come from a file are worked out in 64 bits: one
// that does not fit 32 bits fails its channel instead of wrapping.

#include <cstdint>
#include <string>
#include <string_view>

namespace wellio {

class FrameMapWork {
 public:
  FrameMapWork(std::string_view routine, int32_t lu_descriptor, int32_t descriptor);
  ~FrameMapWork();
  FrameMapWork(const FrameMapWork&) = delete;
  FrameMapWork& operator=(const FrameMapWork&) = delete;

  // A frame-map entry filled from the CHANNEL object at the channel
  // context: false when the channel or the map failed (the map discarded).
  using FillEntry = bool (*)(FrameMapWork& work, int32_t descriptor, int32_t slot,
                             int32_t& status);
  enum class Outcome { built, complete, failed };
  // The build: start, then for each slot the map lacks its CHANNELS element
  // (identifiers cut to `width`) and CHANNEL object, and the entry filled.
  // `complete` (status 0) when there was nothing to add; `failed` with the
  // failure's status, the map discarded where the failure asks for it.
  Outcome build_channels(int32_t width, FillEntry fill, int32_t& status);

  // The frame-map entry of slot k filled so far with the CHANNELS element
  // read: origin, copy number, name and slot.
  void name_entry(int32_t entry, int32_t k) const;

  // The first channel is the index: its units and code become the index's,
  // and the spacing is brought into its units when it is known.
  void take_index_from(int32_t entry) const;

  // A failed channel: "ERROR PROCESSING SET %C3 LU %I1 FT %I2" with the set
  // named and "ERROR PROCESSING CHANNEL %I3 SUBFIELD %I4 LU %I1, FT %I2"
  // with subfield 0, then the whole map discarded. A status that holds no
  // failure (a size past 32 bits) becomes the second report's code.
  void channel_failed(int32_t k, std::string_view set, int32_t& status);
  // The whole map discarded (SFEDEC), also the entries of earlier builds;
  // the status stays the failure's.
  void discard_map();

  // A warning signalled: the build's status when nothing fails.
  void keep_warning(int32_t code) { warning_ = code; }
  int32_t warning() const { return warning_; }

  // The CHANNEL object of the slot being filled, and its CHANNELS name.
  int32_t channel() const { return search_; }
  const std::string& identifier() const { return identifier_; }
  int32_t lu() const { return lu_; }
  int32_t ftid() const { return ftid_; }
  std::string_view routine() const { return routine_; }

 private:
  enum class Start { build, complete, failed };
  // The contexts, the CHANNEL set, the CHANNELS count n, and the map: made
  // for n channels when there is none (slots from 1), or extended to n
  // entries for the slots after the channels it holds (the entries it held
  // keep their slots; the back-pointers into a map that moved are mended).
  // `complete` when CHANNELS has no channel the map lacks; `failed` after
  // the reports ("NO CHANNEL OBJECT REFERENCED LU %I1 FT %I2. FRAME MAP NOT
  // BUILT", "ERROR PROCESSING SET %C3 LU %I1 FT %I2") with the status of the
  // step that failed, the map discarded when this step had changed it.
  Start start(int32_t& status);

  enum class Element { read, ended, failed };
  // Element k of CHANNELS: its identifier (cut to `width` characters),
  // origin and copy number, and the identifier's string item of the file.
  // `ended` (after the warning "CHANNELS ATTRIBUTE COUNT EXCEEDS CHANNELS
  // PRESENT LU %I1 FT %I2") when CHANNELS holds fewer values than its count.
  Element read_element(int32_t k, int32_t width, int32_t& status);

  // Puts the channel context on the CHANNEL object of element k
  // (find_channel_object, from the object found for the slot before).
  // False after "UNABLE TO FIND CHANNEL %C1, CHANNEL NUMBER %I2 LU %I3 FT
  // %I4".
  bool find_channel(int32_t k, int32_t& status);

  bool made_room(int32_t& status);

  std::string_view routine_;
  int32_t descriptor_;
  int32_t lu_;
  int32_t ftid_;
  int32_t search_ = -1;
  int32_t frame_ = -1;
  int32_t first_ = 1;
  int32_t count_ = 0;
  int32_t warning_ = 0;
  std::string identifier_;
  int32_t origin_ = 0;
  int32_t copy_number_ = 0;
  int32_t name_ = 0;
};

// Puts the block on the CHANNEL object of that identifier, copy number and
// origin: searched on from the object the block stands on (which may
// match), then from the file's first CHANNEL set once more, each time into
// the later CHANNEL sets; the identifier is matched as it is (case
// included), never as a pattern, and only when no object has it so, an
// identifier with lower-case letters as its upper-case form (the name of a
// channel made through the setters). False, the search's status kept, when
// there is none.
bool find_channel_object(int32_t block, std::string_view identifier, int32_t copy_number,
                         int32_t origin, int32_t& status);

// A count or size worked out in 64 bits, as a word; false when it does not
// fit one (or is negative).
bool fits_frame_word(int64_t value);

}  // namespace wellio
