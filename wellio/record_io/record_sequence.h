#pragma once
// The LIS record-sequence state machine. Every LIS logical record has a class
// word: its event number (1 to 11) in bits 0-3, bit 0x100 when a LIS LU may
// hold it, 0x200 when another LU may, and bits from 0x400 up that are carried
// into the LU's state word for the record readers. The state word's low four
// bits are the LU's place in the order reel header, tape header, file header,
// tables, data format specification, data, trailers (states 0 to 9).

#include <cstdint>

namespace wellio {

// Checks a record of `type` against the LU's state word (LU descriptor word
// 23) and gives the new state word; the caller stores it when it takes the
// record. Sequence errors are signalled with the LU, its logical and its
// physical record number and leave the state the error names.
void SLUFSM(const int32_t& lu_descriptor, const int32_t& type, int32_t& state, int32_t& status);

// While one of these lives, SLUFSM finds sequence errors without signalling
// them (the status is the error's code): a reader that goes over records it
// read before, on its way back to an address, makes up the same headers as
// the first reading did without reporting the same errors again.
class QuietSequenceCheck {
 public:
  QuietSequenceCheck();
  ~QuietSequenceCheck();
  QuietSequenceCheck(const QuietSequenceCheck&) = delete;
  QuietSequenceCheck& operator=(const QuietSequenceCheck&) = delete;

 private:
  bool was_quiet_;
};

// The class word of a LIS record type; a type without one signals 331139
// and gives 0.
int32_t LUGLV(const int32_t& type, int32_t& status);

// State words left by the routines that move an LU's reader in front of a
// file header or past headers it did not check, so that its check goes on as
// if it had read them: the state number with the header records' class bits
// (0x8300).
namespace sequence_states {
// After a tape header: the next record may be a file header.
inline constexpr int32_t kBeforeFileHeader = 0x8303;
// After a file header.
inline constexpr int32_t kAfterFileHeader = 0x8305;
// After a file trailer: the next record may be any header or a trailer of
// the tape or reel.
inline constexpr int32_t kAfterFileTrailer = 0x8304;
}  // namespace sequence_states

namespace record_classes {
inline constexpr int32_t kLisAllowed = 0x100;
inline constexpr int32_t kOtherAllowed = 0x200;
inline constexpr int32_t kStoredEncrypted = 0x10000;
}  // namespace record_classes

}  // namespace wellio
