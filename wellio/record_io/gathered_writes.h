#pragma once
// Gathered writes of an output disk: while a copy asks for them, the
// physical records an unencapsulated output disk is given are held in one
// block and handed to the system a block at a time.
//
// Every write goes to the system as it is made otherwise, so that a reader
// in another process (the read-while-write reader) follows the file record
// by record and a writer that dies loses nothing it wrote. A copy of many
// records in a row paid the system one write per physical record (8 KB or
// less, not page-aligned), several times what the same bytes cost in large
// writes; it turns gathering on for itself and off again when it ends.
//
// The block goes out when it holds kGatheredWriteBytes, at a flush, when
// gathering is turned off, at the close, and when the file control block is
// freed without a close; an output rewind (which empties the file) drops it.
// Positions, record counts and addresses are counted as the records are
// given, as before.
//
// Decision: a block the system refuses fails where it goes out (the record
// write that filled it, the flush, the turn-off or the close) with status 3
// and the system's text, whatever the cause: the end-of-medium status of a
// single record (66612 for a full disk) would let a caller go on as at the
// end of a tape, and the records of the block before the current one would
// be lost without a word. From then on every write and flush of that output
// fails too (status 3), until a rewind empties it: nothing written after a
// lost block may look like a complete file. TIF outputs and tapes are not
// gathered.
//
// Decision: the same holds for a disk output whose record did not reach the
// system otherwise: a record write refused (status 3, any format), and a
// record left unwritten at the end of the medium when no next unit takes
// the set on (unit_switch.h). The output is marked refused, so every later
// write and the close fail: a caller that lost the status of that write (a
// flush whose answer went unheard) still sees the close fail. The end of
// the medium alone does not mark it, as a handler may go on on a next unit.
//
// Decision: the refusal is reported once, where it happened (the system's
// reason). The writes that fail after it fail with status 3 and say
// nothing, neither here nor in the record layers (output_refused): a
// conversion goes on writing until it ends, and its messages held one
// "Unable to Write Physical Record" and one "ERROR WRITING PHYSICAL RECORD"
// for every record after the refused one.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "wellio/foundation/export.h"

namespace wellio {

struct FileControlBlock;

inline constexpr std::size_t kGatheredWriteBytes = std::size_t{1} << 20;

// The gathering state of one output (a member of its file control block).
struct WriteGathering {
  bool on = false;
  // A block or record went out refused, or was left at the end of the
  // medium: every later write, flush and the close fail.
  bool refused = false;
  std::vector<uint8_t> block;
};

// A record's bytes into the block, which goes out when full: 0, or 3 when
// the output refused this block (reported) or an earlier one (reported
// then).
int32_t gather_write(FileControlBlock& fcb, const uint8_t* data, int32_t count);
// What the block holds handed to the system: 0, or 3 (reported when this
// block was refused; an earlier refusal was reported when it happened).
int32_t write_gathered_block(FileControlBlock& fcb);

// Whether the output behind a device control block was refused before, so
// that a write failing now fails for that refusal, already reported.
bool output_refused(const int32_t* device_control);

// Turns gathering on (1) or off (0) for an output LU on disk; off hands the
// block to the system first and answers its status. 0 for an LU whose
// device is not an unencapsulated output disk (nothing is gathered there);
// a bad or free LU is signalled as by every LU routine.
WELLIO_API void wellio_GatherWrites(const int32_t& lu, const int32_t& on, int32_t& status);

}  // namespace wellio
