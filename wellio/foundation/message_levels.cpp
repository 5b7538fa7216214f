/*
 * Holds the current level of each catalogue message and the level of each output destination, and
 * writes the formatted lines to the destinations a message reaches. WRTLOG opens a destination or
 * changes its level and ENDLOG closes it. Both work on one shared state and then recompute the
 * threshold, the lowest level among the destinations. MODLVL and GETLVL work on the separate table
 * of message levels. FMTMSG must have filled the line buffer before write_formatted_message runs,
 * because that function takes its lines from there.
 */
#include "wellio/foundation/message_levels.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_catalogue.h"
#include "wellio/foundation/message_formatter.h"
#include "wellio/foundation/output_units.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"

namespace wellio {
namespace {

// Negative destination numbers select the two built-in destinations; other numbers are taken as a
// caller's own unit.
constexpr int32_t kStandardOutput = -1;
constexpr int32_t kLogFile = -2;
constexpr int32_t kClosed = kHighestLevel;
constexpr int32_t kCallerSlots = 10;
constexpr int32_t kFirstFileUnit = 50;
constexpr int32_t kLastFileUnit = 99;

constexpr int32_t kNoSlots = 858531;
constexpr int32_t kInvalidLevel = 858547;
constexpr int32_t kLogNotOpened = 858579;
constexpr int32_t kIllegalErrorField = 858595;
constexpr int32_t kNoFileUnit = 858611;
constexpr int32_t kErrorFreeingUnit = 858627;
constexpr int32_t kErrorFreeingLogUnit = 858514;

struct Slot {
  int32_t unit = 0;  // 0: free
  int32_t level = kClosed;
};

// A closed destination holds kClosed, so it cannot pull the threshold down. unit_counter is the
// highest file unit handed out and not taken back, which is why it starts at 49.
struct Destinations {
  int32_t console_unit = 6;
  int32_t standard_output_level = 0;
  int32_t log_unit = 0;  // 0: the log file is not open
  int32_t log_level = kClosed;
  std::array<Slot, kCallerSlots> slots{};
  int32_t threshold = 0;
  int32_t unit_counter = kFirstFileUnit - 1;
};

Destinations state;

// The table is filled from the catalogue defaults on the first call, so code that runs during
// static initialisation also finds it complete.
std::array<int32_t, kMessageCount>& levels() {
  static std::array<int32_t, kMessageCount> table = [] {
    std::array<int32_t, kMessageCount> initial{};
    for (int32_t m = 0; m < kMessageCount; ++m)
      initial[static_cast<std::size_t>(m)] = default_level(m);
    return initial;
  }();
  return table;
}

// With standard output at 0 and the log file at 3 the threshold is 0; once standard output is
// closed it rises to 3, or to a lower slot level if there is one.
void recompute_threshold() {
  int32_t lowest = std::min(state.standard_output_level, state.log_level);
  for (const Slot& slot : state.slots) lowest = std::min(lowest, slot.level);
  state.threshold = lowest;
}

bool open_log_file(const int32_t& destination, int32_t& status) {
  int32_t unit = GETFLU(status);
  if (is_failure(status)) {
    status = SIGNL0(GETEDT(), kNoFileUnit, "WRTLOG", " ");
    return false;
  }
  // log_unit is set only after the open succeeds. On failure the unit just taken goes back, and
  // since it equals the counter the next GETFLU hands it out again.
  if (!open_unit_file(unit, std::string(report_texts::kLogFileName).c_str())) {
    int32_t ignored = 0;
    RETFLU(unit, ignored);
    status = SIGNLI(GETEDT(), kLogNotOpened, "WRTLOG", "I ", destination);
    return false;
  }
  state.log_unit = unit;
  return true;
}

Slot* slot_of(int32_t unit) {
  for (Slot& slot : state.slots)
    if (slot.unit == unit) return &slot;
  return nullptr;
}

}  // namespace

void WRTLOG(const int32_t& destination, const int32_t& level, int32_t& status) {
  status = 0;
  // An invalid level is signalled, but the call carries on with level 0, so the destination is
  // still opened.
  int32_t new_level = level;
  if (!is_valid_level(level)) {
    status = SIGNLIC(GETEDT(), kInvalidLevel, "WRTLOG", "IC ", level, level_name(0));
    new_level = 0;
  }
  if (destination == kStandardOutput) {
    state.standard_output_level = new_level;
  } else if (destination == kLogFile) {
    // A log file that is already open just gets the new level. When the open fails, the early
    // return leaves its level and the threshold as they were.
    if (state.log_unit == 0 && !open_log_file(destination, status)) return;
    state.log_level = new_level;
  } else {
    Slot* slot = slot_of(destination);
    if (slot == nullptr) {
      Slot* free_slot = nullptr;
      // The loop runs to the end, so the last free slot is taken: an empty table fills from slot 9
      // down to slot 0.
      for (Slot& candidate : state.slots)
        if (candidate.unit == 0) free_slot = &candidate;
      if (free_slot == nullptr) {
        status = SIGNLI(GETEDT(), kNoSlots, "WRTLOG", "I ", destination);
        return;
      }
      slot = free_slot;
      slot->unit = destination;
    }
    slot->level = new_level;
  }
  recompute_threshold();
}

void ENDLOG(const int32_t& destination, int32_t& status) {
  status = 0;
  if (destination == kStandardOutput) {
    state.standard_output_level = kClosed;
  } else if (destination == kLogFile) {
    if (state.log_unit == 0) {
      status = SIGNLI(GETEDT(), kLogNotOpened, "ENDLOG", "I ", destination);
      return;
    }
    close_unit_file(state.log_unit);
    int32_t returned = 0;
    RETFLU(state.log_unit, returned);
    // A unit that cannot be returned is signalled but does not fail the call. The signal has to
    // come before log_unit is cleared, since it reports that number.
    if (is_failure(returned))
      SIGNLI(GETEDT(), kErrorFreeingLogUnit, "ENDLOG", "I ", state.log_unit);
    state.log_level = kClosed;
    state.log_unit = 0;
  } else {
    Slot* slot = slot_of(destination);
    if (slot == nullptr) {
      status = SIGNLI(GETEDT(), kLogNotOpened, "ENDLOG", "I ", destination);
      return;
    }
    *slot = Slot{};
  }
  recompute_threshold();
  status = 0;
}

void MODLVL(const int32_t& code, const int32_t& level, int32_t& status) {
  status = 0;
  int32_t m = message_number(code);
  if (m >= kMessageCount) {
    status = SIGNLI(GETEDT(), kIllegalErrorField, "MODLVL", "I ", m);
    return;
  }
  int32_t& current = levels()[static_cast<std::size_t>(m)];
  // Unlike WRTLOG, an invalid level changes nothing here; the signal names the level that stays in
  // force.
  if (!is_valid_level(level)) {
    status = SIGNLIC(GETEDT(), kInvalidLevel, "MODLVL", "IC ", level, level_name(current));
    return;
  }
  current = level;
}

// On a message number beyond the catalogue, `level` keeps the caller's value.
void GETLVL(const int32_t& code, int32_t& level, int32_t& status) {
  status = 0;
  int32_t m = message_number(code);
  if (m >= kMessageCount) {
    status = SIGNLI(GETEDT(), kIllegalErrorField, "GETLVL", "I ", m);
    return;
  }
  level = levels()[static_cast<std::size_t>(m)];
}

// Hands out units 50 to 99 in rising order, then returns -1 with a failure status.
int32_t GETFLU(int32_t& status) {
  if (state.unit_counter < kLastFileUnit) {
    status = 0;
    return ++state.unit_counter;
  }
  status = kNoFileUnit;
  return -1;
}

void RETFLU(const int32_t& unit, int32_t& status) {
  if (unit < kFirstFileUnit || unit > kLastFileUnit) {
    status = kErrorFreeingUnit;
    return;
  }
  status = 0;
  // Only the highest unit handed out can be reused. With 50 and 51 out, returning 50 leaves the
  // counter at 51, while returning 51 makes 51 the next one again.
  if (unit == state.unit_counter) --state.unit_counter;
}

int32_t GETCON() { return 0; }

int32_t console_unit() { return state.console_unit; }

void set_console_unit(int32_t unit) { state.console_unit = unit; }

// There is no range check: `number` must lie in 0 to 431.
int32_t message_level(int32_t number) { return levels()[static_cast<std::size_t>(number)]; }

int32_t log_threshold() { return state.threshold; }

// A destination at level 6 is closed, and a closed log file or a free slot
// has unit 0, which is the console: they receive nothing, so that a message
// of level 6 is not written to the console once for each of them. Units that
// share a stream (0 and 6 are both standard output) count once.
void write_formatted_message(int32_t level) {
  std::array<int32_t, 2 + kCallerSlots> targets{};
  std::array<std::FILE*, 2 + kCallerSlots> streams{};
  std::size_t count = 0;
  // A destination at level 2 takes messages of level 2 and above. A closed one returns before its
  // stream is recorded, so a caller slot on unit 6 still receives the message when standard output
  // is closed.
  auto reaches = [&](int32_t unit, int32_t destination_level) {
    if (destination_level >= kClosed || level < destination_level) return;
    std::FILE* stream = unit_stream(unit);
    if (stream == nullptr ||
        std::find(streams.begin(), streams.begin() + count, stream) != streams.begin() + count)
      return;
    targets[count] = unit;
    streams[count++] = stream;
  };
  reaches(state.console_unit, state.standard_output_level);
  if (state.log_unit != 0) reaches(state.log_unit, state.log_level);
  for (const Slot& slot : state.slots)
    if (slot.unit != 0) reaches(slot.unit, slot.level);

  // Each line goes to all targets before the next line is written; a count of 0 writes nothing.
  const LineBuffer& buffer = line_buffer();
  for (int32_t line = 0; line < buffer.count; ++line)
    for (std::size_t t = 0; t < count; ++t) write_record(targets[t], buffer.line(line));
}

}  // namespace wellio
