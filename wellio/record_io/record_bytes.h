#pragma once
// Bytes between a logical record at its cursor and the caller. A transfer
// that reaches the end of the cursor's extent goes on in the next one, read
// or created (NLRLX on DLIS, LRNLX on LIS), so callers never see segment or
// physical-record boundaries. Byte blocks hold one byte per 32-bit word (a
// put stores the low 8 bits, a get gives 0..255).

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {

// Puts.
void LRPBBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            const int32_t* block, int32_t& status);
void LRPPBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            const uint8_t* buffer, const int32_t& offset, int32_t& status);
// From the buffer whose pointer value is `address`; bytes it does not cover
// are not read (the pointer-value check reports them).
void LRPPBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            const int32_t& address, const int32_t& offset, int32_t& status);
// The text's characters, then zero bytes up to the count.
void LRPCBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            std::string_view text, int32_t& status);
// The bytes of a pool block (its words x 4), then zero bytes; LIS extents.
void LRPBUF(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            const int32_t& handle, int32_t& status);

// Gets; `count_out` tells how many bytes came (66711 at the end of the record).
void LRGBBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            int32_t& count_out, int32_t* block, int32_t& status);
void LRGPBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            const int32_t& offset, int32_t& count_out, uint8_t* buffer, int32_t& status);
// As many characters as the text holds; the cursor moves over all the bytes
// counted (65826 when the text was too short); the rest of the text blank.
void LRGCBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            int32_t& count_out, FixedText text, int32_t& status);
// Into a new pool block of (max(count, 1) + 3) / 4 words; LIS extents.
void LRGBUF(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            int32_t& count_out, int32_t& handle, int32_t& status);

// Input records: the data bytes of the extent the cursor stands in, where
// they lie, with the record position of the first and of the cursor (from
// 1, as LR2POS and LRCPOS take positions). Positioning the cursor on any of
// them keeps it in that extent, and a get from there reads them in place.
struct ExtentBytes {
  const uint8_t* data = nullptr;
  int32_t first = 0;
  int32_t count = 0;
  int32_t cursor = 0;
  // The bytes from the cursor to the extent's end.
  const uint8_t* at_cursor() const { return data + (cursor - first); }
  int32_t after_cursor() const {
    return cursor < first || cursor > first + count ? 0 : first + count - cursor;
  }
};
ExtentBytes cursor_extent_bytes(int32_t lu_descriptor, int32_t record);

// cursor_extent_bytes for the several steps of one frame (its number, its
// index, its values): what it found is kept while the record's cursor
// stands in the extent it was found for and no pointer value was
// registered, moved or released since; only the cursor's position is read
// again. An input record's extent keeps its bytes while the record lives;
// an unbuffered unit lets the extents behind the cursor go, and a
// descriptor given back may come again for a later extent of the record,
// so the extent's record position and physical record are compared too. A
// holder lives no longer than the step that reads one record.
class CursorExtent {
 public:
  CursorExtent(int32_t lu_descriptor, int32_t record) : ld_(lu_descriptor), record_(record) {}
  ExtentBytes bytes() {
    if (!found_ || at(record_, lr_words::kCursorExtent) != extent_ ||
        at(extent_, extent_words::kPosition) != position_ ||
        at(extent_, extent_words::kRecord) != physical_record_ ||
        changes_ != pointer_value_change_count) {
      return find();
    }
    ExtentBytes now = found_bytes_;
    now.cursor = at(record_, lr_words::kCursorPosition) + from_one_;
    return now;
  }
  int32_t lu_descriptor() const { return ld_; }
  int32_t record() const { return record_; }
  // Once bytes() found them: the cursor left as leave_cursor_in_extent
  // leaves it, the positions counted as the extent's unit counts them.
  inline void leave_cursor(int32_t position) const;
  // Whether this holder, found for a LIS record's cursor, may serve a later
  // step of `record` on LIS unit `lu_descriptor` (the frames of one record,
  // lis_frame_extents.h): it was made for them, and every word its bytes
  // were found from is as find() read it (the record's cursor extent, the
  // extent's position, data start and data end, its physical record and
  // that record's buffer word), no pointer value registered, moved or
  // released since. bytes() then gives what a new holder finds.
  bool serves_later_lis_step(int32_t lu_descriptor, int32_t record) const {
    return found_ && lis_ && ld_ == lu_descriptor && record_ == record &&
           at(record_, lr_words::kCursorExtent) == extent_ &&
           at(extent_, extent_words::kPosition) == position_ &&
           at(extent_, extent_words::kRecord) == physical_record_ &&
           changes_ == pointer_value_change_count &&
           at(extent_, extent_words::kDataStart) == data_start_ &&
           at(extent_, extent_words::kDataEnd) == data_end_ &&
           at(physical_record_, pr_words::kBuffer) == buffer_word_;
  }

 private:
  ExtentBytes find();

  int32_t ld_;
  int32_t record_;
  bool found_ = false;
  // Found for a LIS extent; then data_start_, data_end_ and buffer_word_
  // are what serves_later_lis_step compares besides (their order keeps
  // the holder small).
  bool lis_ = false;
  int32_t extent_ = 0;
  int32_t position_ = 0;
  int32_t physical_record_ = 0;
  uint64_t changes_ = 0;
  int32_t from_one_ = 0;
  int32_t data_start_ = 0;
  ExtentBytes found_bytes_;
  int32_t data_end_ = 0;
  int32_t buffer_word_ = 0;
};

// Leaves the cursor where positioning it on an earlier byte of its extent
// and getting the bytes up to `position` (one past the last, at most the
// extent's end) leaves it.
// `from_zero` is 1 for a LIS record (it counts positions from 0), else 0.
inline void leave_cursor_in_extent_counted(int32_t record, int32_t position, int32_t from_zero) {
  const int32_t x = at(record, lr_words::kCursorExtent);
  at(record, lr_words::kCursorOffset) =
      at(x, extent_words::kDataStart) + position - (at(x, extent_words::kPosition) + from_zero);
  at(record, lr_words::kCursorPosition) = position - from_zero;
}
inline void leave_cursor_in_extent(int32_t lu_descriptor, int32_t record, int32_t position) {
  leave_cursor_in_extent_counted(record, position, is_lis_lu(lu_descriptor) ? 1 : 0);
}
// leave_cursor_in_extent for a record of a LIS unit.
inline void leave_lis_cursor_in_extent(int32_t record, int32_t position) {
  leave_cursor_in_extent_counted(record, position, 1);
}
inline void CursorExtent::leave_cursor(int32_t position) const {
  leave_cursor_in_extent_counted(record_, position, from_one_);
}

// Output records: room for `count` bytes at the cursor, when the cursor's
// extent has it, taken as a put of them takes it (the cursor moved past
// them, the extent's data end and the record's length moved on): the
// caller writes the bytes there. Nullptr, nothing changed, when a put of
// them would go on into another extent.
uint8_t* room_at_cursor(int32_t lu_descriptor, int32_t record, int32_t count);

// Copies `count` bytes from the source record's cursor to the target's.
void SLRCPB(const int32_t& source_lu_descriptor, const int32_t& target_lu_descriptor,
            const int32_t& source_record, const int32_t& target_record, const int32_t& count,
            int32_t& status);

}  // namespace wellio
