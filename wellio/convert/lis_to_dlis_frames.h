#pragma once
// LIS to DLIS: the channels and frame types of one file. A LIS file has one
// frame type whose channels may carry several samples per frame; DLIS has
// no such notion, so LDFRAM makes every channel a DLIS CHANNEL object and
// one DLIS frame type per distinct sample count m ("1", "2" ... in order of
// first appearance, the index channel's count first), whose spacing is the
// LIS spacing / m, so that each LIS frame becomes m DLIS frames. Each frame
// type has its own copy of the index channel.
//
// Every channel is bound twice to one buffer of its values for m DLIS
// frames (e elements a sample, m samples): on the input LU with all e x m
// elements, on the output LU with e elements at the current sample. Both
// bindings go through one word that holds the pointer value of the current
// sample (the frame layer's indirect binding), so a LIS frame read lands in
// the buffer and each DLIS frame written takes its sample from it: LDWRIT
// moves no value. The buffers are made when LDWRIT starts reading frames,
// and only when the input holds enough bytes for one LIS frame: a DFSR may
// declare far more than the file holds. The index value x(k) of each frame type is a double bound
// to the input index and to the frame type's index copy.
//
// The input LU reads the LIS frame as one frame (LIS frame mode): the LIS
// reader then makes one FRAME object of all channels.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

inline constexpr int32_t kMostLisToDlisSlots = 500;

// An output frame type k.
struct LisToDlisFrameType {
  int32_t ftid = 0;         // on the output LU
  int32_t multiplier = 1;   // m(k): DLIS frames per LIS frame, its channels' sample count
  int32_t firstSlot = 0;    // its channel buffers (1-based; lastSlot < firstSlot: none)
  int32_t lastSlot = -1;
  double spacing = 0.0;     // s(k), in the index channel's units
  double index = 0.0;       // x(k), bound on both LUs
};

// A channel buffer.
struct LisToDlisSlot {
  std::vector<int32_t> words;        // elements x multiplier words, once provided
  int32_t elements = 0;              // e: elements of one sample
  int32_t multiplier = 1;
  int32_t internalCode = 0;          // 41 integer, 42 real
  int32_t current = 0;               // the current sample, 0 .. multiplier - 1
  // The buffer is bound through currentWord, the pointer value of the
  // current sample, one of sampleWords (each to the buffer's end); 0 until
  // the buffer is provided.
  int32_t currentWord = 0;
  std::vector<int32_t> sampleWords;
};

// The frame work of the current file: rebuilt by LDFRAM, the buffers freed
// by LDFBUF. Deques: the bound words and index values never move.
struct LisToDlisFrames {
  int32_t inputFtid = 0;
  std::deque<LisToDlisFrameType> types;
  std::deque<LisToDlisSlot> slots;
  TextBuffer<255> indexUnits;  // the index channel's DLIS units, for the log
};
LisToDlisFrames& lis_to_dlis_frames();

// 0; 10 when the input has no FRAME set; -6 past 500 channel buffers
// ("%LDFRAM-E  Number of Channels exceeded " and 500); -1 when a buffer
// could never be allocated (more than 2^28 words). A channel the frame layer refuses to bind (a text
// channel) stays in its frame's CHANNELS without a buffer's values.
void LDFRAM(int32_t& status);

// The DESC of the object of the set at the context whose identifier is the
// mnemonic's first 6 characters (any origin and copy number, the name taken
// literally); empty when there is none.
std::string LDCDSC(std::string_view mnemonic, const int32_t& context);

// Makes the channel buffers of the current file and points their bound
// words at them, when the input (`input_bytes` long) can hold one LIS
// frame: its values take a byte of the input at least, so an input shorter
// than the buffers' words together gets none (its frames cannot be read).
// 0, or -1 when a buffer cannot be allocated ("%LDFRAM-E       Channel
// buffer allocation failed").
int32_t provide_channel_buffers(int64_t input_bytes);

// Frees every channel buffer and its pointer values.
void LDFBUF();

// Moves the current sample of slots first..last on by one DLIS frame,
// back to the first after the last.
void LDADVB(const int32_t& first_slot, const int32_t& last_slot, const int32_t& multiplier);

}  // namespace wellio
