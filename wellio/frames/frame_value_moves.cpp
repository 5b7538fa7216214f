#include "wellio/frames/frame_value_moves.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/channel_storage_cache.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/dlis_blocks_across_extents.h"
#include "wellio/frames/dlis_move_plans.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/packed_elements.h"
#include "wellio/frames/variable_positions.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// Stores the cell (in the binding's internal code) at element `index`
// (0-based, in storage elements) of the storage.
void store_cell(int32_t binding, int32_t storage, int64_t index, int32_t& status) {
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t size = frame_word(binding, cv_words::kElementSize);
  const int32_t internal = frame_word(binding, cv_words::kInternalCode);
  ValueCell& cell = value_cell();
  if ((flags & cv_flags::kUnpacked) != 0 && (flags & cv_flags::kCharacters) == 0) {
    const int32_t value = cell.integer();
    int32_t stored = 0;
    const auto first = static_cast<int32_t>(index + 1);
    PTCINT(storage, first, frame_word(binding, cv_words::kCode), 1, 1, &value, stored, status);
    return;
  }
  std::byte* to = reach_pointer_value("FMGVAL", storage, index * size, size);
  if (to == nullptr) {
    status = codes::kUnexpectedFrameError;
    return;
  }
  switch (internal) {
    case kInternalInteger:
    case kInternalLogical: {
      const int32_t v = cell.integer();
      std::memcpy(to, &v, std::min<std::size_t>(sizeof v, static_cast<std::size_t>(size)));
      return;
    }
    case kInternalReal: {
      const float v = cell.real();
      std::memcpy(to, &v, std::min<std::size_t>(sizeof v, static_cast<std::size_t>(size)));
      return;
    }
    case kInternalDouble: {
      const double v = cell.double_value();
      std::memcpy(to, &v, std::min<std::size_t>(sizeof v, static_cast<std::size_t>(size)));
      return;
    }
    case kInternalText: {
      // Never past the cell's 4096 characters nor the caller's element.
      const auto length =
          static_cast<std::size_t>(std::clamp(cell.length, 0, ValueCell::kTextLength));
      std::string_view text = cell.text_view(static_cast<int32_t>(length));
      if ((flags & cv_flags::kUnpacked) != 0) {
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        const std::size_t kept = std::min(text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(to, text.data(), kept);
        to[kept] = std::byte{0};
      } else {
        const std::size_t kept = std::min(text.size(), static_cast<std::size_t>(size));
        std::memcpy(to, text.data(), kept);
        std::memset(to + kept, ' ', static_cast<std::size_t>(size) - kept);
      }
      return;
    }
    default:
      SIGTXT0(status, codes::kReportError, "FMGVAL", texts::kIllegalInternalCode);
  }
}

// Reads one value of the subfield at the cursor and stores it, converted,
// at storage element `index`. A read warning is signalled and kept in
// `warning`.
void move_one_value(int32_t ld, int32_t record, int32_t descriptor, int32_t subfield,
                    int32_t binding, int32_t storage, int64_t index, int32_t& warning,
                    int32_t& st) {
  int32_t bytes = 0;
  RPGVL(ld, record, frame_word(subfield, sf_words::kCode), 0, bytes, st);
  if (is_failure(st)) return;
  if (st != 0) {
    const int32_t entry = frame_word(subfield, sf_words::kEntry);
    warning = SIGNLIII(GETEDT(), codes::kWarningInValue, "FMGVAL", "III ", frame_lu_number(ld),
                       frame_word(descriptor, fd_words::kFtid), frame_word(entry, fm_words::kSlot));
    st = 0;
  }
  store_value_cell(binding, storage, index, st);
}

constexpr int32_t kLis68 = 68;
constexpr int32_t kLis68Bytes = 4;

// Whether the binding's subfield holds values of the code that lie one
// after another in the record: FMGVAL steps over the bytes between the
// values of a channel of several subfields.
bool values_follow_one_another(int32_t binding, int32_t flags, int32_t per_frame, int32_t code) {
  const int32_t subfield = frame_word(binding, cv_words::kSubfield);
  if (frame_word(subfield, sf_words::kCode) != code) return false;
  if (per_frame < 2 || (flags & cv_flags::kBlocked) != 0) return true;
  const int32_t entry = frame_word(subfield, sf_words::kEntry);
  return frame_word(entry, fm_words::kSubfieldCount) <= 1 ||
         frame_word(entry, fm_words::kElementSize) == frame_word(subfield, sf_words::kSize);
}

}  // namespace

bool lis68_moves_apply(int32_t binding, int32_t flags, int32_t per_frame) {
  if ((flags & (cv_flags::kConverted | cv_flags::kUnpacked | cv_flags::kCharacters)) != 0 ||
      frame_word(binding, cv_words::kInternalCode) != kInternalReal ||
      frame_word(binding, cv_words::kElementSize) != kLis68Bytes) {
    return false;
  }
  return values_follow_one_another(binding, flags, per_frame, kLis68);
}

bool move_lis68_values(int32_t binding, int32_t per_frame, const uint8_t* from) {
  const int64_t skip = frame_word(binding, cv_words::kSkip);
  uint8_t* to =
      known_channel_variable_bytes(binding, (per_frame - 1) * skip * kLis68Bytes + kLis68Bytes)
          .bytes;
  if (to == nullptr) return false;
  const float last = store_lis68_values(from, per_frame, skip, to);
  ValueCell& cell = value_cell();
  cell.code = kInternalReal;
  cell.set_real(last);
  return true;
}

float store_lis68_values(const uint8_t* from, int32_t per_frame, int64_t skip, uint8_t* to) {
  // The last value decoded is the cell's: taken from the storage, not
  // decoded twice.
  float last = 0;
  if (skip == 1 && per_frame > 1) {
    decode_lis68_block(from, per_frame, to);
    std::memcpy(&last, to + int64_t{per_frame - 1} * kLis68Bytes, sizeof last);
    return last;
  }
  for (int32_t i = 0; i < per_frame; ++i) {
    last = decode_lis68(from + int64_t{i} * kLis68Bytes);
    std::memcpy(to + int64_t{i} * skip * kLis68Bytes, &last, sizeof last);
  }
  return last;
}

namespace {

// FSINGL values into DOUBLE storage with a factor and an offset (units
// converted), as FMGVAL moves them one by one through the value cell: the
// single widened, offset + factor x value, its reciprocal when the units
// say so, stored; the cell left as the last one leaves it. Infinities and
// NaNs (which the read reports) take FMGVAL's way.
bool move_converted_fsingl_values(int32_t binding, int32_t flags, int32_t per_frame,
                                  const uint8_t* from) {
  constexpr int32_t kFsingl = 2;
  constexpr int32_t kDoubleBytes = 8;
  if ((flags & (cv_flags::kConverted | cv_flags::kUnpacked | cv_flags::kCharacters)) !=
          cv_flags::kConverted ||
      frame_word(binding, cv_words::kInternalCode) != kInternalDouble ||
      frame_word(binding, cv_words::kElementSize) != kDoubleBytes) {
    return false;
  }
  if (!values_follow_one_another(binding, flags, per_frame, kFsingl)) return false;
  for (int32_t i = 0; i < per_frame; ++i) {
    uint32_t bits = 0;
    std::memcpy(&bits, from + 4 * int64_t{i}, sizeof bits);
    if ((__builtin_bswap32(bits) & 0x7F800000u) == 0x7F800000u) return false;
  }
  const int64_t skip = frame_word(binding, cv_words::kSkip);
  uint8_t* to =
      known_channel_variable_bytes(binding, (per_frame - 1) * skip * kDoubleBytes + kDoubleBytes)
          .bytes;
  if (to == nullptr) return false;
  const double offset = frame_double(binding, cv_words::kOffset);
  const double factor = frame_double(binding, cv_words::kFactor);
  const bool reciprocal = (flags & cv_flags::kReciprocal) != 0;
  double value = 0;
  for (int32_t i = 0; i < per_frame; ++i) {
    uint32_t bits = 0;
    std::memcpy(&bits, from + 4 * int64_t{i}, sizeof bits);
    value = offset + factor * static_cast<double>(std::bit_cast<float>(__builtin_bswap32(bits)));
    if (reciprocal && value != 0.0) value = 1.0 / value;
    std::memcpy(to + int64_t{i} * skip * kDoubleBytes, &value, sizeof value);
  }
  ValueCell& cell = value_cell();
  cell.code = kInternalDouble;
  cell.set_double(value);
  return true;
}

}  // namespace

void FrameBytes::take() {
  taken_ = true;
  bytes_ = nullptr;
  const ExtentBytes extent = extent_.bytes();
  if (count_ < 1 || extent.data == nullptr) return;
  const int64_t first = std::max<int64_t>(first_, extent.first);
  const int64_t end = std::min<int64_t>(first_ + count_, int64_t{extent.first} + extent.count);
  if (first >= end) return;
  bytes_ = extent.data + (first - extent.first);
  held_first_ = first;
  held_end_ = end;
}

void FrameBytes::forget() {
  taken_ = false;
  bytes_ = nullptr;
}

void FrameBytes::leave_cursor(int64_t position) const {
  leave_cursor_in_extent(extent_.lu_descriptor(), extent_.record(), static_cast<int32_t>(position));
}

bool move_binding_directly(int32_t binding, int64_t position, FrameBytes& frame, int64_t& end) {
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
  if ((flags & cv_flags::kContiguous) != 0 && (flags & cv_flags::kOneByteSame) != 0) {
    const int32_t bytes = frame_word(binding, cv_words::kBlockBytes);
    if (bytes < 1) {
      end = position;
      return true;
    }
    const uint8_t* from = frame.at(position, bytes);
    uint8_t* to = from == nullptr ? nullptr : known_channel_variable_bytes(binding, bytes).bytes;
    if (to == nullptr) return false;
    std::memcpy(to, from, static_cast<std::size_t>(bytes));
    end = position + bytes;
    return true;
  }
  if ((flags & cv_flags::kContiguous) != 0 && (flags & cv_flags::kMultiByteSame) != 0) {
    const int32_t size = frame_word(binding, cv_words::kElementSize);
    if (size != 2 && size != 4) return false;
    if (per_frame < 1) {
      end = position;
      return true;
    }
    const int64_t bytes = int64_t{per_frame} * size;
    const uint8_t* from = frame.at(position, bytes);
    uint8_t* to = from == nullptr ? nullptr : known_channel_variable_bytes(binding, bytes).bytes;
    if (to == nullptr) return false;
    reverse_elements(from, to, per_frame, size);
    end = position + bytes;
    return true;
  }
  // The values FMGVAL moves one by one that take nothing on the way that
  // can be signalled: 4 bytes each in the record.
  if ((flags & (cv_flags::kOneByteSame | cv_flags::kMultiByteSame)) == 0 && per_frame > 0) {
    const uint8_t* from = frame.at(position, int64_t{per_frame} * 4);
    if (from == nullptr || (!(lis68_moves_apply(binding, flags, per_frame) &&
                              move_lis68_values(binding, per_frame, from)) &&
                            !move_converted_fsingl_values(binding, flags, per_frame, from))) {
      return false;
    }
    end = position + int64_t{per_frame} * 4;
    return true;
  }
  return false;
}

void store_value_cell(int32_t binding, int32_t storage, int64_t index, int32_t& status) {
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t internal = frame_word(binding, cv_words::kInternalCode);
  if ((flags & cv_flags::kConverted) != 0) {
    RPCNVD(kInternalDouble, status);
    if (is_failure(status)) return;
    status = 0;
    double value = frame_double(binding, cv_words::kOffset) +
                   frame_double(binding, cv_words::kFactor) * value_cell().double_value();
    if ((flags & cv_flags::kReciprocal) != 0 && value != 0.0) value = 1.0 / value;
    value_cell().set_double(value);
  }
  const int32_t target =
      (flags & cv_flags::kUnpacked) != 0 && internal != kInternalText ? kInternalInteger : internal;
  RPCNVD(target, status);
  if (is_failure(status)) return;
  status = 0;
  store_cell(binding, storage, index, status);
}

void keep_failed_move(int32_t descriptor, int32_t lu_descriptor, int32_t entry, int32_t subfield,
                      int32_t binding, int32_t moved, int32_t status) {
  const int32_t element = frame_word(binding, cv_words::kFirstElement) + moved;
  frame_word(binding, cv_words::kFailedStatus) = status;
  frame_word(binding, cv_words::kFailedElement) = element;
  if (const int32_t count = frame_word(binding, cv_words::kCountVariable); count != 0) {
    if (std::byte* to = reach_pointer_value("FMGVAL", count, 0, sizeof element)) {
      std::memcpy(to, &element, sizeof element);
    }
  }
  SIGNLIIII(GETEDT(), codes::kErrorInChannel, "FMGVAL", "IIII", frame_lu_number(lu_descriptor),
            frame_word(descriptor, fd_words::kFtid), frame_word(entry, fm_words::kSlot),
            frame_word(subfield, sf_words::kNumber));
}

void FMGVAL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& entry, const int32_t& subfield, const int32_t& binding,
            const int32_t& storage, int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
  const int32_t skip = frame_word(binding, cv_words::kSkip);
  const bool blocked = (flags & cv_flags::kBlocked) != 0;
  const int32_t between =
      frame_word(entry, fm_words::kSubfieldCount) > 1 && !blocked
          ? frame_word(entry, fm_words::kElementSize) - frame_word(subfield, sf_words::kSize)
          : 0;
  int32_t kept = 0;
  for (int32_t i = 0; i < per_frame; ++i) {
    int32_t st = 0;
    if (i > 0 && between != 0) {
      int32_t at_position = 0;
      LR2MOV(ld, record, between, at_position, st);
    }
    if (!is_failure(st)) {
      st = 0;
      move_one_value(ld, record, descriptor, subfield, binding, storage, int64_t{i} * skip, kept,
                     st);
    }
    if (is_failure(st)) {
      keep_failed_move(descriptor, ld, entry, subfield, binding, i, st);
      status = st;
      return;
    }
  }
  status = kept;
}

void FMGONE(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& subfield, const int32_t& binding, const int32_t& element,
            int32_t& status) {
  status = 0;
  int32_t kept = 0;
  const int64_t index = int64_t{element - 1} * frame_word(binding, cv_words::kSkip);
  move_one_value(lu_descriptor, record, descriptor, subfield, binding,
                 channel_variable_storage(binding), index, kept, status);
  if (!is_failure(status)) status = kept;
}

void FMGVLV(const int32_t& lu_descriptor, const int32_t& descriptor, const int32_t& record,
            int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  if (const int32_t last = frame_word(d, fd_words::kLastBoundEntry); last != 0) {
    FMSVIC(ld, record, d, last, status);
    if (is_failure(status)) return;
  }
  int32_t binding = frame_word(d, fd_words::kTransferListB);
  for (int32_t k = 0; binding != 0 && k < frame_word(d, fd_words::kTransferListBCount); ++k) {
    const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
    const int32_t subfield = frame_word(binding, cv_words::kSubfield);
    const int32_t entry = frame_word(subfield, sf_words::kEntry);
    const int32_t first = frame_word(binding, cv_words::kFirstElement);
    if (per_frame > 0) {
      int32_t at = 0;
      LR2POS(ld, record, frame_word(binding, cv_words::kFirstPosition), at, status);
      for (int32_t n = 1; n <= per_frame && !is_failure(status); ++n) {
        status = 0;
        FMGONE(ld, record, d, subfield, binding, n, status);
        if (is_failure(status)) {
          keep_failed_move(d, ld, entry, subfield, binding, n - 1, status);
        } else if (n < per_frame) {
          const int32_t warning = status;
          FMSVCP(ld, record, d, entry, subfield, first + n, 1, status);
          if (!is_failure(status)) status = warning;
        }
      }
      if (is_failure(status)) return;
    }
    binding = frame_word(binding, cv_words::kNextInList);
  }
}

bool move_binding_values(const int32_t& lu_descriptor, const int32_t& descriptor,
                         const int32_t& record, const int32_t& binding, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
  const int32_t subfield = frame_word(binding, cv_words::kSubfield);
  const int32_t entry = frame_word(subfield, sf_words::kEntry);
  const int32_t storage = channel_variable_storage(binding);
  const int32_t size = frame_word(binding, cv_words::kElementSize);
  int32_t st = 0;
  int32_t moved = 0;
  if ((flags & cv_flags::kOneByteSame) != 0 && (flags & cv_flags::kContiguous) != 0) {
    FMGBLK(ld, record, frame_word(binding, cv_words::kBlockBytes), storage, moved, st);
    moved /= std::max(1, size);
  } else if ((flags & cv_flags::kMultiByteSame) != 0 && (flags & cv_flags::kContiguous) != 0 &&
             (size == 2 || size == 4)) {
    FMGFLB(ld, record, storage, per_frame, size, moved, st);
  } else {
    FMGVAL(ld, record, descriptor, entry, subfield, binding, storage, st);
    status = st;
    return true;
  }
  status = st;
  if (!is_failure(st)) return true;
  keep_failed_move(descriptor, ld, entry, subfield, binding, moved, st);
  return false;
}

namespace {

// The raw and byte-reversed moves of move_binding_values (FMGBLK's and
// FMGFLB's) into storage found without a look-up: the same gets of the
// record, so the cursor, the extents and the status end as theirs (values
// across two extents gathered from both), and a failure kept and
// signalled as theirs. Empty, nothing done, for a binding that takes
// another way or whose storage is not known to hold its values; else
// move_binding_values's answer.
std::optional<bool> move_block_into_known_storage(int32_t ld, int32_t d, int32_t record,
                                                  int32_t binding, int32_t& status) {
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t size = frame_word(binding, cv_words::kElementSize);
  if ((flags & cv_flags::kContiguous) == 0) return std::nullopt;
  int32_t st = 0;
  int32_t moved = 0;
  if ((flags & cv_flags::kOneByteSame) != 0) {
    const int32_t bytes = frame_word(binding, cv_words::kBlockBytes);
    if (bytes < 1) return std::nullopt;
    uint8_t* to = known_channel_variable_bytes(binding, bytes).bytes;
    if (to == nullptr) return std::nullopt;
    LRGPBL(ld, record, bytes, 0, moved, to, st);
    moved /= std::max(1, size);
  } else if ((flags & cv_flags::kMultiByteSame) != 0 && (size == 2 || size == 4)) {
    const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
    if (per_frame < 1) return std::nullopt;
    uint8_t* to = known_channel_variable_bytes(binding, int64_t{per_frame} * size).bytes;
    if (to == nullptr) return std::nullopt;
    get_reversed_elements(ld, record, per_frame, size, to, moved, st);
  } else {
    return std::nullopt;
  }
  status = st;
  if (!is_failure(st)) return true;
  const int32_t subfield = frame_word(binding, cv_words::kSubfield);
  keep_failed_move(d, ld, frame_word(subfield, sf_words::kEntry), subfield, binding, moved, st);
  return false;
}

// A planned move, as move_binding_directly moves the binding: false, with
// nothing moved, when the binding needs the record's way.
bool move_as_planned(const PlannedDlisMove& move, FrameBytes& frame, int64_t& end) {
  if (move.way == PlannedDlisMove::Way::kDecided) {
    return move_binding_directly(move.binding, move.position, frame, end);
  }
  if (move.bytes < 1) {
    end = move.position;
    return true;
  }
  const uint8_t* from = frame.at(move.position, move.bytes);
  uint8_t* to =
      from == nullptr ? nullptr : known_channel_variable_bytes(move.binding, move.bytes).bytes;
  if (to == nullptr) return false;
  if (move.way == PlannedDlisMove::Way::kRaw) {
    std::memcpy(to, from, static_cast<std::size_t>(move.bytes));
  } else if (move.count == 1 && move.size == 4) {
    // A scalar channel's one value, the commonest move.
    uint32_t value = 0;
    std::memcpy(&value, from, sizeof value);
    value = __builtin_bswap32(value);
    std::memcpy(to, &value, sizeof value);
  } else {
    reverse_elements(from, to, move.count, move.size);
  }
  end = move.position + move.bytes;
  return true;
}

// The bindings of list A from `binding`, the `k`-th (from 0), with their
// words read anew at each: straight from the frame's bytes in the cursor's
// extent where they can, else a raw or byte-reversed block from the two
// extents the record holds it in (move_block_across_extents), else the
// record's way (such a block with its gets alone).
void move_fixed_bindings_from(CursorExtent& extent, int32_t d, FrameBytes& frame, int32_t binding,
                              int32_t k, int64_t direct_end, int32_t& status) {
  const int32_t ld = extent.lu_descriptor();
  const int32_t record = extent.record();
  for (; binding != 0 && k < frame_word(d, fd_words::kTransferListACount); ++k) {
    const int32_t next = frame_word(binding, cv_words::kNextInList);
    if (frame_word(binding, cv_words::kPerFrame) != 0) {
      const int32_t position = frame_word(binding, cv_words::kFirstPosition);
      if (move_binding_directly(binding, position, frame, direct_end)) {
        binding = next;
        continue;
      }
      // The cursor first where the moves before left it, as the record's
      // way would have: positioning from there may not step into the next
      // extent when positioning from before them would.
      if (direct_end != 0) frame.leave_cursor(direct_end);
      direct_end = 0;
      frame.forget();
      if (move_block_across_extents(ld, record, binding, position)) {
        status = 0;
        binding = next;
        continue;
      }
      int32_t at_position = 0;
      LR2POS(ld, record, position, at_position, status);
      if (is_failure(status)) {
        const int32_t subfield = frame_word(binding, cv_words::kSubfield);
        keep_failed_move(d, ld, frame_word(subfield, sf_words::kEntry), subfield, binding, 0,
                         status);
        return;
      }
      const std::optional<bool> goes_on =
          move_block_into_known_storage(ld, d, record, binding, status);
      if (!(goes_on ? *goes_on : move_binding_values(ld, d, record, binding, status))) return;
    }
    binding = next;
  }
  if (direct_end != 0) frame.leave_cursor(direct_end);
}

}  // namespace

void move_fixed_bindings(CursorExtent& extent, const int32_t& descriptor, int32_t& status) {
  const int32_t d = descriptor;
  status = 0;
  // The bindings at fixed positions of a frame of fixed size read the
  // frame's bytes where they lie; the cursor ends where the record's way
  // leaves it.
  FrameBytes frame(
      extent, int64_t{frame_word(d, fd_words::kHeaderBytes)} + 1,
      descriptor_flagged(d, fd_flags::kVariableSize) ? 0 : frame_word(d, fd_words::kFrameSize));
  // A frame of variable size is not planned: its bindings' positions move
  // with its items, and its values take the record's way.
  if (descriptor_flagged(d, fd_flags::kVariableSize)) {
    move_fixed_bindings_from(extent, d, frame, frame_word(d, fd_words::kTransferListA), 0, 0,
                             status);
    return;
  }
  // The frame type's plan while no move has taken the record's way (which
  // may signal, and a handler may change any word); from the first binding
  // the plan cannot move, the words are read anew.
  int64_t direct_end = 0;
  const std::span<const PlannedDlisMove> moves = dlis_move_plan(d).moves();
  for (std::size_t k = 0; k < moves.size(); ++k) {
    if (moves[k].way == PlannedDlisMove::Way::kNone) continue;
    if (!move_as_planned(moves[k], frame, direct_end)) {
      move_fixed_bindings_from(extent, d, frame, moves[k].binding, static_cast<int32_t>(k),
                               direct_end, status);
      return;
    }
  }
  if (direct_end != 0) frame.leave_cursor(direct_end);
}

}  // namespace wellio
