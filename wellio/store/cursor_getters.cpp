/*
 * Reads what the cursors of a context block stand on, as a number or as text. The cursor word is
 * fetched first and turned into a table row, an object record or a template entry; then the wanted
 * word or string item is taken from it. A step that fails reports under the names in a Getter and
 * hands on -1, nullptr or false. Text forms of a number share the look-up of the number form and
 * convert its answer. The store is only read, and the outcome travels in the caller's status,
 * which the cursor fetch resets to 0.
 */
#include "wellio/store/cursor_getters.h"

#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/text_length.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace codes = store_codes;
namespace texts = store_texts;

// These size the working buffers, not the results. The largest int32_t, 2147483647, just fills the
// ten characters of kNumberWidth.
constexpr int32_t kTextWidth = 255;
constexpr int32_t kFileNameWidth = 65;
constexpr int32_t kNumberWidth = 10;
constexpr int32_t kLuWidth = 6;
constexpr int32_t kRecordTypeWidth = 4;

// Who a getter is: the name it signals an unpositioned cursor under, its
// own name, and the text of its report when the store cannot be read (none:
// GDB 179 or "INVALID CONTEXT").
struct Getter {
  std::string_view signal_name;
  std::string_view name;
  // Left empty, it makes row_at and object_at choose a general signal of their own; read_item
  // passes it to report_store_fault either way.
  std::string_view fault = {};
};

void report_fault(const Getter& g, int32_t& status) { report_store_fault(g.name, g.fault, status); }

// The cursor word `level` of the block, or -1 after the signal of an
// unpositioned cursor (or of a number outside the table).
int32_t cursor_at(int32_t context, int32_t level, int32_t unpositioned, const Getter& g,
                  int32_t& status) {
  // Cleared before the block is checked, so a status left by an earlier call cannot be taken for
  // this one's.
  status = 0;
  const int32_t* c = checked_context(context, g.signal_name, status, false);
  if (c == nullptr) return -1;
  // The signal does not end the routine: the word itself, here -1, is returned below, and the
  // callers stop on that value.
  if (c[level] == -1) status = SIGNL0(GETEDT(), unpositioned, g.signal_name, " ");
  return c[level];
}

// The row at a cursor (LU, file or set), or nullptr after a report.
const int32_t* row_at(int32_t context, int32_t level, int32_t unpositioned, const Getter& g,
                      int32_t& status) {
  const int32_t row = cursor_at(context, level, unpositioned, g, status);
  if (row == -1) return nullptr;
  const int32_t* words = sdt_row(row);
  if (words != nullptr) return words;
  // A routine without a text of its own signals the row number that failed, which tells which
  // cursor value was stale.
  if (g.fault.empty()) {
    status = SIGNLI(GETEDT(), codes::kBadSetIndex, g.name, "I ", row);
  } else {
    report_fault(g, status);
  }
  return nullptr;
}

// The OB at the object cursor, or nullptr after a report.
const int32_t* object_at(int32_t context, const Getter& g, int32_t& status) {
  // The object cursor holds the index of an object's record, not a row number, so it is resolved
  // by object_record and its report has no row to name.
  const int32_t index = cursor_at(context, cw::kObject, codes::kObjectUnpositioned, g, status);
  if (index == -1) return nullptr;
  const int32_t* ob = object_record(index);
  if (ob != nullptr) return ob;
  if (g.fault.empty()) {
    status = signal_invalid_context(g.name);
  } else {
    report_fault(g, status);
  }
  return nullptr;
}

// A string item's text into `text` (a set without a name reads blank with
// "BLANK STRING"); false after the report when it cannot be read.
bool read_item(int32_t si, FixedText text, const Getter& g, int32_t& status) {
  // Zero or below means that no text is stored. That counts as success, with a remark the caller
  // keeps or clears: set_text passes it on, while CGTFIL, CGTOID and CGTLB put 0 over it.
  if (si <= 0) {
    text.fill();
    status = memory_codes::kBlankString;
    return true;
  }
  int32_t count = 0;
  MMGSVL(text, library_pool(), si, count, status);
  if (!is_failure(status)) return true;
  // set_text, CGTOID and CGTLB copy their buffer into the result even after false, so it must be
  // blank by then.
  text.fill();
  report_fault(g, status);
  return false;
}

// A number as the text forms give it: ITOC into `width` characters, then
// into the result. ITOC's status goes to the caller only when asked; a text
// longer than the result leaves HIO 198 when nothing else was reported.
void number_text(FixedText result, int32_t value, int32_t width, bool give_itoc_status,
                 bool flag_truncation, int32_t& status) {
  TextBuffer<kTextWidth> text;
  // ITOC sees a field of `width` characters, so its status speaks of that width; whether the text
  // fits the caller's result is tested separately below.
  FixedText number = text.text_arg().sub(0, width);
  int32_t converted = 0;
  ITOC(number, value, converted);
  if (give_itoc_status) status = converted;
  result.assign(number.view());
  // Only a status of 0 is replaced, so an earlier remark survives. With 1234567890 and a result of
  // 8 characters, LENSTR gives 10 > 8: the result already holds the cut text and the status
  // becomes kValueTruncated.
  if (flag_truncation && status == 0 && LENSTR(number.view()) > result.length()) {
    status = codes::kValueTruncated;
  }
}

int32_t lu_number(int32_t context, const Getter& g, int32_t& status) {
  const int32_t* row = row_at(context, cw::kLu, codes::kLuUnpositioned, g, status);
  if (row == nullptr) return -1;
  // A row can exist without an LU number, held as -1. The signal names IGTLU even when CGTLU
  // asked, and the -1 returned is what makes CGTLU blank its result.
  if (row[row_words::kLu] == -1) {
    status = SIGNL0(GETEDT(), codes::kLuNotFound, "IGTLU", " ");
    return -1;
  }
  return row[row_words::kLu];
}

constexpr Getter kIgtlu{"IGTLU", "IGTLU"};
constexpr Getter kCgtlu{"CGTLU", "CGTLU"};
constexpr Getter kIgtfsn{"IGTFSN", "IGTFSN", texts::kNoSequenceNumber};
constexpr Getter kCgtfil{"CGTFIL", "CGTFIL", texts::kNoFileName};
constexpr Getter kIgtdor{"IGTDOR", "IGTDOR", texts::kNoOriginTable};
constexpr Getter kGtiufn{"GTIUFN", "GTIUFN"};
constexpr Getter kCgttyp{"CGTTYP", "CGTTYP", texts::kNoSetType};
constexpr Getter kCgtsnm{"CGTSNM", "CGTSNM", texts::kNoSetName};
constexpr Getter kIgtlt{"CGTTYP", "IGTLT", texts::kNoRecordType};
constexpr Getter kCgtoid{"CGTOID", "CGTOID", texts::kNoIdentifier};
constexpr Getter kIgtoor{"CGTOOR", "IGTOOR"};
constexpr Getter kIgtocn{"CGTOCN", "IGTOCN"};
constexpr Getter kCgtlb{"CGTLB", "CGTLB", texts::kNoLabel};

// A set's type or name (255 characters, cut silently; the read's status).
void set_text(FixedText result, int32_t context, int32_t word, const Getter& g, int32_t& status) {
  const int32_t* row = row_at(context, cw::kSet, codes::kSetUnpositioned, g, status);
  TextBuffer<kTextWidth> text;
  // The status of the read is left alone, so an unnamed set shows kBlankString. Without a row the
  // untouched buffer is still assigned below, which blanks the result.
  if (row != nullptr) read_item(row[word], text.text_arg(), g, status);
  result.assign(text.view());
}

}  // namespace

int32_t IGTLU(const int32_t& context, int32_t& status) {
  return lu_number(context, kIgtlu, status);
}

void CGTLU(FixedText result, const int32_t& context, int32_t& status) {
  const int32_t lu = lu_number(context, kCgtlu, status);
  if (lu == -1) {
    result.fill();
    return;
  }
  // ITOC's status becomes the caller's. A number longer than the result is cut without a remark,
  // unlike in number_in_ten.
  number_text(result, lu, kLuWidth, true, false, status);
}

int32_t IGTFSN(const int32_t& context, int32_t& status) {
  const int32_t* row = row_at(context, cw::kFile, codes::kFileUnpositioned, kIgtfsn, status);
  return row == nullptr ? -1 : row[row_words::kSequence];
}

void CGTFSN(FixedText result, const int32_t& context, int32_t& status) {
  const int32_t sequence = IGTFSN(context, status);
  // The choice between text and blanks rests on the status IGTFSN left, not on the number being
  // -1.
  number_in_ten(result, sequence, status);
}

void CGTFIL(FixedText result, const int32_t& context, int32_t& status) {
  const int32_t* row = row_at(context, cw::kFile, codes::kFileUnpositioned, kCgtfil, status);
  TextBuffer<kFileNameWidth> name;
  if (row == nullptr || !read_item(row[row_words::kFileName], name.text_arg(), kCgtfil, status)) {
    result.fill();
    return;
  }
  // Drops the remark of read_item, so a file without a name gives blanks with status 0.
  status = 0;
  result.assign(name.view());
  if (LENSTR(name.view()) > result.length()) {
    status = SIGNL0(GETEDT(), codes::kValueTruncated, "CGTFIL", " ");
  }
}

int32_t IGTDOR(const int32_t& context, int32_t& status) {
  const int32_t* row = row_at(context, cw::kFile, codes::kFileUnpositioned, kIgtdor, status);
  if (row == nullptr) return -1;
  OriginTable table;
  if (!origin_table_of(row, table)) {
    report_fault(kIgtdor, status);
    return -1;
  }
  // Entries start at word 1 of the table, so this is the number of the first one. The entry count
  // is not consulted: the -1 for a file without origins has to stand in this word.
  return table.words[1 + origin_words::kNumber];
}

void GTIUFN(const int32_t& context, int32_t& fid, int32_t& status) {
  status = 0;
  fid = -1;
  // This check must return by itself: row_at goes through cursor_at, which would reset the status
  // to 0. `fid` is set to -1 beforehand, so each early exit leaves that answer.
  if (checked_context(context, kGtiufn.signal_name, status) == nullptr) return;
  const int32_t* row = row_at(context, cw::kFile, codes::kFileUnpositioned, kGtiufn, status);
  if (row != nullptr) fid = row[row_words::kFid];
}

void CGTTYP(FixedText result, const int32_t& context, int32_t& status) {
  set_text(result, context, row_words::kSetType, kCgttyp, status);
}

void CGTSNM(FixedText result, const int32_t& context, int32_t& status) {
  set_text(result, context, row_words::kSetName, kCgtsnm, status);
}

int32_t IGTLT(const int32_t& context, int32_t& status) {
  const int32_t* row = row_at(context, cw::kSet, codes::kSetUnpositioned, kIgtlt, status);
  return row == nullptr ? -1 : row[row_words::kRecordType];
}

void CGTLT(FixedText result, const int32_t& context, int32_t& status) {
  const int32_t type = IGTLT(context, status);
  if (is_failure(status)) {
    result.fill();
    return;
  }
  // ITOC's status replaces the one from IGTLT only while that is below severity 2; a more serious
  // one that is still no failure reaches the caller unchanged.
  number_text(result, type, kRecordTypeWidth, severity_of(status) < 2, false, status);
}

void CGTOID(FixedText result, const int32_t& context, int32_t& status) {
  const int32_t* ob = object_at(context, kCgtoid, status);
  TextBuffer<kTextWidth> text;
  // A missing identifier also counts as read, so it gives blanks with status 0; after a failed
  // read the reported status stays.
  if (ob != nullptr && read_item(ob[ob_words::kIdentifier], text.text_arg(), kCgtoid, status)) {
    status = 0;
  }
  result.assign(text.view());
}

int32_t IGTOOR(const int32_t& context, int32_t& status) {
  const int32_t* ob = object_at(context, kIgtoor, status);
  return ob == nullptr ? -1 : ob[ob_words::kOrigin];
}

void CGTOOR(FixedText result, const int32_t& context, int32_t& status) {
  const int32_t origin = IGTOOR(context, status);
  number_in_ten(result, origin, status);
}

int32_t IGTOCN(const int32_t& context, int32_t& status) {
  const int32_t* ob = object_at(context, kIgtocn, status);
  return ob == nullptr ? -1 : ob[ob_words::kCopy];
}

void CGTOCN(FixedText result, const int32_t& context, int32_t& status) {
  const int32_t copy = IGTOCN(context, status);
  number_in_ten(result, copy, status);
}

void CGTLB(FixedText result, const int32_t& context, int32_t& status) {
  TextBuffer<kTextWidth> text;
  const int32_t p =
      cursor_at(context, cw::kTemplate, codes::kAttributeUnpositioned, kCgtlb, status);
  if (p != -1) {
    // The template cursor is a word position inside the current set's template, so it means
    // nothing without the set cursor of the same block. cursor_at has already checked the block;
    // holds_entry then keeps a stale position from being used as an index into the template's
    // words.
    const int32_t* c = context_block(context);
    const int32_t* row = sdt_row(c[cw::kSet]);
    TemplateWords sh;
    if (row == nullptr || !template_of(row, sh) || !sh.holds_entry(p)) {
      report_fault(kCgtlb, status);
    } else if (read_item(sh.words[p + entry_words::kLabel], text.text_arg(), kCgtlb, status)) {
      status = 0;
    }
  }
  result.assign(text.view());
}

// Works on the status of the number form called just before, so that call must come first. A
// failure keeps its status and blanks the result; a lesser remark still lets the number through
// and is not replaced by the truncation code.
void number_in_ten(FixedText result, int32_t value, int32_t& status) {
  if (is_failure(status)) {
    result.fill();
    return;
  }
  number_text(result, value, kNumberWidth, false, true, status);
}

}  // namespace wellio
