#include "wellio/store/store_clearing.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/generated_names.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_freeing.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/fid_table.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace rw = row_words;
namespace ew = entry_words;
namespace codes = store_codes;
namespace texts = store_texts;

constexpr int32_t kLisFormat = 1;
constexpr int32_t kLastLu = 32;
constexpr int32_t kOriginTableWords = 1 + origin_words::kEntryWords;
constexpr int32_t kTypeWidth = 255;

bool is_free(const int32_t* row) { return (row[rw::kFlags] & row_flags::kFree) != 0; }

// A file row names its file's last set (itself while it has no other); a
// set row names none.
bool is_file_row(const int32_t* row) { return row[rw::kLastSet] != -1; }

void purge_pool() {
  int32_t ignored = 0;
  MMPURG(library_pool(), ignored);
}

// The rows of a chain from `first` along word `link`, in chain order. The
// walk stops at -1, at a row outside the SDT or free, and at a row met
// before, so it ends whatever the chain holds.
std::vector<int32_t> chain_from(int32_t first, int32_t link) {
  std::vector<int32_t> rows;
  const auto most = static_cast<std::size_t>(store_state().row_count);
  for (int32_t r = first; r != -1 && rows.size() < most;) {
    const int32_t* row = sdt_row(r);
    if (row == nullptr || is_free(row) || std::find(rows.begin(), rows.end(), r) != rows.end()) {
      break;
    }
    rows.push_back(r);
    r = row[link];
  }
  return rows;
}

// The entry of an LU in the store, -1 when the store holds none.
int32_t lu_entry(int32_t lu) {
  for (int32_t entry : chain_from(store_state().first_lu, rw::kNextLu)) {
    if (sdt_row(entry)[rw::kLu] == lu) return entry;
  }
  return -1;
}

// Frees what hangs from a set's row: its template with the template value
// blocks, its objects with their ABs and value blocks. A record freed once
// is no live record any more, so a chain that leads back to one ends there.
// `joined`: the blocks go back to the free list in runs of neighbours (a
// compaction follows, which merges neighbours anyway).
void free_set_records(const int32_t* row, bool joined) {
  ObjectFreeing freeing(library_pool(), joined);
  TemplateWords sh;
  if (template_of(row, sh)) {
    for (int32_t p = 1; p < sh.words[0] && sh.holds_entry(p); p += ew::kWords) {
      freeing.free(sh.words[p + ew::kValueBlock]);
    }
  }
  freeing.free(row[rw::kTemplate]);
  for (int32_t o = row[rw::kFirstObject]; o != -1;) {
    const int32_t* ob = object_record(o);
    if (ob == nullptr) break;
    const int32_t next = ob[ob_words::kNextObject];
    for (int32_t a = ob[ob_words::kFirstAttribute]; a != -1;) {
      const int32_t* ab = attribute_record(a);
      if (ab == nullptr) break;
      const int32_t next_ab = ab[ab_words::kNext];
      freeing.free(ab_block(ab));
      freeing.free(ab[ab_words::kOwnHandle]);
      a = next_ab;
    }
    freeing.free(ob[ob_words::kOwnHandle]);
    o = next;
  }
}

// A row's records freed and the row free again.
void release_row(int32_t r, bool joined) {
  int32_t* row = sdt_row(r);
  free_set_records(row, joined);
  row[rw::kFlags] |= row_flags::kFree;
  row[rw::kNextSet] = -1;
  give_row_back(r);
}

// A set row taken off its file's chain: the set before it takes its next
// set and, when it was the last, becomes the file's last set.
void unlink_set(int32_t r) {
  const StoreState& s = store_state();
  const int32_t next = sdt_row(r)[rw::kNextSet];
  int32_t before = -1;
  int32_t file = -1;
  for (int32_t q = 0; q < s.row_count && (before == -1 || file == -1); ++q) {
    int32_t* row = sdt_row(q);
    if (q == r || is_free(row)) continue;
    if (before == -1 && row[rw::kNextSet] == r) {
      before = q;
      row[rw::kNextSet] = next;
    }
    if (file == -1 && row[rw::kLastSet] == r) file = q;
  }
  if (file != -1) sdt_row(file)[rw::kLastSet] = before != -1 ? before : file;
}

// A file row taken off its LU's chain of files. The LU's entry afterwards:
// unchanged when the file had a file before it; when the file was the entry,
// its next file, which takes the entry's place on the LU chain (a block's LU
// cursor on the old entry follows), or -1 when it was the LU's only file and
// the LU leaves the store.
int32_t unlink_file(int32_t f, int32_t* c) {
  StoreState& s = store_state();
  const int32_t* file = sdt_row(f);
  const int32_t lu = file[rw::kLu];
  int32_t next_file = file[rw::kNextFile];
  if (next_file == f) next_file = -1;
  for (int32_t q = 0; q < s.row_count; ++q) {
    int32_t* row = sdt_row(q);
    if (q != f && !is_free(row) && row[rw::kNextFile] == f) {
      row[rw::kNextFile] = next_file;
      return lu_entry(lu);
    }
  }
  const int32_t next_lu = file[rw::kNextLu];
  const int32_t successor = next_file != -1 ? next_file : next_lu;
  for (int32_t q = 0; q < s.row_count; ++q) {
    int32_t* row = sdt_row(q);
    if (q != f && !is_free(row) && row[rw::kNextLu] == f) row[rw::kNextLu] = successor;
  }
  if (s.first_lu == f) s.first_lu = successor;
  if (next_file == -1) return -1;
  sdt_row(next_file)[rw::kNextLu] = next_lu;
  if (c[cw::kLu] == f) c[cw::kLu] = next_file;
  return next_file;
}

// The rows of a file unlinked from its LU: its sets, its origin table, the
// file row itself and the file's texts.
void release_file(int32_t f, bool joined) {
  const int32_t* file = sdt_row(f);
  const int32_t fid = file[rw::kFid];
  const int32_t origin_table = file[rw::kOriginTable];
  for (int32_t set : chain_from(file[rw::kNextSet], rw::kNextSet)) {
    if (set != f) release_row(set, joined);
  }
  free_record(origin_table);
  release_row(f, joined);
  free_file_texts(fid);
}

// On a LIS LU, a "LISHDR" file left as the LU's last file keeps only the
// first entry of its origin table (in a table of one entry, which every set
// of the file is given).
void keep_header_file_origin(int32_t lu, int32_t entry) {
  const LuRow* lu_facts = lu_row(lu);
  if (entry == -1 || lu_facts == nullptr || lu_facts->format != kLisFormat) return;
  const std::vector<int32_t> files = chain_from(entry, rw::kNextFile);
  if (files.empty()) return;
  const int32_t* last = sdt_row(files.back());
  OriginTable table;
  if (stored_text(last[rw::kFileName]) != texts::kLisHeaderFile || !origin_table_of(last, table)) {
    return;
  }
  const int32_t kept = std::min(table.entries(), 1);
  int32_t handle = 0;
  int32_t status = 0;
  const int32_t index =
      table.size > kOriginTableWords ? make_record(kOriginTableWords, kTableFlags, handle, status)
                                     : 0;
  if (index == 0) {
    // Small already, or the pool has no room for a new one: the entries
    // after the first are given up in place.
    table.words[origin_words::kEntries] = kept;
    return;
  }
  int32_t* pool = library_pool();
  std::copy_n(table.words, kOriginTableWords, pool + index);
  pool[index + origin_words::kEntries] = kept;
  const int32_t old = last[rw::kOriginTable];
  for (int32_t set : chain_from(files.back(), rw::kNextSet)) {
    sdt_row(set)[rw::kOriginTable] = handle;
  }
  free_record(old);
}

// The LU's current file position: its last remaining file, or none when the
// LU has left the store. The block's LU cursor stays as it is.
void place_lu(int32_t descriptor, int32_t context, int32_t entry) {
  int32_t* c = context_block(context);
  const int32_t lu_cursor = c[cw::kLu];
  const std::vector<int32_t> files = chain_from(entry, rw::kNextFile);
  c[cw::kLu] = files.empty() ? -1 : entry;
  c[cw::kFile] = files.empty() ? -1 : files.back();
  int32_t ignored = 0;
  CXTOLU(descriptor, context, ignored);
  c[cw::kLu] = lu_cursor;
  c[cw::kFile] = -1;
}

// The row at the block's cursor word `level` (a file or an LU) that a
// clearing removes, or nullptr after a report: an unpositioned cursor is
// signalled and leaves the plain status 3.
const int32_t* row_to_clear(int32_t context, int32_t level, int32_t unpositioned,
                            std::string_view routine, int32_t& status) {
  const int32_t* c = checked_context(context, routine, status);
  if (c == nullptr) return nullptr;
  if (c[level] == -1) {
    SIGNL0(GETEDT(), unpositioned, routine, " ");
    status = codes::kPlainFailure;
    return nullptr;
  }
  return checked_row(c[level], routine, status);
}

}  // namespace

void SCLRST(const int32_t& context, const int32_t& force, const int32_t& purge,
            int32_t& status) {
  status = 0;
  const int32_t n = context;
  const bool purging = purge != 0;
  if (checked_context(n, "SCLRST", status) == nullptr) return;
  if (force == 0) {
    TextBuffer<kTypeWidth> type;
    CGTTYP(type.text_arg(), n, status);
    if (is_failure(status)) return;
    if (type.trimmed() == texts::kFileHeaderType || type.trimmed() == texts::kOriginType) {
      status = codes::kSetNotRemovable;
      return;
    }
    status = 0;
  }
  int32_t* c = context_block(n);
  if (c[cw::kSet] == -1) {
    status = SIGNL0(GETEDT(), codes::kSetUnpositioned, "SCLRST", " ");
    return;
  }
  const int32_t r = c[cw::kSet];
  const int32_t* row = checked_row(r, "SCLRST", status);
  if (row == nullptr || is_free(row)) return;
  if (is_file_row(row)) {
    // Freeing a file row alone would leave its LU's chains naming a free row.
    c[cw::kFile] = r;
    SCLRFL(n, purge, status);
    return;
  }
  unlink_set(r);
  release_row(r, purging);
  walk_steps::clear_from(context_block(n), cw::kSet);
  if (purging) purge_pool();
}

void CLRSET(const int32_t& context, int32_t& status) { SCLRST(context, 0, 1, status); }

void SCLRFL(const int32_t& context, const int32_t& purge, int32_t& status) {
  status = 0;
  const int32_t n = context;
  const bool purging = purge != 0;
  const int32_t* file = row_to_clear(n, cw::kFile, codes::kFileUnpositioned, "SCLRFL", status);
  if (file == nullptr || is_free(file)) return;
  const int32_t f = context_block(n)[cw::kFile];
  if (!is_file_row(file)) {
    status = signal_invalid_context("SCLRFL");
    return;
  }
  const int32_t lu = file[rw::kLu];
  if (lu < 1 || lu > kLastLu) {
    status = SIGNLI(GETEDT(), record_io_codes::kBadLuNumber, "CLRFIL", "I ", lu);
    return;
  }
  const int32_t descriptor = lu_check(lu, "SLULDP", status);
  if (descriptor == 0) return;
  const int32_t fid = file[rw::kFid];
  int32_t ignored = 0;
  upper_layer_services().FMDEFF(n, ignored);
  upper_layer_services().free_type47_blocks(fid);
  const int32_t entry = unlink_file(f, context_block(n));
  release_file(f, purging);
  keep_header_file_origin(lu, entry);
  walk_steps::clear_from(context_block(n), cw::kFile);
  if (purging) purge_pool();
  place_lu(descriptor, n, entry);
}

void CLRFIL(const int32_t& context, int32_t& status) {
  status = 0;
  const int32_t* c = context_block(context);
  const int32_t* file = c == nullptr || c[cw::kFile] == -1 ? nullptr : sdt_row(c[cw::kFile]);
  if (file != nullptr && !is_free(file) &&
      stored_text(file[rw::kFileName]) == texts::kLisHeaderFile) {
    return;
  }
  SCLRFL(context, 1, status);
}

void SCLRLU(const int32_t& context, const int32_t& purge, int32_t& status) {
  status = 0;
  const int32_t n = context;
  const bool purging = purge != 0;
  const int32_t* row = row_to_clear(n, cw::kLu, codes::kLuUnpositioned, "CLRLU", status);
  if (row == nullptr) return;
  const int32_t entry = context_block(n)[cw::kLu];
  // The LU is checked before anything goes: a refusal half-way would leave
  // files that no chain of the store reaches.
  const int32_t descriptor = is_free(row) ? 0 : lu_check(row[rw::kLu], "SLULDP", status);
  if (descriptor == 0) return;
  const std::vector<int32_t> files = chain_from(entry, rw::kNextFile);
  int32_t removed = 0;
  for (auto f = files.rbegin(); f != files.rend(); ++f) {
    int32_t* c = context_block(n);
    c[cw::kFile] = *f;
    walk_steps::clear_from(c, cw::kSet);
    SCLRFL(n, 0, removed);
    if (is_failure(removed)) break;
  }
  int32_t ignored = 0;
  upper_layer_services().SFMDEC(descriptor, ignored);
  walk_steps::clear_from(context_block(n), cw::kLu);
  if (purging) purge_pool();
  CXTOLU(descriptor, n, ignored);
  status = is_failure(removed) ? removed : 0;
}

void CLRLU(const int32_t& context, int32_t& status) { SCLRLU(context, 1, status); }

void SCLRGD(const int32_t& context, int32_t& status) {
  status = 0;
  const int32_t n = context;
  if (checked_context(n, "SCLRGD", status) == nullptr) return;
  const std::vector<int32_t> entries = chain_from(store_state().first_lu, rw::kNextLu);
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    int32_t* c = context_block(n);
    c[cw::kLu] = *entry;
    walk_steps::clear_from(c, cw::kFile);
    int32_t ignored = 0;
    SCLRLU(n, 0, ignored);
  }
  walk_steps::clear_from(context_block(n), cw::kLu);
  purge_pool();
  for (int32_t lu = 1; lu <= kLastLu; ++lu) {
    if (const LuRow* row = lu_row(lu); row != nullptr && row->descriptor > 0) {
      int32_t ignored = 0;
      CXTOLU(row->descriptor, n, ignored);
    }
  }
  RSTNAM();
  status = 0;
}

void CLRGDB(int32_t& status) { SCLRGD(0, status); }

}  // namespace wellio
