/*
 * Turns the LU's current LIS data format specification record into a FRAME set, a CHANNEL set and
 * frame descriptors. R764 checks the LU and hands the record to a FormatReader, which finds the
 * defining ORIGIN object, makes the two sets, has R764EB read the entry blocks and then takes the
 * datum blocks in turn. The entry blocks must come first, as they fill the templates and set the
 * flags and subtype by which the datum blocks are read. The caller's context follows the FRAME
 * objects and a scratch block the CHANNEL objects, while a running byte offset places the channels
 * in the frame.
 */
#include "wellio/readwrite/lis_format_reader.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/text_length.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/readwrite/getter_texts.h"
#include "wellio/readwrite/lis_file_origin.h"
#include "wellio/readwrite/lis_format_layout.h"
#include "wellio/readwrite/lis_static_records.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/record_io/block_readers.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/object_renaming.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/standard_sets.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_copies.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/template_values.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace fl = readwrite_texts::frame_labels;
namespace cl = readwrite_texts::channel_labels;
namespace layout = lis_format;
namespace en = lis_format::entries;
namespace ef = entry_flags;
namespace origins = store_texts::origin_entries;

constexpr std::string_view kAsStored = store_texts::kAsStoredUnits;
constexpr std::string_view kHere = store_texts::kCursorKey;
constexpr std::string_view kAny = store_texts::kAnyText;
constexpr std::string_view kFileNumberLabel =
    store_texts::kOriginTemplate[origins::kFileNumber].label;
constexpr std::string_view kProgramsLabel = store_texts::kOriginTemplate[origins::kPrograms].label;
constexpr std::string_view kProducerLabel =
    store_texts::kOriginTemplate[origins::kProducerCode].label;
// The copy counters of channel names: one per string-item hash bucket.
constexpr int32_t kBuckets = 253;
// A copy number runs from 0 to 255; a counter that would pass the limit starts at 0 again.
constexpr int32_t kLargestCopy = 255;
constexpr int32_t kLisUnits = 1;
// The widths a reading takes texts in.
constexpr int32_t kEntryTextWidth = 6;
constexpr int32_t kUnknownTextWidth = 32;
constexpr int32_t kProgramWidth = 16;
constexpr int32_t kGroupWidth = 64;

// Blanks are taken off at both ends, and a text of blanks alone gives an empty one, which callers
// test for to leave an attribute unset. same_padded rests on this, so "AB  " and " AB" count as
// equal.
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Texts compared as the design compares blank-padded ones.
bool same_padded(std::string_view a, std::string_view b) { return trimmed(a) == trimmed(b); }

// A value of an object or its template as stored; false when there is
// none (a default, absent, a failure).
bool stored_integer(int32_t context, std::string_view label, int32_t& value) {
  int32_t status = 0;
  // The value is written whatever the status, so a caller must go by the result and put in its own
  // fallback, as find_origin does with 0 for the file number.
  value = SIGTVL(context, label, 0, kAsStored, 1, status);
  return !is_failure(status) && status != store_codes::kDefaultValue;
}

bool stored_text(int32_t context, std::string_view label, int32_t width, std::string& text) {
  std::string buffer(static_cast<std::size_t>(width), ' ');
  int32_t status = 0;
  // The text keeps its full width with the blanks, so it has to go through trimmed or same_padded
  // before it is joined or compared.
  SCGTVL(FixedText(buffer), context, label, 0, kAsStored, 1, status);
  text = buffer;
  return !is_failure(status) && status != store_codes::kDefaultValue;
}

// "BAD VALUE %C3 FOR ENTRY BLOCK %I2, LU %I1": signalled; the reading goes
// on (the design's next read clears the status).
void report_bad_entry_value(int32_t ld, int32_t type, int32_t value) {
  SIGNLIIC(GETEDT(), codes::kBadEntryValue, "R764EB", "IIC ", lu_number_of(ld), type,
           std::to_string(value));
}

// The unit of a DATA-REFERENCE-POINT or SPACING template attribute, from a
// units text of an entry block: a text the unit tables do not know is
// added as a LIS unit (within the tables' limit) and tried again. Whatever
// comes of it, the block counts as read.
void set_template_units(int32_t frame, std::string_view label, std::string_view text) {
  const std::string units = trimmed(text);
  int32_t status = 0;
  SMDTUT(frame, units, label, status);
  if (!is_failure(status)) return;
  if (status == store_codes::kUnknownUnits) {
    SIGNLC(GETEDT(), codes::kUnitNotFound, "R764EB", "C ", text);
  }
  int32_t added = 0;
  UNADDU(units, kLisUnits, texts::kBlank, 0.0, added);
  // The second try is made only when the unit could be added. Its status goes no further than this
  // function.
  if (!is_failure(added)) SMDTUT(frame, units, label, status);
}

// One entry block whose header is read; false when its value does not read
// or store (the status).
struct EntryState {
  // The references are bound to R764EB's own output arguments, so what read_entry stores here
  // reaches the caller even when a later block fails. The last three members stay inside R764EB,
  // where the spacing waits for its sign.
  int32_t& flags;
  int32_t& frame_size;
  int32_t& subtype;
  FixedText index_units;
  int32_t& direction_given;
  int32_t& absent_given;
  // True from the start, so a record without an up/down entry gets a negative spacing as well.
  bool negative_spacing = true;
  double spacing = 0.0;
  int32_t spacing_code = 0;
};

bool read_entry(int32_t ld, int32_t record, int32_t frame, int32_t channel, int32_t type,
                int32_t size, int32_t code, EntryState& e, int32_t& status) {
  int32_t got = 0;
  switch (type) {
    // Nothing is taken from these types here. Their value bytes are left unread, and R764EB moves
    // past them by the block's size.
    case en::kDataRecordType:
    case en::kDatumBlockType:
    case en::kFramesPerRecord:
    case en::kTerminator:
      return true;
    case en::kFrameSize:
    case en::kUpDown:
    case en::kOpticalScale:
    case en::kRecordingMode:
    case en::kDepthCode:
    case en::kSubtype: {
      int32_t value = 0;
      // One value is asked for. A count below 1 fails the block even without a failure status;
      // R764EB then puts the end-of-record code in its place.
      RPGIBL(ld, record, code, size, 1, got, &value, status);
      if (is_failure(status) || got < 1) return false;
      switch (type) {
        case en::kFrameSize:
          e.frame_size = value;
          return true;
        case en::kUpDown:
          // Flag 1 is up: the index decreases and the spacing will be negative. Flag 255 is down:
          // increasing and positive. With 0 nothing is written, and if direction_given is still 0
          // at the end, new_frame_object makes the direction absent.
          if (value == layout::kUp || value == layout::kDown) {
            SCRTCV(frame, value == layout::kUp ? texts::kDecreasing : texts::kIncreasing, -1,
                   fl::kDirection, 0, 1, kAsStored, status);
            e.direction_given = 1;
            e.negative_spacing = value == layout::kUp;
          } else if (value != 0) {
            report_bad_entry_value(ld, type, value);
          }
          return !is_failure(status);
        case en::kOpticalScale:
          // An unexpected value is reported but still stored as it came, unlike the subtype below,
          // which is replaced.
          if (value != 0 && value != layout::kUp && value != layout::kDown) {
            report_bad_entry_value(ld, type, value);
          }
          SCRTIV(frame, value, fl::kOpticalScale, 0, 1, kAsStored, status);
          return !is_failure(status);
        case en::kRecordingMode:
          // Mode 1 says that the index is not among the datum blocks. Dropping kIndexFirst keeps
          // first_block from taking units and code from the first one, and kExternalIndex makes
          // index_of_new_frame supply an index channel for each FRAME object.
          if (value == 1) {
            e.flags = (e.flags & ~ef::kIndexFirst) | ef::kExternalIndex;
          } else if (value != 0) {
            report_bad_entry_value(ld, type, value);
          }
          SCRTCV(frame, value == 1 ? texts::kExternalIndex : texts::kIndexChannel, -1,
                 fl::kIndexStyle, 0, 1, kAsStored, status);
          return !is_failure(status);
        case en::kDepthCode:
          // The CHANNEL template gets the code too, since an external index has no datum block of
          // its own to bring one.
          SCRTIV(frame, value, fl::kIndexCode, 0, 1, kAsStored, status);
          if (!is_failure(status)) SCRTIV(channel, value, cl::kCode, 0, 1, kAsStored, status);
          return !is_failure(status);
        default:
          // Only the subtype gets to this label, as the outer cases list the types. A value other
          // than 0 and 1 is taken as 1, so read_block then reads the API codes as one 32-bit
          // number.
          if (value != 0 && value != 1) {
            report_bad_entry_value(ld, type, value);
            value = 1;
          }
          e.subtype = value;
          return true;
      }
    }
    case en::kReferencePoint:
    case en::kSpacing:
    case en::kAbsentValue: {
      double value = 0.0;
      RPGDBL(ld, record, code, size, 1, got, &value, status);
      if (is_failure(status) || got < 1) return false;
      // The spacing is not stored yet, because its sign depends on the up/down flag, whose block
      // may follow this one. Clearing kNoSpacing tells store_spacing and new_frame_object that
      // there is a value.
      if (type == en::kSpacing) {
        e.spacing = value;
        e.spacing_code = code;
        e.flags &= ~ef::kNoSpacing;
        return true;
      }
      const std::string_view label =
          type == en::kReferencePoint ? fl::kReferencePoint : fl::kAbsentValue;
      // The template takes the entry's own representation code before the value goes in, so the
      // value is stored under the code it was read with.
      SMDTRP(frame, code, label, status);
      if (!is_failure(status)) CRTDVL(frame, value, label, 0, 1, kAsStored, status);
      if (type == en::kAbsentValue) e.absent_given = 1;
      return !is_failure(status);
    }
    case en::kReferenceUnits:
    case en::kSpacingUnits:
    case en::kDepthUnits: {
      TextBuffer<kEntryTextWidth> text;
      RPGCBL(ld, record, code, size, 1, got, TextArray(text.text_arg()), status);
      if (is_failure(status) || got < 1) return false;
      status = 0;
      if (type != en::kDepthUnits) {
        set_template_units(frame, type == en::kReferenceUnits ? fl::kReferencePoint : fl::kSpacing,
                           text.view());
        return true;
      }
      const std::string units = trimmed(text.view());
      SCRTCV(frame, units, -1, fl::kIndexUnits, 0, 1, kAsStored, status);
      if (!is_failure(status)) SCRTCV(channel, units, -1, cl::kUnits, 0, 1, kAsStored, status);
      // Kept for first_block, which works out the index type from these units when the index is
      // not the first datum block.
      e.index_units.assign(units);
      return !is_failure(status);
    }
    default: {
      TextBuffer<kUnknownTextWidth> text;
      // A block of unknown type is read as text for the message alone. If it reads, the record
      // goes on; if not, the message shows a substitute text and the block fails with the read's
      // status.
      RPGCBL(ld, record, code, size, 1, got, TextArray(text.text_arg()), status);
      const bool read = !is_failure(status);
      if (!read) text.text_arg().assign(texts::kUnreadableValue);
      SIGNLIIC(GETEDT(), codes::kUnknownEntryBlock, "R764EB", "IIC ", type, code, text.trimmed());
      return read;
    }
  }
}

// The spacing kept from entry 8 into SPACING's template, negative unless
// the up/down flag was 255.
bool store_spacing(int32_t frame, const EntryState& e, int32_t& status) {
  // Without a spacing entry there is nothing to store, and the terminator still succeeds.
  // Otherwise a spacing of 0.5 becomes -0.5 with flag 1 or no flag, and stays 0.5 with flag 255.
  if ((e.flags & ef::kNoSpacing) != 0) return true;
  const double spacing = e.negative_spacing ? -e.spacing : e.spacing;
  SMDTRP(frame, e.spacing_code, fl::kSpacing, status);
  if (!is_failure(status)) CRTDVL(frame, spacing, fl::kSpacing, 0, 1, kAsStored, status);
  return !is_failure(status);
}

// The group of a LIS unit's dimension; false when the tables do not know
// the unit (the status).
bool unit_group(std::string_view units, std::string& group, int32_t& status) {
  TextBuffer<kGroupWidth> standard;
  TextBuffer<kGroupWidth> name;
  double factor = 0.0;
  double offset = 0.0;
  // Only the group name is kept of what the call returns. It is handed over even on failure, so
  // the result must be looked at first.
  UNGUNI(units, kLisUnits, standard.text_arg(), factor, offset, name.text_arg(), status);
  group = std::string(name.trimmed());
  return !is_failure(status);
}

// Whether a code is a LIS code with a size: one RPMAP leaves as it is and
// RPS gives a size above 0.
bool valid_channel_code(int32_t code) {
  int32_t mapped = 0;
  int32_t sized = 0;
  // The size above 0 matters beyond this check, because channel_object divides by it.
  return RPMAP(code, mapped) == code && !is_failure(mapped) && RPS(code, sized) > 0 &&
         !is_failure(sized);
}

// Kept per LU for as long as the process runs. channels() empties the LU's list before it reads
// the first datum block, and channel_object adds to it.
std::map<int32_t, std::vector<UnevenDatumBlock>>& uneven_blocks_by_lu() {
  static std::map<int32_t, std::vector<UnevenDatumBlock>> notes;
  return notes;
}

// One reading of a record.
class FormatReader {
 public:
  FormatReader(int32_t context, int32_t lu, int32_t ld, int32_t record)
      : n_(context), lu_(lu), ld_(ld), record_(record) {}

  void read(int32_t& status);

 private:
  // A datum specification block.
  struct Channel {
    std::string mnemonic;
    std::string service_id;
    std::string service_order;
    std::string units;
    int32_t api_codes = 0;
    int32_t file_number = 0;
    // Bytes of the channel in one frame, over all its samples and elements. A negative size marks
    // a suppressed channel.
    int32_t size = 0;
    // At least 1: read_block raises a 0, since channel_object divides by the count.
    int32_t samples = 1;
    int32_t code = 0;
    std::array<int32_t, layout::kIndicators> indicators{};
  };
  // end means that the record ran out where a block would begin, which is the normal finish.
  // failed means a block that is cut short or cannot be read, with the cause in the status.
  enum class BlockRead { channel, end, failed };

  bool find_origin(int32_t& status);
  bool has_frame_set();
  bool make_sets(int32_t& status);
  bool channels(int32_t& status);
  BlockRead read_block(Channel& c, int32_t& status);
  bool first_block(const Channel& c, int32_t& status);
  bool frame_object(const Channel& c, int32_t& status);
  bool new_frame_object(const std::string& identifier, const Channel& c, int32_t& status);
  bool index_of_new_frame(const Channel& c, int32_t& status);
  bool copy_number(const std::string& mnemonic, int32_t origin, int32_t& copy);
  bool channel_object(const Channel& c, int32_t origin, int32_t copy, int32_t& status);
  bool append_channel(int32_t origin, int32_t copy, std::string_view name, int32_t& status);
  bool set_samples(int32_t block, int32_t samples, int32_t& status);
  bool make_descriptors(int32_t& status);
  void fail(int32_t& status);
  // With this flag on the LU the record gets a single FRAME object, named 1, whatever the
  // channels' sample counts; otherwise there is one for each different count.
  bool single_frame() const { return has(ld_, lu_words::kFlags, lu_flags::kModeBit800); }
  bool spacing_given() const { return (flags_ & ef::kNoSpacing) == 0; }

  int32_t n_;
  int32_t lu_;
  int32_t ld_;
  int32_t record_;
  // The three blocks are made as the reading gets to them: the ORIGIN object's in find_origin, the
  // CHANNEL set's in make_sets, and the one on the first external index channel when that channel
  // is made.
  std::optional<ScratchBlock> origin_;
  std::optional<ScratchBlock> channels_;
  std::optional<ScratchBlock> index_;
  // The origin number for the FRAME objects, the index channels made here and those channels whose
  // file number and service ID match the defining ORIGIN object.
  int32_t defining_ = -1;
  int32_t file_number_ = 0;
  std::string programs_;
  std::string prefix_;
  // What the entry blocks gave.
  int32_t flags_ = 0;
  int32_t frame_size_ = 0;
  int32_t subtype_ = 1;
  TextBuffer<kEntryTextWidth> index_units_;
  int32_t direction_given_ = 0;
  int32_t absent_given_ = 0;
  // The channels' bookkeeping.
  std::array<int32_t, kBuckets> copies_{};
  // Starts at -1 so that the first external index channel gets copy 0.
  int32_t index_copy_ = -1;
  // Bytes taken by the blocks so far, suppressed ones included. It is the next channel's place in
  // the frame and, after the last block, the size of the frame.
  int32_t offset_ = 0;
  int32_t number_ = 1;  // of the datum block
  int32_t taken_ = 0;   // channels made
  // Set only when the index is the first datum block; index_of_new_frame makes the copies of that
  // channel under this name.
  std::string index_name_;
};

bool FormatReader::find_origin(int32_t& status) {
  int32_t ignored = 0;
  // The ORIGIN object is completed before its file number, programs and producer are read below. A
  // failure of this step does not stop the reading.
  R7CONS(n_, ignored);
  defining_ = IGTDOR(n_, ignored);
  origin_.emplace(n_, status);
  if (!origin_->made()) return false;
  const int32_t o = origin_->block();
  // The set and the object are looked for from a scratch block, so the caller's context is not
  // moved. A status other than 0 ends the search, and read() reports the record as not processed.
  SFNSET(o, kAny, store_texts::kOriginType, 2, status);
  if (status == 0) SFNOBJ(o, kAny, -1, defining_, 0, 2, status);
  if (status != 0) return false;
  // channels() compares these two with every datum block that makes a channel. Missing values
  // become 0 and blanks, so a block with file number 0 and a blank service ID still belongs to the
  // defining ORIGIN object.
  if (!stored_integer(o, kFileNumberLabel, file_number_)) file_number_ = 0;
  if (!stored_text(o, kProgramsLabel, kProgramWidth, programs_))
    programs_.assign(kProgramWidth, ' ');
  std::string producer;
  // R764PI puts this in front of the indicator names marked as prefixed: the producer's code and a
  // separator, or the default prefix when the code is missing or blank.
  prefix_ = stored_text(o, kProducerLabel, kProgramWidth, producer) && !trimmed(producer).empty()
                ? trimmed(producer) + std::string(texts::kProducerSeparator)
                : std::string(texts::kDefaultProducerPrefix);
  return true;
}

bool FormatReader::has_frame_set() {
  int32_t status = 0;
  // Searched from a block of its own, so that the caller's context stays where it is.
  const ScratchBlock probe(n_, status);
  if (!probe.made()) return false;
  int32_t found = 0;
  SFNSET(probe.block(), kAny, store_texts::kFrameType, 2, found);
  return found == 0;
}

bool FormatReader::make_sets(int32_t& status) {
  CRFRAM(n_, status);
  if (!is_failure(status)) {
    // The style starts as an index channel, which holds when no recording-mode entry comes;
    // read_entry writes over it when one does.
    SCRTCV(n_, texts::kIndexChannel, -1, fl::kIndexStyle, 0, 1, kAsStored, status);
  }
  if (is_failure(status)) return false;
  channels_.emplace(n_, status);
  if (!channels_->made()) return false;
  const int32_t c = channels_->block();
  CRCHAN(c, status);
  if (!is_failure(status)) SCRTLV(c, 0, cl::kArtificial, 0, 1, kAsStored, status);
  // Both attributes get two elements of 1 in the template. channel_object writes element 1, the
  // number of elements in a sample, for its channels; set_samples writes element 2, called there
  // only for more than one sample.
  for (const std::string_view label : {cl::kDimension, cl::kElementLimit}) {
    for (int32_t element = 1; element <= 2 && !is_failure(status); ++element) {
      SCRTIV(c, 1, label, 0, element, kAsStored, status);
    }
  }
  if (!is_failure(status)) SCRTIV(c, 0, cl::kOffset, 0, 1, kAsStored, status);
  return !is_failure(status);
}

FormatReader::BlockRead FormatReader::read_block(Channel& c, int32_t& status) {
  TextBuffer<layout::kBlockTexts> names;
  int32_t got = 0;
  // A block is 40 bytes taken in four reads: 22 of text, 4 of API codes, 4 for two 16-bit numbers
  // and 10 single bytes. The flag whole carries the outcome along, so a read that falls short
  // skips the ones after it.
  LRGCBL(ld_, record_, layout::kBlockTexts, got, names.text_arg(), status);
  // Only an end of record with no byte read is the normal end. A few bytes followed by the end
  // fall through to the failure below.
  if (got <= 0 && status == record_layer_codes::kEndOfRecord) {
    status = 0;
    return BlockRead::end;
  }
  int32_t rest[3] = {};
  int32_t bytes[2 * layout::kIndicators] = {};
  bool whole = !is_failure(status) && got == layout::kBlockTexts;
  if (whole && subtype_ == 0) {
    int32_t api[4] = {};
    LRGBBL(ld_, record_, 4, got, api, status);
    whole = !is_failure(status) && got == 4;
    // Bytes 45, 31, 3 and 1, for example, combine to 45,031,031.
    c.api_codes = api[0] * layout::kApiLog + api[1] * layout::kApiCurve +
                  api[2] * layout::kApiCurveClass + api[3];
  } else if (whole) {
    RPGIBL(ld_, record_, layout::kLongCode, -1, 1, got, &c.api_codes, status);
    whole = !is_failure(status) && got == 1;
  }
  if (whole) {
    RPGIBL(ld_, record_, layout::kShortCode, -1, 2, got, rest, status);
    whole = !is_failure(status) && got == 2;
  }
  if (whole) {
    LRGBBL(ld_, record_, 2 * layout::kIndicators, got, bytes, status);
    whole = !is_failure(status) && got == 2 * layout::kIndicators;
  }
  if (!whole) {
    // A read can fall short without a failure status, so one is put in; channels() and read()
    // would otherwise have no cause to pass on.
    if (!is_failure(status)) status = record_layer_codes::kEndOfRecord;
    const int32_t failure = status;
    SIGNLII(GETEDT(), codes::kDatumBlockUnread, "R764", "II ", number_, lu_);
    report_error_in_record(ld_, "R764");
    status = failure;
    return BlockRead::failed;
  }
  const std::string_view text = names.view();
  c.mnemonic = upper_identifier(text.substr(0, layout::kNameWidth));
  c.service_id = std::string(text.substr(layout::kNameWidth, layout::kServiceIdWidth));
  c.service_order = std::string(
      text.substr(layout::kNameWidth + layout::kServiceIdWidth, layout::kServiceOrderWidth));
  c.units = std::string(text.substr(layout::kBlockTexts - layout::kUnitsWidth));
  c.file_number = rest[0];
  c.size = rest[1];
  // Bytes 31-35: pad, pad, process level, samples, code.
  c.samples = std::max(bytes[3], 1);
  c.code = bytes[4];
  // The last five of the ten bytes are the process indicators, which R764PI tests bit by bit.
  std::copy(bytes + layout::kIndicators, bytes + 2 * layout::kIndicators, c.indicators.begin());
  return BlockRead::channel;
}

// The index's units, code and type, from the first block.
bool FormatReader::first_block(const Channel& c, int32_t& status) {
  // With the index among the channels, its units and code come from this block. Otherwise they are
  // left to the entry blocks, and index_units_ holds what the depth-units entry gave.
  if ((flags_ & ef::kIndexFirst) != 0) {
    index_units_.text_arg().assign(c.units);
    SCRTCV(n_, trimmed(c.units), -1, fl::kIndexUnits, 0, 1, kAsStored, status);
    if (!is_failure(status)) SCRTIV(n_, c.code, fl::kIndexCode, 0, 1, kAsStored, status);
    if (is_failure(status)) return false;
    index_name_ = c.mnemonic;
  }
  std::string group;
  std::string depth;
  std::string time;
  // The type follows from the unit's group and not from its name: the group is compared with those
  // of a depth unit and a time unit, so all units of one group give the same index type. A group
  // that cannot be found ends the datum blocks.
  if (!unit_group(trimmed(index_units_.view()), group, status) ||
      !unit_group(texts::kDepthUnit, depth, status) ||
      !unit_group(texts::kTimeUnit, time, status)) {
    return false;
  }
  status = 0;
  const std::string_view type = group == depth  ? texts::kBoreholeDepth
                                : group == time ? texts::kTimeIndex
                                                : texts::kNonStandardIndex;
  SCRTCV(n_, type, -1, fl::kIndexType, 0, 1, kAsStored, status);
  return !is_failure(status);
}

// Element 2 of DIMENSION and ELEMENT-LIMIT of the object at the block.
bool FormatReader::set_samples(int32_t block, int32_t samples, int32_t& status) {
  for (const std::string_view label : {cl::kDimension, cl::kElementLimit}) {
    if (!is_failure(status)) SSTIVL(block, samples, label, 0, 2, kAsStored, status);
  }
  return !is_failure(status);
}

// The next element of CHANNELS of the FRAME object at the caller's block.
bool FormatReader::append_channel(int32_t origin, int32_t copy, std::string_view name,
                                  int32_t& status) {
  int32_t counted = 0;
  // A failed count is taken as no elements. With two channels listed the count is 2 and the new
  // one becomes element 3. Its three parts are the origin, copy number and name that together
  // identify the CHANNEL object.
  const int32_t count = std::max(SIGTCT(n_, fl::kChannels, counted), 0);
  const int32_t element = (is_failure(counted) ? 0 : count) + 1;
  SSTIVL(n_, origin, fl::kChannels, 1, element, kAsStored, status);
  if (!is_failure(status)) SSTIVL(n_, copy, fl::kChannels, 2, element, kAsStored, status);
  if (!is_failure(status)) SSTCVL(n_, name, -1, fl::kChannels, 3, element, kAsStored, status);
  return !is_failure(status);
}

// CHANNELS element 1 of a new FRAME object: the index channel.
bool FormatReader::index_of_new_frame(const Channel& c, int32_t& status) {
  const int32_t ch = channels_->block();
  const bool divided = !single_frame() && c.samples > 1;
  if ((flags_ & ef::kExternalIndex) != 0) {
    // Each FRAME object has an index channel with a copy number of its own: 0 for the first
    // object, 1 for the second, and 0 again after 255.
    index_copy_ = index_copy_ >= kLargestCopy ? 0 : index_copy_ + 1;
    if (!index_) {
      // The first external index channel is built from the template and index_ is set on it. Later
      // ones are copied from there and renumbered, because ch itself has moved on to other
      // channels by then.
      SCRTOB(ch, defining_, index_copy_, texts::kIndexChannelName, status);
      if (!is_failure(status)) R7ABS(ch, 0, status);
      if (!is_failure(status)) SSTLVL(ch, 1, cl::kArtificial, 0, 1, kAsStored, status);
      for (const std::string_view label : cl::kAbsentInIndexChannel) {
        if (!is_failure(status)) SETABS(ch, label, status);
      }
      if (is_failure(status)) return false;
      index_.emplace(ch, status);
      if (!index_->made()) return false;
    } else {
      SCPYOB(index_->block(), ch, 0, status);
      if (!is_failure(status)) RNMOBJ(ch, -77, index_copy_, kHere, status);
      if (is_failure(status)) return false;
    }
    if (divided && !set_samples(ch, c.samples, status)) return false;
    return append_channel(defining_, index_copy_, texts::kIndexChannelName, status);
  }
  // In the first FRAME object the index is the first datum block itself, which channels() appends
  // right after this. A single-frame LU has no further object that would need a copy.
  if (taken_ == 0 || single_frame()) return true;
  // Every FRAME object after the first begins with an artificial copy of
  // the file's first channel, its index.
  const ScratchBlock first(ch, status);
  if (!first.made()) return false;
  // A second block goes to the set's first CHANNEL object, which leaves ch to stand on the new
  // copy.
  SINOBJ(first.block(), status);
  if (!is_failure(status)) SCPYOB(first.block(), ch, 0, status);
  if (is_failure(status)) return false;
  const std::string name = trimmed(index_name_);
  // The counter goes up without the search of copy_number, since a channel of this name already
  // exists. The counters are shared with copy_number, so a later datum block of the same name goes
  // on from the number given here.
  int32_t& counter = copies_[static_cast<std::size_t>(HSHSTR(name, -1, kBuckets))];
  counter = counter >= kLargestCopy ? 0 : counter + 1;
  RNMOBJ(ch, defining_, counter, kHere, status);
  if (!is_failure(status) && c.samples > 1) set_samples(ch, c.samples, status);
  if (!is_failure(status)) SSTLVL(ch, 1, cl::kArtificial, 0, 1, kAsStored, status);
  return !is_failure(status) && append_channel(defining_, counter, name, status);
}

bool FormatReader::new_frame_object(const std::string& identifier, const Channel& c,
                                    int32_t& status) {
  SCRTOB(n_, defining_, 0, identifier, status);
  if (!is_failure(status)) R7ABS(n_, 0, status);
  for (const std::string_view label : fl::kAbsentInNewFrames) {
    if (!is_failure(status)) SETABS(n_, label, status);
  }
  // What no entry block gave is set absent in the object, so that a template default does not pass
  // for a value of the file.
  if (!is_failure(status) && direction_given_ == 0) SETABS(n_, fl::kDirection, status);
  if (!is_failure(status) && absent_given_ == 0) SETABS(n_, fl::kAbsentValue, status);
  if (!is_failure(status) && !spacing_given()) SETABS(n_, fl::kSpacing, status);
  const int32_t samples = single_frame() ? 1 : c.samples;
  if (!is_failure(status)) SSTIVL(n_, samples, fl::kSamples, 0, 1, kAsStored, status);
  if (!is_failure(status) && spacing_given()) {
    int32_t read = 0;
    // The record's spacing is that of a whole frame, so an object for several samples divides it:
    // -0.5 with 4 samples gives -0.125. The quotient goes into the object, and the next FRAME
    // object starts again from the undivided value.
    const double spacing = SDGTVL(n_, fl::kSpacing, 0, kAsStored, 1, read);
    SSTDVL(n_, spacing / samples, fl::kSpacing, 0, 1, kAsStored, status);
  }
  return !is_failure(status) && index_of_new_frame(c, status);
}

// The caller's block on the FRAME object of the block's number of samples,
// made when the set has none.
bool FormatReader::frame_object(const Channel& c, int32_t& status) {
  // The sample count serves as the object's name: channels with 1, 1 and 4 samples end up in two
  // objects, 1 and 4.
  const std::string identifier = single_frame() ? "1" : std::to_string(c.samples);
  int32_t walked = 0;
  int32_t steps = 0;
  // The walk moves the caller's context and leaves it on the object that matches, or on the one
  // made after the loop. append_channel relies on that position.
  for (SINOBJ(n_, walked); walked == 0; SNXOBJ(n_, 0, walked)) {
    if (++steps > kMaxSteps) {
      SIGTXT0(status, store_codes::kReportError, "R764", texts::kWildLoopLabel50);
      return false;
    }
    int32_t ignored = 0;
    if (text_from_getter(CGTOID, n_, ignored) == identifier) return true;
  }
  return new_frame_object(identifier, c, status);
}

// The copy number of a channel: the counter of its name's bucket, gone up
// unless no channel of the name and origin exists yet. Names are matched
// literally: a mnemonic is no pattern (the design searched with "*" in
// force).
bool FormatReader::copy_number(const std::string& mnemonic, int32_t origin, int32_t& copy) {
  // Counters start at -1, so the first name in a bucket gets copy 0 without a search. A second GR
  // raises the counter to 1, is found in the set and keeps 1. A different name in the same bucket
  // is not found and steps back; it may share the number because the names differ.
  int32_t& counter = copies_[static_cast<std::size_t>(HSHSTR(mnemonic, -1, kBuckets))];
  ++counter;
  if (counter > 0) {
    int32_t status = 0;
    const ScratchBlock probe(channels_->block(), status);
    if (!probe.made()) return false;
    const CallersWildcards callers;
    put_in_force(kNoWildcards);
    int32_t found = 0;
    SFNOBJ(probe.block(), mnemonic, -1, origin, 0, 2, found);
    if (found != 0) --counter;
  }
  if (counter > kLargestCopy) counter = 0;
  copy = counter;
  return true;
}

bool FormatReader::channel_object(const Channel& c, int32_t origin, int32_t copy, int32_t& status) {
  const int32_t ch = channels_->block();
  SCRTOB(ch, origin, copy, c.mnemonic, status);
  // SCRTOB has made the object current in ch, and R764PI and the setters below work on the object
  // at that block, so none of them can come before it.
  if (!is_failure(status)) R764PI(ch, c.indicators.data(), prefix_, status);
  if (!is_failure(status)) SSTIVL(ch, c.code, cl::kCode, 0, 1, kAsStored, status);
  const std::string units = trimmed(c.units);
  if (!is_failure(status) && !units.empty()) {
    SSTCVL(ch, units, -1, cl::kUnits, 0, 1, kAsStored, status);
  }
  int32_t ignored = 0;
  // A channel of 48 bytes with 4 samples of a 4-byte code has 48 / 16 = 3 elements in each sample.
  // With 50 bytes it still has 3, and the 2 bytes left over put it on the LU's list of uneven
  // blocks.
  const int32_t sample_bytes = RPS(c.code, ignored) * c.samples;
  const int32_t elements = c.size / sample_bytes;
  if (c.size % sample_bytes != 0) uneven_blocks_by_lu()[lu_].push_back({origin, copy, c.mnemonic});
  for (const std::string_view label : {cl::kDimension, cl::kElementLimit}) {
    if (!is_failure(status)) SSTIVL(ch, elements, label, 0, 1, kAsStored, status);
  }
  if (c.samples > 1 && !set_samples(ch, c.samples, status)) return false;
  if (!is_failure(status)) SSTIVL(ch, c.api_codes, cl::kApiCodes, 0, 1, kAsStored, status);
  if (!is_failure(status)) SSTIVL(ch, c.file_number, cl::kFileNumber, 0, 1, kAsStored, status);
  for (const auto& [label, text] : {std::pair{cl::kServiceId, trimmed(c.service_id)},
                                    std::pair{cl::kServiceOrder, trimmed(c.service_order)}}) {
    if (!is_failure(status) && !text.empty()) SSTCVL(ch, text, -1, label, 0, 1, kAsStored, status);
  }
  // offset_ does not yet include this channel, so it is the place of the channel's first byte;
  // channels() adds the size once the channel has been made and listed.
  if (!is_failure(status)) SSTIVL(ch, offset_, cl::kOffset, 0, 1, kAsStored, status);
  return !is_failure(status);
}

// The datum blocks; false only when a store step fails in a way that ends
// them (the status), true when they ended at the record's end or at a
// block that could not be taken (the status then says why).
bool FormatReader::channels(int32_t& status) {
  uneven_blocks_by_lu()[lu_].clear();
  copies_.fill(-1);
  index_copy_ = -1;
  offset_ = 0;
  number_ = 1;
  taken_ = 0;
  for (;; ++number_) {
    if (number_ > kMaxSteps) {
      SIGTXT0(status, store_codes::kReportError, "R764", store_texts::kWildLoopLabel200);
      return false;
    }
    Channel c;
    const BlockRead read = read_block(c, status);
    if (read == BlockRead::end) return true;
    if (read == BlockRead::failed) return false;
    // A suppressed channel (a negative size) keeps the bytes of its size's
    // magnitude in every frame but is no channel: the frame steps over them.
    // (Stepping by the positive sizes alone read one frame as several.)
    if (c.size < 0) {
      // A size of -8 moves the offset on by 8. The block counts in number_ but not in taken_, so
      // first_block waits for the first block that makes a channel.
      offset_ -= c.size;
      continue;
    }
    if (!valid_channel_code(c.code)) {
      // A handler may mend the code through the signal's argument.
      const int32_t answer =
          SIGNLIII(GETEDT(), codes::kInvalidChannelCode, "R764", "III ", lu_, c.code, number_);
      // A severity up to 3, or 5, lets the reading go on, but only when the code has become valid.
      // Otherwise the datum blocks end here with the signal's code as the status.
      const int32_t severity = severity_of(answer);
      if ((severity > 3 && severity != 5) || !valid_channel_code(c.code)) {
        status = answer;
        return true;
      }
    }
    const std::string units = trimmed(c.units);
    if (!units.empty()) {
      int32_t looked = 0;
      // Units the LIS tables do not know are added before first_block runs, because it needs a
      // group for the index's units. The outcome of adding them is not passed on.
      UNCTOI(units, kLisUnits, looked);
      if (is_failure(looked)) UNADLS(units, kLisUnits, units, 0.0, 1, looked);
    }
    // The order counts here: first_block completes the FRAME template before frame_object makes an
    // object from it, and that object must be current before append_channel adds to it.
    if (taken_ == 0 && !first_block(c, status)) return false;
    if (!frame_object(c, status)) return false;
    int32_t origin = defining_;
    // A channel stays under the defining origin only when its service ID and its file number both
    // match. Otherwise R7FORG finds or makes an ORIGIN object for the pair.
    if (!same_padded(c.service_id, programs_) || c.file_number != file_number_) {
      R7FORG(origin_->block(), c.file_number, c.service_id, origin, status);
      if (is_failure(status)) return false;
    }
    int32_t copy = 0;
    if (!copy_number(c.mnemonic, origin, copy)) return false;
    if (!channel_object(c, origin, copy, status)) return false;
    if (!append_channel(origin, copy, c.mnemonic, status)) return false;
    offset_ += c.size;
    ++taken_;
  }
}

// The LU's frame descriptors made again for the FRAME objects. A
// descriptor that cannot be made fails the record (the design cleared that
// status when it gave back its blocks).
bool FormatReader::make_descriptors(int32_t& status) {
  const UpperLayerServices& frames = upper_layer_services();
  int32_t ignored = 0;
  frames.SFMDEC(ld_, ignored);
  int32_t walked = 0;
  int32_t steps = 0;
  for (SINOBJ(n_, walked); walked == 0; SNXOBJ(n_, 0, walked)) {
    if (++steps > kMaxSteps) {
      SIGTXT0(status, store_codes::kReportError, "R764", texts::kWildLoopLabel300);
      return false;
    }
    int32_t descriptor = 0;
    frames.SFDLCR(n_, ld_, descriptor, status);
    if (is_failure(status)) return false;
  }
  // The walk has moved the caller's block along the objects, so its object position is cleared.
  // The status may hold a code that is no failure and is set to 0 for a finished record.
  walk_steps::clear_from(context_block(n_), context_words::kObject);
  status = 0;
  return true;
}

// The status that led here is replaced by the one the report returns.
void FormatReader::fail(int32_t& status) { status = report_record_not_processed(ld_, "R764"); }

void FormatReader::read(int32_t& status) {
  const std::string name = std::to_string(position_in_lis_file(ld_));
  // A record that the filter turns away ends here with the filter's status, before the sets are
  // made.
  if (lis_record_filtered(n_, ld_, texts::kFormatSpecificationType, name, "R764", status)) return;
  // Put in force before the first search, as find_origin and has_frame_set look for sets with kAny
  // as the name.
  const StarWildcard star;
  if (!find_origin(status)) return fail(status);
  // Tested before make_sets, so a second format record is signalled and the FRAME set already
  // there is left as it is.
  if (has_frame_set()) {
    status = SIGNLI(GETEDT(), codes::kRedundantFormat, "R764", "I ", lu_);
    return;
  }
  if (!make_sets(status)) return fail(status);
  int32_t position = 0;
  // Back to the record's first byte, since part of the record may have been read before this call.
  LRCPOS(ld_, record_, 1, position, status);
  if (!is_failure(status)) {
    R764EB(ld_, record_, n_, channels_->block(), flags_, frame_size_, subtype_,
           index_units_.text_arg(), direction_given_, absent_given_, status);
  }
  if (is_failure(status)) return fail(status);
  status = 0;
  // A false result without a failure status, as when copy_number gets no scratch block, becomes a
  // plain failure. The signal carries the number of the block that stopped the reading. The record
  // is not given up at this point: the sizes gathered so far go through the checks below.
  if (!channels(status) && !is_failure(status)) status = store_codes::kPlainFailure;
  if (is_failure(status)) {
    status =
        SIGNLCI(GETEDT(), codes::kChannelError, "R764", "CI ", store_texts::kChannelType, number_);
  }
  // The frame size from the entry blocks serves only as a check, and 0 or a missing entry skips
  // it. The sum of the datum block sizes is what goes into the store.
  if (frame_size_ != 0 && frame_size_ != offset_) {
    status = SIGNLIIII(GETEDT(), codes::kChannelSizesDiffer, "R764", "IIII ", lu_, 0, offset_,
                       frame_size_);
  }
  if (offset_ < 1) return fail(status);
  // The position on the last FRAME object is cleared first, so that the frame size goes into the
  // set's template and not to one object.
  walk_steps::clear_from(context_block(n_), context_words::kObject);
  SCRTIV(n_, offset_, fl::kFrameSize, 0, 1, kAsStored, status);
  if (is_failure(status) || !make_descriptors(status)) return fail(status);
}

}  // namespace

void R764(const int32_t& context, const int32_t& lu, int32_t& status) {
  status = 0;
  // A 0 means that the LU did not pass the check, and the status is already set.
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  if (refused_unless_lis(ld, "R764", status, true)) return;
  const int32_t record = current_lis_record(ld);
  if (record == 0) {
    status = SIGNLI(GETEDT(), record_layer_codes::kRecordNotOpen, "R764", "I ", lu);
    return;
  }
  FormatReader reader(context, lu, ld, record);
  reader.read(status);
}

// An LU without notes gets an empty list. The reference stays valid, but its contents change when
// the datum blocks of another format record are read on that LU.
const std::vector<UnevenDatumBlock>& uneven_datum_blocks(int32_t lu) { return uneven_blocks_by_lu()[lu]; }

void R764EB(const int32_t& lu_descriptor, const int32_t& record, const int32_t& frame_context,
            const int32_t& channel_context, int32_t& flags, int32_t& frame_size, int32_t& subtype,
            FixedText index_units, int32_t& direction_given, int32_t& absent_given,
            int32_t& status) {
  const int32_t ld = lu_descriptor;
  // The state that holds for a record without the matching entries: no spacing, the index as the
  // first datum block, and subtype 1.
  flags = ef::kNoSpacing | ef::kIndexFirst;
  frame_size = 0;
  subtype = 1;
  index_units.fill();
  direction_given = 0;
  absent_given = 0;
  status = 0;
  EntryState e{flags, frame_size, subtype, index_units, direction_given, absent_given};
  int32_t bytes = 0;
  for (int32_t blocks = 0;; ++blocks) {
    if (blocks >= kMaxSteps) {
      SIGTXT0(status, store_codes::kReportError, "R764EB", store_texts::kWildLoopLabel100);
      return;
    }
    int32_t head[3] = {};
    int32_t got = 0;
    LRGBBL(ld, record, 3, got, head, status);
    if (is_failure(status) || got < 3) {
      if (!is_failure(status)) status = record_layer_codes::kEndOfRecord;
      const int32_t failure = status;
      report_error_in_record(ld, "R764EB");
      status = failure;
      return;
    }
    const int32_t type = head[0];
    const int32_t size = head[1];
    // Three header bytes come before each value. A block with a 1-byte value and a terminator of
    // size 0 make 4 + 3 = 7 bytes, which the check at the end finds odd; a terminator of size 1
    // makes them 8.
    bytes += size + 3;
    int32_t start = 0;
    // A position of 0 asks where the record stands, and a positive one moves it there. start is
    // the first byte of the value.
    LRCPOS(ld, record, 0, start, status);
    bool done = !is_failure(status) && read_entry(ld, record, frame_context, channel_context, type,
                                                  size, head[2], e, status);
    // A value takes its size's bytes, whatever its code read.
    int32_t position = 0;
    if (done) LRCPOS(ld, record, 0, position, status);
    if (done && !is_failure(status) && position != start + size) {
      // If a value of size 4 starts at 10 and its code took only 2 bytes, the record stands at 12
      // and is moved to 14. Without this the next header would be read from the middle of the
      // value.
      LRCPOS(ld, record, start + size, position, status);
    }
    // The kept spacing is stored only at the terminator, when no up/down entry can follow any
    // more.
    done = done && !is_failure(status) &&
           (type != en::kTerminator || store_spacing(frame_context, e, status));
    if (!done) {
      const int32_t failure = is_failure(status) ? status : record_layer_codes::kEndOfRecord;
      SIGNLI(GETEDT(), codes::kEntryBlockError, "R764EB", "I ", type);
      report_error_in_record(ld, "R764EB");
      status = failure;
      return;
    }
    status = 0;
    if (type != en::kTerminator) continue;
    if (bytes % 2 != 0) {
      const int32_t number = at(record, lr_words::kNumber);
      // By now the entries have all been taken, so an odd byte count changes nothing in the store;
      // the signal's code becomes the status, and read() goes on unless that is a failure.
      status = SIGNLIII(GETEDT(), codes::kOddEntryBlocks, "R764EB", "III ", lu_number_of(ld),
                        number, bytes);
    }
    return;
  }
}

void R764PI(const int32_t& context, const int32_t* indicators, std::string_view prefix,
            int32_t& status) {
  status = 0;
  SFNATB(context, cl::kProperties, 2, status);
  // An absent attribute has still been found and can be filled, so that status is cleared; another
  // one ends the call.
  if (status == store_codes::kAbsentValue) status = 0;
  if (status != 0) return;
  int32_t element = 0;
  bool salinity = false;
  const std::string shown_prefix = trimmed(prefix);
  for (const texts::ProcessIndicator& p : texts::kProcessIndicators) {
    // p.byte picks one of the indicator bytes, so the caller's array must hold all five of them.
    if ((indicators[p.byte] & p.bit) == 0) continue;
    // The general salinity text goes in once, just ahead of the first indicator that calls for it.
    // Two such bits give three elements: the text and the two names.
    if (p.salinity && !salinity) {
      salinity = true;
      SSTCVL(context, texts::kSalinityCorrected, -1, cl::kProperties, 0, ++element, kAsStored,
             status);
      if (is_failure(status)) return;
    }
    const std::string name = (p.prefixed ? shown_prefix : std::string()) + std::string(p.name);
    SSTCVL(context, name, -1, cl::kProperties, 0, ++element, kAsStored, status);
    if (is_failure(status)) return;
  }
  // With no known bit set there is no element to store, and the attribute is made absent.
  if (element == 0) SETABS(context, cl::kProperties, status);
}

void R7ABS(const int32_t& context, const int32_t& mode, int32_t& status) {
  status = 0;
  int32_t walked = 0;
  int32_t steps = 0;
  // By the template's labels: SCREAB finds the template attribute and the
  // object's attribute of a label.
  for (SINTAB(context, walked); walked == 0 && steps < kMaxSteps; SNXTAB(context, walked)) {
    // At the step limit the walk stops without a signal, unlike the object walks, and the status
    // stays that of the last SCREAB.
    ++steps;
    int32_t ignored = 0;
    SCREAB(context, text_from_getter(CGTLB, context, ignored), mode, status);
    if (is_failure(status)) return;
  }
}

void R7FORG(const int32_t& origin_context, const int32_t& file_number, std::string_view service_id,
            int32_t& origin, int32_t& status) {
  status = 0;
  origin = -1;
  const StarWildcard star;
  // The walk uses a block of its own because origin_context has to stay on the defining ORIGIN
  // object, which is copied below when no object matches.
  const ScratchBlock walker(origin_context, status);
  if (!walker.made()) return;
  const int32_t w = walker.block();
  SFNSET(w, kAny, store_texts::kOriginType, 2, status);
  if (status != 0) return;
  int32_t walked = 0;
  int32_t steps = 0;
  for (SINOBJ(w, walked); walked == 0; SNXOBJ(w, 0, walked)) {
    if (++steps > kMaxSteps) {
      SIGTXT0(status, store_codes::kReportError, "R7FORG", store_texts::kWildLoopLabel100);
      return;
    }
    int32_t number = 0;
    std::string programs;
    // A missing file number counts as 0, as in find_origin, so that both comparisons treat such an
    // object alike.
    if (!stored_integer(w, kFileNumberLabel, number)) number = 0;
    stored_text(w, kProgramsLabel, kProgramWidth, programs);
    if (number == file_number && same_padded(programs, service_id)) {
      origin = IGTOOR(w, status);
      return;
    }
  }
  // A copy of the defining ORIGIN object, renumbered without its report.
  const ScratchBlock copy(origin_context, status);
  if (!copy.made()) return;
  const int32_t d = copy.block();
  int32_t level = 0;
  int32_t ignored = 0;
  GETLVL(store_codes::kOriginRenumbered, level, ignored);
  // The level of the renumbering message is changed for the copy alone. It is put back before the
  // copy's status is tested, so the early return cannot leave it changed.
  MODLVL(store_codes::kOriginRenumbered, -1, ignored);
  SCPYOB(origin_context, d, 0, status);
  MODLVL(store_codes::kOriginRenumbered, level, ignored);
  if (is_failure(status)) return;
  // The number is handed out before the attributes are written, so on a failure below origin is
  // already filled and the caller has to test the status first, as channels() does.
  origin = IGTOOR(d, status);
  SCLOPR(d, origin, ignored);
  SSTIVL(d, file_number, kFileNumberLabel, 0, 1, kAsStored, status);
  // The copy may have brought several programs along. The count is cut to 1 so that the service ID
  // is the only one left, and a later call with the same pair then finds this object.
  if (!is_failure(status)) SSTCT(d, kProgramsLabel, 1, status);
  if (!is_failure(status)) {
    SSTCVL(d, trimmed(service_id), -1, kProgramsLabel, 0, 1, kAsStored, status);
  }
}

}  // namespace wellio
