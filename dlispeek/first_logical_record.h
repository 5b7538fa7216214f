#pragma once
// What a DLIS disk file holds first after its storage unit label, as the
// listing's reader meets it. The reader reads RP66 version 1 units and opens
// a unit's first logical file at the first FILE-HEADER it meets: records
// before one belong to no file it opens, so a first logical file without
// its FILE-HEADER is passed over unsaid (and a unit of that one file gives
// nothing to list). The bytes are the input walk's
// (converters::WalkInput, converters::FindFirstDlisRecord).

#include <optional>

#include "converters/shell/cut_short_input.h"

enum class FirstLogicalRecord {
  no_verdict,   // no RP66 version 1 label, too short to tell, or no file to read
  none,         // the label and nothing after it (or only zeros)
  file_header,  // a FILE-HEADER: the first logical file is headed
  other,        // any other record, or a segment that continues one
};

FirstLogicalRecord FirstLogicalRecordOf(const std::optional<converters::FirstDlisRecord>& first);
