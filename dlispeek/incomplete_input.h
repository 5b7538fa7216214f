#pragma once
// An input the record walk finds cut short or damaged. Its readers take the
// end of a file cut short for the end of its data and pass damage over with
// a report in the listing, so the listing alone would not say that the file
// lacks its rest or some of its data; the program says it beside the
// listing, or, when no listing came of the input, in the line that says so.

#include <optional>
#include <string>

struct IncompleteInput {
  // "the input is cut short: WHERE", "the input is damaged: WHAT" or
  // that its first logical file has no FILE-HEADER.
  std::string what;
  // What a listing made of it shows.
  const char* listing_shows = nullptr;

  // Said beside the listing made of the input.
  std::string Listed() const;
  // Said when the input gave no listing.
  std::string Unlisted() const;
};

// What is wrong with a disk input that ends inside one of its records (or
// without the trailer of its last LIS file), else what its readers pass
// over in a damaged one, else a DLIS input whose first logical file has no
// FILE-HEADER (its reader passes that file over); none for a tape (not
// walked) and an input whole and sound as far as the walk can tell.
std::optional<IncompleteInput> FindIncompleteInput(const std::string& input);
