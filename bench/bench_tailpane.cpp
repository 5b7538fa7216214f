// The viewer's two costs that grow with its files:
//
// 1. An update after a file grew by 100 MB reads exactly the new bytes: the
//    update's time is printed beside a plain read of the same 100 MB, and a
//    quiet update (nothing new) beside it.
// 2. A forward search through a text of 1 GB for a literal that stands at
//    its end: the plain search in both letter cases and the regular-
//    expression search under each syntax preset, in MB/s and as a ratio to
//    the C library's memmem over the same bytes. The target is 100 MB/s or
//    more for a literal.
//
//   bench_tailpane [search megabytes] [growth megabytes]   (defaults 1024, 100)

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/bench_arguments.h"
#include "platform/files/file.h"
#include "platform/files/temp_files.h"
#include "tailpane/regex_search.h"
#include "tailpane/tail_document.h"
#include "tailpane/text_search.h"

namespace {

constexpr int64_t kMegabyte = 1024 * 1024;
constexpr char kNeedle[] = "NEEDLE-4711 found";

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Log lines from a fixed sequence, as a viewer's files hold them.
std::string log_text(int64_t bytes) {
  static const char* const kWords[] = {"INFO",  "depth", "value", "tension",
                                       "gamma", "WARN",  "sonde", "run"};
  std::string text;
  text.reserve(static_cast<size_t>(bytes) + 128);
  uint64_t state = 12345;
  char line[128];
  while (static_cast<int64_t>(text.size()) < bytes) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const int length = std::snprintf(
        line, sizeof line, "2024-06-01 12:%02u:%02u %s %s=%u.%02u\n",
        static_cast<unsigned>(state >> 58), static_cast<unsigned>((state >> 50) % 60),
        kWords[(state >> 40) % 8], kWords[(state >> 30) % 8],
        static_cast<unsigned>((state >> 12) % 5000), static_cast<unsigned>(state % 100));
    text.append(line, static_cast<size_t>(length));
  }
  return text;
}

class CountingSink : public tailpane::DocumentSink {
 public:
  void show_status_text(const std::string&) override {}
  void set_view_text(std::string text) override { shown = static_cast<int64_t>(text.size()); }
  void append_view_text(std::string_view text) override {
    appended += static_cast<int64_t>(text.size());
  }
  int64_t shown = 0;
  int64_t appended = 0;
};

bool write_bytes(const std::string& path, platform::OpenMode mode, const std::string& bytes) {
  platform::File file;
  return file.open(path, mode).ok() && file.write(bytes.data(), bytes.size()).ok() &&
         file.close().ok();
}

int bench_update(int64_t growth_megabytes) {
  platform::PrivateTempDir folder;
  if (!folder.create("bench-tailpane").ok()) return 1;
  const std::string path = folder.path() + "/growing.log";
  const std::string start = log_text(10 * kMegabyte);
  const std::string growth = log_text(growth_megabytes * kMegabyte);
  if (!write_bytes(path, platform::OpenMode::write, start)) return 1;
  CountingSink sink;
  tailpane::CScrivletDoc document(sink);
  platform::FileStatus failure;
  if (!document.open(path, failure)) return 1;
  if (!write_bytes(path, platform::OpenMode::append, growth)) return 1;

  auto begin = std::chrono::steady_clock::now();
  const tailpane::UpdateOutcome outcome = document.update(failure);
  const double update = seconds_since(begin);
  begin = std::chrono::steady_clock::now();
  const tailpane::UpdateOutcome quiet = document.update(failure);
  const double quiet_update = seconds_since(begin);

  // The reference: the same new bytes read with one plain read.
  std::string buffer(growth.size(), '\0');
  begin = std::chrono::steady_clock::now();
  platform::File file;
  size_t done = 0;
  if (!file.open(path, platform::OpenMode::read).ok() ||
      !file.seek(static_cast<int64_t>(start.size())).ok() ||
      !file.read(buffer.data(), buffer.size(), done).ok()) {
    return 1;
  }
  const double plain = seconds_since(begin);

  std::printf(
      "update after %lld MB of growth: %.3f s, %lld bytes appended of %lld grown (%s); plain read "
      "%.3f s; "
      "ratio %.2f\n",
      static_cast<long long>(growth_megabytes), update, static_cast<long long>(sink.appended),
      static_cast<long long>(growth.size()),
      outcome == tailpane::UpdateOutcome::appended &&
              sink.appended == static_cast<int64_t>(growth.size())
          ? "only the new bytes"
          : "NOT only the new bytes",
      plain, update / plain);
  std::printf("quiet update: %.6f s (%s)\n", quiet_update,
              quiet == tailpane::UpdateOutcome::quiet ? "nothing read" : "read something");
  return 0;
}

void report(const char* what, int64_t bytes, double seconds, double reference, bool found) {
  const double rate = static_cast<double>(bytes) / kMegabyte / seconds;
  std::printf("  %-28s %8.1f MB/s  ratio to memmem %6.2f  %s%s\n", what, rate, seconds / reference,
              found ? "found" : "NOT FOUND", rate >= 100 ? "" : "  (below 100 MB/s)");
}

int bench_search(int64_t megabytes) {
  std::string text = log_text(megabytes * kMegabyte);
  text += kNeedle;
  text += "\n";
  const int64_t bytes = static_cast<int64_t>(text.size());
  const int64_t expected = bytes - static_cast<int64_t>(std::strlen(kNeedle)) - 1;
  std::printf("forward search through %lld MB for \"%s\" at its end:\n",
              static_cast<long long>(megabytes), kNeedle);

  auto begin = std::chrono::steady_clock::now();
  const void* hit = memmem(text.data(), text.size(), kNeedle, std::strlen(kNeedle));
  const double reference = seconds_since(begin);
  report("memmem (reference)", bytes, reference, reference, hit != nullptr);

  for (bool case_sensitive : {true, false}) {
    begin = std::chrono::steady_clock::now();
    const int64_t at = tailpane::find_forward(text, kNeedle, 0, case_sensitive);
    report(case_sensitive ? "plain, case sensitive" : "plain, any case", bytes,
           seconds_since(begin), reference, at == expected);
  }
  tailpane::RegexEngine engine;
  auto regex = [&](const tailpane::SyntaxPreset& preset, bool case_sensitive) {
    const std::string what =
        std::string("regex, ") + preset.name + (case_sensitive ? "" : ", any case");
    if (engine.compile(kNeedle, preset.value, case_sensitive)) {
      std::printf("  %-28s does not compile\n", what.c_str());
      return;
    }
    auto start = std::chrono::steady_clock::now();
    const auto span = engine.search(text, 0, true);
    report(what.c_str(), bytes, seconds_since(start), reference, span && span->start == expected);
  };
  for (const tailpane::SyntaxPreset& preset : tailpane::syntax_presets()) regex(preset, true);
  // The viewer's default: letters in any case, "emacs".
  regex(tailpane::syntax_presets().front(), false);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Arguments arguments(
      argc, argv, "usage: bench_tailpane [search megabytes] [growth megabytes]     (defaults 1024, 100)\n", 2);
  const auto search_megabytes = static_cast<int64_t>(arguments.number(0, 1024));
  const auto growth_megabytes = static_cast<int64_t>(arguments.number(1, 100));
  if (search_megabytes <= 0 || growth_megabytes <= 0) arguments.refuse("a size of 0 megabytes");
  if (bench_update(growth_megabytes) != 0) {
    std::fprintf(stderr, "bench_tailpane: the growing file could not be written or read\n");
    return 1;
  }
  return bench_search(search_megabytes);
}
