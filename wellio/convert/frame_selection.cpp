#include "wellio/convert/frame_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "wellio/convert/channel_buffers.h"
#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/frames/frame_attributes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_filters.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/record_io/record_heads.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace flags = frame_type_flags;
namespace classes = spacing_classes;

// The coarsest spacing a primary may have and still let coarser frame types
// join, per spacing class in that class's units: 6 inches, 0.1524 m, 4 s.
float threshold_of(int32_t spacing_class) {
  switch (spacing_class) {
    case classes::kLength: return 60.0f;
    case classes::kMetricLength: return 0.1524f;
    case classes::kTime: return 8000.0f;
    default: return 0.0f;
  }
}

int32_t index_type_code(int32_t frame) {
  int32_t read = 0;
  const std::string type = frame_attribute_text(frame, frame_texts::kIndexType, 32, read);
  if (is_failure(read)) return 0;
  for (std::size_t k = 0; k < std::size(texts::kSelectionIndexTypes); ++k) {
    if (type == texts::kSelectionIndexTypes[k]) return static_cast<int32_t>(k) + 1;
  }
  return 0;
}

// SPACING in the units of a class; false when it cannot be read so.
bool spacing_in(int32_t frame, std::string_view units, float& value) {
  int32_t read = 0;
  const float v = RGTVL(frame, frame_texts::kSpacing, 0, units, 1, read);
  if (is_failure(read)) return false;
  value = v;
  return true;
}

void read_spacing(int32_t frame, FrameTypeEntry& entry) {
  entry.indexUnits.text_arg().assign(texts::kAsStored);
  entry.spacingClass = classes::kNone;
  entry.spacing = 0.0f;
  int32_t read = 0;
  const int32_t internal = IGTIRP(frame, frame_texts::kSpacing, read);
  entry.spacingInternalCode = is_failure(read) || internal < 0 ? codes::kIntegerClass : internal;
  read = 0;
  const float spacing = RGTVL(frame, frame_texts::kSpacing, 0, texts::kAsStored, 1, read);
  if (is_failure(read) || !frame_value_delivered(read)) return;
  entry.spacing = spacing;
  entry.spacingClass = classes::kAsStored;
  entry.lisSpacing = spacing;
  read = 0;
  CGTUT(entry.spacingUnits.text_arg(), frame, frame_texts::kSpacing, read);
  const std::string_view units = entry.spacingUnits.trimmed();
  if (is_failure(read) || units.empty()) return;
  TextBuffer<64> standard;
  TextBuffer<64> group;
  double factor = 0.0;
  double offset = 0.0;
  int32_t described = 0;
  UNGUNI(units, 2, standard.text_arg(), factor, offset, group.text_arg(), described);
  if (is_failure(described)) return;
  const std::string lis = lis_units_of(units);
  if (group.trimmed() == texts::kLengthGroup) {
    const bool metric = std::find(std::begin(texts::kMetricLisUnits),
                                  std::end(texts::kMetricLisUnits),
                                  lis) != std::end(texts::kMetricLisUnits);
    const std::string_view held = metric ? texts::kMetre : texts::kTenthInch;
    if (spacing_in(frame, held, entry.lisSpacing)) {
      entry.indexUnits.text_arg().assign(held);
      entry.spacingClass = metric ? classes::kMetricLength : classes::kLength;
    }
  } else if (group.trimmed() == texts::kTimeGroup) {
    if (spacing_in(frame, texts::kHalfMillisecond, entry.lisSpacing)) {
      entry.indexUnits.text_arg().assign(texts::kHalfMillisecond);
      entry.spacingClass = classes::kTime;
    }
  }
}

void switch_filter(const FrameTypeEntry& entry, int32_t on) {
  int32_t ignored = 0;
  FDFILT(converter_state().inputLu, entry.ftid, on, ignored);
}

// Whether a / b is a whole number, in single precision as the design
// computes its ratios; the whole part when it is.
bool whole_ratio(float a, float b, int32_t& ratio) {
  const float r = a / b;
  if (!std::isfinite(r) || r != std::trunc(r)) return false;
  ratio = static_cast<int32_t>(r);
  return true;
}

// Takes frame type k into the pass, its frames read again and its
// buffers built once per file; the status is the buffers' build.
void join_pass(int32_t k, int32_t added_flags, int32_t sample_count, int32_t channel_context,
               int32_t& status) {
  ConverterState& state = converter_state();
  FrameTypeEntry& entry = state.frameTypes[k - 1];
  state.pass.entries[state.pass.count++] = k;
  entry.flags |= added_flags;
  entry.sampleCount = sample_count;
  switch_filter(entry, 1);
  if ((entry.flags & flags::kBuffersBuilt) == 0) {
    DLBCH(k, channel_context, status);
    entry.flags |= flags::kBuffersBuilt;
  }
}

// Primary's direction: DIRECTION as stored, else the spacing's sign.
void set_direction(int32_t primary) {
  ConverterState& state = converter_state();
  const FrameTypeEntry& entry = state.frameTypes[primary - 1];
  int32_t read = 0;
  const std::string direction =
      frame_attribute_text(entry.frameContext, frame_texts::kDirection, 10, read);
  if (!is_failure(read) && frame_value_delivered(read)) {
    state.indexDirection.text_arg().assign(direction);
    return;
  }
  state.indexDirection.text_arg().fill();
  if (entry.spacingClass == classes::kNone) {
    state.pass.regularIndex = 0;
  } else if (entry.lisSpacing < 0.0f) {
    state.indexDirection.text_arg().assign(frame_texts::kDecreasing);
  } else if (entry.lisSpacing > 0.0f) {
    state.indexDirection.text_arg().assign(frame_texts::kIncreasing);
  }
}

void set_pass_spacing(const FrameTypeEntry& primary) {
  PassPlan& pass = converter_state().pass;
  if (primary.spacingClass == classes::kNone) return;
  int32_t read = 0;
  const int32_t code = IGTLRP(primary.frameContext, frame_texts::kSpacing, read);
  pass.spacingCode = is_failure(read) ? 6 : code;
  read = 0;
  const double spacing = DGTVL(primary.frameContext, frame_texts::kSpacing, 0,
                               primary.indexUnits.trimmed(), 1, read);
  pass.spacing = is_failure(read) ? 0.0 : spacing;
}

}  // namespace

void reset_frame_type_table() {
  ConverterState& state = converter_state();
  for (FrameTypeEntry& entry : state.frameTypes) {
    int32_t ignored = 0;
    if (entry.frameContext != -1) DEAACX(entry.frameContext, ignored);
    entry = FrameTypeEntry{};
  }
  state.frameTypeCount = 0;
  state.pass = PassPlan{};
}

void DLFMI(const int32_t& frame_context, int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  int32_t ignored = 0;
  if (TSTOAF(frame_context, codes::kConvertedInPass, ignored)) return;
  ++state.frameTypeCount;
  if (state.frameTypeCount > codes::kMostFrameTypes) {
    log_line(std::string(texts::kExcessFrameTypes) + std::to_string(codes::kMostFrameTypes));
    status = codes::kExcessFrameTypes;
    return;
  }
  FrameTypeEntry& entry = state.frameTypes[state.frameTypeCount - 1];
  if (entry.frameContext != -1) DEAACX(entry.frameContext, ignored);
  entry = FrameTypeEntry{};
  ALLACX(frame_context, entry.frameContext, ignored);
  CPYCXT(frame_context, entry.frameContext, ignored);
  TextBuffer<255> identifier;
  CGTOID(identifier.text_arg(), frame_context, ignored);
  const int32_t origin = IGTOOR(frame_context, ignored);
  const int32_t copy = IGTOCN(frame_context, ignored);
  int32_t found = 0;
  entry.ftid = IGTFT(state.inputLu, origin, copy, identifier.trimmed(), found);
  entry.indexTypeCode = index_type_code(frame_context);
  if (state.encryptedChannelsSkipped != 0) {
    int32_t read = 0;
    SIGTCT(frame_context, frame_texts::kEncrypted, read);
    if (frame_value_delivered(read)) entry.flags = flags::kFinished;
  }
  read_spacing(frame_context, entry);
  SETOAF(frame_context, codes::kConvertedInPass, ignored);
}

void DLFSEL(const int32_t& channel_context, int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  // Refused FRAME objects count too; the table holds only the first 100.
  const int32_t count = std::clamp(state.frameTypeCount, 0, codes::kMostFrameTypes);
  for (int32_t k = 1; k <= count; ++k) switch_filter(state.frameTypes[k - 1], 0);

  PassPlan& pass = state.pass;
  pass = PassPlan{};
  int32_t chosen = 0;
  int32_t s = -1;
  int32_t index_type = -1;
  float best = 0.0f;
  bool alone = false;
  for (int32_t k = 1; k <= count; ++k) {
    const FrameTypeEntry& entry = state.frameTypes[k - 1];
    if ((entry.flags & flags::kFinished) != 0) continue;
    if (chosen == 0) {
      chosen = k;
      s = entry.spacingClass;
      index_type = entry.indexTypeCode;
      if (s == classes::kNone || s == classes::kAsStored || index_type == 0 || index_type == 4) {
        alone = true;
        break;
      }
    }
    if (entry.spacingClass != s || entry.indexTypeCode != index_type) continue;
    const float v = entry.lisSpacing;
    const float threshold = threshold_of(s);
    if (std::fabs(v) <= threshold) {
      const bool coarser = s == classes::kLength ? std::fabs(best) < std::fabs(v) : v > best;
      if (coarser && best * v >= 0.0f) {
        best = v;
        chosen = k;
      }
    } else if (best == 0.0f) {
      best = v;
      chosen = k;
    }
  }
  if (chosen == 0) {
    status = codes::kFrameProcessingDone;
    return;
  }

  pass.regularIndex = 1;
  set_direction(chosen);
  join_pass(chosen, flags::kInPass, 1, channel_context, status);
  const FrameTypeEntry& primary = state.frameTypes[chosen - 1];
  set_pass_spacing(primary);
  state.primaryIndexType = primary.indexTypeCode;
  state.primaryIndexUnits.text_arg().assign(primary.indexUnits.trimmed());
  if (alone) {
    pass.regularIndex = 0;
  } else {
    const float b = primary.lisSpacing;
    for (int32_t k = 1; k <= count; ++k) {
      const FrameTypeEntry& entry = state.frameTypes[k - 1];
      if (k == chosen || (entry.flags & flags::kFinished) != 0) continue;
      if (entry.spacingClass != s || entry.indexTypeCode != index_type) continue;
      const float v = entry.lisSpacing;
      int32_t ratio = 0;
      if (std::fabs(v) <= std::fabs(b) && v * b > 0.0f) {
        if (whole_ratio(b, v, ratio)) join_pass(k, flags::kInPass, ratio, channel_context, status);
      } else if (v * b > 0.0f && whole_ratio(v, b, ratio)) {
        join_pass(k, flags::kInPass | flags::kCoarser, ratio, channel_context, status);
      }
    }
  }
  pass.singleFrameType = pass.count == 1 ? 1 : 0;
}

int32_t DLFTIX(const int32_t& ftid, int32_t& status) {
  status = 0;
  const ConverterState& state = converter_state();
  const int32_t count = std::clamp(state.pass.count, 0, codes::kMostFrameTypes);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t entry = state.pass.entries[k];
    if (entry <= 0 || entry > codes::kMostFrameTypes) continue;
    if (state.frameTypes[entry - 1].ftid == ftid) return entry;
  }
  status = codes::kBadFrameType;
  return 0;
}

int32_t frame_type_ended_here() {
  const ConverterState& state = converter_state();
  int32_t origin = 0;
  int32_t copy = 0;
  int32_t type = 0;
  int32_t read = 0;
  TextBuffer<255> name;
  GTEODI(state.inputLu, origin, copy, name.text_arg(), type, read);
  if (is_failure(read) || type != 0) return 0;
  const int32_t ftid = IGTFT(state.inputLu, origin, copy, name.trimmed(), read);
  if (is_failure(read)) return 0;
  return DLFTIX(ftid, read);
}

}  // namespace wellio
