#pragma once
// FIDs: the internal file numbers under which the store keeps each logical
// file's texts as string items (the FID is the items' string group), so that
// clearing a file frees its texts in one step. The FID tables are the pool
// header's two string-group tables (the heads of each group's chains of
// short-text chunks and long-string blocks); a FID is in use while its entry
// in the first table is not 0. They start with 50 entries and grow by half,
// to at most 1023.

#include <cstdint>

namespace wellio {

inline constexpr int32_t kMostFidEntries = 1023;

// A FID for a new file row: the next in order while there are, then the
// lowest free one, growing the tables when none is free. Where there can be
// none (the tables at 1023 entries, or the pool refusing the larger tables)
// "INSUFFICIENT MM TO EXTEND FID TABLE TO %I1" is reported (code
// store_codes::kCannotExtendFidTable) and the answer is 0 (at the limit) or
// -1: a file never shares another's FID, since clearing one would free the
// other's texts.
int32_t NXTFID();

// Frees every text held under a FID (its chains and its items) and makes the
// FID free again.
void free_file_texts(int32_t fid);

}  // namespace wellio
