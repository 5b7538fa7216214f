#include "wellio/convert/lis_to_dlis_frames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <new>
#include <tuple>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/lis_tables_to_sets.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/readwrite/lis_format_reader.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/object_references.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace labels = convert_texts::labels;
namespace fl = frame_texts;

constexpr std::string_view kLongNameLabel = store_texts::kChannelTemplate[0].label;
constexpr std::string_view kPropertiesLabel = store_texts::kChannelTemplate[1].label;
constexpr std::string_view kProgramsLabel =
    store_texts::kOriginTemplate[store_texts::origin_entries::kPrograms].label;

// Logical-record types of the CHANNEL and FRAME sets.
constexpr int32_t kChannelRecordType = 3;
constexpr int32_t kFrameRecordType = 4;
constexpr int32_t kUnitsCode = 27;
constexpr int32_t kIndexCopyFloatCode = dlis_codes::kVsingl;
constexpr int32_t kLargestCopyNumber = 255;
// A PROGRAMS property keeps 15 characters; "SNAM" is the LIS reader's
// default service name, no program.
constexpr std::size_t kPropertyWidth = 15;
constexpr std::string_view kNoProgram = "SNAM";
constexpr std::string_view kDefaultProducerPrefix = "372-";
// A buffer past this many words counts as one that cannot be allocated.
constexpr int64_t kLargestBufferWords = int64_t{1} << 28;
// A channel walk ends here whatever the store says.
constexpr int32_t kMostChannels = 16777216;
constexpr int32_t kHidden = -1;
constexpr int32_t kWarningLevel = 2;

using dlis_codes::kAscii;
using dlis_codes::kIdent;
using dlis_codes::kObname;
using dlis_codes::kUshort;
using dlis_codes::kUvari;
using dlis_codes::kVsingl;

constexpr std::array<SetColumn, 6> kChannelColumns = {{
    {kLongNameLabel, "", kAscii},
    {fl::kUnits, "", kUnitsCode},
    {fl::kRepresentationCode, "", kUshort},
    {fl::kDimension, "", kUvari},
    {fl::kElementLimit, "", kUvari},
    {kPropertiesLabel, "", kIdent},
}};

constexpr std::array<SetColumn, 5> kFrameColumns = {{
    {fl::kChannels, "", kObname},
    {fl::kIndexType, "", kIdent},
    {fl::kDirection, "", kIdent},
    {fl::kSpacing, texts::kTenthInch, kVsingl},
    {fl::kEncrypted, "", kUshort},
}};

struct ObjectName {
  int32_t origin = 0;
  int32_t copy = 0;
  std::string identifier;
  auto key() const { return std::tie(origin, copy, identifier); }
  bool operator<(const ObjectName& other) const { return key() < other.key(); }
};

std::string name_text(const ObjectName& name) {
  return "[" + std::to_string(name.origin) + "," + std::to_string(name.copy) + "," +
         name.identifier + "]";
}

// What LDFRAM reads of an input CHANNEL object.
struct InputChannel {
  ObjectName name;
  int32_t samples = 1;   // DIMENSION element 2
  int32_t elements = 0;  // DIMENSION element 1
  int32_t lisCode = 0;
  int32_t dlisCode = 0;
};

// An input channel's output object, once made, and whether it has its
// frame type.
struct OutputChannel {
  ObjectName name;
  bool made = false;
  bool placed = false;
};

// The blocks and facts of one LDFRAM call.
class FrameWork {
 public:
  FrameWork()
      : input_(converter_state().inputContext, ignored_),
        output_(converter_state().outputContext, ignored_),
        channel_set_(-1, ignored_),
        frame_set_(-1, ignored_),
        input_frame_(converter_state().inputContext, ignored_),
        input_channels_(converter_state().inputContext, ignored_),
        outp_(converter_state().inputContext, ignored_) {}

  int32_t input() const { return input_.block(); }
  int32_t output() const { return output_.block(); }
  int32_t channelSet() const { return channel_set_.block(); }
  int32_t frameSet() const { return frame_set_.block(); }
  int32_t inputFrame() const { return input_frame_.block(); }
  int32_t inputChannels() const { return input_channels_.block(); }
  int32_t outp() const { return outp_present_ ? outp_.block() : -1; }

  // The input's first FRAME set and object, its CHANNEL and OUTP sets;
  // false without a FRAME object.
  bool find_input_sets() {
    int32_t found = 0;
    FNDSET(inputFrame(), texts::kAnything, texts::kFrameType, 2, found);
    if (found != 0) return false;
    INIOBJ(inputFrame(), found);
    if (found != 0) return false;
    FNDSET(inputChannels(), texts::kAnything, texts::kChannelType, 2, found);
    channels_present_ = found == 0;
    FNDSET(outp_.block(), texts::kAnything, texts::kOutpType, 2, found);
    outp_present_ = found == 0;
    return true;
  }
  bool channelsPresent() const { return channels_present_; }

  // The input channel at the block.
  InputChannel input_channel(int32_t block) const {
    InputChannel c;
    TextBuffer<255> id;
    int32_t ignored = 0;
    CGTOID(id.text_arg(), block, ignored);
    c.name.identifier = std::string(id.trimmed());
    c.name.origin = IGTOOR(block, ignored);
    c.name.copy = IGTOCN(block, ignored);
    int32_t read = 0;
    c.elements = IGTVL(block, fl::kDimension, 0, texts::kAsStored, 1, read);
    if (is_failure(read) || c.elements < 0) c.elements = 0;
    c.samples = IGTVL(block, fl::kDimension, 0, texts::kAsStored, 2, read);
    // Mended: a sample count below 1 counts as 1 (the design divided the
    // spacing by it and gave the channel an empty buffer).
    if (is_failure(read) || c.samples < 1) c.samples = 1;
    c.lisCode = IGTVL(block, fl::kRepresentationCode, 0, texts::kAsStored, 1, read);
    c.dlisCode = converter_services().LDDREP(c.lisCode);
    return c;
  }

  std::map<ObjectName, OutputChannel> outputs;

 private:
  int32_t ignored_ = 0;
  ScratchBlock input_;
  ScratchBlock output_;
  ScratchBlock channel_set_;
  ScratchBlock frame_set_;
  ScratchBlock input_frame_;
  ScratchBlock input_channels_;
  ScratchBlock outp_;
  ConverterWildcards wildcards_;
  bool channels_present_ = false;
  bool outp_present_ = false;
};

// The message a frame type's second binding of the index gives, hidden
// while LDFRAM binds.
class OverlapHidden {
 public:
  OverlapHidden() { MODLVL(frame_codes::kVariableOverlap, kHidden, ignored_); }
  ~OverlapHidden() { MODLVL(frame_codes::kVariableOverlap, kWarningLevel, ignored_); }
  OverlapHidden(const OverlapHidden&) = delete;
  OverlapHidden& operator=(const OverlapHidden&) = delete;

 private:
  int32_t ignored_ = 0;
};

void set_text_or_absent(int32_t block, std::string_view label, std::string_view text) {
  int32_t ignored = 0;
  if (without_trailing_blanks(text).empty()) {
    SETABS(block, label, ignored);
  } else {
    SETCVL(block, text, label, 0, 1, texts::kAsStored, ignored);
  }
}

std::string dlis_units(std::string_view lis_units) {
  if (without_trailing_blanks(lis_units).empty()) return {};
  TextBuffer<255> units;
  int32_t status = 0;
  UNGDLS(units.text_arg(), without_trailing_blanks(lis_units), status);
  if (is_failure(status)) return {};
  return std::string(units.trimmed());
}

// PROPERTIES of an output channel: the producing program of its ORIGIN
// when the output's first ORIGIN set holds one of its origin, then the
// input channel's own.
std::vector<std::string> properties_of(const FrameWork& work, int32_t input, int32_t origin) {
  std::vector<std::string> properties;
  int32_t ignored = 0;
  ScratchBlock origins(work.output(), ignored);
  int32_t found = 0;
  FNDSET(origins.block(), texts::kAnything, texts::kOriginType, 2, found);
  if (found == 0) FNDOBJ(origins.block(), texts::kAnything, -1, origin, 0, 2, found);
  if (found == 0) {
    std::string programs = stored_text(origins.block(), kProgramsLabel);
    programs = std::string(without_trailing_blanks(programs.substr(0, kPropertyWidth)));
    if (!programs.empty() && programs != kNoProgram) {
      int32_t read = 0;
      const int32_t producer =
          IGTVL(origins.block(), labels::kProducerCode, 0, texts::kAsStored, 1, read);
      const std::string prefix = is_failure(read) ? std::string(kDefaultProducerPrefix)
                                                  : std::to_string(producer) + "-";
      properties.push_back(
          (prefix + std::string(texts::kCarriedLis) + programs).substr(0, kPropertyWidth));
    }
  }
  int32_t read = 0;
  const int32_t count = IGTCT(input, kPropertiesLabel, read);
  for (int32_t k = 1; !is_failure(read) && k <= count; ++k) {
    const std::string property = stored_text(input, kPropertiesLabel, k);
    if (!property.empty()) properties.push_back(property);
  }
  return properties;
}

// Fills a new output CHANNEL object (at the channel-set block) from the
// input channel at `input`.
void fill_output_channel(const FrameWork& work, int32_t input, const InputChannel& channel,
                         const ObjectName& output_name) {
  const int32_t out = work.channelSet();
  int32_t ignored = 0;
  SETIVL(out, channel.dlisCode, fl::kRepresentationCode, 0, 1, texts::kAsStored, ignored);
  SETIVL(out, channel.elements, fl::kDimension, 0, 1, texts::kAsStored, ignored);
  SETIVL(out, channel.elements, fl::kElementLimit, 0, 1, texts::kAsStored, ignored);
  set_text_or_absent(out, fl::kUnits, dlis_units(stored_text(input, fl::kUnits)));
  const std::vector<std::string> properties = properties_of(work, input, output_name.origin);
  if (properties.empty()) SETABS(out, kPropertiesLabel, ignored);
  for (std::size_t k = 0; k < properties.size(); ++k) {
    SETCVL(out, properties[k], kPropertiesLabel, 0, static_cast<int32_t>(k + 1), texts::kAsStored,
           ignored);
  }
  set_text_or_absent(out, kLongNameLabel,
                     work.outp() < 0 ? std::string() : LDCDSC(channel.name.identifier, work.outp()));
}

// A new object in the output CHANNEL set; its name as stored (the store
// raises identifiers to upper case). False when it could not be made.
bool make_channel_object(const FrameWork& work, ObjectName& name) {
  int32_t made = 0;
  CRTOBJ(work.channelSet(), name.origin, name.copy, name.identifier, made);
  if (is_failure(made)) return false;
  TextBuffer<255> id;
  int32_t ignored = 0;
  CGTOID(id.text_arg(), work.channelSet(), ignored);
  name.identifier = std::string(id.trimmed());
  return true;
}

// The output CHANNEL object of an input channel, made on first need: its
// long name (the alias table's, else its own), the input origin translated
// and the first free copy number from the input's on.
OutputChannel& output_channel(FrameWork& work, int32_t input, const InputChannel& channel) {
  OutputChannel& out = work.outputs[channel.name];
  if (out.made) return out;
  out.made = true;
  int32_t translated = 0;
  int32_t origin = IGTTOR(work.input(), work.output(), channel.name.origin, translated);
  if (is_failure(translated) || origin < 0) origin = converter_state().carriedOriginNumber;
  std::string identifier = long_name_of(texts::kChannelType, channel.name.identifier);
  if (identifier.empty()) identifier = channel.name.identifier;
  int32_t copy = channel.name.copy;
  if (LDFCPY(work.channelSet(), identifier, copy, origin) < 0) {
    log_line(std::string(texts::kNoFreeCopyNumber) + identifier);
    out.placed = true;
    return out;
  }
  out.name = {origin, copy, identifier};
  if (!make_channel_object(work, out.name)) {
    out.name = {};
    out.placed = true;
    return out;
  }
  fill_output_channel(work, input, channel, out.name);
  return out;
}

std::string code_name(int32_t code) {
  TextBuffer<6> name;
  int32_t ignored = 0;
  CGTSRC(name.text_arg(), code, ignored);
  return std::string(name.view());
}

void log_channel(int32_t code, int32_t elements, const ObjectName& name) {
  std::string count = std::to_string(elements);
  if (count.size() < 8) count.insert(0, 8 - count.size(), ' ');
  log_line(std::string(texts::kChannelIndent) + code_name(code) + count + "  " + name_text(name));
}

std::string number_text(double value) {
  TextBuffer<20> text;
  int32_t ignored = 0;
  DTOC(text.text_arg(), value, ignored);
  return std::string(text.trimmed());
}

// The element of CHANNELS of the FRAME object at the block.
void append_channel(int32_t frame, int32_t element, const ObjectName& name) {
  int32_t ignored = 0;
  SETIVL(frame, name.origin, fl::kChannels, codes::kObnameOrigin, element, texts::kAsStored,
         ignored);
  SETIVL(frame, name.copy, fl::kChannels, codes::kObnameCopy, element, texts::kAsStored, ignored);
  SETCVL(frame, name.identifier, fl::kChannels, codes::kObnameIdentifier, element,
         texts::kAsStored, ignored);
}

// The index channel: where it is in the input, its output object and its
// units.
struct FrameIndex {
  int32_t block = -1;  // on the input CHANNEL object
  InputChannel input;
  ObjectName output;
  int32_t internalCode = 0;
  std::string units;  // DLIS units
};

// Opens output frame type k = N + 1 of `samples` samples: its FRAME object,
// spacing, FTID and index copy, the index value bound on both LUs.
void open_frame_type(FrameWork& work, const FrameIndex& index, int32_t samples,
                     std::vector<int32_t>& channel_counts) {
  LisToDlisFrames& frames = lis_to_dlis_frames();
  ConverterState& state = converter_state();
  LisToDlisFrameType& type = frames.types.emplace_back();
  const auto k = static_cast<int32_t>(frames.types.size());
  type.multiplier = samples;
  type.firstSlot = static_cast<int32_t>(frames.slots.size()) + 1;
  type.lastSlot = type.firstSlot - 1;
  const std::string frame_name = std::to_string(k);
  const int32_t frame = work.frameSet();
  int32_t ignored = 0;
  CRTOBJ(frame, state.converterOriginNumber, 0, frame_name, ignored);

  const int32_t input_frame = work.inputFrame();
  int32_t read = 0;
  const double spacing = DGTVL(input_frame, fl::kSpacing, 0, texts::kAsStored, 1, read);
  const bool spaced = severity_of(read) < 2;
  std::string spacing_units;
  if (spaced) {
    TextBuffer<255> units;
    CGTUT(units.text_arg(), input_frame, fl::kSpacing, ignored);
    spacing_units = dlis_units(units.view()).substr(0, 20);
    if (!spacing_units.empty()) SETUT(frame, fl::kSpacing, spacing_units, ignored);
    SETDVL(frame, spacing / samples, fl::kSpacing, 0, 1, texts::kAsStored, ignored);
  } else {
    SETABS(frame, fl::kSpacing, ignored);
  }
  set_text_or_absent(frame, fl::kDirection, stored_text(input_frame, fl::kDirection));
  set_text_or_absent(frame, fl::kIndexType, stored_text(input_frame, fl::kIndexType));
  SETABS(frame, fl::kEncrypted, ignored);

  type.ftid = IGTFT(state.outputLu, state.converterOriginNumber, 0, frame_name, ignored);
  if (spaced) {
    type.spacing = DGTVL(frame, fl::kSpacing, 0, index.units.empty() ? texts::kAsStored : index.units,
                         1, read);
    if (is_failure(read)) type.spacing = DGTVL(frame, fl::kSpacing, 0, texts::kAsStored, 1, read);
    if (is_failure(read)) type.spacing = 0.0;
  }

  std::string line = std::string(texts::kFtidLine) + std::to_string(type.ftid) + ", " + frame_name;
  line += spaced ? std::string(texts::kSpacingPart) + number_text(spacing / samples) + " (" +
                       spacing_units + ")"
                 : std::string(texts::kNoLisSpacing);
  log_line(line);
  log_line(texts::kChannelsLine);
  log_line(texts::kLisChannelsHeading);

  // The index copy: the index channel's own object for the first frame
  // type, a copy of it under the copy number + k for the others (the next
  // free one when a channel of the file has that name and copy number: the
  // design named that channel as the frame type's index); a copy of an
  // integer index whose spacing is no whole number is a float channel.
  ObjectName copy = index.output;
  if (k > 1) {
    copy.copy = (index.output.copy + k) % (kLargestCopyNumber + 1);
    if (LDFCPY(work.channelSet(), copy.identifier, copy.copy, copy.origin) >= 0 &&
        make_channel_object(work, copy)) {
      fill_output_channel(work, index.block, index.input, copy);
      if (index.internalCode == codes::kIntegerClass && type.spacing != std::floor(type.spacing)) {
        SETIVL(work.channelSet(), kIndexCopyFloatCode, fl::kRepresentationCode, 0, 1,
               texts::kAsStored, ignored);
      }
    }
  }
  append_channel(frame, 1, copy);
  channel_counts.push_back(1);
  const ObjectName& in = index.input.name;
  DFCDVR(state.inputLu, frames.inputFtid, in.origin, in.copy, in.identifier, 0, &type.index,
         texts::kAsStored, 1, 1, nullptr, codes::kDoubleClass, 1, 0, ignored);
  DFCDVR(state.outputLu, type.ftid, copy.origin, copy.copy, copy.identifier, 0, &type.index,
         texts::kAsStored, 1, 1, nullptr, codes::kDoubleClass, 1, 0, ignored);
  log_channel(index.input.dlisCode, k == 1 ? index.input.elements : 1, copy);
}

// The channel joins the last frame type: a CHANNELS element, a buffer of
// its samples, bound on both LUs. 0, or -6 / -1 (logged).
int32_t join_frame_type(FrameWork& work, const InputChannel& channel, const ObjectName& output,
                        std::vector<int32_t>& channel_counts) {
  LisToDlisFrames& frames = lis_to_dlis_frames();
  const ConverterState& state = converter_state();
  LisToDlisFrameType& type = frames.types.back();
  const int32_t element = ++channel_counts.back();
  append_channel(work.frameSet(), element, output);
  if (frames.slots.size() >= static_cast<std::size_t>(kMostLisToDlisSlots)) {
    log_line(std::string(texts::kExcessLisChannels) + std::to_string(kMostLisToDlisSlots));
    return codes::kExcessChannels;
  }
  LisToDlisSlot& slot = frames.slots.emplace_back();
  type.lastSlot = static_cast<int32_t>(frames.slots.size());
  int32_t ignored = 0;
  slot.internalCode = RPGIRP(channel.dlisCode, 0, ignored);
  slot.elements = channel.elements;
  slot.multiplier = type.multiplier;
  const int64_t words = int64_t{slot.elements} * slot.multiplier;
  if (words > 0) {
    if (words > kLargestBufferWords) {
      log_line(texts::kLisBufferAllocationFailed);
      return codes::kBufferAllocationFailed;
    }
    // Bound on both LUs through currentWord, the pointer value of the
    // current sample, which steps through the samples (LDADVB) as the DLIS
    // frames of a LIS frame are written. The buffer itself is made when the
    // frames are read (provide_channel_buffers), from what the input
    // holds: made here from the DFSR's declared sizes, a file of 20 KB
    // took 64 MB.
    const ObjectName& in = channel.name;
    DFCGVR(state.inputLu, frames.inputFtid, in.origin, in.copy, in.identifier, 0,
           &slot.currentWord, texts::kAsStored, 1, static_cast<int32_t>(words), nullptr,
           slot.internalCode, 1, 1, ignored);
    DFCGVR(state.outputLu, type.ftid, output.origin, output.copy, output.identifier, 0,
           &slot.currentWord, texts::kAsStored, 1, slot.elements, nullptr, slot.internalCode, 1,
           1, ignored);
  }
  log_channel(channel.dlisCode, channel.elements, output);
  return 0;
}

// Whether the frame layer binds a channel of the DLIS code to a buffer of
// numbers: a text channel (LIS code 65) cannot be.
bool bound_as_numbers(const InputChannel& channel) {
  int32_t ignored = 0;
  const int32_t internal = RPGIRP(channel.dlisCode, 0, ignored);
  return internal == codes::kIntegerClass || internal == codes::kRealClass ||
         internal == codes::kDoubleClass || internal == codes::kLogicalClass;
}

// The representation codes a LIS datum block may give its samples. The
// library reads other codes too (the one-byte codes 128 to 255 and the
// further codes of its table, each with a size of its own), but no LIS
// frame holds them: such a block tells of bytes written in another layout.
constexpr std::array<int32_t, 10> kLisChannelCodes = {49, 50, 56, 65, 66, 68, 70, 73, 77, 79};

// Whether the input channel at the block was made for the index (the
// external index, or a frame type's copy of the first channel), not from a
// datum block of its own.
bool artificial_channel(int32_t block) {
  int32_t read = 0;
  const int32_t artificial = LGTVL(block, fl::kArtificial, 0, texts::kAsStored, 1, read);
  return !is_failure(read) && artificial != 0;
}

// Whether the reader noted the channel's datum block as holding no whole
// number of its samples.
bool uneven_block(const InputChannel& channel) {
  const std::vector<UnevenDatumBlock>& uneven = uneven_datum_blocks(converter_state().inputLu);
  return std::any_of(uneven.begin(), uneven.end(), [&channel](const UnevenDatumBlock& block) {
    return block.origin == channel.name.origin && block.copy == channel.name.copy &&
           without_trailing_blanks(block.mnemonic) == channel.name.identifier;
  });
}

// The input's channels whose datum block lays out no values the frames can
// be read by: a representation code of no LIS frame, a size smaller than
// one sample of its code (no element), or a size of no whole number of
// samples (the rest of the block's bytes). Each is logged; they count as
// damage of the input, as a reader's error does: the run fails rather than
// write values taken from bytes of another layout, channels without their
// values, or channels without some of their bytes. Mended: all were
// converted (a code 130 as one byte a sample, a two-byte block of code 68
// as a channel of no element, a six-byte block of code 68 as one value,
// its last two bytes dropped).
void note_unlaid_channels(const FrameWork& work) {
  if (!work.channelsPresent()) return;
  int32_t ignored = 0;
  ScratchBlock walker(work.inputChannels(), ignored);
  int32_t walked = 0;
  int32_t steps = 0;
  for (INIOBJ(walker.block(), walked); walked == 0 && ++steps <= kMostChannels;
       NXTOBJ(walker.block(), 1, walked)) {
    if (artificial_channel(walker.block())) continue;
    const InputChannel channel = work.input_channel(walker.block());
    const bool lis_code = std::find(kLisChannelCodes.begin(), kLisChannelCodes.end(),
                                    channel.lisCode) != kLisChannelCodes.end();
    std::string_view fault;
    if (!lis_code) {
      fault = texts::kChannelOfNoLisCode;
    } else if (channel.elements == 0) {
      fault = texts::kChannelWithoutElements;
    } else if (uneven_block(channel)) {
      fault = texts::kChannelOfNoWholeSamples;
    } else {
      continue;
    }
    log_line(std::string(fault) + std::to_string(channel.lisCode) + "  " + name_text(channel.name));
    ++converter_state().inputReadErrors;
  }
}

// The frame types and channels: the index channel's frame type first, then
// one pass over the channels per further sample count. 0, -6 or -1. A
// channel that cannot be bound has its CHANNEL object but no place in a
// frame type, which would announce values its frames do not hold; it opens
// no frame type of its own.
int32_t place_channels(FrameWork& work, FrameIndex& index) {
  std::vector<int32_t> channel_counts;
  OutputChannel& index_output = output_channel(work, index.block, index.input);
  index_output.placed = true;
  if (index_output.name.identifier.empty()) return 0;
  index.output = index_output.name;
  open_frame_type(work, index, index.input.samples, channel_counts);
  if (!work.channelsPresent()) return 0;
  int32_t ignored = 0;
  ScratchBlock walker(work.inputChannels(), ignored);
  for (bool current = true;; current = false) {
    bool another_pass = false;
    int32_t walked = 0;
    int32_t steps = 0;
    for (INIOBJ(walker.block(), walked); walked == 0 && ++steps <= kMostChannels;
         NXTOBJ(walker.block(), 1, walked)) {
      const InputChannel channel = work.input_channel(walker.block());
      OutputChannel& out = output_channel(work, walker.block(), channel);
      if (out.placed) continue;
      if (!bound_as_numbers(channel)) {
        out.placed = true;
        log_line(std::string(texts::kChannelLeftOutOfFrames) + name_text(out.name));
        continue;
      }
      if (!current) {
        open_frame_type(work, index, channel.samples, channel_counts);
        current = true;
      }
      if (channel.samples != lis_to_dlis_frames().types.back().multiplier) {
        another_pass = true;
        continue;
      }
      out.placed = true;
      const int32_t joined = join_frame_type(work, channel, out.name, channel_counts);
      if (joined != 0) return joined;
    }
    if (!another_pass) return 0;
  }
}

}  // namespace

LisToDlisFrames& lis_to_dlis_frames() {
  static LisToDlisFrames frames;
  return frames;
}

std::string LDCDSC(std::string_view mnemonic, const int32_t& context) {
  int32_t ignored = 0;
  ScratchBlock search(context, ignored);
  const std::string_view wanted =
      without_trailing_blanks(mnemonic.substr(0, std::min<std::size_t>(mnemonic.size(), 6)));
  if (wanted.empty()) return {};
  // The mnemonic is a word of the file, never a pattern.
  CallersWildcards callers;
  put_in_force(kNoWildcards);
  int32_t found = 0;
  FNDOBJ(search.block(), wanted, -1, -1, 0, 2, found);
  if (found != 0) return {};
  return stored_text(search.block(), labels::kDesc);
}

void LDFBUF() {
  LisToDlisFrames& frames = lis_to_dlis_frames();
  for (LisToDlisSlot& slot : frames.slots) {
    for (const int32_t word : slot.sampleWords) release_pointer_value(word);
    slot.sampleWords.clear();
    slot.words = {};
    slot.currentWord = 0;
    slot.current = 0;
  }
}

int32_t provide_channel_buffers(int64_t input_bytes) {
  LisToDlisFrames& frames = lis_to_dlis_frames();
  int64_t total = 0;
  for (const LisToDlisSlot& slot : frames.slots) total += int64_t{slot.elements} * slot.multiplier;
  // Every value of a LIS frame takes at least one byte of the input.
  if (total > input_bytes) return 0;
  for (LisToDlisSlot& slot : frames.slots) {
    const int64_t words = int64_t{slot.elements} * slot.multiplier;
    if (words <= 0 || !slot.words.empty()) continue;
    try {
      slot.words.assign(static_cast<std::size_t>(words), 0);
    } catch (const std::bad_alloc&) {
      log_line(texts::kLisBufferAllocationFailed);
      return codes::kBufferAllocationFailed;
    }
    for (int32_t j = 0; j < slot.multiplier; ++j) {
      const int64_t at = int64_t{j} * slot.elements;
      slot.sampleWords.push_back(register_pointer_value(
          slot.words.data() + at, static_cast<std::size_t>(words - at) * sizeof(int32_t)));
    }
    slot.current = 0;
    slot.currentWord = slot.sampleWords.front();
  }
  return 0;
}

void LDADVB(const int32_t& first_slot, const int32_t& last_slot, const int32_t& multiplier) {
  LisToDlisFrames& frames = lis_to_dlis_frames();
  const int32_t last = std::min(last_slot, static_cast<int32_t>(frames.slots.size()));
  for (int32_t j = std::max(first_slot, 1); j <= last; ++j) {
    LisToDlisSlot& slot = frames.slots[static_cast<std::size_t>(j - 1)];
    if (slot.internalCode != codes::kIntegerClass && slot.internalCode != codes::kRealClass) continue;
    if (slot.sampleWords.empty()) continue;
    const int32_t samples = std::min(multiplier, static_cast<int32_t>(slot.sampleWords.size()));
    slot.current = slot.current + 1 >= samples ? 0 : slot.current + 1;
    slot.currentWord = slot.sampleWords[static_cast<std::size_t>(slot.current)];
  }
}

void LDFRAM(int32_t& status) {
  status = 0;
  LisToDlisFrames& frames = lis_to_dlis_frames();
  LDFBUF();
  frames.types.clear();
  frames.slots.clear();
  frames.inputFtid = 0;
  frames.indexUnits.text_arg().fill();
  const ConverterState& state = converter_state();
  const OverlapHidden hidden;
  FrameWork work;
  if (!work.find_input_sets()) {
    status = codes::kNoFrameSets;
    return;
  }
  int32_t ignored = 0;
  TextBuffer<255> frame_name;
  CGTOID(frame_name.text_arg(), work.inputFrame(), ignored);
  frames.inputFtid = IGTFT(state.inputLu, IGTOOR(work.inputFrame(), ignored),
                           IGTOCN(work.inputFrame(), ignored), frame_name.trimmed(), ignored);

  make_output_set(work.channelSet(), kChannelRecordType, texts::kChannelType, kChannelColumns);
  make_output_set(work.frameSet(), kFrameRecordType, texts::kFrameType, kFrameColumns);

  note_unlaid_channels(work);
  FrameIndex index;
  ScratchBlock index_block(work.input(), ignored);
  int32_t found = 0;
  FNDATB(work.inputFrame(), fl::kChannels, 2, found);
  if (found == 0) GETROC(work.inputFrame(), texts::kChannelType, 1, index_block.block(), found);
  if (found == 0) {
    index.block = index_block.block();
    index.input = work.input_channel(index.block);
    index.internalCode = RPGIRP(index.input.lisCode, 0, ignored);
    index.units = dlis_units(stored_text(index.block, fl::kUnits));
    frames.indexUnits.text_arg().assign(index.units);
    status = place_channels(work, index);
  }
  log_line(texts::kDfsrConverted);
}

}  // namespace wellio
