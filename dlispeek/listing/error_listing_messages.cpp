#include "dlispeek/listing/error_listing_messages.h"

#include <sys/types.h>

#include <cstdint>

#include "dlispeek/op_dlis/odl_lock.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/output_units.h"

namespace {

// A unit of the caller's: neither the console's 0 and 6 nor one of the
// library's own 50 to 99.
constexpr int32_t kErrorListingUnit = 40;
// wellio's "WARN": warnings, errors and failures reach the listing.
constexpr int32_t kWarningLevel = 2;

thread_local ErrorListingMessages* thread_messages = nullptr;

ssize_t write_to_listing(void*, const char* bytes, size_t size) {
  if (thread_messages != nullptr) thread_messages->Take(bytes, size);
  // Like wellio's own writes to its units, a failed write is not wellio's
  // concern: the listing's reader shows what arrived.
  return static_cast<ssize_t>(size);
}

// The one stream on the unit: it hands each thread's lines to that
// thread's listing.
std::FILE* listing_stream() {
  static std::FILE* const stream = [] {
    cookie_io_functions_t functions{};
    functions.write = write_to_listing;
    std::FILE* made = fopencookie(nullptr, "w", functions);
    if (made != nullptr) std::setvbuf(made, nullptr, _IOLBF, 0);
    return made;
  }();
  return stream;
}

}  // namespace

ErrorListingMessages::ErrorListingMessages(std::FILE* const* listing)
    : listing_(listing), previous_(thread_messages) {
  if (std::FILE* stream = listing_stream()) {
    // Set for every job, so the unit holds whatever else used wellio before.
    OdlLockHold hold;
    wellio::attach_unit(kErrorListingUnit, stream);
    int32_t status = 0;
    wellio::WRTLOG(kErrorListingUnit, kWarningLevel, status);
  }
  thread_messages = this;
}

ErrorListingMessages::~ErrorListingMessages() { thread_messages = previous_; }

void ErrorListingMessages::Take(const char* bytes, size_t size) {
  std::FILE* listing = *listing_;
  for (size_t k = 0; k < size; ++k) {
    const char c = bytes[k];
    // wellio writes each line as a record that starts with a blank (its
    // carriage control), which the listing leaves out.
    const bool control = at_record_start_ && c == ' ';
    at_record_start_ = c == '\n';
    if (control) continue;
    if (listing != nullptr) {
      std::fputc(c, listing);
    } else {
      held_ += c;
    }
  }
  if (listing != nullptr) std::fflush(listing);
}

void ErrorListingMessages::Deliver() {
  std::FILE* listing = *listing_;
  if (listing == nullptr || held_.empty()) return;
  std::fwrite(held_.data(), 1, held_.size(), listing);
  std::fflush(listing);
  held_.clear();
}
