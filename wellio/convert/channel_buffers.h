#pragma once
// The channel buffers of the DLIS-to-LIS conversion: per frame type of a
// pass, one buffer slot per converted channel, its buffer laid out as the
// channel's samples of one LIS frame, bound on the input LU so that each
// frame read lands in the current record; and the queue routines that move
// through those records frame by frame.
//
// Each slot reserves per sample the larger of its ELEMENT-LIMIT and
// DIMENSION products (a channel without ELEMENT-LIMIT would otherwise get
// no words while every frame writes its DIMENSION values); records are
// stepped by those reserved words, and no copy takes more of them. The
// buffers are blocks of the sample queues (sample_queues.h), and the queue
// routines move through them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "wellio/convert/sample_queues.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/signal.h"

namespace wellio {

inline constexpr int32_t kMostBufferSlots = 2048;

struct BufferSlot {
  int32_t origin = 0;
  int32_t copyNumber = 0;
  TextBuffer<255> name;  // the whole identifier, so long names bind
  TextBuffer<4> lisName;
  int32_t reservedWords = 0;   // words per sample (the element limit count)
  int32_t elementCount = 0;    // words per sample as read; updates change it
  int32_t dlisCode = 0;
  int32_t internalCode = 0;    // 41 integer or 42 real
  int32_t runChannelCount = 0; // on a run's first slot: its channels
  int32_t runWords = 0;        // on a run's first slot: reserved words times samples
  int32_t* base = nullptr;     // the slot's channel buffer
  int64_t currentRecord = 0;   // word offset of the current record from base
  int32_t currentWord = 0;     // pointer value of the current record (bound indirectly)
  int64_t blockPosition = -1;  // word offset in the run's block buffer; -1 none
  int32_t blockWord = 0;       // on a run's first slot: pointer value of the block buffer
  int32_t runWord = 0;         // on a run's first slot: pointer value of its whole buffer
  // On a run's first slot: the run's blocks and the pointer values
  // registered inside them.
  QueueBlock runBlock;
  QueueBlock blockBlock;
  std::vector<int32_t> registeredWords;
};

// The slot table of the current input logical file (slots 1 to
// kMostBufferSlots; the state block's bufferSlotCount is how many are
// taken).
BufferSlot& buffer_slot(int32_t slot);

// The word every converter channel variable names as its count variable.
int32_t& shared_count_word();

// The index channel of the primary frame type, kept for the data format
// specification.
struct IndexChannel {
  int32_t origin = 0;
  int32_t copyNumber = 0;
  TextBuffer<255> name;
};
IndexChannel& primary_index_channel();

void DLBCH(const int32_t& frame_type, const int32_t& channel_context, int32_t& status);

// Why frame type k (its FRAME object against the CHANNEL set at the
// context) can make no LIS frame, as the start of its log line: it keeps no
// channel (every one of a code the LIS frame cannot hold, reserved, TIME or
// missing), or it has no index and none of its channels holds one value a
// frame, which a LIS frame without an index must have first, where readers
// take the index from. Empty when it can.
std::string_view unconvertible_frame_type(int32_t frame_type, int32_t channel_context);
void DLBCLR(const int32_t& frame_type, const int32_t& replicate, int32_t& status);
void DLBADV(const int32_t& frame_type, int32_t& status);
void DLBCPY(const int32_t& frame_type, int32_t& status);
void DLBFWD(const int32_t& frame_type, int32_t& status);
void DLFREE(const int32_t& frame_type);

// The handler of "UPDATE APPLIED ..." while a file is converted: the
// buffered channel's element count follows the update (cut to its reserved
// words), later block positions of its run move, and its current and later
// records read absent values.
int32_t DLUPDH(const PackedArgs& args, int32_t& code, std::string_view routine,
               std::string_view types, const ArgWords& words);

}  // namespace wellio
