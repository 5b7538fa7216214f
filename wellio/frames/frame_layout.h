#pragma once
// The frame layer's records in the memory pool, word by word. The layouts
// are shared: the LIS reader and writer of data format specifications read
// frame descriptors and frame-map entries, and the frame layer's reading,
// writing, channel-variable and update routines keep their fields in the
// words named here. Every record is a pool object reached by its pool index;
// a record's handle (through which it is freed) is in its first word, except
// the subfield descriptor's (word 7). Links between records are pool
// indexes, 0 for none.
//
// Frame descriptor (55 words, one per frame type of an LU; every word but the
// handle 0 when it is made):
//
//    0  handle                          27  loading cursor: slot
//    1  flags (fd_flags)                28  loading cursor: subfield
//    2  frame type number (FTID)        29  last frame number
//    3  current frame record            30  pool index of the encoded name
//    4  handle of the frame map         31  handle of the encoded name
//    5  channels in the frame map       32  bytes of the encoded name
//    6  frame size in bytes             33  context block on the FRAME object
//    7  next descriptor of the LU       34  frame-map capacity in entries
//    8  owner: the LU descriptor        35  first buffered frame record
//    9  pool index of the first entry   36  last buffered frame record
//   10  current index value (2 words)   37  previous descriptor of the LU
//   12  current index (double)          38  frame header bytes
//   14  spacing (double)                39  internal code of the index
//   16  representation code of index    40  unit index of the index
//   17  first index value (double)      41  frames per record
//   19  frame count                     42  frame in record
//   20  index type (1 to 7)             43  samples (LIS input)
//   21  direction (0, 1, 255)           44  unit index of the spacing
//   22  origin of the FRAME object      45  transfer list A (-1: rebuild)
//   23  copy number                     46  records in transfer list A
//   24  string item of its identifier   47  first frame-copy record
//   25  FID of its logical file         48  first pending modification
//   26  first channel-update record     49  slot of the first variable
//                                           channel
//   50  its variable subfield           51, 52  transfer list B, records
//   53  loading cursor: element         54  pool index of the last entry
//                                           with channel variables
//
// Doubles take two words, low half first.
//
// Frame-map entry (31 words, one per channel slot, one block in slot order;
// its first subfield descriptor is words 18 to 30):
//
//    0  flags (fm_flags)                 9  representation code
//    1  origin of the CHANNEL object    10  unit index
//    2  copy number                     11, 12  kept by the update routines
//    3  string item of its identifier   13  subfields of the code
//    4  slot                            14  element size in bytes
//    5  elements (product of DIMENSION) 15  offset in frame (LIS input)
//    6  DIMENSION values                16  channel size in bytes
//    7  maximum elements                17  kept by reading and writing
//    8  ELEMENT-LIMIT values            18  first subfield descriptor
//
// Subfield descriptor (13 words; the first inside its entry, each further
// one a record of its own):
//
//    0  flags (sf_flags)                 7  handle (0 inside the entry)
//    1  representation code              8  offset in the element
//    2  size in bytes (0: variable)      9  internal code (41 to 46)
//    3  subfield number                 10  channel variables bound
//    4  next subfield descriptor        11  pool index of its entry
//    5  1-based position in a frame     12  copy of the position
//       record
//    6  first channel variable bound

#include <cstdint>
#include <cstring>

#include "wellio/foundation/memory_pool.h"

namespace wellio {

namespace fd_words {
inline constexpr int32_t kHandle = 0;
inline constexpr int32_t kFlags = 1;
inline constexpr int32_t kFtid = 2;
inline constexpr int32_t kCurrentRecord = 3;
inline constexpr int32_t kMapHandle = 4;
inline constexpr int32_t kChannelCount = 5;
inline constexpr int32_t kFrameSize = 6;
inline constexpr int32_t kNext = 7;
inline constexpr int32_t kOwner = 8;
inline constexpr int32_t kMap = 9;
inline constexpr int32_t kIndexValue = 10;
inline constexpr int32_t kIndex = 12;
inline constexpr int32_t kSpacing = 14;
inline constexpr int32_t kIndexCode = 16;
inline constexpr int32_t kFirstIndex = 17;
inline constexpr int32_t kFrameCount = 19;
inline constexpr int32_t kIndexType = 20;
inline constexpr int32_t kDirection = 21;
inline constexpr int32_t kOrigin = 22;
inline constexpr int32_t kCopyNumber = 23;
inline constexpr int32_t kName = 24;
inline constexpr int32_t kFid = 25;
inline constexpr int32_t kChannelUpdates = 26;
inline constexpr int32_t kLoadingSlot = 27;
inline constexpr int32_t kLoadingSubfield = 28;
inline constexpr int32_t kLastFrameNumber = 29;
inline constexpr int32_t kEncodedName = 30;
inline constexpr int32_t kEncodedNameHandle = 31;
inline constexpr int32_t kEncodedNameLength = 32;
inline constexpr int32_t kContext = 33;
inline constexpr int32_t kMapCapacity = 34;
inline constexpr int32_t kBufferedRecords = 35;
inline constexpr int32_t kBufferedRecordsTail = 36;
inline constexpr int32_t kPrevious = 37;
inline constexpr int32_t kHeaderBytes = 38;
inline constexpr int32_t kIndexInternalCode = 39;
inline constexpr int32_t kIndexUnits = 40;
inline constexpr int32_t kFramesPerRecord = 41;
inline constexpr int32_t kFrameInRecord = 42;
inline constexpr int32_t kSamples = 43;
inline constexpr int32_t kSpacingUnits = 44;
inline constexpr int32_t kTransferListA = 45;
inline constexpr int32_t kTransferListACount = 46;
inline constexpr int32_t kCopyRecords = 47;
inline constexpr int32_t kPendingModifications = 48;
inline constexpr int32_t kFirstVariableChannel = 49;
inline constexpr int32_t kFirstVariableSubfield = 50;
inline constexpr int32_t kTransferListB = 51;
inline constexpr int32_t kTransferListBCount = 52;
inline constexpr int32_t kLoadingElement = 53;
inline constexpr int32_t kLastBoundEntry = 54;
inline constexpr int32_t kWords = 55;
}  // namespace fd_words

namespace fd_flags {
inline constexpr int32_t kVariableSize = 0x1;     // a channel has a variable-size subfield
inline constexpr int32_t kCurrentFrame = 0x2;     // a frame decoded, or an output frame open
inline constexpr int32_t kFirstIndexKnown = 0x4;  // the first index value is known
inline constexpr int32_t kEncrypted = 0x8;        // DLIS: ENCRYPTED given
inline constexpr int32_t kOutput = 0x10;          // the frame type of an output LU
inline constexpr int32_t kCopyDestination = 0x20;
inline constexpr int32_t kExternalIndex = 0x40;  // LIS: INDEX-STYLE "EXTERNAL-INDEX"
inline constexpr int32_t kNoSpacing = 0x80;      // index progression is not checked
inline constexpr int32_t kSpecificationWritten = 0x100;  // LIS: its DFSR written
inline constexpr int32_t kIndexChannel = 0x200;          // the first slot is the index
inline constexpr int32_t kLis = 0x400;
inline constexpr int32_t kFilteredOut = 0x800;
inline constexpr int32_t kNoTransfer = 0x1000;
inline constexpr int32_t kVariablesBound = 0x2000;
inline constexpr int32_t kCopySource = 0x4000;
inline constexpr int32_t kNoUpdateApplied = 0x8000;
inline constexpr int32_t kUpdated = 0x10000;
inline constexpr int32_t kLisFrameMode = 0x20000;  // LIS input on an LU with LU flag 0x8000
inline constexpr int32_t kItemsLocated = 0x40000;
// DLIS input: a frame record with bytes behind its frame has been reported.
inline constexpr int32_t kBytesLeftOverReported = 0x80000;
}  // namespace fd_flags

namespace fm_words {
inline constexpr int32_t kFlags = 0;
inline constexpr int32_t kOrigin = 1;
inline constexpr int32_t kCopyNumber = 2;
inline constexpr int32_t kName = 3;
inline constexpr int32_t kSlot = 4;
inline constexpr int32_t kElements = 5;
inline constexpr int32_t kDimensionCount = 6;
inline constexpr int32_t kMaximumElements = 7;
inline constexpr int32_t kElementLimitCount = 8;
inline constexpr int32_t kCode = 9;
inline constexpr int32_t kUnits = 10;
inline constexpr int32_t kSubfieldCount = 13;
inline constexpr int32_t kElementSize = 14;
inline constexpr int32_t kOffsetInFrame = 15;
inline constexpr int32_t kChannelSize = 16;
inline constexpr int32_t kFirstSubfield = 18;
inline constexpr int32_t kWords = 31;
}  // namespace fm_words

namespace fm_flags {
inline constexpr int32_t kOneVariable = 0x1;  // one subfield has variable size
inline constexpr int32_t kArtificial = 0x4;   // LIS: slot 1 is an artificial channel
inline constexpr int32_t kVariablesBound = 0x8;
inline constexpr int32_t kDimensionChanged = 0x10;
inline constexpr int32_t kSeveralVariable = 0x20;  // more than one subfield has variable size
}  // namespace fm_flags

namespace sf_words {
inline constexpr int32_t kFlags = 0;
inline constexpr int32_t kCode = 1;
inline constexpr int32_t kSize = 2;
inline constexpr int32_t kNumber = 3;
inline constexpr int32_t kNext = 4;
inline constexpr int32_t kPosition = 5;
inline constexpr int32_t kBindings = 6;
inline constexpr int32_t kHandle = 7;
inline constexpr int32_t kOffsetInElement = 8;
inline constexpr int32_t kInternalCode = 9;
inline constexpr int32_t kBindingCount = 10;
inline constexpr int32_t kEntry = 11;
inline constexpr int32_t kPositionCopy = 12;
inline constexpr int32_t kWords = 13;
}  // namespace sf_words

namespace sf_flags {
inline constexpr int32_t kVariableSize = 0x1;
inline constexpr int32_t kAfterVariable = 0x40;  // a variable-size subfield comes before it
}  // namespace sf_flags

// The words of the records that hang on descriptors and subfields that the
// descriptors' own routines follow: a channel-variable record (28 words)
// links to the next of its subfield and back to its subfield descriptor; a
// channel-update record (15 words) links to the next of its chain and holds
// its handle at word 9, the FID of its file at word 3 and the frame number
// it holds from at word 4.
//
// Frame-copy record (15 words, on its destination descriptor's list in
// slot order): handle, flags, next, source descriptor, source position,
// destination position (both 1-based byte positions in a frame record),
// bytes, source entry, destination entry, channels, destination
// descriptor, last subfield; then the source's LU number and FTID and the
// slot of the run's first destination channel, which stay right when the
// source descriptor or either frame map is gone (a record whose source was
// freed has source 0 and flag 0x40).
//
// Channel-variable record (28 words):
//
//    0  handle                          14  elements per frame
//    1  flags (cv_flags)                15  skip (elements, in storage)
//    2  next bound to the subfield      16  block bytes
//    3  storage: a pointer value        17  first position (DLIS)
//    4  representation code given       18  internal code of the storage
//    5  element size in storage         19  unit index of the storage
//    6  factor (double)                 20  channel offset (LIS)
//    8  offset (double)                 21  subfield descriptor bound
//   10  status of a failed move         22  next in the transfer list
//   11  count variable: a pointer value 23  requested elements
//   12  element a failed move stopped   24  block count
//   13  first element                   25  channel maximum
//                                       26  channel elements
//                                       27  copy of the first position
//
// Modification record (6 words): handle, next (ascending frame number),
// first element, number of elements, frame number, channel-variable record.
namespace cv_words {
inline constexpr int32_t kHandle = 0;
inline constexpr int32_t kFlags = 1;
inline constexpr int32_t kNext = 2;
inline constexpr int32_t kVariable = 3;
inline constexpr int32_t kCode = 4;
inline constexpr int32_t kElementSize = 5;
inline constexpr int32_t kFactor = 6;
inline constexpr int32_t kOffset = 8;
inline constexpr int32_t kFailedStatus = 10;
inline constexpr int32_t kCountVariable = 11;
inline constexpr int32_t kFailedElement = 12;
inline constexpr int32_t kFirstElement = 13;
inline constexpr int32_t kPerFrame = 14;
inline constexpr int32_t kSkip = 15;
inline constexpr int32_t kBlockBytes = 16;
inline constexpr int32_t kFirstPosition = 17;
inline constexpr int32_t kInternalCode = 18;
inline constexpr int32_t kUnits = 19;
inline constexpr int32_t kChannelOffset = 20;
inline constexpr int32_t kSubfield = 21;
inline constexpr int32_t kNextInList = 22;
inline constexpr int32_t kRequested = 23;
inline constexpr int32_t kBlockCount = 24;
inline constexpr int32_t kChannelMaximum = 25;
inline constexpr int32_t kChannelElements = 26;
inline constexpr int32_t kFirstPositionCopy = 27;
inline constexpr int32_t kWords = 28;
}  // namespace cv_words

namespace cv_flags {
inline constexpr int32_t kConverted = 0x1;       // factor and offset apply
inline constexpr int32_t kOtherInternal = 0x2;   // internal code differs from the subfield's
inline constexpr int32_t kIndirect = 0x4;        // word 3 holds an integer holding the storage
inline constexpr int32_t kUnpacked = 0x8;        // an unpacked integer or character code
inline constexpr int32_t kOneByteSame = 0x10;    // one-byte code needing no conversion
inline constexpr int32_t kReciprocal = 0x20;     // the factor applies to 1/value
inline constexpr int32_t kContiguous = 0x40;
inline constexpr int32_t kBytes = 0x80;          // contiguous and moved as bytes
inline constexpr int32_t kMultiByteSame = 0x100; // multi-byte code needing no conversion
inline constexpr int32_t kBlocked = 0x200;
inline constexpr int32_t kFindPosition = 0x400;  // a variable-size item comes before it
inline constexpr int32_t kVariableSubfield = 0x800;
inline constexpr int32_t kCharacters = 0x1000;   // codes -1 and -2 mean characters
inline constexpr int32_t kSeveralVarying = 0x2000;
inline constexpr int32_t kOwnUnits = 0x4000;     // units given as one double quote
}  // namespace cv_flags

namespace mod_words {
inline constexpr int32_t kHandle = 0;
inline constexpr int32_t kNext = 1;
inline constexpr int32_t kFirstElement = 2;
inline constexpr int32_t kCount = 3;
inline constexpr int32_t kFrameNumber = 4;
inline constexpr int32_t kRecord = 5;
inline constexpr int32_t kWords = 6;
}  // namespace mod_words

// Channel-update record (15 words): channel name (string item of the
// file), origin, copy number, FID of the frame type's file (deferred updates
// only), frame number it holds from, slot (0 until resolved), NEW dimension
// count and elements, next (ascending frame number), handle, OLD dimension
// count and elements, and for a deferred update the frame type's name
// (string item), origin and copy number.
namespace cu_words {
inline constexpr int32_t kName = 0;
inline constexpr int32_t kOrigin = 1;
inline constexpr int32_t kCopyNumber = 2;
inline constexpr int32_t kFid = 3;
inline constexpr int32_t kFrameNumber = 4;  // the frame the update holds from
inline constexpr int32_t kSlot = 5;
inline constexpr int32_t kNewCount = 6;
inline constexpr int32_t kNewElements = 7;
inline constexpr int32_t kNext = 8;
inline constexpr int32_t kHandle = 9;
inline constexpr int32_t kOldCount = 10;
inline constexpr int32_t kOldElements = 11;
inline constexpr int32_t kFrameName = 12;
inline constexpr int32_t kFrameOrigin = 13;
inline constexpr int32_t kFrameCopyNumber = 14;
inline constexpr int32_t kWords = 15;
}  // namespace cu_words

namespace fc_words {
inline constexpr int32_t kHandle = 0;
inline constexpr int32_t kFlags = 1;
inline constexpr int32_t kNext = 2;
inline constexpr int32_t kSource = 3;
inline constexpr int32_t kSourcePosition = 4;
inline constexpr int32_t kDestinationPosition = 5;
inline constexpr int32_t kBytes = 6;
inline constexpr int32_t kSourceEntry = 7;
inline constexpr int32_t kDestinationEntry = 8;
inline constexpr int32_t kChannels = 9;
inline constexpr int32_t kDestination = 10;
inline constexpr int32_t kLastSubfield = 11;
inline constexpr int32_t kSourceLu = 12;
inline constexpr int32_t kSourceFtid = 13;
inline constexpr int32_t kFirstSlot = 14;
inline constexpr int32_t kWords = 15;
}  // namespace fc_words

namespace fc_flags {
inline constexpr int32_t kSourceVaries = 0x4;       // source position found per frame
inline constexpr int32_t kDestinationVaries = 0x8;  // destination position found per frame
inline constexpr int32_t kRebuild = 0x10;           // a size or a frame map changed under the run
inline constexpr int32_t kVariableChannel = 0x20;   // one channel, its size measured per frame
inline constexpr int32_t kSourceFreed = 0x40;       // the source descriptor is gone
}  // namespace fc_flags

// The two words of a frame-map entry that the update routines keep: the
// caller's dimension-count and element-count variables bound by DFCNT
// (pointer values, 0 when none).
namespace fm_count_words {
inline constexpr int32_t kDimensionCountVariable = 11;
inline constexpr int32_t kElementCountVariable = 12;
}  // namespace fm_count_words

// Changes of the frame layer's words: every write through frame_word that
// changes a word counts one. The frame types' plans are made from words of
// their descriptors, bindings, subfields and frame-map entries; a plan made
// when the count stood where it stands now was made from the words as they
// are, so it holds without comparing them again. The few words a frame's
// reading and writing move at every frame are written through
// descriptor_state and set_frame_double, which no plan is made from, and
// count nothing.
inline uint64_t frame_word_change_count = 0;

// One word of a frame-layer record: reads as the word, and a write that
// changes it counts in frame_word_change_count. It stands for the word
// itself, so keep it only for the statement that reads or writes it.
class FrameWord {
 public:
  explicit FrameWord(int32_t* word) : word_(word) {}
  FrameWord(const FrameWord&) = default;
  operator int32_t() const { return *word_; }
  FrameWord& operator=(int32_t value) {
    if (*word_ != value) {
      *word_ = value;
      ++frame_word_change_count;
    }
    return *this;
  }
  FrameWord& operator=(const FrameWord& other) { return *this = static_cast<int32_t>(other); }
  FrameWord& operator+=(int32_t v) { return *this = *word_ + v; }
  FrameWord& operator-=(int32_t v) { return *this = *word_ - v; }
  FrameWord& operator|=(int32_t v) { return *this = *word_ | v; }
  FrameWord& operator&=(int32_t v) { return *this = *word_ & v; }
  FrameWord& operator^=(int32_t v) { return *this = *word_ ^ v; }
  FrameWord& operator++() { return *this += 1; }
  FrameWord& operator--() { return *this -= 1; }
  int32_t operator++(int) {
    const int32_t was = *word_;
    *this += 1;
    return was;
  }
  int32_t operator--(int) {
    const int32_t was = *word_;
    *this -= 1;
    return was;
  }

 private:
  int32_t* word_;
};

// Word `word` of a frame-layer record at pool index `record`.
inline FrameWord frame_word(int32_t record, int32_t word) {
  return FrameWord(library_pool() + record + word);
}
// A word of a frame descriptor that reading and writing frames move at
// every frame (its current record, frame counts and numbers, the current
// frame's flags): written without counting. Of a descriptor's words a plan
// is made only from its list A's head and count, which this refuses.
template <int32_t Word>
inline int32_t& descriptor_state(int32_t descriptor) {
  static_assert(Word != fd_words::kTransferListA && Word != fd_words::kTransferListACount);
  return library_pool()[descriptor + Word];
}

inline bool descriptor_flagged(int32_t descriptor, int32_t bits) {
  return (frame_word(descriptor, fd_words::kFlags) & bits) != 0;
}

// A double kept in two words, low half first.
inline double frame_double(int32_t record, int32_t word) {
  double value = 0.0;
  std::memcpy(&value, &library_pool()[record + word], sizeof value);
  return value;
}
// Counts nothing: the doubles (a descriptor's index values and spacing, a
// binding's factor and offset) are no words a plan is made from.
inline void set_frame_double(int32_t record, int32_t word, double value) {
  std::memcpy(&library_pool()[record + word], &value, sizeof value);
}

// The pool index of the frame-map entry of a slot (from 1).
inline int32_t frame_map_entry(int32_t descriptor, int32_t slot) {
  return frame_word(descriptor, fd_words::kMap) + (slot - 1) * fm_words::kWords;
}

// Walks along the frame layer's chains stop after this many steps.
inline constexpr int32_t kFrameWalkLimit = 16777216;

}  // namespace wellio
