#include "converters/tolis/reading_messages.h"

#include <mutex>
#include <string_view>

namespace tolis {

namespace {

// What the library printed since the last reading ended. The stream is
// made once and never closed: a reader thread of the library that outlived
// its call may still print through it; once nothing is held, its lines go
// straight to the standard error it had before.
struct HeldText {
  std::mutex lock;
  bool holding = false;
  std::string text;
  std::FILE* passed_to = nullptr;
};

HeldText& held() {
  static HeldText* one = new HeldText;
  return *one;
}

std::FILE* holding_stream() {
  static std::FILE* const stream = [] {
    cookie_io_functions_t functions{};
    functions.write = [](void*, const char* bytes, size_t size) -> ssize_t {
      HeldText& text = held();
      const std::lock_guard<std::mutex> guard(text.lock);
      if (text.holding) {
        text.text.append(bytes, size);
      } else if (text.passed_to != nullptr) {
        std::fwrite(bytes, 1, size, text.passed_to);
        std::fflush(text.passed_to);
      }
      return static_cast<ssize_t>(size);
    };
    std::FILE* made = fopencookie(nullptr, "w", functions);
    if (made != nullptr) std::setvbuf(made, nullptr, _IOLBF, BUFSIZ);
    return made;
  }();
  return stream;
}

// The text held so far; nothing is held afterwards.
std::string take_held() {
  std::fflush(holding_stream());
  HeldText& text = held();
  const std::lock_guard<std::mutex> guard(text.lock);
  std::string taken;
  taken.swap(text.text);
  return taken;
}

}  // namespace

ReadingMessages::ReadingMessages() : saved_(stderr) {
  std::FILE* holding = holding_stream();
  if (holding == nullptr) return;
  std::fflush(saved_);
  {
    HeldText& text = held();
    const std::lock_guard<std::mutex> guard(text.lock);
    text.holding = true;
    text.passed_to = saved_;
  }
  stderr = holding;
}

ReadingMessages::~ReadingMessages() {
  if (stderr != holding_stream()) return;
  EndReading();
  stderr = saved_;
  HeldText& text = held();
  const std::lock_guard<std::mutex> guard(text.lock);
  text.holding = false;
}

void ReadingMessages::EndReading() {
  if (stderr != holding_stream()) return;
  const std::string lines = take_held();
  std::string_view said = lines;
  if (!first_done_) {
    first_ = lines;
    first_done_ = true;
  } else {
    while (!first_.empty() && said.starts_with(first_)) said.remove_prefix(first_.size());
  }
  if (said.empty()) return;
  std::fwrite(said.data(), 1, said.size(), saved_);
  std::fflush(saved_);
}

}  // namespace tolis
