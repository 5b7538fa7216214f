#include "wellio/convert/channel_buffers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <string>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/reader_error_watch.h"
#include "wellio/convert/frame_selection.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_attributes.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace flags = frame_type_flags;

std::array<BufferSlot, kMostBufferSlots>& slots() {
  static std::array<BufferSlot, kMostBufferSlots> table;
  return table;
}

constexpr float kAbsentRealValue = -999.25f;

// A LIS datum specification gives a channel's size in the frame in bytes as
// a signed 16-bit number (a negative one marks a suppressed channel).
constexpr int64_t kLargestLisDatumBytes = 32767;

// Whether the LIS datum of a channel of `elements` a sample, `depth`
// samples a LIS frame, in the LIS code of DLIS code `code` passes 32,767
// bytes: its size would wrap in the data format specification, and read
// back as a suppressed channel of another size.
bool passes_a_lis_datum(int64_t elements, int32_t depth, int32_t code) {
  int32_t ignored = 0;
  const int64_t element_bytes =
      std::max(RPS(converter_services().DLLREP(code), ignored), int32_t{1});
  // Compared step by step, so no product passes 64 bits.
  return elements > kLargestLisDatumBytes || elements * depth > kLargestLisDatumBytes ||
         elements * depth * element_bytes > kLargestLisDatumBytes;
}

// The words the sample buffers of a logical file's channels may hold
// together (16 MB; their block buffers hold at most as much again). Every
// channel below the LIS datum's bound still adds up: 2,048 channels of
// 32,767 one-byte elements, in a file of a few tens of KB, took 256 MB of
// sample buffers and 256 MB of block buffers. A LIS frame of this many
// elements would be at least 4 MB, 128 times the largest LIS datum.
constexpr int64_t kMostSampleBufferWords = int64_t{1} << 22;

// The words of the sample buffers the logical file's slots hold now.
int64_t sample_buffer_words_held() {
  const int32_t count = std::clamp(converter_state().bufferSlotCount, 0, kMostBufferSlots);
  int64_t held = 0;
  for (int32_t j = 1; j <= count; ++j) held += buffer_slot(j).runBlock.size();
  return held;
}

// Fills a sample with the absent value of the slot's kind: 0 for integers,
// -999.25 for reals.
void fill_absent(const BufferSlot& slot, int32_t* sample) {
  if (slot.internalCode == codes::kIntegerClass) {
    QFILL(sample, slot.reservedWords, 0);
  } else {
    QFILL(sample, slot.reservedWords, kAbsentRealValue);
  }
}

// The sample count a frame type's buffers hold: its own, 1 when coarser.
int32_t buffer_depth(const FrameTypeEntry& entry) {
  return (entry.flags & flags::kCoarser) != 0 ? 1 : std::max(entry.sampleCount, 1);
}

FrameTypeEntry* entry_of(int32_t frame_type) {
  if (frame_type < 1 || frame_type > codes::kMostFrameTypes) return nullptr;
  return &converter_state().frameTypes[frame_type - 1];
}

// The slots of a frame type, 1-based, within the table, walked through the
// table itself (the numbers are in range, so no slot is looked up by one).
template <class Visit>
void for_each_slot(const FrameTypeEntry& entry, Visit visit) {
  if (entry.firstSlot < 1) return;
  const int32_t last = std::min(entry.lastSlot, kMostBufferSlots);
  if (entry.firstSlot > last) return;
  BufferSlot* const table = slots().data();
  BufferSlot* const end = table + last;
  for (BufferSlot* slot = table + (entry.firstSlot - 1); slot != end; ++slot) visit(*slot);
}

// The pointer value of the words of a record: from it to the end of the
// slot's channel buffer, so every record position of an allocation keeps
// one registration.
int32_t record_word(BufferSlot& run_first, int32_t* address, int64_t words_to_end) {
  const int32_t word =
      register_pointer_value(address, static_cast<std::size_t>(words_to_end) * sizeof(int32_t));
  if (std::find(run_first.registeredWords.begin(), run_first.registeredWords.end(), word) ==
      run_first.registeredWords.end()) {
    run_first.registeredWords.push_back(word);
  } else {
    // The address had its word already (a run's buffer and its first
    // record start alike): this registration only counted one more, which
    // DLFREE's one release of the word left behind, a word a conversion.
    release_pointer_value(word);
  }
  return word;
}

// The run's first slot of a slot.
BufferSlot& run_first_of(int32_t slot) {
  int32_t s = slot;
  while (s > 1 && buffer_slot(s).runChannelCount == 0) --s;
  return buffer_slot(s);
}

int32_t slot_number(const BufferSlot& slot) {
  return static_cast<int32_t>(&slot - slots().data()) + 1;
}

// Points the slot's bound word at its current record.
void point_current(BufferSlot& slot, int64_t record_words) {
  if (slot.base == nullptr) return;
  BufferSlot& first = run_first_of(slot_number(slot));
  const int64_t to_end = std::max<int64_t>(record_words - slot.currentRecord, 0);
  slot.currentWord = to_end > 0 ? record_word(first, slot.base + slot.currentRecord, to_end) : 0;
}

// Words of the slot's whole buffer: reserved words times the depth.
int64_t buffer_words(const BufferSlot& slot, int32_t depth) {
  return static_cast<int64_t>(slot.reservedWords) * depth;
}

std::string padded_left(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}
std::string padded_right(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string name_text(int32_t origin, int32_t copy, std::string_view name) {
  return ("[" + std::to_string(origin) + "," + std::to_string(copy) + "," + std::string(name))
             .substr(0, 30) +
         "]";
}

void log_channel(std::string_view lead, std::string_view code_name, int64_t elements,
                 const std::string& name) {
  log_line(std::string(lead) + padded_left(std::string(code_name), 6) +
           padded_right(std::to_string(elements), 10) + "  " + name);
}

bool reserved_property(int32_t channel) {
  int32_t read = 0;
  const int32_t count = IGTCT(channel, readwrite_texts::channel_labels::kProperties, read);
  for (int32_t k = 1; k <= count; ++k) {
    int32_t r = 0;
    const std::string p =
        frame_attribute_text(channel, readwrite_texts::channel_labels::kProperties, 255, r, k);
    if (is_failure(r)) continue;
    for (std::string_view reserved : texts::kReservedProperties) {
      if (p == reserved) return true;
    }
  }
  return false;
}

// A count attribute's product, 0 when missing, empty or unreadable.
int64_t product_of(int32_t channel, std::string_view label) {
  int32_t read = 0;
  const int32_t count = IGTCT(channel, label, read);
  if (is_failure(read) || count < 1) return 0;
  int64_t product = 0;
  int32_t status = 0;
  if (!frame_attribute_product(channel, label, count, product, status)) return 0;
  return product;
}

// How DLBCH takes element i of a frame type's CHANNELS.
enum class ChannelRole {
  kMissing,  // no CHANNEL object of that name
  kIndex,    // the frame type's index, bound apart
  kSkipped,  // a reserved property, the name TIME, or marked not convertible
  kIgnored,  // a code the LIS frame cannot hold: compound, text, logical, no LIS code
  kKept,
};

struct ChannelTake {
  ChannelRole role = ChannelRole::kMissing;
  int32_t origin = 0;
  int32_t copy = 0;
  TextBuffer<255> name;
  int32_t code = 0;
  int32_t internal = 0;  // 41 or 42 when kept (43 is held as 42)
};

int32_t channel_count(int32_t frame) {
  int32_t read = 0;
  const int32_t n = IGTCT(frame, frame_texts::kChannels, read);
  return is_failure(read) ? 0 : n;
}

// Element i of CHANNELS of the FRAME at `frame`; `channels` is left on its
// CHANNEL object when there is one.
ChannelTake take_channel(const FrameTypeEntry& entry, int32_t frame, int32_t channels, int32_t i) {
  ChannelTake take;
  int32_t r = 0;
  take.origin = IGTVL(frame, frame_texts::kChannels, codes::kObnameOrigin, texts::kAsStored, i, r);
  take.copy = IGTVL(frame, frame_texts::kChannels, codes::kObnameCopy, texts::kAsStored, i, r);
  CGTVL(take.name.text_arg(), frame, frame_texts::kChannels, codes::kObnameIdentifier,
        texts::kAsStored, i, r);
  int32_t located = 0;
  FNDOBJ(channels, take.name.trimmed(), take.copy, take.origin, 0, 2, located);
  if (located != 0) return take;
  take.code = IGTVL(channels, frame_texts::kRepresentationCode, 0, texts::kAsStored, 1, r);
  if (i == 1 && entry.indexTypeCode != 0) {
    take.role = ChannelRole::kIndex;
    return take;
  }
  if (reserved_property(channels) || take.name.trimmed() == texts::kTimeChannel ||
      TSTOAF(channels, codes::kLeftOutOfFrames, r)) {
    take.role = ChannelRole::kSkipped;
    return take;
  }
  int32_t c = 0;
  take.internal = RPGIRP(take.code, 0, c);
  if (take.internal == codes::kDoubleClass) take.internal = codes::kRealClass;
  const int32_t subfields = IGNOSF(take.code, c);
  // A code without a LIS code (ORIGIN among the integers) could be read
  // but not written.
  const bool numeric = take.internal == codes::kIntegerClass || take.internal == codes::kRealClass;
  take.role = subfields > 1 || !numeric || converter_services().DLLREP(take.code) < 0
                  ? ChannelRole::kIgnored
                  : ChannelRole::kKept;
  return take;
}

struct OpenRun {
  bool open = false;
  int32_t code = -1;
  int32_t internalCode = 0;
  int32_t firstSlot = 0;
  int32_t count = 0;
  int64_t words = 0;
};

std::string code_name_of(int32_t code);

void bind_failed_log(const BufferSlot& slot) {
  log_channel(texts::kIgnoredChannel, code_name_of(slot.dlisCode), slot.reservedWords,
              name_text(slot.origin, slot.copyNumber, slot.name.trimmed()));
}

// Gives a closed run its buffers and bindings; false when an allocation
// failed (logged, status set).
bool close_run(const FrameTypeEntry& entry, OpenRun& run, int32_t& status) {
  if (!run.open) return true;
  run.open = false;
  const ConverterState& state = converter_state();
  const int32_t depth = buffer_depth(entry);
  BufferSlot& first = buffer_slot(run.firstSlot);
  const int64_t total = run.words * depth;
  // A run of no words keeps no blocks; QALLOC refuses a block whose words
  // pass 32 bits as one the heap cannot give.
  const bool words_fit = run.words <= std::numeric_limits<int32_t>::max();
  const auto words =
      static_cast<int32_t>(std::min<int64_t>(run.words, std::numeric_limits<int32_t>::max()));
  const bool taken = words_fit &&
                     (run.count < 2 || words == 0 || first.blockBlock.allocate(words, 1)) &&
                     (total == 0 || first.runBlock.allocate(words, depth));
  if (!taken) {
    first.blockBlock.release();
    first.runBlock.release();
    log_line(texts::kBufferAllocationFailed);
    status = codes::kBufferAllocationFailed;
    return false;
  }
  first.runChannelCount = run.count;
  first.runWords = static_cast<int32_t>(total);
  // Each channel's queue is carved off the run's block in turn.
  int32_t* const base = first.runBlock.words();
  int32_t* carve = base;
  int64_t block = 0;
  for (int32_t j = run.firstSlot; j < run.firstSlot + run.count; ++j) {
    BufferSlot& slot = buffer_slot(j);
    if (j != run.firstSlot) slot.runChannelCount = 0;
    slot.base = carve;
    slot.currentRecord = 0;
    slot.blockPosition = run.count > 1 ? block : -1;
    if (base != nullptr) QSTEP(carve, static_cast<int32_t>(buffer_words(slot, depth)));
    block += slot.elementCount;
  }
  for (int32_t j = run.firstSlot; j < run.firstSlot + run.count; ++j) {
    BufferSlot& slot = buffer_slot(j);
    point_current(slot, buffer_words(slot, depth));
  }
  // The output frame takes the run's buffers whole, every record of every
  // channel of the run in order.
  if (base != nullptr) first.runWord = record_word(first, base, total);
  if (run.count > 1) {
    first.blockWord = record_word(first, first.blockBlock.words(), run.words);
    int32_t bound = 0;
    const ReadingInput reading;
    DFCBVR(state.inputLu, entry.ftid, first.origin, first.copyNumber, first.name.trimmed(),
           &first.blockWord, texts::kAsStored, run.count, static_cast<int32_t>(run.words),
           &shared_count_word(), run.internalCode, 1, 1, bound);
    if (is_failure(bound)) bind_failed_log(first);
  } else if (first.reservedWords > 0) {
    int32_t bound = 0;
    const ReadingInput reading;
    DFCGVR(state.inputLu, entry.ftid, first.origin, first.copyNumber, first.name.trimmed(), 0,
           &first.currentWord, texts::kAsStored, 1, first.reservedWords, &shared_count_word(),
           run.internalCode, 1, 1, bound);
    if (is_failure(bound)) bind_failed_log(first);
  }
  return true;
}

// The index channel: bound as a double straight into the frame type's
// index value, in its class's units.
void bind_index(FrameTypeEntry& entry, int32_t frame_type, int32_t channel, int32_t origin,
                int32_t copy, std::string_view name, int32_t code) {
  ConverterState& state = converter_state();
  switch (entry.spacingClass) {
    case spacing_classes::kLength:
      entry.indexUnits.text_arg().assign(texts::kTenthInch);
      break;
    case spacing_classes::kMetricLength:
      entry.indexUnits.text_arg().assign(texts::kMetre);
      break;
    case spacing_classes::kTime:
      entry.indexUnits.text_arg().assign(texts::kHalfMillisecond);
      break;
    default: {
      int32_t read = 0;
      TextBuffer<32> units;
      CGTUT(units.text_arg(), channel, frame_texts::kUnits, read);
      entry.indexUnits.text_arg().assign(units.trimmed().empty() ? texts::kAsStored
                                                                 : units.trimmed());
    }
  }
  entry.indexRepresentationCode = code;
  if (state.pass.count > 0 && state.pass.entries[0] == frame_type) {
    IndexChannel& index = primary_index_channel();
    index.origin = origin;
    index.copyNumber = copy;
    index.name.text_arg().assign(name);
  }
  int32_t bound = 0;
  const ReadingInput reading;
  DFCDVR(state.inputLu, entry.ftid, origin, copy, name, 0, &entry.indexValue,
         entry.indexUnits.trimmed(), 1, 1, &shared_count_word(), codes::kDoubleClass, 1, 0, bound);
}

void log_frame_heading(const FrameTypeEntry& entry) {
  TextBuffer<255> frame_name;
  int32_t ignored = 0;
  converter_services().CVOBNM(frame_name.text_arg(), entry.frameContext, ignored);
  std::string line = " " + std::string(texts::kFtidLine) + std::to_string(entry.ftid) + ", " +
                     std::string(frame_name.trimmed());
  if (entry.spacingClass != spacing_classes::kNone) {
    char spacing[32];
    std::snprintf(spacing, sizeof spacing, "%g", static_cast<double>(entry.spacing));
    line += std::string(texts::kSpacingPart) + spacing + " (" +
            std::string(entry.spacingUnits.trimmed()) + ")";
  } else {
    line += texts::kNoSpacingPart;
  }
  log_line(line);
  log_line(" " + std::string(texts::kChannelsLine));
  log_line(texts::kChannelsHeading);
}

std::string code_name_of(int32_t code) {
  TextBuffer<10> name;
  int32_t ignored = 0;
  CGTSRC(name.text_arg(), code, ignored);
  return std::string(name.trimmed());
}

}  // namespace

BufferSlot& buffer_slot(int32_t slot) {
  return slots()[static_cast<std::size_t>(std::clamp(slot, 1, kMostBufferSlots) - 1)];
}

int32_t& shared_count_word() {
  static int32_t word = 0;
  return word;
}

IndexChannel& primary_index_channel() {
  static IndexChannel channel;
  return channel;
}

void DLBCH(const int32_t& frame_type, const int32_t& channel_context, int32_t& status) {
  status = 0;
  FrameTypeEntry* found = entry_of(frame_type);
  if (found == nullptr) return;
  FrameTypeEntry& entry = *found;
  ConverterState& state = converter_state();
  int32_t ignored = 0;
  ScratchBlock channels(channel_context, ignored);
  CPYCXT(channel_context, channels.block(), ignored);
  ScratchBlock frame(entry.frameContext, ignored);
  CPYCXT(entry.frameContext, frame.block(), ignored);
  entry.firstSlot = 0;
  entry.lastSlot = 0;
  const int32_t depth = buffer_depth(entry);
  log_frame_heading(entry);

  const int32_t n = channel_count(frame.block());
  OpenRun run;
  for (int32_t i = 1; i <= n; ++i) {
    const ChannelTake take = take_channel(entry, frame.block(), channels.block(), i);
    const std::string text = name_text(take.origin, take.copy, take.name.trimmed());
    if (take.role == ChannelRole::kMissing) {
      log_line(std::string(texts::kMissingChannel) + text);
      continue;
    }
    const int32_t channel = channels.block();
    const int32_t code = take.code;
    const std::string code_name = code_name_of(code);
    if (take.role == ChannelRole::kIndex) {
      bind_index(entry, frame_type, channel, take.origin, take.copy, take.name.trimmed(), code);
      log_channel(texts::kChannelIndent, code_name, 1, text);
      continue;
    }
    if (take.role == ChannelRole::kIgnored) {
      log_channel(texts::kIgnoredChannel, code_name, 1, text);
      int32_t r = 0;
      SETOAF(channel, codes::kLeftOutOfFrames, r);
    }
    const bool skipped = take.role != ChannelRole::kKept;
    if (!skipped && state.bufferSlotCount >= kMostBufferSlots) {
      char count[16];
      std::snprintf(count, sizeof count, "%12d", kMostBufferSlots);
      log_line(" " + std::string(texts::kExcessChannels) + count);
      status = codes::kExcessChannels;
      return;
    }
    if (run.open && (skipped || code != run.code)) {
      if (!close_run(entry, run, status)) return;
    }
    if (skipped) continue;
    const int32_t j = ++state.bufferSlotCount;
    if (entry.firstSlot == 0) entry.firstSlot = j;
    entry.lastSlot = j;
    BufferSlot& slot = buffer_slot(j);
    slot = BufferSlot{};
    slot.origin = take.origin;
    slot.copyNumber = take.copy;
    slot.name.text_arg().assign(take.name.trimmed());
    const int64_t limit = product_of(channel, frame_texts::kElementLimit);
    const int64_t dimension = product_of(channel, frame_texts::kDimension);
    // A buffer too large for a word count keeps no words rather than a
    // wrapped size.
    const int64_t reserved = std::max(limit, dimension);
    const bool fits = reserved <= std::numeric_limits<int32_t>::max() / 2 / depth;
    slot.reservedWords = fits ? static_cast<int32_t>(reserved) : 0;
    slot.elementCount = fits ? static_cast<int32_t>(std::min(dimension, reserved)) : 0;
    slot.dlisCode = code;
    slot.internalCode = take.internal;
    // The channel's samples cannot make one LIS datum, or the file's
    // buffers together would pass their bound: the conversion is refused
    // before the declared sizes take the heap (a 728-byte file whose
    // DIMENSION said 119,996,672 took about 1 GB, then ran on). Below the
    // datum's bound no product passes 64 bits.
    if (passes_a_lis_datum(reserved, depth, code) ||
        sample_buffer_words_held() + ((run.open ? run.words : 0) + reserved) * depth >
            kMostSampleBufferWords) {
      log_line(texts::kBufferAllocationFailed);
      status = codes::kBufferAllocationFailed;
      return;
    }
    if (!run.open) run = {true, code, take.internal, j, 0, 0};
    run.words += slot.reservedWords;
    run.count += 1;
    log_channel(texts::kChannelIndent, code_name, slot.reservedWords, text);
  }
  close_run(entry, run, status);
}

std::string_view unconvertible_frame_type(int32_t frame_type, int32_t channel_context) {
  const FrameTypeEntry* entry = entry_of(frame_type);
  if (entry == nullptr) return {};
  int32_t ignored = 0;
  ScratchBlock channels(channel_context, ignored);
  CPYCXT(channel_context, channels.block(), ignored);
  ScratchBlock frame(entry->frameContext, ignored);
  CPYCXT(entry->frameContext, frame.block(), ignored);
  bool kept = false;
  for (int32_t i = 1; i <= channel_count(frame.block()); ++i) {
    if (take_channel(*entry, frame.block(), channels.block(), i).role != ChannelRole::kKept)
      continue;
    kept = true;
    if (entry->indexTypeCode != 0) return {};
    const int32_t channel = channels.block();
    if (std::max(product_of(channel, frame_texts::kElementLimit),
                 product_of(channel, frame_texts::kDimension)) == 1) {
      return {};
    }
  }
  return kept ? texts::kFrameTypeWithoutIndexChannel : texts::kFrameTypeKeepsNoChannel;
}

void DLBCLR(const int32_t& frame_type, const int32_t& replicate, int32_t& status) {
  status = 0;
  const FrameTypeEntry* entry = entry_of(frame_type);
  if (entry == nullptr) return;
  const int32_t depth = buffer_depth(*entry);
  for_each_slot(*entry, [&](BufferSlot& slot) {
    if (slot.base == nullptr) return;
    int32_t* current = slot.base + slot.currentRecord;
    fill_absent(slot, current);
    if (replicate != 0) QREPL(slot.base, current, slot.reservedWords, depth);
  });
}

void DLBADV(const int32_t& frame_type, int32_t& status) {
  status = 0;
  const FrameTypeEntry* entry = entry_of(frame_type);
  if (entry == nullptr) return;
  // The buffer's own depth: a coarser frame type's buffers hold one sample,
  // so its sample count would step past them.
  const int32_t depth = buffer_depth(*entry);
  for_each_slot(*entry, [&](BufferSlot& slot) {
    if (slot.base == nullptr) return;
    int32_t* current = slot.base + slot.currentRecord;
    QADV(slot.base, current, slot.reservedWords, depth);
    slot.currentRecord = current - slot.base;
    point_current(slot, buffer_words(slot, depth));
  });
}

void DLBCPY(const int32_t& frame_type, int32_t& status) {
  status = 0;
  const FrameTypeEntry* entry = entry_of(frame_type);
  if (entry == nullptr || entry->firstSlot < 1) return;
  // The slots go up, so each one's run starts at the last run start met:
  // the first slot's run first, then every slot that starts one. The run's
  // block is taken when its start is met.
  const BufferSlot* first = &run_first_of(entry->firstSlot);
  const int32_t* block = first->blockBlock.words();
  int64_t block_words = first->blockBlock.size();
  for_each_slot(*entry, [&](BufferSlot& slot) {
    if (slot.runChannelCount != 0 && &slot != first) {
      first = &slot;
      block = first->blockBlock.words();
      block_words = first->blockBlock.size();
    }
    if (slot.base == nullptr || slot.blockPosition < 0) return;
    const int32_t words = std::min(slot.elementCount, slot.reservedWords);
    if (words <= 0) return;
    if (slot.blockPosition + words > block_words) return;
    const int32_t* from = block + slot.blockPosition;
    int32_t* to = slot.base + slot.currentRecord;
    // Most channels are scalars: their one word without a call. The call's
    // arguments are its own, so the scalars' words stay in registers.
    if (words == 1) {
      *to = *from;
    } else {
      const int32_t* const source = from;
      int32_t* const destination = to;
      const int32_t count = words;
      QCOPY(source, destination, count);
    }
  });
}

void DLBFWD(const int32_t& frame_type, int32_t& status) {
  status = 0;
  const FrameTypeEntry* entry = entry_of(frame_type);
  if (entry == nullptr) return;
  const int32_t depth = buffer_depth(*entry);
  for_each_slot(*entry, [&](BufferSlot& slot) {
    if (slot.base == nullptr) return;
    QNEXT(slot.base, slot.base + slot.currentRecord, slot.reservedWords, depth);
  });
}

void DLFREE(const int32_t& frame_type) {
  const ConverterState& state = converter_state();
  auto release = [](int32_t k) {
    const FrameTypeEntry* entry = entry_of(k);
    if (entry == nullptr) return;
    for_each_slot(*entry, [](BufferSlot& slot) {
      if (slot.runChannelCount == 0 && slot.registeredWords.empty()) return;
      for (int32_t word : slot.registeredWords) release_pointer_value(word);
      slot.registeredWords.clear();
      slot.runBlock.release();
      slot.blockBlock.release();
      slot.blockWord = 0;
      slot.runWord = 0;
    });
    for_each_slot(*entry, [](BufferSlot& slot) {
      slot.base = nullptr;
      slot.currentWord = 0;
      slot.currentRecord = 0;
    });
  };
  if (frame_type != 0) {
    release(frame_type);
    return;
  }
  const int32_t count = std::clamp(state.pass.count, 0, codes::kMostFrameTypes);
  for (int32_t k = 0; k < count; ++k) {
    if (state.pass.entries[k] > 0) release(state.pass.entries[k]);
  }
}

}  // namespace wellio

namespace wellio {
namespace {

int32_t int_argument(const PackedArgs& args, int k) {
  const void* address = args[static_cast<std::size_t>(k)].address;
  return address == nullptr ? 0 : *static_cast<const int32_t*>(address);
}

std::string_view text_argument(const PackedArgs& args, int k) {
  const PackedArg& a = args[static_cast<std::size_t>(k)];
  if (a.address == nullptr || a.length <= 0) return {};
  return without_trailing_blanks(
      std::string_view(static_cast<const char*>(a.address), static_cast<std::size_t>(a.length)));
}

}  // namespace

int32_t DLUPDH(const PackedArgs& args, int32_t&, std::string_view, std::string_view,
               const ArgWords&) {
  // "UPDATE APPLIED LU %I1 FT %I2 FRAME NUMBER %I3 SLOT %I7": LU, FTID,
  // frame number, origin, copy number, name, slot, ..., old count (9th),
  // ..., new count (11th).
  const int32_t ftid = int_argument(args, 1);
  const int32_t origin = int_argument(args, 3);
  const int32_t copy = int_argument(args, 4);
  const std::string_view name = text_argument(args, 5);
  const int32_t old_count = int_argument(args, 8);
  const int32_t new_count = int_argument(args, 10);
  ConverterState& state = converter_state();
  const int32_t taken = std::clamp(state.bufferSlotCount, 0, kMostBufferSlots);
  for (int32_t j = 1; j <= taken; ++j) {
    BufferSlot& slot = buffer_slot(j);
    if (slot.elementCount != old_count || slot.origin != origin || slot.copyNumber != copy ||
        slot.name.trimmed() != name) {
      continue;
    }
    // The buffer holds the reserved words; a larger count is cut to them.
    const int32_t count = std::clamp(new_count, 0, slot.reservedWords);
    const int32_t d = count - slot.elementCount;
    slot.elementCount = count;
    if (slot.blockPosition >= 0 && d != 0) {
      for (int32_t k = j + 1; k <= taken && buffer_slot(k).runChannelCount == 0; ++k) {
        if (buffer_slot(k).blockPosition >= 0) buffer_slot(k).blockPosition += d;
      }
    }
    int32_t status = 0;
    const int32_t k = DLFTIX(ftid, status);
    if (k == 0) continue;
    const FrameTypeEntry& entry = state.frameTypes[k - 1];
    if (slot.base == nullptr) return 0;
    const int32_t depth = buffer_depth(entry);
    int32_t* current = slot.base + slot.currentRecord;
    fill_absent(slot, current);
    QLATER(slot.base, current, slot.reservedWords, depth);
    return 0;
  }
  return 0;
}

}  // namespace wellio
