/*
 * Moves bytes between callers and a logical record at its cursor. The put and get routines each
 * supply a small callable that stores or fetches one piece; put_bytes and get_bytes own the loop,
 * the cursor words and the step to the next extent. The shared state is the cursor's extent, its
 * offset in the physical record's buffer and its position in the record; offset and position must
 * move together. kDataLimit is the last usable offset itself, kDataEnd one past the last byte.
 * Record positions count from 1 on DLIS and from 0 on LIS, hence the `lis` flag in the helpers.
 */
#include "wellio/record_io/record_bytes.h"

#include <algorithm>
#include <cstring>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/segments.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace texts = record_io_texts;
namespace xw = extent_words;
namespace rw = lr_words;

constexpr int32_t kBlockType = 0x22000000;

// The last offset of an extent a put may fill.
int32_t last_fillable(int32_t ld, int32_t x, bool lis) {
  // On DLIS the segment trailer still has to fit behind the data, so its room is held back: a
  // limit of 99 with 4 bytes of trailer room makes 95 the last offset.
  return at(x, xw::kDataLimit) - (lis ? 0 : segment_trailer_room(ld));
}

// The room a put has at the cursor in its extent, within the buffer.
int32_t room_at_offset(int32_t ld, int32_t x, int32_t offset, std::span<uint8_t> buffer, bool lis) {
  // The + 1 turns the last offset into an end, comparable with the buffer's size: last 95 and
  // offset 90 leave 6 bytes. A cursor past the end gives a negative result.
  return std::min(last_fillable(ld, x, lis) + 1, static_cast<int32_t>(buffer.size())) - offset;
}

// A put of n bytes at the cursor (room for them in its extent): the cursor
// moved past them, the extent's data end and the record's length moved on.
void note_put(int32_t r, int32_t x, int32_t n, bool lis) {
  int32_t& offset = at(r, rw::kCursorOffset);
  offset += n;
  at(x, xw::kDataEnd) = std::max(at(x, xw::kDataEnd), offset);
  at(r, rw::kCursorPosition) += n;
  // 10 bytes put into an empty record move a DLIS cursor from 1 to 11 and a LIS cursor from 0 to
  // 10; either way the length becomes 10.
  const int32_t reach = lis ? at(r, rw::kCursorPosition) : at(r, rw::kCursorPosition) - 1;
  at(r, rw::kLength) = std::max(at(r, rw::kLength), reach);
}

// Writes `n` bytes of the source, from byte `done` of the transfer, to `out`.
template <class Source>
void put_bytes(std::string_view routine, int32_t ld, int32_t r, int32_t count, bool lis,
               Source&& source, int32_t& status) {
  if (zero_descriptor(r, routine, texts::kZeroLrp, status)) return;
  if (zero_descriptor(ld, routine, texts::kZeroLdp, status)) return;
  status = 0;
  if (count <= 0) return;
  // An earlier put may have filled the extent exactly and left the cursor behind its last fillable
  // offset.
  if (at(r, rw::kCursorOffset) > last_fillable(ld, at(r, rw::kCursorExtent), lis)) {
    next_extent(ld, r, lis, status);
    if (is_failure(status)) return;
  }
  int32_t done = 0;
  for (int32_t steps = 0;; ++steps) {
    if (steps >= kMaxSteps) {
      report_wild_loop(routine, report_texts::kWildLoop100, status);
      return;
    }
    const int32_t x = at(r, rw::kCursorExtent);
    const int32_t offset = at(r, rw::kCursorOffset);
    std::span<uint8_t> buffer = record_buffer(at(x, xw::kRecord));
    const int32_t room = room_at_offset(ld, x, offset, buffer, lis);
    const int32_t n = std::min(count - done, room);
    // The cursor can lie past the usable room. A negative count must not reach the source, where a
    // memcpy would take it as a huge size.
    if (n < 0) {
      SIGTXT0(status, codes::kReportWarning, routine, texts::kNegativeTransferCount);
      return;
    }
    // With 10 bytes to put and room for 4, the source is called with done 0, n 4 and then, if the
    // next extent has the room, with done 4, n 6.
    source(buffer.data() + offset, done, n);
    note_put(r, x, n, lis);
    done += n;
    // Returning before next_extent keeps an exactly filled extent from creating another one that
    // may get no data.
    if (done >= count) return;
    next_extent(ld, r, lis, status);
    if (is_failure(status)) return;
  }
}

// The bytes available from the cursor in its extent.
int32_t available_bytes(int32_t ld, int32_t r, bool lis) {
  const int32_t x = at(r, rw::kCursorExtent);
  // LIS works from buffer offsets, DLIS below from record positions: an extent starting at
  // position 101 with 50 bytes and the cursor at 121 has 101 + 50 - 121 = 30 left.
  if (lis) return at(x, xw::kDataEnd) - at(r, rw::kCursorOffset);
  // A record of an output LU is measured by the data end that note_put moves, an input one by
  // kDataBytes.
  const bool output = is_output_lu(ld);
  const int32_t bytes =
      output ? at(x, xw::kDataEnd) - at(x, xw::kDataStart) : at(x, xw::kDataBytes);
  return at(x, xw::kPosition) + bytes - at(r, rw::kCursorPosition);
}

// The bytes from the cursor to the end of its extent's data, within the
// buffer.
std::span<const uint8_t> cursor_bytes(int32_t ld, int32_t r, bool lis) {
  const int32_t x = at(r, rw::kCursorExtent);
  const int32_t offset = at(r, rw::kCursorOffset);
  std::span<const uint8_t> buffer = record_buffer(at(x, xw::kRecord));
  if (offset < 0 || static_cast<std::size_t>(offset) > buffer.size()) return {};
  const int32_t available =
      std::min(available_bytes(ld, r, lis), static_cast<int32_t>(buffer.size()) - offset);
  return buffer.subspan(static_cast<std::size_t>(offset),
                        static_cast<std::size_t>(std::max(available, 0)));
}

// Reads up to `count` bytes, handing each piece to the destination with its
// place in the transfer.
template <class Destination>
void get_bytes(std::string_view routine, int32_t ld, int32_t r, int32_t count, bool lis,
               int32_t& count_out, Destination&& destination, int32_t& status) {
  count_out = 0;
  if (zero_descriptor(r, routine, texts::kZeroLrp, status)) return;
  if (zero_descriptor(ld, routine, texts::kZeroLdp, status)) return;
  status = 0;
  if (count < 1) return;
  // A get that took the extent's last byte returned without stepping on, so the step falls to the
  // get that follows.
  if (available_bytes(ld, r, lis) <= 0) {
    const int32_t before = at(r, rw::kCursorExtent);
    next_extent(ld, r, lis, status);
    if (is_failure(status)) return;
    // next_extent shows the end of the record by succeeding without changing the cursor's extent.
    if (at(r, rw::kCursorExtent) == before) {
      status = codes::kEndOfRecord;
      return;
    }
  }
  for (int32_t steps = 0;; ++steps) {
    if (steps >= kMaxSteps) {
      report_wild_loop(routine, report_texts::kWildLoop200, status);
      return;
    }
    const std::span<const uint8_t> bytes = cursor_bytes(ld, r, lis);
    const int32_t n = std::min(count - count_out, static_cast<int32_t>(bytes.size()));
    if (n > 0) destination(bytes.data(), count_out, n);
    at(r, rw::kCursorOffset) += n;
    at(r, rw::kCursorPosition) += n;
    count_out += n;
    if (count_out >= count) return;
    const int32_t before = at(r, rw::kCursorExtent);
    next_extent(ld, r, lis, status);
    if (is_failure(status)) return;
    // Bytes already handed over stay counted: asking for 30 with 20 left in the record gives
    // count_out 20 and 66711.
    if (at(r, rw::kCursorExtent) == before) {
      status = codes::kEndOfRecord;
      return;
    }
  }
}

}  // namespace

uint8_t* room_at_cursor(int32_t lu_descriptor, int32_t record, int32_t count) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (ld == 0 || r == 0 || count < 1) return nullptr;
  const bool lis = is_lis_lu(ld);
  const int32_t x = at(r, rw::kCursorExtent);
  const int32_t offset = at(r, rw::kCursorOffset);
  const int32_t last = last_fillable(ld, x, lis);
  if (offset < 0 || offset > last) return nullptr;
  const std::span<uint8_t> buffer = record_buffer(at(x, xw::kRecord));
  if (count > std::min(last + 1, static_cast<int32_t>(buffer.size())) - offset) return nullptr;
  // The cursor and the length move before the bytes are there, so the caller must fill all `count`
  // of them. `offset` is a copy taken earlier and still names their start.
  note_put(r, x, count, lis);
  return buffer.data() + offset;
}

namespace {

// The data bytes of extent x, the record's cursor standing in it.
inline ExtentBytes extent_bytes(int32_t lu_descriptor, int32_t record, int32_t x, bool lis) {
  const int32_t start = at(x, xw::kDataStart);
  const std::span<const uint8_t> buffer = record_buffer(at(x, xw::kRecord));
  // What a get reads of the extent (available_bytes from its first byte).
  const int32_t count =
      lis || is_output_lu(lu_descriptor) ? at(x, xw::kDataEnd) - start : at(x, xw::kDataBytes);
  if (start < 0 || static_cast<std::size_t>(start) > buffer.size()) return {};
  const auto held =
      std::min<int64_t>(std::max(count, 0), static_cast<int64_t>(buffer.size()) - start);
  // Positions are handed out counted from 1: a LIS extent at position 0 with the cursor at 20
  // gives first 1 and cursor 21, so at_cursor() is data + 20.
  const int32_t from_one = lis ? 1 : 0;
  return {buffer.data() + start, at(x, xw::kPosition) + from_one, static_cast<int32_t>(held),
          at(record, rw::kCursorPosition) + from_one};
}

}  // namespace

ExtentBytes cursor_extent_bytes(int32_t lu_descriptor, int32_t record) {
  return extent_bytes(lu_descriptor, record, at(record, rw::kCursorExtent),
                      is_lis_lu(lu_descriptor));
}

// Replaces the result together with the words bytes() compares; one left from an earlier extent
// could let an outdated data pointer through.
ExtentBytes CursorExtent::find() {
  const bool lis = is_lis_lu(ld_);
  extent_ = at(record_, rw::kCursorExtent);
  position_ = at(extent_, xw::kPosition);
  physical_record_ = at(extent_, xw::kRecord);
  found_bytes_ = extent_bytes(ld_, record_, extent_, lis);
  found_ = true;
  changes_ = pointer_value_change_count;
  from_one_ = lis ? 1 : 0;
  lis_ = lis;
  // serves_later_lis_step turns a holder down on lis_ before it compares these words, so DLIS can
  // leave them unset.
  if (lis) {
    data_start_ = at(extent_, xw::kDataStart);
    data_end_ = at(extent_, xw::kDataEnd);
    buffer_word_ = at(physical_record_, pr_words::kBuffer);
  }
  return found_bytes_;
}

void LRPBBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            const int32_t* block, int32_t& status) {
  put_bytes(
      "LRPBBL", lu_descriptor, record, count, is_lis_lu(lu_descriptor),
      [&](uint8_t* out, int32_t done, int32_t n) {
        // done + k indexes the whole block, so a later piece goes on where the last one stopped.
        // The mask stores 0x141 as 0x41.
        for (int32_t k = 0; k < n; ++k) out[k] = static_cast<uint8_t>(block[done + k] & 0xFF);
      },
      status);
}

void LRPPBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            const uint8_t* buffer, const int32_t& offset, int32_t& status) {
  put_bytes(
      "LRPPBL", lu_descriptor, record, count, is_lis_lu(lu_descriptor),
      [&](uint8_t* out, int32_t done, int32_t n) {
        std::memcpy(out, buffer + offset + done, static_cast<std::size_t>(n));
      },
      status);
}

void LRPPBP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            const int32_t& address, const int32_t& offset, int32_t& status) {
  put_bytes(
      "LRPPBP", lu_descriptor, record, count, is_lis_lu(lu_descriptor),
      [&](uint8_t* out, int32_t done, int32_t n) {
        // Each piece is checked for just the n bytes it needs. On a null result nothing is copied,
        // yet put_bytes still moves the cursor past the piece.
        const std::byte* from = reach_pointer_value("LRPPBP", address, offset + done, n);
        if (from != nullptr) std::memcpy(out, from, static_cast<std::size_t>(n));
      },
      status);
}

void LRPCBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            std::string_view text, int32_t& status) {
  put_bytes(
      "LRPCBL", lu_descriptor, record, count, is_lis_lu(lu_descriptor),
      [&](uint8_t* out, int32_t done, int32_t n) {
        for (int32_t k = 0; k < n; ++k) {
          const auto at_text = static_cast<std::size_t>(done + k);
          out[k] = at_text < text.size() ? static_cast<uint8_t>(text[at_text]) : 0;
        }
      },
      status);
}

void LRPBUF(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            const int32_t& handle, int32_t& status) {
  int32_t* pool = library_pool();
  int32_t words = 0;
  int32_t lookup = 0;
  const int32_t index = MMGMMP(pool, handle, 0, words, lookup);
  // With index 0 no byte counts as held, so zeros are put throughout and the pool's first words
  // are not read. A 3-word block put with a count of 14 gives its 12 bytes and two zeros.
  const auto bytes = index == 0 ? 0 : static_cast<int64_t>(words) * 4;
  const auto* source = reinterpret_cast<const uint8_t*>(pool + index);
  put_bytes(
      "LRPBUF", lu_descriptor, record, count, true,
      [&](uint8_t* out, int32_t done, int32_t n) {
        for (int32_t k = 0; k < n; ++k) out[k] = done + k < bytes ? source[done + k] : 0;
      },
      status);
}

void LRGBBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            int32_t& count_out, int32_t* block, int32_t& status) {
  get_bytes(
      "LRGBBL", lu_descriptor, record, count, is_lis_lu(lu_descriptor), count_out,
      [&](const uint8_t* in, int32_t done, int32_t n) {
        for (int32_t k = 0; k < n; ++k) block[done + k] = in[k];
      },
      status);
}

void LRGPBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            const int32_t& offset, int32_t& count_out, uint8_t* buffer, int32_t& status) {
  get_bytes(
      "LRGPBL", lu_descriptor, record, count, is_lis_lu(lu_descriptor), count_out,
      [&](const uint8_t* in, int32_t done, int32_t n) {
        std::memcpy(buffer + offset + done, in, static_cast<std::size_t>(n));
      },
      status);
}

void LRGCBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            int32_t& count_out, FixedText text, int32_t& status) {
  get_bytes(
      "LRGCBL", lu_descriptor, record, count, lu_format_of(lu_descriptor) == 1, count_out,
      [&](const uint8_t* in, int32_t done, int32_t n) {
        // The loop stops at the text's end, but get_bytes counts the whole piece, so the cursor
        // also passes the characters dropped.
        for (int32_t k = 0; k < n && done + k < text.length(); ++k) {
          text[done + k] = static_cast<char>(in[k]);
        }
      },
      status);
  // With a 6-character text, 10 bytes read keep 6 and give 65826; 4 bytes read leave the last 2
  // blank.
  const int32_t kept = std::min(count_out, text.length());
  text.sub(kept, text.length() - kept).fill();
  if (!is_failure(status) && text.length() < count_out)
    status = record_layer_codes::kStringTruncated;
}

void LRGBUF(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            int32_t& count_out, int32_t& handle, int32_t& status) {
  count_out = 0;
  int32_t* pool = library_pool();
  int32_t made = 0;
  // Rounded up to whole words, at least one: 5 bytes take 2 words, 0 bytes take 1.
  MMALOH(pool, (std::max(count, 1) + 3) / 4, kBlockType, made, status);
  if (is_failure(status)) return;
  // The handle is given out before any byte is read, so the caller holds the block even when the
  // get fails or ends short; count_out tells how much was filled.
  handle = made;
  get_bytes(
      "LRGBUF", lu_descriptor, record, count, true, count_out,
      [&](const uint8_t* in, int32_t done, int32_t n) {
        int32_t words = 0;
        int32_t lookup = 0;
        const int32_t index = MMGMMP(pool, made, 0, words, lookup);
        std::memcpy(reinterpret_cast<uint8_t*>(pool + index) + done, in,
                    static_cast<std::size_t>(n));
      },
      status);
}

// `lis` describes the source alone. LRPPBP looks up the target's format itself and splits a piece
// over the target's extents, so the extents of the two records need not match.
void SLRCPB(const int32_t& source_lu_descriptor, const int32_t& target_lu_descriptor,
            const int32_t& source_record, const int32_t& target_record, const int32_t& count,
            int32_t& status) {
  const int32_t sld = source_lu_descriptor;
  const int32_t sr = source_record;
  if (zero_descriptor(sr, "SLRCPB", texts::kZeroLrp, status)) return;
  if (zero_descriptor(sld, "SLRCPB", texts::kZeroLdp, status)) return;
  status = 0;
  if (count < 1) return;
  const bool lis = is_lis_lu(sld);
  int32_t copied = 0;
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    const int32_t x = at(sr, rw::kCursorExtent);
    const int32_t offset = at(sr, rw::kCursorOffset);
    // Both formats work from the buffer offset here: a DLIS extent with its data at 4, 50 bytes
    // long, and the cursor at 14 has 40 left.
    const int32_t available =
        lis ? at(x, xw::kDataEnd) - offset : at(x, xw::kDataBytes) + at(x, xw::kDataStart) - offset;
    const int32_t n = std::min(count - copied, std::max(available, 0));
    if (n > 0) {
      int32_t put_status = 0;
      LRPPBP(target_lu_descriptor, target_record, n, at(at(x, xw::kRecord), pr_words::kBuffer),
             offset, put_status);
      // LRPPBP moves the target's cursor only, so the source's is moved here.
      at(sr, rw::kCursorOffset) += n;
      at(sr, rw::kCursorPosition) += n;
      copied += n;
    }
    if (copied >= count) return;
    next_extent(sld, sr, lis, status);
    if (is_failure(status) || at(sr, rw::kCursorExtent) == x) return;
  }
  report_wild_loop("SLRCPB", report_texts::kWildLoop100, status);
}

}  // namespace wellio
