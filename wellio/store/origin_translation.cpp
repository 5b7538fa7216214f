/*
 * Translates origin numbers between logical files and adjusts the records they rest on. IGTTOR
 * answers from the destination file's origin table alone, matching entries by number, number asked
 * for, source LU and source sequence. SCLOPR edits that same table, so it changes what IGTTOR
 * later finds, while ORGCHG writes the origin words of objects and leaves the table as it is.
 */
#include "wellio/store/origin_translation.h"

#include <initializer_list>

#include "wellio/foundation/signal.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_walks.h"

namespace wellio {

namespace {

// The first entry of the table whose words hold every key's value; -1 when
// none does.
struct EntryKey {
  int32_t word;
  int32_t value;
};

int32_t entry_with(const OriginTable& table, std::initializer_list<EntryKey> keys) {
  for (int32_t i = 0; i < table.entries(); ++i) {
    bool all = true;
    // An entry must match on each key given, so a longer key list narrows the search; among
    // several matches the lowest index wins.
    for (const EntryKey& k : keys) all = all && table.at(i, k.word) == k.value;
    if (all) return i;
  }
  return -1;
}

// The file row at a block's file cursor (signalled when it has none).
const int32_t* file_at_cursor(const int32_t* c, int32_t& status) {
  if (c[context_words::kFile] == -1) {
    SIGNL0(GETEDT(), store_codes::kFileUnpositioned, "IGTTOR", " ");
    status = store_codes::kPlainFailure;
    return nullptr;
  }
  return checked_row(c[context_words::kFile], "IGTTOR", status);
}

}  // namespace

int32_t IGTTOR(const int32_t& source, const int32_t& destination, const int32_t& origin,
               int32_t& status) {
  namespace cw = context_words;
  namespace ow = origin_words;
  status = 0;
  const int32_t number = origin;
  const int32_t* from = checked_context(source, "IGTTOR", status);
  // Each check runs only when the one before it passed, so a call signals just the first problem.
  const int32_t* to = from == nullptr ? nullptr : checked_context(destination, "IGTTOR", status);
  if (to == nullptr) return -1;
  const int32_t* from_file = file_at_cursor(from, status);
  const int32_t* to_file = from_file == nullptr ? nullptr : file_at_cursor(to, status);
  if (to_file == nullptr) return -1;
  OriginTable table;
  if (!origin_table_of(to_file, table)) {
    status = signal_invalid_context("IGTTOR");
    return -1;
  }
  const int32_t from_lu = from_file[row_words::kLu];
  // Every set row of a file copies the file row's sequence number, so a
  // source without a set positioned takes the file row's.
  const int32_t* from_set = from[cw::kSet] == -1 ? nullptr : sdt_row(from[cw::kSet]);
  const int32_t from_sequence = (from_set != nullptr ? from_set : from_file)[row_words::kSequence];
  const bool same_file =
      source == destination ||
      (from_lu == to_file[row_words::kLu] && from[cw::kFile] == to[cw::kFile]);
  if (same_file) {
    // A number the file really has comes before one that was asked for: if one entry has number 5
    // and another asked for 5 and got 41, origin 5 stays 5. Only without the first entry does 5
    // become 41.
    if (entry_with(table, {{ow::kNumber, number}}) != -1) return number;
    const int32_t i = entry_with(table, {{ow::kAskedFor, number}, {ow::kSourceLu, from_lu}});
    if (i != -1) return table.at(i, ow::kNumber);
  } else {
    // Between files the source LU and sequence must match too, since two source files may both
    // have asked for 5. If the one at LU 3, sequence 2 was given 41, origin 5 from there becomes
    // 41.
    const int32_t i = entry_with(
        table, {{ow::kAskedFor, number}, {ow::kSourceLu, from_lu}, {ow::kSourceSequence, from_sequence}});
    if (i != -1) return table.at(i, ow::kNumber);
    // This finds an origin that kept its number when it was copied in. The number alone would not
    // do: the destination may have an origin 5 of its own that has nothing to do with the source's
    // 5.
    if (entry_with(table, {{ow::kNumber, number},
                           {ow::kSourceLu, from_lu},
                           {ow::kSourceSequence, from_sequence}}) != -1) {
      return number;
    }
  }
  status = store_codes::kNoTranslation;
  return -1;
}

void ORGCHG(const int32_t& context, std::string_view type, std::string_view name,
            const int32_t& origin, int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t number = origin;
  const int32_t* c = checked_context(n, "ORGCHG", status);
  if (c == nullptr) return;
  if (c[context_words::kFile] == -1) {
    SIGNL0(GETEDT(), store_codes::kFileUnpositioned, "ORGCHG", " ");
    status = store_codes::kPlainFailure;
    return;
  }
  // The search and the walk below move the cursors of the caller's own context, so they are saved
  // here and put back by PUTCXT whether or not a set was found.
  int32_t saved[context_words::kWords - 1];
  int32_t step = 0;
  GETCXT(n, saved, step);
  SFNSET(n, name, type, 2, step);
  if (step == 0) {
    // With no object positioned, the first SNXOBJ step starts at the beginning of the set, so its
    // first object is not passed over.
    context_block(n)[context_words::kObject] = -1;
    for (int32_t steps = 0; steps < kStoreWalkLimit; ++steps) {
      SNXOBJ(n, 0, step);
      if (step != 0) break;
      object_record(context_block(n)[context_words::kObject])[ob_words::kOrigin] = number;
    }
  }
  PUTCXT(saved, n, step);
  status = 0;
}

void SCLOPR(const int32_t& context, const int32_t& origin, int32_t& status) {
  status = 0;
  const int32_t number = origin;
  TemplateWords sh;
  const int32_t* row = set_at_cursor(context, sh, "SCLOPR", status);
  if (row == nullptr) return;
  OriginTable table;
  if (!origin_table_of(row, table)) {
    status = signal_invalid_context("SCLOPR");
    return;
  }
  // Searching from the end picks the newest entry when a number is listed more than once. With -1
  // as the number asked for, IGTTOR no longer reaches the entry through the old number, though it
  // still does through the entry's own number.
  for (int32_t i = table.entries() - 1; i >= 0; --i) {
    if (table.at(i, origin_words::kNumber) == number) {
      table.at(i, origin_words::kAskedFor) = -1;
      return;
    }
  }
  status = store_codes::kPlainFailure;
}

}  // namespace wellio
