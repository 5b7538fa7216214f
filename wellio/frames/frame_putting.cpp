/*
 * Puts the values of bound channel variables into frame records, choosing for each binding a way
 * that its flags, codes and storage allow. put_channel_variable is the general path: it finds the
 * storage and picks a zero, block, strided, converted or value-by-value put. The direct path plans
 * a binding as a DirectPut, takes room at the record cursor and encodes into it; a false from
 * put_binding_directly leaves the binding to the general path. Both read the same binding and
 * subfield words, so a change to the branches of one has to be matched in the other. The value
 * loops record their failures through failed_put.
 */
#include "wellio/frames/frame_putting.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/binding_plans.h"
#include "wellio/frames/channel_storage_cache.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/lis68_puts.h"
#include "wellio/frames/packed_elements.h"
#include "wellio/record_io/block_writers.h"
#include "wellio/record_io/element_forms.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// These are also the sizes of the local arrays in put_batch, so a batch longer than its constant
// would overrun them. 128 four-byte values and 64 doubles both fill 512 bytes.
constexpr int32_t kBatch = 128;
constexpr int32_t kDoubleBatch = 64;

// Keeps a failed put in the record and the count variable and reports the
// channel under the routine's name; `element` is the channel element the
// put stopped at (0 for a refused internal code).
void failed_put(std::string_view routine, int32_t ld, int32_t d, int32_t subfield, int32_t binding,
                int32_t element, int32_t status) {
  // Both words are stored before the signal, so a handler run by it already finds which element
  // failed and why.
  frame_word(binding, cv_words::kFailedStatus) = status;
  frame_word(binding, cv_words::kFailedElement) = element;
  // The count variable is optional. When its bytes cannot be reached the channel is still
  // reported.
  if (const int32_t count = frame_word(binding, cv_words::kCountVariable); count != 0) {
    if (std::byte* to = reach_pointer_value(routine, count, 0, sizeof element)) {
      std::memcpy(to, &element, sizeof element);
    }
  }
  const int32_t entry = frame_word(subfield, sf_words::kEntry);
  SIGNLIIII(GETEDT(), codes::kErrorInChannel, routine, "IIII", frame_lu_number(ld),
            frame_word(d, fd_words::kFtid), frame_word(entry, fm_words::kSlot),
            frame_word(subfield, sf_words::kNumber));
}

// The channel element of the binding's value i (from 0).
int32_t element_of_value(int32_t binding, int32_t i) {
  return frame_word(binding, cv_words::kFirstElement) + i;
}

// The bytes between two elements of one subfield in a DLIS frame: the
// element's other subfields; none for a blocked variable or on LIS.
int32_t element_gap(int32_t d, int32_t entry, int32_t subfield, int32_t binding) {
  if (descriptor_flagged(d, fd_flags::kLis)) return 0;
  if ((frame_word(binding, cv_words::kFlags) & cv_flags::kBlocked) != 0) return 0;
  // An element of 8 bytes with a subfield of 4 leaves 4 bytes to step over between two values; the
  // floor of 0 keeps the cursor from being sent backwards.
  return std::max(
      0, frame_word(entry, fm_words::kElementSize) - frame_word(subfield, sf_words::kSize));
}

void move_over_gap(int32_t ld, int32_t record, int32_t gap, int32_t& status) {
  int32_t at_position = 0;
  LR2MOV(ld, record, gap, at_position, status);
}

// Value `index` (in elements of `size` bytes) of the storage as a T; false
// after the pointer values' report.
template <class T>
bool read_value(std::string_view routine, int32_t storage, int64_t index, int32_t size, T& value) {
  const std::byte* from = reach_pointer_value(routine, storage, index * size, size);
  if (from == nullptr) return false;
  // A storage element shorter than T fills just the leading bytes, so callers hand in a zeroed
  // value; of one longer than T only the first bytes are taken.
  std::memcpy(&value, from, std::min(sizeof value, static_cast<std::size_t>(size)));
  return true;
}

// The value cell loaded with a value of the storage under an internal code.
template <class T>
bool load_number(std::string_view routine, int32_t storage, int64_t index, int32_t size,
                 int32_t code) {
  T value{};
  if (!read_value(routine, storage, index, size, value)) return false;
  ValueCell& cell = value_cell();
  cell.code = code;
  if constexpr (std::is_same_v<T, double>) {
    cell.set_double(value);
  } else if constexpr (std::is_same_v<T, float>) {
    cell.set_real(value);
  } else {
    cell.set_integer(value);
  }
  return true;
}

// Loads the value cell with value i (from 0) of the binding's storage under
// its internal code (unpacked integers as INTEGER, NUL-terminated texts up
// to their NUL).
bool load_cell(std::string_view routine, int32_t binding, int32_t storage, int32_t i,
               int32_t& status) {
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t size = frame_word(binding, cv_words::kElementSize);
  // The skip counts storage elements, so with a skip of 3 value 2 is element 6; the product is
  // made in 64 bits.
  const int64_t index = int64_t{i} * frame_word(binding, cv_words::kSkip);
  ValueCell& cell = value_cell();
  if ((flags & cv_flags::kUnpacked) != 0 && (flags & cv_flags::kCharacters) == 0) {
    int32_t value = 0;
    int32_t count = 0;
    GTCINT(storage, i + 1, frame_word(binding, cv_words::kCode), 1,
           frame_word(binding, cv_words::kSkip), &value, count, status);
    // One value was asked for, so any other count is a failure even when the status names none.
    if (is_failure(status) || count != 1) {
      if (!is_failure(status)) status = codes::kUnexpectedFrameError;
      return false;
    }
    cell.code = kInternalInteger;
    cell.set_integer(value);
    return true;
  }
  switch (frame_word(binding, cv_words::kInternalCode)) {
    case kInternalInteger:
    case kInternalLogical:
      // A logical is loaded as INTEGER, and from then on the cell does not tell the two apart;
      // SFMPVE therefore puts such logicals before it would come here.
      if (load_number<int32_t>(routine, storage, index, size, kInternalInteger)) return true;
      break;
    case kInternalReal:
      if (load_number<float>(routine, storage, index, size, kInternalReal)) return true;
      break;
    case kInternalDouble:
      if (load_number<double>(routine, storage, index, size, kInternalDouble)) return true;
      break;
    case kInternalText: {
      const auto* from =
          reinterpret_cast<const char*>(reach_pointer_value(routine, storage, index * size, size));
      if (from == nullptr) break;
      std::size_t length =
          std::min<std::size_t>(static_cast<std::size_t>(size), ValueCell::kTextLength);
      // Unpacked text ends at its first NUL: 8 bytes holding GR and then a NUL give length 2.
      // Without a NUL the length stays the element size, or the cell's capacity if that is
      // smaller.
      if ((flags & cv_flags::kUnpacked) != 0) {
        length = static_cast<std::size_t>(std::find(from, from + length, '\0') - from);
      }
      // Cleared first because the copy writes only as many characters as the new text has.
      cell.clear_text();
      std::memcpy(cell.text_arg(static_cast<int32_t>(length)).data(), from, length);
      cell.length = static_cast<int32_t>(length);
      cell.code = kInternalText;
      return true;
    }
    default:
      SIGTXT0(status, codes::kReportError, routine, texts::kIllegalInternalCode);
      return false;
  }
  // Reached only when the storage gave no bytes; that has been reported already, so just the
  // status is left to set.
  status = codes::kUnexpectedFrameError;
  return false;
}

// The cell as a double, then offset + factor x value and the reciprocal of
// a non-zero value when the units say so.
bool convert_cell(int32_t binding, int32_t& status) {
  // The formula below works on a double. Of the change of form only a failure counts; a lesser
  // status is dropped.
  if (value_cell().code != kInternalDouble) {
    RPCNVD(kInternalDouble, status);
    if (is_failure(status)) return false;
    status = 0;
  }
  // With offset 32 and factor 1.8 a value of 100 becomes 212. Under the reciprocal flag a result
  // of 0.5 becomes 2, while 0 is left as it is because it has no reciprocal.
  double value = frame_double(binding, cv_words::kOffset) +
                 frame_double(binding, cv_words::kFactor) * value_cell().double_value();
  if ((frame_word(binding, cv_words::kFlags) & cv_flags::kReciprocal) != 0 && value != 0.0) {
    value = 1.0 / value;
  }
  value_cell().set_double(value);
  return true;
}

// The value-by-value loop of a converted binding.
void put_converted(int32_t ld, int32_t record, int32_t d, int32_t entry, int32_t subfield,
                   int32_t binding, int32_t storage, int32_t& status) {
  status = 0;
  const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
  const int32_t gap = element_gap(d, entry, subfield, binding);
  const int32_t code = frame_word(subfield, sf_words::kCode);
  for (int32_t i = 0; i < per_frame; ++i) {
    int32_t st = 0;
    if (i > 0 && gap > 0) move_over_gap(ld, record, gap, st);
    // Each step runs only if the one before did not fail, so st still holds the first failure when
    // it is tested at the end of the loop.
    if (!is_failure(st) && load_cell("FMWRIT", binding, storage, i, st) &&
        convert_cell(binding, st)) {
      RPPVL(ld, record, code, frame_word(subfield, sf_words::kSize), st);
      // Severity 2 without a failure does not end the loop: it is signalled for the channel, and
      // status returns the last such signal.
      if (!is_failure(st) && severity_of(st) == 2) {
        status = SIGNLIII(GETEDT(), codes::kWarningInValue, "FMWRIT", "III ", frame_lu_number(ld),
                          frame_word(d, fd_words::kFtid), frame_word(entry, fm_words::kSlot));
        continue;
      }
    }
    if (is_failure(st)) {
      failed_put("FMWRIT", ld, d, subfield, binding, element_of_value(binding, i), st);
      status = st;
      return;
    }
  }
}

// One block put of the binding's contiguous values from its storage, by
// their internal code; LIS puts logicals as integers.
void put_block(int32_t ld, int32_t record, int32_t subfield, int32_t binding, int32_t storage,
               bool lis, int32_t& status) {
  // No skip is passed on, so the storage must hold the values without holes. put_channel_variable
  // comes here only for unconverted bindings with kBytes set.
  const int32_t code = frame_word(subfield, sf_words::kCode);
  const int32_t n = frame_word(binding, cv_words::kPerFrame);
  const int32_t size = frame_word(binding, cv_words::kElementSize);
  switch (frame_word(binding, cv_words::kInternalCode)) {
    case kInternalInteger:
      RPPIBP(ld, record, code, 0, n, storage, status);
      return;
    case kInternalReal:
      RPPRBP(ld, record, code, 0, n, storage, status);
      return;
    case kInternalDouble:
      RPPDBP(ld, record, code, 0, n, storage, status);
      return;
    case kInternalLogical:
      if (lis) {
        RPPIBP(ld, record, code, 0, n, storage, status);
      } else {
        RPPLBP(ld, record, code, 0, n, storage, status);
      }
      return;
    case kInternalText:
      RPPCBP(ld, record, code, size, n, size, storage, status);
      return;
    default:
      SIGTXT0(status, codes::kReportError, "FMWRIT", texts::kIllegalInternalCode);
  }
}

// One value i (from 0) of a binding without conversion, straight from its
// storage.
void put_one_value(int32_t ld, int32_t record, int32_t subfield, int32_t binding, int32_t storage,
                   int32_t i, int32_t& status) {
  const int32_t code = frame_word(subfield, sf_words::kCode);
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t size = frame_word(binding, cv_words::kElementSize);
  const int32_t skip = frame_word(binding, cv_words::kSkip);
  const int32_t internal = frame_word(binding, cv_words::kInternalCode);
  // Unpacked text and unpacked integers have readers of their own; another internal code together
  // with this flag is refused.
  if ((flags & cv_flags::kUnpacked) != 0) {
    if ((flags & cv_flags::kCharacters) != 0) {
      FMPCST(ld, record, storage, i + 1, skip, size, code, status);
      return;
    }
    if (internal != kInternalInteger) {
      SIGTXT0(status, codes::kReportError, "FMPVAL", texts::kIllegalNonStandardCode);
      return;
    }
    int32_t value = 0;
    int32_t count = 0;
    // GTCINT, like FMPCST and FMPCHR, is given the value number counted from 1, while i counts
    // from 0.
    GTCINT(storage, i + 1, frame_word(binding, cv_words::kCode), 1, skip, &value, count, status);
    if (is_failure(status)) return;
    RPPIV1(ld, record, code, 0, value, status);
    return;
  }
  const int64_t index = int64_t{i} * skip;
  switch (internal) {
    case kInternalInteger:
    case kInternalLogical: {
      int32_t value = 0;
      // Logicals are read just like integers and differ only in the writer that takes them.
      if (!read_value("FMPVAL", storage, index, size, value)) break;
      if (internal == kInternalInteger) {
        RPPIV1(ld, record, code, 0, value, status);
      } else {
        RPPLV1(ld, record, code, 0, value, status);
      }
      return;
    }
    case kInternalReal: {
      float value = 0.0F;
      if (!read_value("FMPVAL", storage, index, size, value)) break;
      RPPRV1(ld, record, code, 0, value, status);
      return;
    }
    case kInternalDouble: {
      double value = 0.0;
      if (!read_value("FMPVAL", storage, index, size, value)) break;
      RPPDV1(ld, record, code, 0, value, status);
      return;
    }
    case kInternalText:
      FMPCHR(ld, record, storage, i + 1, skip, size, code, status);
      return;
    default:
      SIGTXT0(status, codes::kReportError, "FMPVAL", texts::kIllegalInternalCode);
      return;
  }
  // The breaks above lead here after read_value failed. Without this status the caller would take
  // the value as put and go on.
  status = codes::kUnexpectedFrameError;
}

// Values first .. first + n - 1 (from 0) of the storage, skip elements
// apart, into `to`; false after the pointer values' report.
template <class T>
bool gather(int32_t storage, int32_t first, int32_t n, int32_t skip, int32_t size, T* to) {
  for (int32_t k = 0; k < n; ++k) {
    // The second batch of integers with a skip of 3 begins at value 128, which is storage element
    // 384.
    if (!read_value("FMPVAL", storage, int64_t{first + k} * skip, size, to[k])) return false;
  }
  return true;
}

// A batch of `n` values from value `first` (from 0) put with one block put.
// Unpacked integers come through GTCINT.
void put_batch(int32_t ld, int32_t record, int32_t subfield, int32_t binding, int32_t storage,
               int32_t first, int32_t n, int32_t& status) {
  const int32_t code = frame_word(subfield, sf_words::kCode);
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t size = frame_word(binding, cv_words::kElementSize);
  const int32_t skip = frame_word(binding, cv_words::kSkip);
  const int32_t internal = frame_word(binding, cv_words::kInternalCode);
  if ((flags & cv_flags::kUnpacked) != 0) {
    std::array<int32_t, kBatch> values{};
    int32_t count = 0;
    GTCINT(storage, first + 1, frame_word(binding, cv_words::kCode), n, skip, values.data(), count,
           status);
    if (is_failure(status)) return;
    RPPIBL(ld, record, code, 0, count, values.data(), status);
    return;
  }
  bool read = true;
  // n may be at most 64 for doubles and 128 otherwise. That holds because FMPVAL takes its batches
  // from value_batches under the same internal code, or as INTEGER for unpacked values; a new
  // caller has to do the same.
  if (internal == kInternalDouble) {
    std::array<double, kDoubleBatch> values{};
    read = gather(storage, first, n, skip, size, values.data());
    if (read) RPPDBL(ld, record, code, 0, n, values.data(), status);
  } else if (internal == kInternalReal) {
    std::array<float, kBatch> values{};
    read = gather(storage, first, n, skip, size, values.data());
    if (read) RPPRBL(ld, record, code, 0, n, values.data(), status);
  } else {
    std::array<int32_t, kBatch> values{};
    // Integers and logicals share the array and the reading, and part only at the block writer.
    read = gather(storage, first, n, skip, size, values.data());
    if (read && internal == kInternalLogical) {
      RPPLBL(ld, record, code, 0, n, values.data(), status);
    } else if (read) {
      RPPIBL(ld, record, code, 0, n, values.data(), status);
    }
  }
  if (!read) status = codes::kUnexpectedFrameError;
}

}  // namespace

// Splits a count into the lengths of successive block puts: 300 integers give 128, 128 and 44, 150
// doubles give 64, 64 and 22, and texts go one by one. A count of 0 or less gives an empty list,
// so the caller's loop does nothing.
std::vector<int32_t> value_batches(int32_t count, int32_t internal) {
  std::vector<int32_t> batches;
  const int32_t batch = internal == kInternalText     ? 1
                        : internal == kInternalDouble ? kDoubleBatch
                                                      : kBatch;
  for (int32_t done = 0; done < count; done += batch)
    batches.push_back(std::min(batch, count - done));
  return batches;
}

// Puts the unconverted values of one binding, in block puts where they follow one another in the
// record and singly where they do not. It stops at the first failure, which failed_put keeps in
// the binding; values already put stay in the record.
void FMPVAL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& entry, const int32_t& subfield, const int32_t& binding,
            const int32_t& storage, int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
  const int32_t internal = frame_word(binding, cv_words::kInternalCode);
  const bool unpacked = (flags & cv_flags::kUnpacked) != 0;
  const bool texts_only =
      internal == kInternalText || (unpacked && (flags & cv_flags::kCharacters) != 0);
  // The element's other subfields lie between two values of this one in the record, so a block put
  // would write over their places. A blocked variable has its values side by side and is exempt.
  const bool several =
      frame_word(entry, fm_words::kSubfieldCount) > 1 && (flags & cv_flags::kBlocked) == 0;
  const int32_t gap = element_gap(d, entry, subfield, binding);
  // An unpacked integer that comes once per frame has no second value to step to, so it can go
  // through put_batch even in an element of several subfields.
  const bool one_by_one = texts_only || (several && (!unpacked || per_frame != 1));
  // Refused before anything is written, with element 0 in the report. The range test relies on the
  // integer, real, double and logical codes lying between kInternalInteger and kInternalLogical.
  if (!unpacked && internal != kInternalText &&
      (internal < kInternalInteger || internal > kInternalLogical)) {
    SIGTXT0(status, codes::kReportError, "FMPVAL", texts::kIllegalInternalCode);
    failed_put("FMPVAL", ld, d, subfield, binding, 0, status);
    return;
  }
  int32_t kept = 0;
  int32_t done = 0;
  // Asking for text batches is how the one-by-one case gets lengths of 1, whatever the values are,
  // so that done advances by a single value each time.
  const std::vector<int32_t> batches =
      one_by_one ? value_batches(per_frame, kInternalText)
                 : value_batches(per_frame, unpacked ? kInternalInteger : internal);
  for (const int32_t n : batches) {
    int32_t st = 0;
    if (done > 0 && gap > 0 && several) move_over_gap(ld, record, gap, st);
    if (!is_failure(st)) {
      if (one_by_one) {
        put_one_value(ld, record, subfield, binding, storage, done, st);
      } else {
        put_batch(ld, record, subfield, binding, storage, done, n, st);
      }
    }
    if (is_failure(st)) {
      // The element named is the first of the failed batch, not necessarily the value that failed:
      // for a second batch of integers it is the binding's first element plus 128.
      failed_put("FMPVAL", ld, d, subfield, binding, element_of_value(binding, done), st);
      status = st;
      return;
    }
    // A status short of failure does not stop the loop; the last non-zero one is returned.
    if (st != 0) kept = st;
    done += n;
  }
  status = kept;
}

// Writes a zero for each value of a binding whose storage is missing, so that the values after it
// keep their places in the record. The kind of zero follows the subfield's internal code, not the
// binding's; a text subfield has no zero here and is refused before anything is written.
void FMPNUL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& entry, const int32_t& subfield, const int32_t& binding,
            int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
  const int32_t gap = element_gap(d, entry, subfield, binding);
  const int32_t code = frame_word(subfield, sf_words::kCode);
  const int32_t internal = frame_word(subfield, sf_words::kInternalCode);
  if (internal != kInternalInteger && internal != kInternalLogical && internal != kInternalReal &&
      internal != kInternalDouble) {
    SIGTXTI(status, codes::kReportError, "FMPNUL", texts::kCannotHandleInternal, internal);
    failed_put("FMPNUL", ld, d, subfield, binding, 0, status);
    return;
  }
  int32_t kept = 0;
  for (int32_t i = 0; i < per_frame; ++i) {
    int32_t st = 0;
    if (i > 0 && gap > 0) move_over_gap(ld, record, gap, st);
    if (!is_failure(st)) {
      if (internal == kInternalInteger || internal == kInternalLogical) {
        RPPIV1(ld, record, code, 0, 0, st);
      } else {
        // Real and double subfields share the double writer, which is given the subfield's code
        // for the form in the record.
        RPPDV1(ld, record, code, 0, 0.0, st);
      }
    }
    if (is_failure(st)) {
      failed_put("FMPNUL", ld, d, subfield, binding, element_of_value(binding, i), st);
      status = st;
      return;
    }
    if (st != 0) kept = st;
  }
  status = kept;
}

// Puts the single value k, counted from 1, of a binding. It moves over no gap itself, so the
// cursor must already stand at the value's place, and it leaves the recording of a failure to its
// caller.
void SFMPVE(const int32_t& lu_descriptor, const int32_t& record, const int32_t& subfield,
            const int32_t& binding, const int32_t& k, int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  const int32_t code = frame_word(subfield, sf_words::kCode);
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t internal = frame_word(binding, cv_words::kInternalCode);
  const int32_t storage = channel_variable_storage(binding);
  const bool converted = (flags & cv_flags::kConverted) != 0;
  if (storage == 0) {
    // Without storage a blank stands in for text and a zero for numbers. Text on either side, the
    // variable's or the subfield's, is enough for the blank.
    if (internal == kInternalText ||
        frame_word(subfield, sf_words::kInternalCode) == kInternalText) {
      RPPCV1(ld, record, code, 1, " ", status);
    } else if (internal == kInternalReal) {
      RPPRV1(ld, record, code, 0, 0.0F, status);
    } else if (internal == kInternalDouble) {
      RPPDV1(ld, record, code, 0, 0.0, status);
    } else {
      RPPIV1(ld, record, code, 0, 0, status);
    }
    return;
  }
  // Taken before load_cell, which would load the logical as an INTEGER and so lose the choice of
  // the logical writer.
  if (internal == kInternalLogical && (flags & cv_flags::kUnpacked) == 0) {
    int32_t value = 0;
    if (!read_value("SFMPVE", storage, int64_t{k - 1} * frame_word(binding, cv_words::kSkip),
                    frame_word(binding, cv_words::kElementSize), value)) {
      status = codes::kUnexpectedFrameError;
      return;
    }
    RPPLV1(ld, record, code, 0, value, status);
    return;
  }
  // Unconverted text is put straight from its storage and so is not cut to the length the value
  // cell can hold.
  if (internal == kInternalText && !converted) {
    const int32_t skip = frame_word(binding, cv_words::kSkip);
    const int32_t size = frame_word(binding, cv_words::kElementSize);
    if ((flags & cv_flags::kUnpacked) != 0) {
      FMPCST(ld, record, storage, k, skip, size, code, status);
    } else {
      FMPCHR(ld, record, storage, k, skip, size, code, status);
    }
    return;
  }
  // Unconverted numbers and all that still needs converting go through the cell, the one place
  // convert_cell works on. k counts from 1 and load_cell from 0.
  if (!load_cell("SFMPVE", binding, storage, k - 1, status)) return;
  if (converted && !convert_cell(binding, status)) return;
  RPPVL(ld, record, code, -1, status);
}

namespace {

// What plan_direct_put decides from the binding's words and storage as
// they are now; `check_lis68`: the values are to be looked at before each
// put (LIS 68 cannot hold every REAL).
bool plan_put_from_words(int32_t binding, bool lis, DirectPut& plan, bool& check_lis68) {
  // Both outputs are reset first, so a false return leaves an empty plan and no look at the values
  // pending.
  check_lis68 = false;
  plan = {};
  constexpr int32_t kFsingl = 2;
  constexpr int32_t kVsingl = 6;
  constexpr int32_t kFdoubl = 7;
  constexpr int32_t kLis68 = 68;
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
  const int32_t size = frame_word(binding, cv_words::kElementSize);
  const bool contiguous = (flags & cv_flags::kContiguous) != 0;
  // The branches of put_channel_variable, in its order: FMPNUL for an
  // indirect binding without storage, FMPBLK, FMPFLB, put_block (the
  // storage's values by their internal code, written in the subfield's
  // code).
  const bool one_byte = (flags & cv_flags::kOneByteSame) != 0;
  // This has to stay the same condition as the FMPFLB branch of put_channel_variable, or the two
  // paths could write different bytes for one binding.
  const bool reversed =
      !lis && (flags & cv_flags::kMultiByteSame) != 0 && contiguous && (size == 2 || size == 4);
  const int32_t code = frame_word(frame_word(binding, cv_words::kSubfield), sf_words::kCode);
  const int32_t internal = frame_word(binding, cv_words::kInternalCode);
  int64_t taken = 0;  // storage bytes a value takes
  int64_t put = 0;    // record bytes it makes
  if (one_byte) {
    taken = 1;
    put = 1;
  } else if (reversed) {
    taken = size;
    put = size;
  } else if ((flags & (cv_flags::kConverted | cv_flags::kBytes)) == cv_flags::kBytes) {
    // A pairing of internal code and record code that is not listed leaves taken at 0, which
    // further down hands the binding to the general path.
    if (internal == kInternalReal && (code == kFsingl || code == kVsingl || code == kLis68)) {
      taken = 4;
      put = 4;
    } else if (internal == kInternalDouble && (code == kFdoubl || code == kVsingl)) {
      taken = 8;
      // Ten doubles written as VSINGL take 80 storage bytes and make 40 record bytes.
      put = code == kVsingl ? 4 : 8;
    }
  }
  // A one-byte block is counted in bytes, the same count that put_channel_variable gives to
  // FMPBLK.
  const int64_t values = one_byte ? frame_word(binding, cv_words::kBlockBytes) : per_frame;
  const ChannelStorage storage = known_channel_variable_bytes(binding, values * taken);
  // Such a binding gets its zeros from FMPNUL, which only the general path calls.
  if ((flags & cv_flags::kIndirect) != 0 && storage.word == 0) return false;
  // A contiguous block without bytes is a valid plan that puts nothing, hence true; one that is
  // not contiguous needs the strides of FMPSTR and is left to the general path.
  if (one_byte && (!contiguous || values < 1)) return contiguous;
  // The plan keeps its record length as an int32, so a longer put is refused before the casts
  // below could cut it.
  if (taken == 0 || values < 1 || storage.bytes == nullptr || values * put > INT32_MAX) {
    return false;
  }
  const uint8_t* from = storage.bytes;
  check_lis68 = !one_byte && !reversed && code == kLis68;
  // FSINGL, FDOUBL and the kMultiByteSame values keep this kind: their bits are the same in
  // storage and record, and only the order of the bytes is turned round.
  DirectPut::Kind kind = DirectPut::Kind::kReversed;
  if (one_byte) {
    kind = DirectPut::Kind::kBytes;
  } else if (!reversed && code == kLis68) {
    kind = DirectPut::Kind::kLis68;
  } else if (!reversed && code == kVsingl) {
    kind =
        internal == kInternalDouble ? DirectPut::Kind::kVsinglFromDouble : DirectPut::Kind::kVsingl;
  }
  plan = {from, static_cast<int32_t>(values), static_cast<int32_t>(values * put),
          static_cast<int32_t>(put), kind};
  return true;
}

// Whether REAL values fit LIS 68: values the code cannot hold (and NaNs)
// are reported by its encoder.
bool fit_lis68(const uint8_t* from, int64_t values) {
  for (int64_t i = 0; i < values; ++i) {
    uint32_t bits = 0;
    std::memcpy(&bits, from + 4 * i, sizeof bits);
    // An exponent field of 255 is an infinity or NaN, and 254 begins at 2 to the power 127 in
    // magnitude; 1.0 has 127 and passes. One value that does not pass sends the whole binding to
    // the general path.
    if (((bits >> 23) & 0xFFu) >= 254) return false;
  }
  return true;
}

// put_vsingl without a call for the values a frame mostly holds: an IEEE
// single of exponent 1 to 253 is the VAX word of exponent two more, whose
// 16-bit halves go in the other order; zeros, subnormals, infinities and
// NaNs go through put_vsingl.
inline void put_vsingl_of_normal(float value, uint8_t* to) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  // Taking 1 away in unsigned arithmetic turns exponent 0 into a huge number, so a single
  // comparison sends 0, 254 and 255 to put_vsingl.
  if (((bits >> 23) & 0xFFu) - 1u >= 253u) {
    put_vsingl(value, to);
    return;
  }
  // 1.0 is 0x3F800000; two more in the exponent make 0x40800000, and with the halves exchanged the
  // record bytes are 80 40 00 00 in hexadecimal. The exponent is at most 253 here, so the sum
  // reaches 255 at most and cannot carry into the sign bit.
  const uint32_t word = bits + (2u << 23);
  if constexpr (std::endian::native == std::endian::little) {
    const uint32_t halves_swapped = std::rotl(word, 16);
    std::memcpy(to, &halves_swapped, sizeof halves_swapped);
    return;
  }
  to[0] = static_cast<uint8_t>(word >> 16);
  to[1] = static_cast<uint8_t>(word >> 24);
  to[2] = static_cast<uint8_t>(word);
  to[3] = static_cast<uint8_t>(word >> 8);
}

inline void put_lis68s(const DirectPut& put, uint8_t* to) {
  put_lis68_values(put.from, put.values, to);
}

inline void put_vsingls(const DirectPut& put, uint8_t* to) {
  const uint8_t* from = put.from;
  const int64_t values = put.values;
  for (int64_t i = 0; i < values; ++i) {
    float single = 0;
    // Copied out rather than read through a float pointer, since nothing here ensures that the
    // storage is aligned for one.
    std::memcpy(&single, from + 4 * i, sizeof single);
    put_vsingl_of_normal(single, to + 4 * i);
  }
}

// Doubles go through the value cell, rounded to the nearest single, as the
// general put writes them: the last single written, which the cell keeps
// (keep_last_vsingl).
inline float put_vsingls_of_doubles(const DirectPut& put, uint8_t* to) {
  const uint8_t* from = put.from;
  const int64_t values = put.values;
  float single = 0;
  for (int64_t i = 0; i < values; ++i) {
    double value = 0;
    std::memcpy(&value, from + 8 * i, sizeof value);
    single = nearest_single(value);
    put_vsingl_of_normal(single, to + 4 * i);
  }
  return single;
}

// Leaves in the value cell what the general put of these doubles would have left, so that later
// readers of the cell find the same value whichever path was taken.
inline void keep_last_vsingl(float single) {
  constexpr int32_t kVsingl = 6;
  ValueCell& cell = value_cell();
  cell.set_real(single);
  cell.code = kVsingl;
}

}  // namespace

BindingPlans<PlannedPut> planned_puts;

// The binding's state is noted before the plan is made from it. Finding the storage may signal and
// a handler may then change words; noted afterwards, such a change would pass for one the plan
// already knows.
void plan_put(int32_t binding, bool lis, BindingPlan<PlannedPut>& planned) {
  planned.seen.see(binding);
  planned.plan = put_plan_from_words(binding, lis);
}

PlannedPut put_plan_from_words(int32_t binding, bool lis) {
  PlannedPut made;
  made.lis = lis;
  made.next = frame_word(binding, cv_words::kNextInList);
  // Kept apart from direct: a binding without values is passed over when runs are made, while one
  // that has values and is not direct ends them.
  made.has_values = frame_word(binding, cv_words::kPerFrame) >= 1;
  const int32_t subfield = frame_word(binding, cv_words::kSubfield);
  // The LIS position counts from 0 within the frame while the subfield's counts from 1, hence the
  // minus 1: subfield position 5 and channel offset 8 give 12.
  made.position = lis ? frame_word(subfield, sf_words::kPosition) +
                            frame_word(binding, cv_words::kChannelOffset) - 1
                      : frame_word(binding, cv_words::kFirstPosition);
  made.direct = plan_put_from_words(binding, lis, made.put, made.check_lis68);
  return made;
}

bool plan_direct_put(int32_t binding, bool lis, DirectPut& plan) {
  return planned_direct_put(planned_put(binding, lis), plan);
}

// Turns a kept plan into a put that may be made now. Storage values change from frame to frame
// without the plan changing, so the LIS 68 look is repeated at each put; a refusal leaves the plan
// given back empty.
bool planned_direct_put(const PlannedPut& made, DirectPut& plan) {
  plan = {};
  if (!made.direct) return false;
  if (made.check_lis68 && !fit_lis68(made.put.from, made.put.values)) return false;
  plan = made.put;
  return true;
}

// Encodes one put without checks of its own: the room at the target must hold plan.bytes, and the
// source address must still be the storage the plan was made from.
void fill_direct_put(const DirectPut& plan, uint8_t* to) {
  switch (plan.kind) {
    case DirectPut::Kind::kBytes:
      std::memcpy(to, plan.from, static_cast<std::size_t>(plan.values));
      return;
    case DirectPut::Kind::kLis68:
      put_lis68s(plan, to);
      return;
    case DirectPut::Kind::kVsingl:
      put_vsingls(plan, to);
      return;
    case DirectPut::Kind::kVsinglFromDouble:
      keep_last_vsingl(put_vsingls_of_doubles(plan, to));
      return;
    case DirectPut::Kind::kReversed:
      reverse_elements(plan.from, to, plan.values, plan.value_bytes);
      return;
  }
}

// Encodes several puts back to back, choosing the encoder once from the first. The span must not
// be empty and its puts must all be of one kind, which the kind spans of FramePutPlan provide.
void fill_direct_puts(std::span<const DirectPut> puts, uint8_t* to) {
  switch (puts.front().kind) {
    case DirectPut::Kind::kBytes:
      for (const DirectPut& put : puts) {
        std::memcpy(to, put.from, static_cast<std::size_t>(put.values));
        to += put.bytes;
      }
      return;
    case DirectPut::Kind::kLis68:
      for (const DirectPut& put : puts) {
        put_lis68s(put, to);
        to += put.bytes;
      }
      return;
    case DirectPut::Kind::kVsingl:
      // Scalars, the most of a frame's channels, without the inner loop.
      for (const DirectPut& put : puts) {
        if (put.values == 1) {
          float single = 0;
          std::memcpy(&single, put.from, sizeof single);
          put_vsingl_of_normal(single, to);
        } else {
          put_vsingls(put, to);
        }
        to += put.bytes;
      }
      return;
    case DirectPut::Kind::kVsinglFromDouble: {
      float last = 0;
      for (const DirectPut& put : puts) {
        last = put_vsingls_of_doubles(put, to);
        to += put.bytes;
      }
      // The cell is set once, after the last put, which leaves it as if each put had set it in
      // turn.
      keep_last_vsingl(last);
      return;
    }
    case DirectPut::Kind::kReversed:
      for (const DirectPut& put : puts) {
        reverse_elements(put.from, to, put.values, put.value_bytes);
        to += put.bytes;
      }
      return;
  }
}

// Tries the put without the general path. The plan and the look at LIS 68 values come before room
// is taken, so a refused binding has claimed nothing in the record; false also comes when there is
// no room at the cursor, and no value has been encoded in either case. A true with nothing to put
// leaves the cursor alone.
bool put_binding_directly(int32_t lu_descriptor, int32_t record, int32_t binding, bool lis) {
  DirectPut plan{};
  if (!plan_direct_put(binding, lis, plan)) return false;
  if (plan.bytes == 0) return true;
  uint8_t* to = room_at_cursor(lu_descriptor, record, plan.bytes);
  if (to == nullptr) return false;
  fill_direct_put(plan, to);
  return true;
}

void put_channel_variable(int32_t lu_descriptor, int32_t record, int32_t descriptor,
                          int32_t binding, bool lis, int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  const int32_t subfield = frame_word(binding, cv_words::kSubfield);
  const int32_t entry = frame_word(subfield, sf_words::kEntry);
  const int32_t flags = frame_word(binding, cv_words::kFlags);
  const int32_t storage = channel_variable_storage(binding);
  // Only an indirect binding is given zeros for a missing storage; for others the branches below
  // receive the storage number as it was found.
  if ((flags & cv_flags::kIndirect) != 0 && storage == 0) {
    FMPNUL(ld, record, d, entry, subfield, binding, status);
    return;
  }
  const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
  const int32_t size = frame_word(binding, cv_words::kElementSize);
  const bool contiguous = (flags & cv_flags::kContiguous) != 0;
  // A binding can carry several of these flags, so the order decides: plain bytes first, then
  // reversed elements, then a block put by internal code, and value by value only when none of
  // them applies. plan_put_from_words follows the same order.
  if ((flags & cv_flags::kOneByteSame) != 0) {
    if (contiguous) {
      FMPBLK(ld, record, frame_word(binding, cv_words::kBlockBytes), storage, status);
    } else {
      const int32_t sf_size = frame_word(subfield, sf_words::kSize);
      // The distance between two values in the record: a blocked DLIS variable has them side by
      // side at the subfield's size, otherwise the whole element lies between their starts. With
      // two one-byte subfields that is 1 against 2.
      const int32_t stride = !lis && (flags & cv_flags::kBlocked) != 0
                                 ? sf_size
                                 : frame_word(entry, fm_words::kElementSize);
      FMPSTR(ld, record, storage, per_frame, sf_size, frame_word(binding, cv_words::kSkip), stride,
             status);
    }
  } else if (!lis && (flags & cv_flags::kMultiByteSame) != 0 && contiguous &&
             (size == 2 || size == 4)) {
    FMPFLB(ld, record, storage, per_frame, size, status);
  } else if ((flags & cv_flags::kConverted) == 0 && (flags & cv_flags::kBytes) != 0) {
    put_block(ld, record, subfield, binding, storage, lis, status);
  } else if ((flags & cv_flags::kConverted) == 0) {
    // Values that are neither converted nor fit for one block, for example those with a skip in
    // storage, are gathered or put singly by FMPVAL.
    FMPVAL(ld, record, d, entry, subfield, binding, storage, status);
  } else {
    put_converted(ld, record, d, entry, subfield, binding, storage, status);
  }
}

}  // namespace wellio
