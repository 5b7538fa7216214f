#include "wellio/convert/lis_dfsr.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "wellio/convert/channel_buffers.h"
#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/long_names.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/template_values.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace labels = convert_texts::labels;
namespace fl = readwrite_texts::frame_labels;
namespace cl = readwrite_texts::channel_labels;
namespace flags = frame_type_flags;
namespace classes = spacing_classes;

constexpr std::string_view kAsStored = texts::kAsStored;
constexpr int32_t kSpecificationRecordType = 64;
constexpr int32_t kLisLong = 73;
constexpr int32_t kLisFloat = 68;
constexpr float kDefaultAbsentValue = -999.25f;
constexpr int32_t kLisNameLength = 4;
constexpr std::size_t kServiceIdLength = 6;
constexpr int32_t kDescriptionLength = 128;
// Optical log depth scale units: depth in feet, none (time), metres.
constexpr int32_t kScaleFeet = 1;
constexpr int32_t kScaleNone = 0;
constexpr int32_t kScaleMetres = 255;

// The datum specification blocks' attributes.
constexpr std::array<TableColumn, 8> kChannelColumns = {{
    {cl::kProperties, "", 19},
    {cl::kCode, "", 15},
    {cl::kUnits, "", 27},
    {cl::kDimension, "", 18, 2},
    {cl::kApiCodes, "", 17},
    {cl::kFileNumber, "", 16},
    {cl::kServiceOrder, "", 20},
    {cl::kServiceId, "", 20},
}};

constexpr std::array<TableColumn, 1> kOutpColumns = {{{labels::kDesc, "", codes::kLisTextCode}}};

// The entry blocks' attributes; SPACING and the index code in the LIS code
// of the primary's SPACING (whole numbers as 73, else 68).
std::array<TableColumn, 9> frame_columns(int32_t spacing_code) {
  return {{
      {fl::kChannels, "", codes::kObjectNameCode},
      {fl::kIndexStyle, "", 19},
      {fl::kIndexUnits, "", 19},
      {fl::kIndexCode, "", 15},
      {fl::kDirection, "", 19},
      {fl::kOpticalScale, "", 15},
      {fl::kSpacing, "", spacing_code},
      {fl::kAbsentValue, "", kLisFloat},
      {fl::kReferencePoint, texts::kReferencePointUnits, kLisLong},
  }};
}

bool valid_frame_type(int32_t k) { return k >= 1 && k <= codes::kMostFrameTypes; }

// The pass entries whose channels the DFSR written holds: every kept
// entry, the primary's only when it has frames.
template <class Visit>
void for_each_pass_frame_type(Visit visit) {
  ConverterState& state = converter_state();
  const int32_t count = std::clamp(state.pass.count, 0, codes::kMostFrameTypes);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t f = state.pass.entries[k];
    if (valid_frame_type(f)) visit(state.frameTypes[f - 1]);
  }
}

template <class Visit>
void for_each_slot_number(const FrameTypeEntry& entry, Visit visit) {
  if (entry.firstSlot < 1) return;
  const int32_t last = std::min(entry.lastSlot, kMostBufferSlots);
  for (int32_t j = entry.firstSlot; j <= last; ++j) visit(j);
}

// Without an index, a LIS frame's first channel is its index, which must
// hold one value (readers refuse an array there): the slot of the
// primary's first channel of one value, when that is not its first; 0
// when the slots stand in their order. Such a pass is the primary alone.
int32_t leading_slot(const FrameTypeEntry& primary) {
  const ConverterState& state = converter_state();
  if (state.pass.regularIndex != 0 || primary.indexTypeCode != 0 || primary.firstSlot < 1) return 0;
  if (buffer_slot(primary.firstSlot).reservedWords == 1) return 0;
  const int32_t last = std::min(primary.lastSlot, kMostBufferSlots);
  for (int32_t j = primary.firstSlot + 1; j <= last; ++j) {
    if (buffer_slot(j).reservedWords == 1) return j;
  }
  return 0;
}

// The slots of the pass in the order of the LIS frame: the leading slot
// first, when there is one, then the others in their order.
template <class Visit>
void for_each_frame_slot(const FrameTypeEntry& primary, int32_t lead, Visit visit) {
  if (lead != 0) visit(primary, buffer_slot(lead));
  for_each_pass_frame_type([&](const FrameTypeEntry& entry) {
    for_each_slot_number(entry, [&](int32_t j) {
      if (j != lead) visit(entry, buffer_slot(j));
    });
  });
}

// The samples a frame type's channels hold per LIS frame.
int32_t samples_of(const FrameTypeEntry& entry) {
  return (entry.flags & flags::kCoarser) != 0 ? 1 : std::max(entry.sampleCount, 1);
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The LIS mnemonic of units; blank (logged with `warning` when the units
// were not blank) when there is none.
std::string lis_units_or_blank(std::string_view units, std::string_view warning) {
  const std::string lis = lis_units_of(units);
  if (lis.empty() && !without_trailing_blanks(units).empty()) {
    log_line(std::string(warning) + quoted(without_trailing_blanks(units)));
  }
  return lis;
}

// A text of a fixed width, trailing blanks kept.
void store_padded(int32_t context, std::string_view label, std::string_view text, int32_t width) {
  TextBuffer<kDescriptionLength> padded(text.substr(0, static_cast<std::size_t>(width)));
  int32_t ignored = 0;
  SETCFVL(context, padded.view(), width, label, 0, 1, kAsStored, ignored);
}

// The number an origin of the input file has in the output file; the
// output's defining origin when it has none there.
int32_t output_origin(int32_t origin) {
  const ConverterState& state = converter_state();
  int32_t status = 0;
  const int32_t translated = IGTTOR(state.inputContext, state.outputContext, origin, status);
  return is_failure(status) || translated < 0 ? state.outputDefiningOrigin : translated;
}

// The six characters after "-LIS-" in the first PROPERTIES value holding
// it; "%" and five blanks when none does.
std::string service_id_of(int32_t channel) {
  int32_t read = 0;
  const int32_t count = IGTCT(channel, cl::kProperties, read);
  for (int32_t k = 1; !is_failure(read) && k <= count; ++k) {
    const std::string property = stored_text(channel, cl::kProperties, k);
    const std::size_t at = property.find(texts::kLisMarker);
    if (at == std::string::npos) continue;
    std::string id = property.substr(at + texts::kLisMarker.size(), kServiceIdLength);
    id.resize(kServiceIdLength, ' ');
    return id;
  }
  return std::string(texts::kNoServiceId);
}

// FILE-NUMBER and SERVICE-ORDER-NUMBER of the ORIGIN object of an origin.
struct OriginFacts {
  int32_t fileNumber = 0;
  std::string serviceOrder;
};

OriginFacts origin_facts(int32_t origin_context, int32_t origin) {
  OriginFacts facts;
  const ConverterWildcards wildcards;
  int32_t status = 0;
  ScratchBlock search(origin_context, status);
  CPYCXT(origin_context, search.block(), status);
  FNDSET(search.block(), "*", texts::kOriginType, 2, status);
  if (status != 0) return facts;
  FNDOBJ(search.block(), "*", -1, origin, 1, 2, status);
  if (status != 0) return facts;
  const int32_t number = IGTVL(search.block(), cl::kFileNumber, 0, kAsStored, 1, status);
  if (!is_failure(status)) facts.fileNumber = number;
  facts.serviceOrder = stored_text(search.block(), cl::kServiceOrder).substr(0, kDescriptionLength);
  return facts;
}

// The API code of a channel from the input's LIS API-code set (0 when it
// has no object of the name).
int32_t api_code_of(int32_t api_codes, std::string_view name) {
  if (api_codes < 0) return 0;
  int32_t status = 0;
  ScratchBlock search(api_codes, status);
  CPYCXT(api_codes, search.block(), status);
  {
    CallersWildcards callers;
    put_in_force(kNoWildcards);
    FNDOBJ(search.block(), name, -1, -1, 0, 2, status);
  }
  if (status != 0) return 0;
  const int32_t code = IGTVL(search.block(), labels::kApin, 0, kAsStored, 1, status);
  return is_failure(status) ? 0 : code;
}

// The primary frame type's index and spacing units: those of its class,
// or its spacing's own when it keeps its values as stored.
std::string_view primary_units(const FrameTypeEntry& primary) {
  const std::string_view units = primary.indexUnits.trimmed();
  return units == kAsStored ? primary.spacingUnits.trimmed() : units;
}

bool held_as_integer(const FrameTypeEntry& entry) {
  return entry.spacingInternalCode == codes::kIntegerClass;
}

// ABSENT-VALUE: the carried set's, as an integer or a real; none when that
// one is flagged absent; -999.25 otherwise.
void store_absent_value(int32_t frame, int32_t carried) {
  int32_t ignored = 0;
  if (carried >= 0) {
    int32_t read = 0;
    const int32_t internal = IGTIRP(carried, fl::kAbsentValue, read);
    int32_t stored = 0;
    if (!is_failure(read) && internal == codes::kIntegerClass) {
      const int32_t value = IGTVL(carried, fl::kAbsentValue, 0, kAsStored, 1, read);
      if (read == store_codes::kAbsentValue) return;
      if (!is_failure(read)) {
        SETRP(frame, fl::kAbsentValue, kLisLong, stored);
        if (!is_failure(stored)) SETIVL(frame, value, fl::kAbsentValue, 0, 1, kAsStored, stored);
        if (!is_failure(read) && !is_failure(stored)) return;
      }
    } else {
      read = 0;
      const float value = RGTVL(carried, fl::kAbsentValue, 0, kAsStored, 1, read);
      if (read == store_codes::kAbsentValue) return;
      if (!is_failure(read)) {
        SETRVL(frame, value, fl::kAbsentValue, 0, 1, kAsStored, stored);
        if (!is_failure(stored)) return;
      }
    }
  }
  SETRVL(frame, kDefaultAbsentValue, fl::kAbsentValue, 0, 1, kAsStored, ignored);
}

// OPTICAL-LOG-DEPTH-SCALE-UNITS as the primary's index says: none for
// time; for depths the presentation's index units, else the spacing's
// class; -1 for no value.
int32_t derived_scale_units(const FrameTypeEntry& primary) {
  if (primary.indexTypeCode == 3) return kScaleNone;
  if (primary.indexTypeCode != 1 && primary.indexTypeCode != 2) return -1;
  int32_t status = 0;
  ScratchBlock presentation(converter_state().inputContext, status);
  CPYCXT(converter_state().inputContext, presentation.block(), status);
  FNDSET(presentation.block(), "*", texts::kPresentationSetTypes, 2, status);
  if (status == 0) SINOBJ(presentation.block(), status);
  if (status == 0) {
    TextBuffer<4> units;
    CGTVL(units.text_arg(), presentation.block(), texts::kIndexUnitLabel, 0, kAsStored, 1, status);
    if (!is_failure(status)) {
      const std::string_view head = units.view();
      for (std::string_view feet : texts::kFeetIndexUnits) {
        if (head == feet) return kScaleFeet;
      }
      if (head == texts::kMetreIndexUnits) return kScaleMetres;
    }
  }
  if (primary.spacingClass == classes::kLength) return kScaleFeet;
  if (primary.spacingClass == classes::kMetricLength) return kScaleMetres;
  return -1;
}

void store_scale_units(int32_t frame, int32_t carried, const FrameTypeEntry& primary) {
  int32_t ignored = 0;
  if (carried >= 0) {
    int32_t read = 0;
    const int32_t value = IGTVL(carried, fl::kOpticalScale, 0, kAsStored, 1, read);
    if (!is_failure(read)) {
      if (value == kScaleNone || value == kScaleFeet || value == kScaleMetres) {
        SETIVL(frame, value, fl::kOpticalScale, 0, 1, kAsStored, ignored);
        return;
      }
      log_line(texts::kScaleUnitsValues);
      log_line(texts::kScaleUnitsInvalid);
    }
  }
  const int32_t derived = derived_scale_units(primary);
  if (derived >= 0) SETIVL(frame, derived, fl::kOpticalScale, 0, 1, kAsStored, ignored);
}

// DATA-REFERENCE-POINT: the carried set's (an integer, or a real under code
// 68); else the smallest tool zero offset.
void store_reference_point(int32_t frame, int32_t carried) {
  int32_t ignored = 0;
  if (carried >= 0) {
    int32_t read = 0;
    const int32_t internal = IGTIRP(carried, fl::kReferencePoint, read);
    if (!is_failure(read) && internal == codes::kIntegerClass) {
      const int32_t value = IGTVL(carried, fl::kReferencePoint, 0, kAsStored, 1, read);
      if (!is_failure(read)) {
        SETIVL(frame, value, fl::kReferencePoint, 0, 1, kAsStored, ignored);
        return;
      }
    } else if (!is_failure(read)) {
      const float value = RGTVL(carried, fl::kReferencePoint, 0, kAsStored, 1, read);
      if (!is_failure(read)) {
        SETRP(frame, fl::kReferencePoint, kLisFloat, ignored);
        SETRVL(frame, value, fl::kReferencePoint, 0, 1, kAsStored, ignored);
        return;
      }
    }
  }
  SETIVL(frame, DLTZOF(), fl::kReferencePoint, 0, 1, kAsStored, ignored);
}

// The entry-block values of the FRAME object "LIS".
void store_entry_values(int32_t frame, const FrameTypeEntry& primary, int32_t carried) {
  const ConverterState& state = converter_state();
  int32_t ignored = 0;
  const bool regular = state.pass.regularIndex != 0;
  SETCVL(frame, regular ? readwrite_texts::kExternalIndex : readwrite_texts::kIndexChannel,
         fl::kIndexStyle, 0, 1, kAsStored, ignored);
  if (regular) {
    const std::string units = lis_units_or_blank(primary_units(primary), texts::kIndexUnitsBlanked);
    store_padded(frame, fl::kIndexUnits, units, kLisNameLength);
    SETIVL(frame, held_as_integer(primary) ? kLisLong : kLisFloat, fl::kIndexCode, 0, 1, kAsStored,
           ignored);
  }
  const std::string_view direction = state.indexDirection.trimmed();
  if (!direction.empty()) SETCVL(frame, direction, fl::kDirection, 0, 1, kAsStored, ignored);
  if (primary.spacingClass != classes::kNone) {
    const std::string units = lis_units_or_blank(primary_units(primary), texts::kSpacingUnitsBlanked);
    SETUT(frame, fl::kSpacing, units.empty() ? std::string(kLisNameLength, ' ') : units, ignored);
    if (primary.spacingClass == classes::kAsStored) {
      SETRP(frame, fl::kSpacing, converter_services().DLLREP(state.pass.spacingCode), ignored);
    } else if (held_as_integer(primary)) {
      SETRP(frame, fl::kSpacing, kLisLong, ignored);
    } else if (primary.spacingClass == classes::kMetricLength) {
      SETRP(frame, fl::kSpacing, kLisFloat, ignored);
    }
    SETRVL(frame, primary.lisSpacing, fl::kSpacing, 0, 1, kAsStored, ignored);
  }
  store_absent_value(frame, carried);
  store_scale_units(frame, carried, primary);
  store_reference_point(frame, carried);
}

// Element `element` of CHANNELS names the output channel.
void name_output_channel(int32_t frame, int32_t element, int32_t origin, int32_t copy,
                         std::string_view lis_name) {
  int32_t ignored = 0;
  SETIVL(frame, origin, fl::kChannels, codes::kObnameOrigin, element, kAsStored, ignored);
  SETIVL(frame, copy, fl::kChannels, codes::kObnameCopy, element, kAsStored, ignored);
  SETCVL(frame, lis_name, fl::kChannels, codes::kObnameIdentifier, element, kAsStored, ignored);
}

// The first object of the first set of a type (a block positioned on it),
// or -1.
int32_t first_of_type(int32_t block, std::string_view type, bool object) {
  int32_t status = 0;
  CPYCXT(converter_state().inputContext, block, status);
  FNDSET(block, "*", type, 2, status);
  if (status == 0 && object) SINOBJ(block, status);
  return status == 0 ? block : -1;
}

}  // namespace

int32_t DLTZOF() {
  int32_t status = 0;
  ScratchBlock path(converter_state().inputContext, status);
  CPYCXT(converter_state().inputContext, path.block(), status);
  const ConverterWildcards wildcards;
  double smallest = std::numeric_limits<double>::infinity();
  int32_t found = 0;
  for (FNDSET(path.block(), "*", texts::kPathType, 2, found); found == 0;
       FNDSET(path.block(), "*", texts::kPathType, 1, found)) {
    int32_t object = 0;
    for (SINOBJ(path.block(), object); object == 0; SNXOBJ(path.block(), 0, object)) {
      int32_t read = 0;
      const double offset = DGTVL(path.block(), texts::kToolZeroOffset, 0, texts::kInches, 1, read);
      if (!is_failure(read) && std::isfinite(offset)) smallest = std::min(smallest, offset);
    }
  }
  if (!std::isfinite(smallest)) return 0;
  const double limit = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::lround(std::clamp(smallest, -limit, limit)));
}

void DLPRCH(const int32_t& origin, const int32_t& copy_number, std::string_view name,
            const int32_t& elements, const int32_t& samples, const int32_t& dlis_code,
            const int32_t& channel_set, const int32_t& origin_context, const int32_t& outp,
            const int32_t& output_channels, const int32_t& api_codes, FixedText lis_name,
            int32_t& status) {
  status = 0;
  const ConverterState& state = converter_state();
  const ConverterServices& services = converter_services();
  const std::string_view n = without_trailing_blanks(name);
  lis_name.assign(n.substr(0, std::min<std::size_t>(n.size(), kLisNameLength)));
  const int32_t api_code = api_code_of(api_codes, n);
  const OriginFacts facts = origin_facts(origin_context, origin);

  int32_t ignored = 0;
  ScratchBlock channel(channel_set, ignored);
  CPYCXT(channel_set, channel.block(), ignored);
  int32_t found = 0;
  {
    // A name of the file, never a pattern.
    CallersWildcards callers;
    put_in_force(kNoWildcards);
    FNDOBJ(channel.block(), n, copy_number, origin, 1, 2, found);
  }
  if (found != 0) {
    status = codes::kUnknownError;
    return;
  }
  const int32_t c = channel.block();
  const std::string service_id = service_id_of(c);
  TextBuffer<kLisNameLength> taken;
  DLXNAM(state.longNameContext, texts::kChannelType, origin, copy_number, n,
         std::string(state.inputFileNumberText.trimmed()) + std::string(texts::kDupChannelKey) +
             service_id,
         kLisNameLength, taken.text_arg(), status);
  lis_name.assign(taken.view());

  const int32_t o = output_origin(origin);
  const std::string_view lis = without_trailing_blanks(lis_name.view());
  CRTOBJ(outp, o, copy_number, lis, ignored);
  CRTOBJ(output_channels, o, copy_number, lis, ignored);

  const int32_t ch = output_channels;
  SETIVL(ch, elements, cl::kDimension, 0, 1, kAsStored, ignored);
  SETIVL(ch, samples, cl::kDimension, 0, 2, kAsStored, ignored);
  SETIVL(ch, services.DLLREP(dlis_code), cl::kCode, 0, 1, kAsStored, ignored);
  SETIVL(ch, api_code, cl::kApiCodes, 0, 1, kAsStored, ignored);
  TextBuffer<64> units;
  CGTVL(units.text_arg(), c, cl::kUnits, 0, kAsStored, 1, ignored);
  const std::string lis_units = lis_units_or_blank(
      units.trimmed(), std::string(texts::kChannelUnitsBlanked) + std::string(n) +
                           std::string(texts::kBlankSubstituted));
  store_padded(ch, cl::kUnits, lis_units, kLisNameLength);
  if (facts.fileNumber > 0) SETIVL(ch, facts.fileNumber, cl::kFileNumber, 0, 1, kAsStored, ignored);
  if (!without_trailing_blanks(facts.serviceOrder).empty()) {
    SETCVL(ch, facts.serviceOrder, cl::kServiceOrder, 0, 1, kAsStored, ignored);
  }
  const bool own_id = service_id != texts::kNoServiceId;
  store_padded(ch, cl::kServiceId, own_id ? std::string_view(service_id) : state.serviceName.view(),
               static_cast<int32_t>(kServiceIdLength));
  int32_t read = 0;
  const int32_t properties = IGTCT(c, cl::kProperties, read);
  for (int32_t k = 1; !is_failure(read) && k <= properties; ++k) {
    SETCVL(ch, stored_text(c, cl::kProperties, k), cl::kProperties, 0, k, kAsStored, ignored);
  }
  store_padded(outp, labels::kDesc, long_name_description(c), kDescriptionLength);
}

void DLDFSR(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  NamedTableWork work;
  const int32_t count = std::clamp(state.pass.count, 0, codes::kMostFrameTypes);
  if (count < 1 || !valid_frame_type(std::abs(state.pass.entries[0]))) return;
  FrameTypeEntry& primary = state.frameTypes[std::abs(state.pass.entries[0]) - 1];

  int32_t ignored = 0;
  ScratchBlock channels(state.inputContext, ignored);
  ScratchBlock api(state.inputContext, ignored);
  ScratchBlock carried(state.inputContext, ignored);
  ScratchBlock outp(state.outputContext, ignored);
  ScratchBlock output_channels(state.outputContext, ignored);
  ScratchBlock frame(state.outputContext, ignored);
  first_of_type(channels.block(), texts::kChannelType, false);
  const int32_t api_codes =
      first_of_type(api.block(), "*-" + std::string(texts::kApiCodeSet), false);
  const int32_t carried_values =
      first_of_type(carried.block(), "*" + std::string(texts::kFrameAttributeSet), true);

  make_lis_table(outp.block(), texts::kOutpType, kOutpColumns);
  make_generated_set(output_channels.block(), kSpecificationRecordType, texts::kChannelType,
                     kChannelColumns);
  CRTCVL(output_channels.block(), state.serviceName.view(), cl::kServiceId, 0, 1, kAsStored,
         ignored);
  converter_services().CVHCLR();
  state.xnamSetFlag = 0;

  const auto make_channel = [&](int32_t origin, int32_t copy, std::string_view name,
                                int32_t elements, int32_t samples, int32_t code,
                                FixedText lis_name) {
    int32_t made = 0;
    DLPRCH(origin, copy, name, elements, samples, code, channels.block(), state.inputContext,
           outp.block(), output_channels.block(), api_codes, lis_name, made);
    if (made != 0) status = made;
  };

  // The index channel first when the index is a channel.
  const bool index_channel = state.pass.regularIndex == 0 && primary.indexTypeCode != 0;
  const IndexChannel& index = primary_index_channel();
  TextBuffer<kLisNameLength> index_name;
  if (index_channel) {
    make_channel(index.origin, index.copyNumber, index.name.trimmed(), 1, 1,
                 primary.indexRepresentationCode, index_name.text_arg());
  }
  const int32_t lead = leading_slot(primary);
  for_each_frame_slot(primary, lead, [&](const FrameTypeEntry& entry, BufferSlot& slot) {
    make_channel(slot.origin, slot.copyNumber, slot.name.trimmed(), slot.reservedWords,
                 samples_of(entry), slot.dlisCode, slot.lisName.text_arg());
  });

  const int32_t spacing_code = held_as_integer(primary) ? kLisLong : kLisFloat;
  make_generated_set(frame.block(), kSpecificationRecordType, texts::kFrameType,
                     frame_columns(spacing_code));
  CRTOBJ(frame.block(), state.outputDefiningOrigin, 0, texts::kLisFrameName, ignored);
  store_entry_values(frame.block(), primary, carried_values);

  // CHANNELS: the index channel, then every buffer slot of the pass.
  int32_t element = 0;
  if (index_channel) {
    name_output_channel(frame.block(), ++element, output_origin(index.origin), index.copyNumber,
                        index_name.trimmed());
  }
  for_each_frame_slot(primary, lead, [&](const FrameTypeEntry&, const BufferSlot& slot) {
    name_output_channel(frame.block(), ++element, output_origin(slot.origin), slot.copyNumber,
                        slot.lisName.trimmed());
  });

  // The output frame type, its index channel bound to the primary's index
  // value and each channel run to its buffers.
  const int32_t ftid = IGTFT(state.outputLu, state.outputDefiningOrigin, 0, texts::kLisFrameName,
                             ignored);
  state.pass.outputFtid = ftid;
  if (index_channel) {
    // Mended: the index value is held in the units of its spacing's class
    // ("0.1 in" for a length), which the channel need not have; the design
    // bound it as in the channel's own units, so a non-standard index of a
    // length spacing was written ten times too large. It is bound in the
    // units it is held in, and the frame layer converts.
    DFCDVR(state.outputLu, ftid, output_origin(index.origin), index.copyNumber,
           index_name.trimmed(), 0, &primary.indexValue, primary.indexUnits.trimmed(), 1, 1,
           &shared_count_word(), codes::kDoubleClass, 1, 0, ignored);
  }
  for_each_pass_frame_type([&](const FrameTypeEntry& entry) {
    for_each_slot_number(entry, [&](int32_t first) {
      BufferSlot& slot = buffer_slot(first);
      if (slot.runChannelCount <= 0 || slot.runWord == 0) return;
      int32_t bound = 0;
      if (lead < first || lead >= first + slot.runChannelCount) {
        DFCBVR(state.outputLu, ftid, output_origin(slot.origin), slot.copyNumber,
               slot.lisName.trimmed(), &slot.runWord, kAsStored, slot.runChannelCount,
               slot.runWords, &shared_count_word(), slot.internalCode, 1, 1, bound);
        return;
      }
      // The run the leading channel left is no longer one block of the
      // frame: each of its channels takes its own buffer (a pass of one
      // frame type, so each buffer is its one record).
      for (int32_t j = first; j < first + slot.runChannelCount; ++j) {
        BufferSlot& member = buffer_slot(j);
        if (member.reservedWords < 1) continue;
        DFCGVR(state.outputLu, ftid, output_origin(member.origin), member.copyNumber,
               member.lisName.trimmed(), 0, &member.currentWord, kAsStored, 1,
               member.reservedWords, &shared_count_word(), member.internalCode, 1, 1, bound);
      }
    });
  });
}

}  // namespace wellio
