/*
 * Writes the format record of a LIS logical unit from a FRAME object, its frame descriptor and the
 * CHANNEL objects that the descriptor lists. W764 finds or makes the descriptor, begins the
 * record, has W764EB write the entry blocks, then adds one datum block per channel entry and
 * finishes the record. Sizes, direction and channel order come from the descriptor words, the
 * other values from the objects' attributes. Many of those pass through one shared value cell, so
 * a value must be written before the next is fetched. The first failure ends the writing, and a
 * record already begun is marked to be dropped.
 */
#include "wellio/readwrite/lis_format_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/readwrite/frame_descriptor_words.h"
#include "wellio/readwrite/getter_texts.h"
#include "wellio/readwrite/lis_format_layout.h"
#include "wellio/readwrite/lis_static_records.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/record_io/block_writers.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/record_io/value_blocks.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_getter.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace fl = readwrite_texts::frame_labels;
namespace cl = readwrite_texts::channel_labels;
namespace layout = lis_format;
namespace en = lis_format::entries;
namespace fd = frame_descriptor_words;

constexpr std::string_view kAsStored = store_texts::kAsStoredUnits;
constexpr int32_t kLargestByte = 255;
constexpr int32_t kLargestShort = 32767;
// Room for a text while it is read from the store. It is not layout::kUnitsWidth, the width units
// take on the record; inside this namespace the unqualified name means this one.
constexpr int32_t kUnitsWidth = 255;
constexpr int32_t kDoubleCode = 7;

// A value the object or its template gives (not a default, null, absent).
bool delivered(int32_t status) {
  return !is_failure(status) && status != store_codes::kDefaultValue &&
         status != store_codes::kNullValue;
}

// An attribute's element 1 into the value cell; false when not delivered.
bool value_into_cell(int32_t context, std::string_view label) {
  // The value stays in the shared cell for absolute_spacing and EntryWriter::cell to pick up, so
  // no other value may be fetched in between. The status is local: a missing attribute does not
  // disturb the caller's.
  int32_t units_kind = 0;
  int32_t status = 0;
  SGTVL(context, label, 0, 1, units_kind, status);
  return delivered(status);
}

// Both a stored 0 and a missing value return 0; only `read` tells them apart, and callers that
// leave out a block for a missing value must test it.
int32_t delivered_integer(int32_t context, std::string_view label, int32_t element, bool& read) {
  int32_t status = 0;
  const int32_t value = SIGTVL(context, label, 0, kAsStored, element, status);
  read = delivered(status);
  return read ? value : 0;
}

// A text of the object, cut or padded to the width; blank when not
// delivered.
std::string delivered_text(int32_t context, std::string_view label, std::size_t width) {
  TextBuffer<kUnitsWidth> text;
  int32_t status = 0;
  SCGTVL(text.text_arg(), context, label, 0, kAsStored, 1, status);
  std::string value = delivered(status) ? std::string(text.view().substr(0, width)) : std::string();
  value.resize(width, ' ');
  return value;
}

// A rounded-up even size of a text.
int32_t even(int32_t length) { return length + length % 2; }

// The entry blocks as they are written; false after a failure (the block
// being written is the one to name).
class EntryWriter {
 public:
  EntryWriter(int32_t ld, int32_t record) : ld_(ld), record_(record) {}

  // The type is noted before anything is written, so that type() names the block that failed. The
  // head goes out as type, size, code, unlike the parameter order, and the caller must follow it
  // with exactly `size` bytes, which are counted here already: a one-byte integer block adds 4.
  bool header(int32_t type, int32_t code, int32_t size, int32_t& status) {
    type_ = type;
    const int32_t head[3] = {type, size, code};
    LRPBBL(ld_, record_, 3, head, status);
    bytes_ += 3 + size;
    return !is_failure(status);
  }
  bool integer(int32_t type, int32_t code, int32_t size, int32_t value, int32_t& status) {
    if (!header(type, code, size, status)) return false;
    RPPIBL(ld_, record_, code, size, 1, &value, status);
    return !is_failure(status);
  }
  // One byte, 16 or 32 bits as the value needs.
  bool sized_integer(int32_t type, int32_t value, bool byte_allowed, int32_t& status) {
    // With a byte allowed 200 takes one byte; without, it takes two. -5 takes two in either case,
    // and 40000 takes four.
    if (byte_allowed && value >= 0 && value <= kLargestByte) {
      return integer(type, layout::kByteCode, 1, value, status);
    }
    if (value >= -kLargestShort - 1 && value <= kLargestShort) {
      return integer(type, layout::kShortCode, 2, value, status);
    }
    return integer(type, layout::kLongCode, 4, value, status);
  }
  bool text(int32_t type, std::string_view value, int32_t size, int32_t& status) {
    if (!header(type, layout::kTextCode, size, status)) return false;
    // The text must fill the size given in the head exactly, so it is cut or padded with blanks to
    // it.
    std::string padded(value.substr(0, std::min<std::size_t>(value.size(), size)));
    padded.resize(static_cast<std::size_t>(size), ' ');
    LRPCBL(ld_, record_, size, padded, status);
    return !is_failure(status);
  }
  // The value cell in a code (a text as its characters, size rounded up to
  // even).
  bool cell(int32_t type, int32_t code, int32_t& status) {
    // The code alone fixes the size of a number; a text's size has to come from the cell's length.
    int32_t sized = 0;
    int32_t size = RPS(code, sized);
    if (code == layout::kTextCode) {
      const ValueCell& c = value_cell();
      // A number to be written as text is turned into characters first, since its length is known
      // only after that.
      if (RPGIRP(c.code, 0, sized) != kInternalText) RPCNVD(layout::kTextCode, status);
      if (is_failure(status)) return false;
      // A length of 5 gives 6 and 8 stays 8. 300 is clamped to 255, rounded up to 256 and cut back
      // to 255, the most the head's size byte can hold.
      size = std::min(even(std::clamp(value_cell().length, 0, kLargestByte)), kLargestByte);
    }
    if (!header(type, code, size, status)) return false;
    RPPVL(ld_, record_, code, size, status);
    return !is_failure(status);
  }
  int32_t type() const { return type_; }
  int32_t bytes() const { return bytes_; }

 private:
  int32_t ld_;
  int32_t record_;
  int32_t type_ = 0;
  int32_t bytes_ = 0;
};

// The LIS code an attribute's value is written in.
int32_t lis_code_of(int32_t context, std::string_view label) {
  // This is the code of the attribute, mapped to its LIS counterpart, and not the form the value
  // cell happens to hold.
  int32_t ignored = 0;
  return RPMAP(IGTLRP(context, label, ignored), ignored);
}

// SPACING's absolute value in the value cell.
void absolute_spacing(int32_t code, int32_t& status) {
  // The sign is not needed on the record, as the direction has its up/down block. The cell is
  // changed in place, in whichever internal form it holds.
  ValueCell& c = value_cell();
  int32_t ignored = 0;
  switch (RPGIRP(c.code, 0, ignored)) {
    case kInternalInteger:
      // INT32_MIN has no positive counterpart and std::abs of it would overflow, so it becomes
      // 2147483647.
      c.set_integer(c.integer() == INT32_MIN ? INT32_MAX : std::abs(c.integer()));
      return;
    case kInternalReal:
      c.set_real(std::fabs(c.real()));
      return;
    case kInternalDouble:
      c.set_double(std::fabs(c.double_value()));
      return;
    default:
      // Any other form, such as text, goes through a double to lose its sign. If it is to be
      // written as text it is turned back into characters; otherwise the double stays in the cell
      // and is written in the attribute's code.
      RPCNVD(kDoubleCode, status);
      if (is_failure(status)) return;
      c.set_double(std::fabs(c.double_value()));
      if (code == layout::kTextCode) RPCNVD(layout::kTextCode, status);
  }
}

// The entry blocks of a value and its units (6 and 7, 8 and 9).
bool value_and_units(EntryWriter& w, int32_t frame, std::string_view label, int32_t value_type,
                     int32_t units_type, bool absolute, int32_t& status) {
  // A missing value is no failure: both blocks are left out and the writing goes on.
  if (!value_into_cell(frame, label)) return true;
  const int32_t code = lis_code_of(frame, label);
  if (absolute) absolute_spacing(code, status);
  if (is_failure(status) || !w.cell(value_type, code, status)) return false;
  TextBuffer<kUnitsWidth> units;
  int32_t read = 0;
  SCGTUT(units.text_arg(), frame, label, read);
  // Once the value is written its units block follows in any case, filled with blanks when no
  // units are delivered.
  const std::string_view shown = delivered(read) ? units.view() : texts::kBlank;
  return w.text(units_type, shown, layout::kUnitsWidth, status);
}

bool write_entries(EntryWriter& w, int32_t d, int32_t frame, int32_t lu, int32_t& status) {
  // Each chain stops at its first failing block, which leaves the writer's type on the one to
  // report. Frame size, direction, frames per record, recording mode, subtype and terminator are
  // always due; blocks fed from FRAME attributes appear only when the value is delivered.
  if (!w.integer(en::kDataRecordType, layout::kByteCode, 1, 0, status) ||
      !w.integer(en::kDatumBlockType, layout::kByteCode, 1, 0, status) ||
      !w.sized_integer(en::kFrameSize, fd::descriptor_word(d, fd::kFrameSize), false, status) ||
      !w.integer(en::kUpDown, layout::kByteCode, 1, fd::descriptor_word(d, fd::kDirection),
                 status)) {
    return false;
  }
  bool read = false;
  const int32_t scale = delivered_integer(frame, fl::kOpticalScale, 1, read);
  if (read) {
    // An unexpected flag is only signalled; the block is still written.
    if (scale != 0 && scale != layout::kUp && scale != layout::kDown) {
      SIGNLIIC(GETEDT(), codes::kBadEntryValue, "W764EB", "IIC ", lu, en::kOpticalScale,
               std::to_string(scale));
    }
    if (!w.integer(en::kOpticalScale, layout::kByteCode, 1, scale, status)) return false;
  }
  if (!value_and_units(w, frame, fl::kReferencePoint, en::kReferencePoint, en::kReferenceUnits,
                       false, status) ||
      !value_and_units(w, frame, fl::kSpacing, en::kSpacing, en::kSpacingUnits, true, status) ||
      !w.sized_integer(en::kFramesPerRecord, fd::descriptor_word(d, fd::kFramesPerRecord), true,
                       status)) {
    return false;
  }
  if (value_into_cell(frame, fl::kAbsentValue) &&
      !w.cell(en::kAbsentValue, lis_code_of(frame, fl::kAbsentValue), status)) {
    return false;
  }
  const bool external = (fd::descriptor_word(d, fd::kFlags) & fd::kExternalIndex) != 0;
  if (!w.integer(en::kRecordingMode, layout::kByteCode, 1, external ? 1 : 0, status)) return false;
  // The cell serves only as a test of presence here. The text is fetched again below, where a
  // missing one would come back as blanks and could not be told from blank units.
  if (value_into_cell(frame, fl::kIndexUnits)) {
    const std::string units = delivered_text(frame, fl::kIndexUnits, layout::kUnitsWidth);
    if (!w.text(en::kDepthUnits, units, layout::kUnitsWidth, status)) return false;
  }
  // `read` decides and not the value, so a stored code of 0 is written too.
  const int32_t index_code = delivered_integer(frame, fl::kIndexCode, 1, read);
  if (read && !w.integer(en::kDepthCode, layout::kByteCode, 1, index_code, status)) return false;
  if (!w.integer(en::kSubtype, layout::kByteCode, 1, 1, status)) return false;
  // The terminator makes the blocks' byte count even.
  const bool pad = w.bytes() % 2 == 0;
  // After 90 bytes a terminator with one value byte adds 4 and gives 94; after 91 the bare head
  // adds 3 and gives 94 as well. An odd sum is what R764EB reports when it reads the blocks back.
  return pad ? w.integer(en::kTerminator, layout::kByteCode, 1, 0, status)
             : w.header(en::kTerminator, layout::kByteCode, 0, status);
}

// The datum block of one channel of the frame map; false after a failure.
bool write_datum_block(int32_t channel, int32_t lu, int32_t ld, int32_t record, int32_t entry,
                       int32_t& status) {
  namespace fe = fd::entry;
  // The four texts are joined into one string and written in one go. Each must have its full
  // width, or every later field of the block would shift.
  const std::string name = stored_text(fd::descriptor_word(entry, fe::kName));
  std::string block = name.substr(0, std::min<std::size_t>(name.size(), layout::kNameWidth));
  block.resize(layout::kNameWidth, ' ');
  block += delivered_text(channel, cl::kServiceId, layout::kServiceIdWidth);
  block += delivered_text(channel, cl::kServiceOrder, layout::kServiceOrderWidth);
  TextBuffer<kUnitsWidth> units;
  int32_t ignored = 0;
  const int32_t unit_index = fd::descriptor_word(entry, fe::kUnits);
  if (unit_index != 0) UNITOC(units.text_arg(), unit_index, ignored);
  block += std::string(units.view().substr(0, layout::kUnitsWidth));
  bool read = false;
  // A missing or negative number is written as 0.
  const int32_t api_codes = std::max(delivered_integer(channel, cl::kApiCodes, 1, read), 0);
  const int32_t file_number = std::max(delivered_integer(channel, cl::kFileNumber, 1, read), 0);
  const int32_t size = fd::descriptor_word(entry, fe::kChannelSize);
  int32_t samples = 1;
  int32_t counted = 0;
  const int32_t dimensions = SIGTCT(channel, cl::kDimension, counted);
  // The last element of DIMENSION is the number of samples, provided both the descriptor entry and
  // the object have more than one dimension: (3, 4) gives 4, while (3) leaves 1.
  if (fd::descriptor_word(entry, fe::kDimensionCount) > 1 && !is_failure(counted) &&
      dimensions > 1) {
    samples = delivered_integer(channel, cl::kDimension, dimensions, read);
  }
  int32_t indicators[layout::kIndicators] = {};
  // The indicators are collected before the first byte of the block goes out, so a property that
  // cannot be read leaves no partial datum block.
  W764PI(lu, channel, indicators, status);
  if (is_failure(status)) return false;
  // Three zero bytes, then the samples and the representation code; the array shares its length
  // with the indicators.
  const int32_t tail[layout::kIndicators] = {0, 0, 0, samples,
                                             fd::descriptor_word(entry, fe::kCode)};
  // The order of these writes is the layout of the block. Once one fails the rest are skipped and
  // its status is kept.
  LRPCBL(ld, record, layout::kBlockTexts, block, status);
  if (!is_failure(status)) RPPIBL(ld, record, layout::kLongCode, -1, 1, &api_codes, status);
  if (!is_failure(status)) RPPIBL(ld, record, layout::kShortCode, -1, 1, &file_number, status);
  if (!is_failure(status)) RPPIBL(ld, record, layout::kShortCode, -1, 1, &size, status);
  if (!is_failure(status)) LRPBBL(ld, record, layout::kIndicators, tail, status);
  if (!is_failure(status)) LRPBBL(ld, record, layout::kIndicators, indicators, status);
  return !is_failure(status);
}

// The datum blocks of the descriptor's channels; false after a failure.
bool write_channels(int32_t context, int32_t d, int32_t lu, int32_t ld, int32_t record,
                    int32_t& status) {
  const ScratchBlock channels(context, status);
  if (!channels.made()) return false;
  const int32_t ch = channels.block();
  SFNSET(ch, store_texts::kAnyText, store_texts::kChannelType, 2, status);
  // Any status but 0 counts here, even one that is no failure, because the object searches below
  // need the block to stand on the CHANNEL set.
  if (status != 0) {
    status = SIGNLC(GETEDT(), store_codes::kSetNotMade, "W764", "C ", store_texts::kChannelType);
    return false;
  }
  const int32_t count = fd::descriptor_word(d, fd::kChannelCount);
  const int32_t first = fd::descriptor_word(d, fd::kFirstEntry);
  for (int32_t k = 0; k < count; ++k) {
    // Entries lie one after another, kWords words apart, and the datum blocks follow their order.
    const int32_t entry = first + k * fd::entry::kWords;
    int32_t found = 0;
    {
      // A name in a file is no pattern.
      const CallersWildcards callers;
      put_in_force(kNoWildcards);
      // Name, copy number and origin together pick the object, since channels may share a name.
      SFNOBJ(ch, stored_text(fd::descriptor_word(entry, fd::entry::kName)),
             fd::descriptor_word(entry, fd::entry::kCopyNumber),
             fd::descriptor_word(entry, fd::entry::kOrigin), 0, 2, found);
    }
    if (found != 0) {
      status = SIGNLIIII(GETEDT(), codes::kChannelSubfieldError, "W764", "IIII ", lu,
                         fd::descriptor_word(d, fd::kFrameType), k + 1, 0);
      return false;
    }
    if (!write_datum_block(ch, lu, ld, record, entry, status)) return false;
  }
  return true;
}

// The frame descriptor of the FRAME object at the block, made (and its map
// built) when it has none; 0 when none can be had (the status).
int32_t descriptor_of(int32_t frame, int32_t ld, int32_t& status) {
  const UpperLayerServices& frames = upper_layer_services();
  int32_t d = 0;
  const bool found = frames.SFMFDE(frame, ld, d, status);
  if (is_failure(status)) return 0;
  if (!found || d == 0) frames.SFDLCR(frame, ld, d, status);
  if (is_failure(status) || d == 0) return 0;
  // A descriptor may exist without its channel map. The map is built then, and a descriptor still
  // without channels counts as none, possibly with a status that is no failure; W764 turns that
  // into a plain failure.
  if (fd::descriptor_word(d, fd::kChannelCount) == 0) frames.SFELCR(ld, d, status);
  return is_failure(status) || fd::descriptor_word(d, fd::kChannelCount) == 0 ? 0 : d;
}

}  // namespace

void W764(const int32_t& context, const int32_t& lu, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  if (refused_unless_lis(ld, "W764", status, true)) return;
  const StarWildcard star;
  bool begun = false;
  // The steps sit in a lambda so that every early exit leads to the one failure path below it.
  const auto written = [&]() -> bool {
    const ScratchBlock frame(context, status);
    if (!frame.made()) return false;
    const int32_t f = frame.block();
    int32_t ignored = 0;
    if (upper_identifier(text_from_getter(CGTTYP, f, ignored)) != store_texts::kFrameType) {
      status = SIGNLCI(GETEDT(), codes::kNotAtSetType, "W764", "CI ", store_texts::kFrameType, lu);
      return false;
    }
    // The descriptor is settled before SLUCRE, so a frame without channels fails before a record
    // is begun.
    const int32_t d = descriptor_of(f, ld, status);
    if (d == 0) return false;
    SLUCRE(ld, layout::kRecordType, 0, status);
    if (is_failure(status)) return false;
    begun = true;
    // Fetched only now, because SLUCRE has just made the record current.
    const int32_t record = current_lis_record(ld);
    W764EB(ld, record, d, f, status);
    if (is_failure(status) || !write_channels(context, d, lu, ld, record, status)) return false;
    SLUWRT(ld, status);
    if (is_failure(status)) return false;
    // The LU mark and the descriptor's flag are set only after SLUWRT has succeeded, so a failed
    // attempt does not pass for a written specification.
    PUTMKL(f, lu, ignored);
    fd::descriptor_word(d, fd::kFlags) |= fd::kSpecificationWritten;
    return true;
  }();
  if (written) return;
  // Some exits return false without a failure status; the caller must still see one.
  if (!is_failure(status)) status = store_codes::kPlainFailure;
  const int32_t failure = status;
  SIGNLII(GETEDT(), codes::kErrorProcessingRecordType, "W764", "II ", lu, layout::kRecordType);
  const int32_t record = current_lis_record(ld);
  if (record != 0) {
    // The drop mark has to be set before SLUWRT finishes the record, and only on a record begun by
    // this call.
    if (begun) at(record, lr_words::kFlags) |= lr_flags::kDrop;
    int32_t ignored = 0;
    // The result is ignored so that the first failure remains the one returned.
    SLUWRT(ld, ignored);
  }
  status = failure;
}

void W764EB(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& frame_context, int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  if (refused_unless_lis(ld, "W764EB", status, true)) return;
  EntryWriter writer(ld, record);
  if (write_entries(writer, descriptor, frame_context, lu_number_of(ld), status)) return;
  // Keeps the original failure across the two signals, with a plain one standing in if the writer
  // stopped without any.
  const int32_t failure = is_failure(status) ? status : store_codes::kPlainFailure;
  SIGNLI(GETEDT(), codes::kEntryBlockError, "W764EB", "I ", writer.type());
  SIGNLII(GETEDT(), codes::kErrorProcessingRecordType, "W764EB", "II ", lu_number_of(ld),
          layout::kRecordType);
  status = failure;
}

void W764PI(const int32_t& lu, const int32_t& context, int32_t* indicators, int32_t& status) {
  status = 0;
  // Cleared first, so a channel without readable PROPERTIES gives all zeros and not what the
  // caller's array held.
  std::fill(indicators, indicators + layout::kIndicators, 0);
  int32_t counted = 0;
  const int32_t count = SIGTCT(context, cl::kProperties, counted);
  const int32_t elements = is_failure(counted) ? 0 : count;
  for (int32_t element = 1; element <= elements; ++element) {
    TextBuffer<kUnitsWidth> text;
    SCGTVL(text.text_arg(), context, cl::kProperties, 0, kAsStored, element, status);
    if (is_failure(status)) return;
    const std::string_view name = text.trimmed();
    bool matched = false;
    for (const texts::ProcessIndicator& p : texts::kProcessIndicators) {
      // A name matches in full, by its ending where the table allows any prefix, or by the
      // alternative ending. The first matching row wins, so the order of the table matters.
      matched = name == p.name || (p.any_prefix && name.ends_with(p.name)) ||
                (!p.also.empty() && name.ends_with(p.also));
      if (!matched) continue;
      // Bits are added with OR, since several properties may share a byte.
      indicators[p.byte] |= p.bit;
      break;
    }
    // A name without a bit is signalled and passed over, and the rest are still read. The salinity
    // correction is let through without a signal.
    if (!matched && name != texts::kSalinityCorrected) {
      SIGNLIC(GETEDT(), codes::kUnknownProcessIndicator, "W764PI", "IC ", lu, name);
    }
  }
  // The getter may leave a status that is no failure, such as a null or default value; it must not
  // reach the caller.
  status = 0;
}

}  // namespace wellio
