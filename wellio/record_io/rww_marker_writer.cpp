#include "wellio/record_io/rww_marker_writer.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <vector>

#include "platform/files/file.h"

namespace rww {
namespace {

constexpr std::string_view kBootIdPath = "/proc/sys/kernel/random/boot_id";

// The whole of a small system file (a /proc file tells no size: read to
// the end), or none when it cannot be opened or read.
std::optional<std::string> small_file(const std::string& path, int* error = nullptr) {
  platform::File file;
  const platform::FileStatus opened = file.open(path, platform::OpenMode::read);
  if (!opened.ok()) {
    if (error != nullptr) *error = opened.code;
    return std::nullopt;
  }
  std::string text(4096, '\0');
  size_t done = 0;
  if (!file.read(text.data(), text.size(), done).ok()) return std::nullopt;
  text.resize(done);
  return text;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<uint64_t> number(std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A word that may stand on the marker's line: not empty, no blank or
// control character.
bool plain_word(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (static_cast<unsigned char>(c) <= ' ') return false;
  }
  return true;
}

struct ProcessState {
  char state;
  uint64_t start;
};

// A process's state letter and start (fields 3 and 22 of its stat line; the
// name in field 2 may hold blanks and parentheses, so fields are counted
// from its last ')'). Gone: answers nothing and *gone true.
std::optional<ProcessState> process_state(uint64_t pid, bool* gone) {
  *gone = false;
  int error = 0;
  const std::optional<std::string> stat =
      small_file("/proc/" + std::to_string(pid) + "/stat", &error);
  if (!stat) {
    *gone = error == ENOENT || error == ESRCH;
    return std::nullopt;
  }
  const size_t name_end = stat->rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::vector<std::string_view> fields;
  std::string_view rest = std::string_view(*stat).substr(name_end + 1);
  while (!rest.empty()) {
    const size_t word = rest.find_first_not_of(' ');
    if (word == std::string_view::npos) break;
    rest.remove_prefix(word);
    const size_t end = rest.find(' ');
    fields.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end);
  }
  // Fields 3 (state) to 22 (start) are the first twenty after the name.
  if (fields.size() < 20 || fields[0].size() != 1) return std::nullopt;
  const std::optional<uint64_t> start = number(trimmed(fields[19]));
  if (!start) return std::nullopt;
  return ProcessState{fields[0][0], *start};
}

std::optional<std::string> boot_id() {
  const std::optional<std::string> text = small_file(std::string(kBootIdPath));
  if (!text) return std::nullopt;
  const std::string_view id = trimmed(*text);
  if (!plain_word(id)) return std::nullopt;
  return std::string(id);
}

std::optional<std::string> host_name() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return std::nullopt;
  if (!plain_word(name)) return std::nullopt;
  return std::string(name);
}

}  // namespace

std::optional<MarkerWriter> this_writer() {
  MarkerWriter writer;
  writer.pid = static_cast<uint64_t>(getpid());
  bool gone = false;
  const std::optional<ProcessState> self = process_state(writer.pid, &gone);
  std::optional<std::string> boot = boot_id();
  std::optional<std::string> host = host_name();
  if (!self || !boot || !host) return std::nullopt;
  writer.start = self->start;
  writer.boot = std::move(*boot);
  writer.host = std::move(*host);
  return writer;
}

std::string writer_words(const MarkerWriter& writer) {
  return " pid=" + std::to_string(writer.pid) + " start=" + std::to_string(writer.start) +
         " boot=" + writer.boot + " host=" + writer.host;
}

std::optional<MarkerWriter> writer_named(std::string_view first_line) {
  std::optional<uint64_t> pid;
  std::optional<uint64_t> start;
  std::optional<std::string> boot;
  std::optional<std::string> host;
  std::string_view rest = trimmed(first_line);
  while (!rest.empty()) {
    const size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    const size_t equals = word.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = word.substr(0, equals);
    const std::string_view value = word.substr(equals + 1);
    if (key == "pid") pid = number(value);
    if (key == "start") start = number(value);
    if (key == "boot" && plain_word(value)) boot = std::string(value);
    if (key == "host" && plain_word(value)) host = std::string(value);
  }
  if (!pid || !start || !boot || !host || *pid == 0) return std::nullopt;
  return MarkerWriter{*pid, *start, std::move(*boot), std::move(*host)};
}

bool writer_gone(const MarkerWriter& writer) {
  const std::optional<std::string> host = host_name();
  if (!host || *host != writer.host) return false;
  const std::optional<std::string> boot = boot_id();
  if (!boot) return false;
  // The system has restarted since: every process of that boot is gone.
  if (*boot != writer.boot) return true;
  bool gone = false;
  const std::optional<ProcessState> process = process_state(writer.pid, &gone);
  if (gone) return true;
  if (!process) return false;
  // A process that has ended and waits to be reaped, or a later process
  // given the same number.
  return process->state == 'Z' || process->state == 'X' || process->start != writer.start;
}

}  // namespace rww
