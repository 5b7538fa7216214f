/*
 * Runs one walk over a disk input and returns at most one finding: a cut outranks damage, and
 * damage outranks a first file without its header.
 */
#include "dlispeek/incomplete_input.h"

#include <filesystem>

#include "converters/shell/cut_short_input.h"
#include "converters/shell/text_format.h"
#include "dlispeek/dlispeek_texts.h"
#include "dlispeek/first_logical_record.h"

namespace texts = dlispeek_texts;

std::string IncompleteInput::Listed() const { return what + "; " + listing_shows; }

std::string IncompleteInput::Unlisted() const { return what + "; " + texts::kNoListingOfIt; }

std::optional<IncompleteInput> FindIncompleteInput(const std::string& input) {
  std::error_code ignored;
  // With the error_code overload a path that cannot be examined does not throw; like a tape
  // device, it counts as no regular file and is not walked.
  if (!std::filesystem::is_regular_file(input, ignored)) return std::nullopt;
  const converters::InputWalk walk = converters::WalkInput(input);
  if (walk.cut) {
    return IncompleteInput{converters::format_text(texts::kInputCutShort, converters::CutShortPlace(*walk.cut).c_str()),
                           texts::kCutListingShows};
  }
  if (walk.damage) {
    return IncompleteInput{
        converters::format_text(texts::kInputDamaged, converters::DamagedPlaceText(*walk.damage).c_str()),
        texts::kDamagedListingShows};
  }
  // The verdicts none and no_verdict give no finding here.
  if (FirstLogicalRecordOf(walk.first_record) == FirstLogicalRecord::other) {
    return IncompleteInput{texts::kFirstFileHeadless, texts::kHeadlessListingShows};
  }
  return std::nullopt;
}
