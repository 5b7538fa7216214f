/*
 * Routes text records to C streams through one process-wide table keyed by unit number. Attaching
 * or opening a stream sets a unit's entry, writing looks it up, and closing removes it only when
 * the library opened the stream.
 */
#include "wellio/foundation/output_units.h"

#include <map>

namespace wellio {
namespace {

struct Unit {
  std::FILE* stream = nullptr;
  bool owned = false;  // opened by the library, closed by it
};

std::map<int32_t, Unit>& units() {
  static std::map<int32_t, Unit> table = {{0, {stdout, false}}, {6, {stdout, false}}};
  return table;
}

}  // namespace

void attach_unit(int32_t unit, std::FILE* stream) {
  // A library-owned file is closed before its entry is replaced or erased; a caller's stream stays
  // open.
  close_unit_file(unit);
  if (stream == nullptr) {
    units().erase(unit);
  } else {
    units()[unit] = Unit{stream, false};
  }
}

std::FILE* unit_stream(int32_t unit) {
  auto found = units().find(unit);
  return found == units().end() ? nullptr : found->second.stream;
}

bool open_unit_file(int32_t unit, const char* path) {
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) return false;
  units()[unit] = Unit{file, true};
  return true;
}

bool close_unit_file(int32_t unit) {
  auto found = units().find(unit);
  if (found == units().end() || !found->second.owned) return true;
  // A line refused earlier left the stream's error mark; the close itself
  // only answers for what it still had to hand on.
  const bool lost_nothing = std::ferror(found->second.stream) == 0;
  const bool closed = std::fclose(found->second.stream) == 0;
  // The entry goes even when fclose fails, because the stream must not be used after that call.
  units().erase(found);
  return lost_nothing && closed;
}

void write_record(int32_t unit, std::string_view line) {
  std::FILE* stream = unit_stream(unit);
  if (stream == nullptr) return;
  std::size_t last = line.find_last_not_of(' ');
  // An empty or all-blank line becomes one blank, so its record is two blanks and a line feed.
  std::string_view body = last == std::string_view::npos ? " " : line.substr(0, last + 1);
  std::fputc(' ', stream);
  std::fwrite(body.data(), 1, body.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

void flush_units() {
  for (auto& [number, unit] : units()) std::fflush(unit.stream);
}

}  // namespace wellio
