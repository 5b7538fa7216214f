/*
 * Chooses where a new stream's drawing goes: to what the current override's maker gives, or else
 * to a PDF file.
 */
#include "platform/plotwriter/picture_output.h"

#include <atomic>

#include "platform/plotwriter/pdf_picture_file.h"

namespace platform {

namespace {

std::atomic<const ScopedPictureOutputOverride*> overriding_output{nullptr};

}  // namespace

// maker_ is set before the exchange publishes this object. Nested overrides must end in reverse
// order, as the destructor puts previous_ back.
ScopedPictureOutputOverride::ScopedPictureOutputOverride(PictureOutputMaker maker)
    : maker_(std::move(maker)), previous_(overriding_output.exchange(this)) {}

ScopedPictureOutputOverride::~ScopedPictureOutputOverride() { overriding_output.store(previous_); }

std::unique_ptr<PictureOutput> make_picture_output(const std::string& path,
                                                   const std::vector<NamedText>& texts) {
  if (const ScopedPictureOutputOverride* scoped = overriding_output.load()) {
    return scoped->maker_(path, texts);
  }
  return PdfPictureFile::Create(path, texts);
}

}  // namespace platform
