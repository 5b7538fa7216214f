/*
 * Creates sets and, for a FILE-HEADER set, the logical file that goes with it. CRTSET settles the
 * name and type and calls SCRTST, which takes a row, has CRSTCX make sure that a file and an
 * ORIGIN set surround it, and has BLDSET allocate the set's records and link it. A file's row is
 * also the row of its FILE-HEADER set: it carries the FID, origin table, sequence number and
 * last-set link that later sets copy or follow. Steps that can fail come before the linking in
 * BLDSET, and a file row linked earlier by CRSTCX is taken out again if BLDSET fails.
 */
#include "wellio/store/set_creation.h"

#include <algorithm>
#include <span>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/generated_names.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/text_length.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/fid_table.h"
#include "wellio/store/standard_set_routines.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace codes = store_codes;
namespace texts = store_texts;

constexpr int32_t kFileHeaderRecordType = 0;
constexpr int32_t kOriginTableWords = 5;
constexpr int32_t kNameLength = 255;
constexpr int32_t kDummyNumberWidth = 2;

// The attributes a new template has room for, by the LU's format and the
// set's record type; a template grows an entry at a time beyond it.
int32_t expected_attributes(bool lis, int32_t record_type) {
  struct Room {
    int32_t record_type;
    int32_t entries;
  };
  static constexpr Room kDlis[] = {{0, 2}, {1, 20}, {2, 3}, {3, 8},  {4, 11}, {5, 17},
                                   {6, 7}, {7, 14}, {8, 2}, {9, 15}, {10, 8}, {11, 12}};
  static constexpr Room kLis[] = {{132, 8}, {130, 9}, {128, 8}, {34, 8}, {47, 8}, {64, 20},
                                  {129, 8}, {131, 8}, {133, 8}, {0, 2},  {1, 20}};
  constexpr int32_t kOtherwise = 5;
  // The format matters as well as the type: record type 3 gets 8 entries in a DLIS set, but is not
  // in the LIS table and gets 5 there.
  for (const Room& room : lis ? std::span<const Room>(kLis) : std::span<const Room>(kDlis)) {
    if (room.record_type == record_type) return room.entries;
  }
  return kOtherwise;
}

// The first set of a file whose word `word` (name or type) holds the text.
int32_t first_set_with(int32_t file_row, int32_t word, std::string_view text) {
  const int32_t* file = sdt_row(file_row);
  if (file == nullptr) return -1;
  int32_t status = 0;
  const int32_t si = MMGSH(library_pool(), text, 1, -1, file[row_words::kFid], status);
  // A text the file does not hold cannot name one of its sets, so the walk is not needed.
  if (status != 0) return -1;
  // The walk can begin at the file row because that row is itself the first set of the file.
  int32_t at = file_row;
  for (int32_t steps = 0; at != -1 && steps < kStoreWalkLimit; ++steps) {
    const int32_t* row = sdt_row(at);
    // Sets of one file share its sequence number, so a row with another number means the chain has
    // left the file.
    if (row == nullptr || row[row_words::kSequence] != file[row_words::kSequence]) return -1;
    if (row[word] == si) return at;
    at = row[row_words::kNextSet];
  }
  return -1;
}

// Links `row` as the LU's new last file: after the LU's last file, or as a
// new LU entry after the last one. The context's LU and file cursors follow.
void link_new_file(int32_t context, int32_t row, int32_t lu, int32_t& status) {
  // The searches move cursors, so they run on a scratch block; the context changes only when the
  // row is linked. Each way out after this allocation must free the block.
  int32_t scratch = -1;
  ALLACX(-1, scratch, status);
  if (is_failure(status)) return;
  int32_t found = 0;
  int32_t step = 0;
  SFNLU(scratch, lu, 2, found);
  // Both statuses mean that the LU has no entry yet, so the row becomes the head of a new one. Any
  // other status but 0 is a real failure and links nothing.
  if (found == codes::kLuNotFound || found == codes::kNoNextLu) {
    StoreState& s = store_state();
    if (s.first_lu == -1) {
      s.first_lu = row;
    } else {
      SLSLU(scratch, step);
      sdt_row(context_block(scratch)[cw::kLu])[row_words::kNextLu] = row;
    }
    context_block(context)[cw::kLu] = row;
    int32_t* words = sdt_row(row);
    words[row_words::kLu] = lu;
    words[row_words::kNextLu] = -1;
  } else if (found == 0) {
    SLSFIL(scratch, step);
    // The LU already has files: the row goes after the last one, and copying the scratch block
    // gives the context the LU cursor. The file cursor is then moved on to the new row below.
    sdt_row(context_block(scratch)[cw::kFile])[row_words::kNextFile] = row;
    CPYCXT(scratch, context, step);
  } else {
    status = found;
    DEAACX(scratch, step);
    return;
  }
  context_block(context)[cw::kFile] = row;
  DEAACX(scratch, step);
  status = 0;
}

// Takes out again a file row that was linked but not made: off the LU's
// file chain (or the LU chain), its row free, the context's cursors on it
// unpositioned.
void drop_new_file(int32_t context, int32_t row) {
  StoreState& s = store_state();
  const int32_t* dropped = sdt_row(row);
  if (s.first_lu == row) s.first_lu = dropped[row_words::kNextLu];
  // Rows are scanned one by one instead of following the chains, so whichever row points at the
  // dropped one is found and joined to its successor. Free rows are passed over, as their links no
  // longer count.
  for (int32_t r = 0; r < s.row_count; ++r) {
    int32_t* words = sdt_row(r);
    if (r == row || (words[row_words::kFlags] & row_flags::kFree) != 0) continue;
    if (words[row_words::kNextLu] == row) words[row_words::kNextLu] = dropped[row_words::kNextLu];
    if (words[row_words::kNextFile] == row) {
      words[row_words::kNextFile] = dropped[row_words::kNextFile];
    }
  }
  if (int32_t* c = context_block(context)) {
    if (c[cw::kLu] == row) c[cw::kLu] = -1;
    if (c[cw::kFile] == row) walk_steps::clear_from(c, cw::kFile);
  }
  // This comes last, because the dropped row's own links are read throughout the scan.
  give_row_back(row);
}

// A dummy file for a context without one ("PELKO .  " and its number); the
// context stands on its FILE-HEADER set and the file becomes the LU's
// current one.
void make_dummy_file(int32_t context, int32_t lu, int32_t descriptor, int32_t& status) {
  int32_t row = -1;
  CRSTAI(row, status);
  if (is_failure(status)) return;
  link_new_file(context, row, lu, status);
  // A row that could not be linked is in no chain, so it only has to be given back; drop_new_file
  // is not needed.
  if (is_failure(status)) {
    give_row_back(row);
    return;
  }
  StoreState& s = store_state();
  // One number serves both as the file's sequence number and as the suffix of its name. The
  // counter moves on only after the file is made, so a failed attempt uses up no number.
  const int32_t number = s.dummy_files;
  TextBuffer<static_cast<int32_t>(texts::kDummyFileName.size()) + kDummyNumberWidth> id;
  id.text_arg().assign(texts::kDummyFileName);
  int32_t ignored = 0;
  // The number is written into the two places after the fixed text, so it must have at most two
  // digits to fit.
  ITOC(id.text_arg().sub(static_cast<int32_t>(texts::kDummyFileName.size()), kDummyNumberWidth),
       number, ignored);
  standard_set_routines().SCRTFH(context, lu, number, id.view(), row, status);
  if (is_failure(status)) return;
  context_block(context)[cw::kSet] = row;
  s.dummy_files = number + 1;
  SIGNL0(GETEDT(), codes::kDummyFileMade, "CRSTCX", " ");
  CXTOLU(descriptor, context, ignored);
}

// A dummy ORIGIN set in the context's file: blank texts, numbers 0,
// DESCENT-NUMBER and FILE-SET-NUMBER -1.
void make_dummy_origin(int32_t context, int32_t lu, int32_t& status) {
  int32_t row = -1;
  CRSTAI(row, status);
  if (is_failure(status)) return;
  constexpr std::string_view kBlank = " ";
  int32_t file_set_number = -1;
  standard_set_routines().SCRTDO(context, lu, row, kBlank, 0, kBlank, kBlank, kBlank,
                                 TextArray(nullptr, 0, 0), 0, kBlank, -1, 0, kBlank, kBlank, kBlank,
                                 0, kBlank, kBlank, kBlank, 0, file_set_number, status);
  // This runs before the status is looked at, so that a row left unbuilt goes back on either
  // outcome.
  give_row_back_unless_built(row);
  if (is_failure(status)) return;
  SIGNL0(GETEDT(), codes::kDummyOriginMade, "CRSTCX", " ");
}

// What BLDSET has made before it links anything, given back when a later
// step fails.
struct SetParts {
  int32_t origin_table = 0;
  int32_t sh = 0;
  void give_back() const {
    int32_t ignored = 0;
    for (int32_t oh : {origin_table, sh}) {
      // A handle of 0 means the block was not made. The origin table is made only for a
      // FILE-HEADER set, so for other sets just the template is given back.
      if (oh != 0) MMDEOH(library_pool(), oh, ignored);
    }
  }
};

// A first character that is a digit and a "." second make no set name.
bool is_numbered_name(std::string_view name) {
  // "3.DATA" counts as numbered; "A.DATA" does not, since "A" does not convert, nor does "3",
  // which is too short.
  if (LENSTR(name) <= 1 || name[1] != '.') return false;
  int32_t status = 0;
  CTOI(name.substr(0, 1), status);
  return status == 0;
}

}  // namespace

void CRSTCX(const int32_t& context, const int32_t& row, std::string_view type, const int32_t& lu,
            int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t r = row;
  const int32_t l = lu;
  const int32_t descriptor = lu_check(l, "SLULDP", status);
  if (descriptor == 0) return;
  if (checked_context(n, "CRSTCX", status) == nullptr) return;
  const std::string_view set_type = without_trailing_blanks(type);
  // A FILE-HEADER set starts a file, so it needs no file or origin around it; its row is linked
  // into the LU's file chain here, before BLDSET builds it.
  if (set_type == texts::kFileHeaderType) {
    if (checked_row(r, "CRSTCX", status) != nullptr) link_new_file(n, r, l, status);
    return;
  }
  // The file must exist before the origin test, which searches the sets of the context's file. A
  // set created on a context without a file therefore passes through both steps.
  if (context_block(n)[cw::kFile] == -1) {
    SIGNLC(GETEDT(), codes::kOutsideFile, "CRSTCX", "C ", set_type);
    make_dummy_file(n, l, descriptor, status);
    if (is_failure(status)) return;
  }
  // An ORIGIN set is exempt, since it is itself what the file lacks. For other types the search
  // covers the whole file, not just the sets before the cursor.
  if (set_type != texts::kOriginType &&
      first_set_with(context_block(n)[cw::kFile], row_words::kSetType, texts::kOriginType) == -1) {
    SIGNLC(GETEDT(), codes::kOutsideOrigin, "CRSTCX", "C ", set_type);
    make_dummy_origin(n, l, status);
    if (is_failure(status)) return;
  }
  status = 0;
}

void BLDSET(const int32_t& context, const int32_t& lu, const int32_t& record_type,
            const int32_t& row, std::string_view name, std::string_view type, const int32_t& flag,
            int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t r = row;
  const int32_t l = lu;
  const int32_t rt = record_type;
  const bool set_flags = flag != 0;
  const bool file_header = without_trailing_blanks(type) == texts::kFileHeaderType;
  const int32_t* c = checked_context(n, "BLDSET", status);
  if (c == nullptr || checked_row(r, "BLDSET", status) == nullptr) return;

  // Everything that can be refused is checked first.
  const int32_t descriptor = lu_check(l, "SLULDP", status);
  if (descriptor == 0) {
    // CRSTCX has already linked the row of a file header, so a refusal has to take it out of the
    // chains again. Other rows are not linked yet and are left to the caller.
    if (file_header) drop_new_file(n, r);
    return;
  }
  // For a file header, the new row is its own file row and its own last set.
  const int32_t file_row = file_header ? r : c[cw::kFile];
  int32_t last_set = r;
  if (!file_header) {
    if (file_row == -1) {
      status = SIGNL0(GETEDT(), codes::kFileUnpositioned, "BLDSET", " ");
      return;
    }
    const int32_t* file = checked_row(file_row, "BLDSET", status);
    if (file == nullptr) return;
    last_set = file[row_words::kLastSet];
    if (checked_row(last_set, "BLDSET", status) == nullptr) return;
  }
  // Texts are stored per file under its FID. A new file draws a fresh one, while its later sets
  // share the one on the file row.
  const int32_t fid = file_header ? NXTFID() : sdt_row(file_row)[row_words::kFid];
  if (fid < 1) {
    status = codes::kCannotExtendFidTable;
    if (file_header) drop_new_file(n, r);
    return;
  }

  // The records and texts of the set, none of them linked yet.
  int32_t* pool = library_pool();
  SetParts parts;
  int32_t name_si = -1;
  int32_t type_si = 0;
  int32_t sh_index = 0;
  // The template block is one leading word followed by the entries: record type 3 on a DLIS LU
  // takes 1 + 8 * kWords words.
  const int32_t sh_words = 1 + entry_words::kWords * expected_attributes(lu_format_is_lis(l), rt);
  // A blank name or the any-key leaves the set unnamed: no text is stored and the name bit in the
  // contents word stays off.
  const bool named = !is_blank(name) && !is_any_key(name);
  int32_t step = 0;
  // Each step runs only if the one before it did not fail, so `step` still holds the first failure
  // when it is tested below.
  if (file_header) MMALOH(pool, kOriginTableWords, kTableFlags, parts.origin_table, step);
  if (!is_failure(step) && named) {
    name_si = 0;
    MMALSH(pool, name, -1, 1, fid, 0, name_si, step);
  }
  if (!is_failure(step)) MMALSH(pool, type, -1, 1, fid, 0, type_si, step);
  if (!is_failure(step)) MMALOH(pool, sh_words, kTableFlags, parts.sh, step);
  if (!is_failure(step)) {
    int32_t size = 0;
    sh_index = MMGMMP(pool, parts.sh, 0, size, step);
  }
  if (is_failure(step)) {
    status = SIGNL0(GETEDT(), step, "BLDSET", " ");
    parts.give_back();
    if (file_header) {
      // The FID was drawn for this file alone, so the texts stored under it go with the file. For
      // an ordinary set the FID is shared with other sets, and its texts must stay.
      free_file_texts(fid);
      drop_new_file(n, r);
    }
    return;
  }

  if (file_header) {
    int32_t size = 0;
    int32_t* table = pool + MMGMMP(pool, parts.origin_table, 0, size, step);
    // Unused words hold -1, but the entry count must be 0 for the table to read as empty.
    std::fill_n(table, kOriginTableWords, -1);
    table[origin_words::kEntries] = 0;
  }
  int32_t* sh = pool + sh_index;
  std::fill_n(sh, sh_words, 0);
  // The template starts with a single entry, which carries the last mark and keeps its value
  // inside.
  sh[0] = 1;
  sh[1 + entry_words::kLastMark] = -1;
  sh[1 + entry_words::kValueBlock] = kValueInside;

  // Linked and filled.
  int32_t* words = sdt_row(r);
  // These words must be set before the common part below, which copies the FID and origin table
  // from the file row; for a header that is this same row.
  if (file_header) {
    words[row_words::kOriginTable] = parts.origin_table;
    words[row_words::kLastSet] = r;
    words[row_words::kFid] = fid;
  } else {
    // The old last set is linked to the new row before the file row names the new row as last. The
    // address of the old one was taken before any allocation, as a row number and not a pointer.
    sdt_row(last_set)[row_words::kNextSet] = r;
    sdt_row(file_row)[row_words::kLastSet] = r;
  }
  int32_t* block = context_block(n);
  block[cw::kSet] = r;
  // The object cursor and those under it belonged to the set the context stood on before.
  walk_steps::clear_from(block, cw::kObject);
  const int32_t* file = sdt_row(file_row);
  // A plain assignment drops whatever the word held; later facts are added to it bit by bit.
  words[row_words::kContents] = row_contents::kType;
  words[row_words::kLastObject] = -1;
  words[row_words::kFid] = file[row_words::kFid];
  if (named) {
    words[row_words::kSetName] = name_si;
    words[row_words::kContents] |= row_contents::kName;
  }
  words[row_words::kSetType] = type_si;
  words[row_words::kRecordType] = rt;
  words[row_words::kFileName] = file[row_words::kFileName];
  // The sequence number marks the set as part of the file: first_set_with ends its walk at a row
  // where it differs. For a header this copies the row to itself, and build_file_header_set writes
  // the real number afterwards.
  words[row_words::kSequence] = file[row_words::kSequence];
  words[row_words::kOriginTable] = file[row_words::kOriginTable];
  words[row_words::kLu] = l;
  if (lu_format_is_lis(l)) words[row_words::kFlags] |= row_flags::kLisSet;
  if (set_flags) words[row_words::kFlags] |= row_flags::kCreationFlags;
  words[row_words::kTemplate] = parts.sh;
  words[row_words::kTemplateIndex] = sh_index;
  words[row_words::kTemplateWords] = sh_words;
  // The context that built the set becomes the LU's current one.
  CXTOLU(descriptor, n, step);
}

void build_file_header_set(const int32_t& context, const int32_t& lu, const int32_t& sequence,
                           std::string_view file_id, const int32_t& row, int32_t& status) {
  const int32_t r = row;
  const int32_t number = sequence;
  BLDSET(context, lu, kFileHeaderRecordType, r, " ", texts::kFileHeaderType, 0, status);
  if (is_failure(status)) return;
  int32_t* words = sdt_row(r);
  int32_t si = 0;
  int32_t step = 0;
  MMALSH(library_pool(), file_id, -1, 0, words[row_words::kFid], 0, si, step);
  // The row's address is taken again, because storing the text came in between.
  words = sdt_row(r);
  words[row_words::kSequence] = number;
  // A file id that cannot be stored does not undo the file: the name word becomes 0 and the status
  // stays that of BLDSET.
  words[row_words::kFileName] = is_failure(step) ? 0 : si;
  words[row_words::kContents] |= row_contents::kFileFacts;
}

void SCRTST(const int32_t& context, const int32_t& lu, const int32_t& record_type,
            std::string_view name, std::string_view type, const int32_t& flag, int32_t& status) {
  status = 0;
  const int32_t n = context;
  int32_t row = -1;
  CRSTAI(row, status);
  if (is_failure(status)) return;
  CRSTCX(n, row, type, lu, status);
  if (is_failure(status)) {
    // The row is still on its own at this point, so giving it back is enough.
    give_row_back(row);
    return;
  }
  const int32_t* c = context_block(n);
  // BLDSET builds into the file the context stands on, so both cursors are tested before it is
  // called, with the LU reported first if both are missing.
  if (c[cw::kLu] == -1 || c[cw::kFile] == -1) {
    status = SIGNL0(GETEDT(), c[cw::kLu] == -1 ? codes::kLuUnpositioned : codes::kFileUnpositioned,
                    "SCRTST", " ");
    give_row_back(row);
    return;
  }
  BLDSET(n, lu, record_type, row, name, type, flag, status);
  if (is_failure(status)) {
    // What BLDSET could not build is cleared as any set is: the row goes
    // back, and the block stands on no set.
    context_block(n)[cw::kSet] = row;
    int32_t ignored = 0;
    SCLRST(n, 1, 0, ignored);
    walk_steps::clear_from(context_block(n), cw::kSet);
  }
}

void CRTSET(const int32_t& context, const int32_t& record_type, std::string_view name,
            std::string_view type, const int32_t& flag, int32_t& status) {
  status = 0;
  const std::string set_type = upper_identifier(type);
  // File headers are refused in either spelling, since they need a sequence number and file id
  // that this call does not take. The type is put in upper case first, so lower case does not get
  // past the test.
  if (set_type == texts::kFileHeaderType || set_type == texts::kFileHeaderShortType) {
    status = SIGNL0(GETEDT(), codes::kUseFileHeaderRoutines, "CRTSET", " ");
    return;
  }
  // The name is cut to 255 characters first and trimmed after, so blanks that the cut leaves at
  // the end go too.
  std::string set_name(
      without_trailing_blanks(name.substr(0, std::min<std::size_t>(name.size(), kNameLength))));
  TextBuffer<kNameLength> generated;
  // A name such as "1.DATA" is replaced by a generated one and signalled with both names; the set
  // is still created.
  if (is_numbered_name(set_name)) {
    CNXTNM(generated.text_arg());
    SIGNLCC(GETEDT(), codes::kSetNameInvalid, "CRTSET", "CC ", set_name, generated.trimmed());
    set_name = std::string(generated.trimmed());
  }
  if (!set_name.empty() && !is_any_key(set_name)) {
    // Upper case comes before the search, so "data" is found to clash with an existing "DATA".
    set_name = upper_identifier(set_name);
    const int32_t* c = context_block(context);
    // The context has not been checked yet, so a missing block or file only skips the search for a
    // duplicate; CRSTCX deals with either later.
    if (c != nullptr && c[cw::kFile] != -1 &&
        first_set_with(c[cw::kFile], row_words::kSetName, set_name) != -1) {
      CNXTNM(generated.text_arg());
      SIGNLCC(GETEDT(), codes::kSetNameExists, "CRTSET", "CC ", set_name, generated.trimmed());
      set_name = std::string(generated.trimmed());
    }
  }
  int32_t ignored = 0;
  // The status is dropped because CRSTCX checks the LU number itself, before anything is linked.
  const int32_t lu = IGTLU(context, ignored);
  // An ORIGIN set is created without the creation flags, whatever the caller passes.
  const int32_t set_flag = set_type == texts::kOriginType ? 0 : flag;
  SCRTST(context, lu, record_type, set_name, set_type, set_flag, status);
}

}  // namespace wellio
