/*
 * Turns a LIS information record into a set of the store, and a set back into such a record. R734
 * checks the LU and hands its current record to a TableReader, which settles the set's type and
 * name, makes the set and then loops over the components: R734CB finds each header, and each value
 * travels through the shared value cell to R734SV. Store calls may use that cell too, so a value
 * is copied out before them and put back just before it is set. W734 goes the other way: it
 * creates a record, appends each row as header, names and value, and writes the record out last.
 */
#include "wellio/readwrite/lis_information_tables.h"

#include <algorithm>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/generated_names.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/text_length.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/readwrite/getter_texts.h"
#include "wellio/readwrite/lis_static_records.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/record_io/block_writers.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/value_blocks.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/value_getter.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace layer_codes = record_layer_codes;

constexpr std::string_view kAsStored = store_texts::kAsStoredUnits;
constexpr std::string_view kBlank = texts::kBlank;
constexpr std::string_view kTypeMnemonic = texts::kTypeLabel;
constexpr std::string_view kRowMnemonic = texts::kRowNameMnemonic;

// Component types and the header's fields.
constexpr int32_t kRowStart = 0;
constexpr int32_t kValue = 69;
constexpr int32_t kTableType = 73;
constexpr int32_t kType = 0;
constexpr int32_t kCode = 1;
constexpr int32_t kSize = 2;
// In the record each of these fields is one byte; in memory each takes an int32_t, so a header
// array has four elements.
constexpr int32_t kHeaderBytes = 4;
constexpr int32_t kNameBytes = 4;
constexpr int32_t kTextCode = 65;
constexpr int32_t kEncryptedTable = 42;
constexpr int32_t kTableRecord = 34;
// The longest row name a value of another code becomes, and the longest
// value a size byte can announce.
constexpr int32_t kLongestRowName = 32;
constexpr int32_t kLargestSize = 255;
// What a handler answers to let a "#SCR" table be read.
constexpr int32_t kReadScratchTable = 3;

// Looks at the type and the code alone. The size is left unchecked here, because a header met at
// its expected place is taken at its word; one found by searching has to pass plausible_header.
bool accepted_header(const int32_t* header) {
  const int32_t type = header[kType];
  return (type == kTableType || type == kRowStart || type == kValue) && RPISLF(header[kCode]);
}

// A header found again after bytes were skipped must also have the size of
// one element of its code (a text at least one character).
bool plausible_header(const int32_t* header) {
  if (!accepted_header(header)) return false;
  if (header[kCode] == kTextCode) return header[kSize] > 0;
  int32_t ignored = 0;
  return header[kSize] == RPS(header[kCode], ignored);
}

// The result is a copy, so this may be called on a temporary such as the string mnemonic()
// returns.
std::string trimmed_text(std::string_view text) {
  return std::string(without_trailing_blanks(text));
}

// One reading of a table.
class TableReader {
 public:
  TableReader(int32_t context, int32_t lu, int32_t ld, int32_t record)
      : n_(context), lu_(lu), ld_(ld), record_(record) {}

  void read(int32_t& status);

 private:
  // Refills header_, mnemonic_ and units_ and leaves the cursor on the value. The value must then
  // be read, or the cursor moved past it, before the next call, or value bytes would be taken for
  // a header.
  void next_component(int32_t& status) {
    R734CB(ld_, record_, component_, header_, mnemonic_.text_arg(), units_.text_arg(), status);
  }
  std::string mnemonic() const { return std::string(mnemonic_.view()); }
  bool first_component(std::string& type, int32_t& status);
  bool components(int32_t& status);
  bool value_component(int32_t& status);
  bool row_component(int32_t& status);
  // A value the record's end cuts is a damaged component, named as one
  // whose header the end cuts (R7 344) after the value reader's own word.
  bool read_value(int32_t& status) {
    int32_t bytes = 0;
    RPGVL(ld_, record_, header_[kCode], header_[kSize], bytes, status);
    if (status == layer_codes::kEndOfRecord) {
      SIGNLIIIII(GETEDT(), codes::kComponentBlockError, "R734", "IIIII ", lu_, header_[kType],
                 header_[kCode], header_[kSize], component_);
    }
    return !is_failure(status);
  }
  bool column(std::string_view label, int32_t& status);
  bool new_row(std::string_view identifier, int32_t& status);
  bool store_component(std::string_view label, const ValueCell& value, int32_t& status);
  void fail(int32_t& status);

  int32_t n_;
  int32_t lu_;
  int32_t ld_;
  int32_t record_;
  // Number of the last component found, from 1; 0 before the first. It serves the reports.
  int32_t component_ = 0;
  int32_t header_[kHeaderBytes] = {};
  TextBuffer<kNameBytes> mnemonic_;
  TextBuffer<kNameBytes> units_;
  // Empty until first_component has filled it, so a failure before that is reported with an empty
  // set type.
  std::string set_type_;
  // Set when the table opens with a row, or when the component after the table type does not carry
  // kRowMnemonic. Each row then gets a generated name, whatever its value says.
  bool no_row_names_ = false;
  // new_row sets this and row_started_ together. This one tells value_component that there is a
  // current object to store into; row_started_ decides how the end of the record or a failure is
  // judged.
  bool object_made_ = false;
  bool row_started_ = false;
  // The column a blank row mnemonic stands for: the first row's names it
  // (the original design named only the first row's, so every later row of
  // such a table failed on its blank label).
  std::string blank_row_label_;
};

// The set type from the first component; false when the reading ends.
bool TableReader::first_component(std::string& type, int32_t& status) {
  next_component(status);
  if (is_failure(status)) return false;
  if (header_[kType] == kTableType) {
    if (!read_value(status)) return false;
    ValueCell& cell = value_cell();
    // A type given in another code is converted to text inside the cell, so the cut to four
    // characters works on text in both cases.
    if (header_[kCode] != kTextCode) RPCNVD(kTextCode, status);
    if (is_failure(status)) return false;
    type = std::string(cell.text_view().substr(0, kNameBytes));
    return true;
  }
  // The row's value is not read here: its header stays in header_ and the cursor on its value, and
  // components() handles it as the first row.
  if (header_[kType] == kRowStart) {
    type = texts::kRowsOnlyTableType;
    no_row_names_ = true;
    return true;
  }
  // R734CB lets three types through, so what is left here is a value component (69). It also stays
  // pending in header_ for components(), where it gets a row made for it.
  type = texts::kUnknownTableType;
  SIGNLICII(GETEDT(), codes::kNoInitialComponent, "R734", "ICII ", kTableType, type, lu_,
            at(record_, lr_words::kNumber));
  return true;
}

// The template attribute of the label, made when the set lacks it.
bool TableReader::column(std::string_view label, int32_t& status) {
  int32_t found = 0;
  SFNTAB(n_, label, 2, found);
  if (found == 0) return true;
  // The column is made as text whatever the component's code. store_component puts a differing
  // code on the object's own attribute, so the rows of one column may differ in code.
  SCRTAB(n_, label, kBlank, kTextCode, 1, 0, status);
  return !is_failure(status);
}

bool TableReader::new_row(std::string_view identifier, int32_t& status) {
  int32_t ignored = 0;
  SCRTOB(n_, IGTDOR(n_, ignored), 0, identifier, status);
  if (is_failure(status)) return false;
  object_made_ = true;
  row_started_ = true;
  return true;
}

// The component's code, units and value (read into the value cell before
// the store's steps, which may use the cell themselves) on the current
// object's attribute of the label.
bool TableReader::store_component(std::string_view label, const ValueCell& value, int32_t& status) {
  // Text is the code the template attribute was made with, so just the other codes have to be set.
  if (header_[kCode] != kTextCode) {
    SSTRP(n_, label, header_[kCode], status);
    if (is_failure(status)) return false;
  }
  if (LENSTR(units_.view()) > 0) {
    // Units have a status of their own: a failure to set them is reported, and the value is still
    // stored.
    int32_t units = 0;
    SSTUT(n_, label, units_.trimmed(), units);
    if (is_failure(units)) {
      SIGNLCCC(GETEDT(), codes::kInvalidCharacteristic, "R734", "CCC ", texts::kObjectTarget, label,
               texts::kUnitsCharacteristic);
    }
  }
  // R734SV takes the value from the shared cell and not from an argument, so the copy the caller
  // saved goes back in immediately before the call.
  value_cell() = value;
  R734SV(n_, label, status);
  return !is_failure(status);
}

bool TableReader::value_component(int32_t& status) {
  const std::string label = trimmed_text(mnemonic());
  // The value is read before anything is done to the store, which takes its bytes off the record,
  // and is copied because the calls that follow may overwrite the cell.
  if (!read_value(status)) return false;
  const ValueCell value = value_cell();
  if (!column(label, status)) return false;
  // A value that comes before any row needs an object to sit in. One is made under the name
  // kUnknownTableType, and later values join it until a row component starts the next object.
  if (!object_made_) {
    SIGNLICII(GETEDT(), codes::kNoInitialComponent, "R734", "ICII ", kRowStart, set_type_, lu_,
              at(record_, lr_words::kNumber));
    if (!new_row(texts::kUnknownTableType, status)) return false;
  }
  return store_component(label, value, status);
}

// A row component is used twice: its value names the new object, and the same value is stored in
// the column of its mnemonic.
bool TableReader::row_component(int32_t& status) {
  if (!read_value(status)) return false;
  const ValueCell value = value_cell();
  std::string name;
  if (!no_row_names_ && header_[kCode] != kTextCode) {
    // The conversion overwrites the shared cell. The copy in `value` was taken before it, so the
    // column keeps the value in its own code and just the name is the converted text.
    RPCNVD(kTextCode, status);
    if (is_failure(status)) return false;
    name = trimmed_text(value_cell().text_view().substr(0, kLongestRowName));
  } else {
    // In a table without row names a value of any code comes this way; the name taken from it is
    // then replaced below. The clamp keeps the substring within the cell's text.
    name = trimmed_text(value.text_view().substr(
        0, static_cast<std::size_t>(std::clamp(value.length, 0, ValueCell::kTextLength))));
  }
  std::string label = trimmed_text(mnemonic());
  TextBuffer<10> generated;
  if (label.empty()) {
    // One generated label serves the whole table, cut to the four characters of a mnemonic;
    // without keeping it, each blank row would open a new column.
    if (blank_row_label_.empty()) {
      CNXTID(generated.text_arg());
      blank_row_label_ = trimmed_text(generated.view().substr(0, kNameBytes));
    }
    label = blank_row_label_;
  }
  // A row whose value is blank gets a generated name as well, so no object is made with an empty
  // identifier.
  if (no_row_names_ || name.empty()) {
    CNXTID(generated.text_arg());
    name = std::string(generated.trimmed());
  }
  // The column comes before the row, so the label is already in the template when the object is
  // made.
  if (!column(label, status)) return false;
  if (!new_row(upper_identifier(name), status)) return false;
  return store_component(label, value, status);
}

// The rounds over the components; false when the record fails.
bool TableReader::components(int32_t& status) {
  // Each round handles the component already waiting in header_ and then fetches the next, since
  // first_component or read() leaves one pending.
  for (int32_t rounds = 0;; ++rounds) {
    if (rounds >= kMaxSteps) {
      // The original design ended the process here; the record fails.
      SIGTXT0(status, store_codes::kReportError, "R734", store_texts::kWildLoopLabel100);
      return false;
    }
    // The status tested here comes from the last header fetch. The end of the record is the normal
    // way out, but counts as success only if a row was made. Another status of this severity that
    // is_failure does not count as a failure is reported, and the component is handled all the
    // same.
    if (severity_of(status) >= 2) {
      if (status == layer_codes::kEndOfRecord) return row_started_;
      const int32_t kept = status;
      SIGNLC(GETEDT(), store_codes::kSetNotMade, "R734", "C ", set_type_);
      status = kept;
      if (is_failure(status)) return false;
    }
    switch (header_[kType]) {
      case kValue:
        if (!value_component(status)) return false;
        break;
      case kRowStart:
        if (!row_component(status)) return false;
        break;
      default: {
        // A second table type.
        const int32_t kept = status;
        SIGNLC(GETEDT(), store_codes::kSetNotMade, "R734", "C ", set_type_);
        SIGNLIIIII(GETEDT(), codes::kComponentBlockError, "R734", "IIIII ", lu_, header_[kType],
                   header_[kCode], header_[kSize], component_);
        report_error_in_record(ld_, "R734");
        int32_t position = 0;
        // Nothing has read this component's value, so the cursor is moved over it to reach the
        // next header. If the move fails, its status stays and ends the loop at the test below;
        // otherwise the status from before returns.
        LRCMOV(ld_, record_, header_[kSize], position, status);
        if (!is_failure(status)) status = kept;
        break;
      }
    }
    if (is_failure(status)) return false;
    next_component(status);
  }
}

void TableReader::fail(int32_t& status) {
  // Once a row exists the caller gets kTemplateBuilt and the first failure is dropped; without a
  // row the failure itself comes back. A record of only its table type shows the second case:
  // components() meets the end of the record in its first round, no row was started, and
  // kEndOfRecord is returned. Nothing already made is removed here.
  const int32_t failure = status;
  SIGNLC(GETEDT(), store_codes::kSetNotMade, "R734", "C ", set_type_);
  report_record_not_processed(ld_, "R734");
  if (row_started_) {
    status = codes::kTemplateBuilt;
    return;
  }
  SIGNLI(GETEDT(), codes::kNoDatumBlock, "R734", "I ", lu_);
  status = failure;
}

void TableReader::read(int32_t& status) {
  // The record's place in its file, as text, is both the name of the set and the name the read
  // filters are asked about.
  const std::string name = std::to_string(position_in_lis_file(ld_));
  LUTOCX(ld_, n_, status);
  // The first component is read before the set is made, because the scratch test and the read
  // filters need the set type. A table that either of them turns away therefore leaves no set
  // behind.
  if (is_failure(status) || !first_component(set_type_, status)) return fail(status);
  if (set_type_ == texts::kScratchTableType) {
    const int32_t answer = SIGNLI(GETEDT(), codes::kScratchTable, "R734", "I ", lu_);
    if (answer == codes::kScratchTable) {
      status = SIGNLIICC(GETEDT(), codes::kRecordFiltered, "R734", "IICC ", lu_,
                         at(record_, lr_words::kType), set_type_, name);
      return;
    }
    if (answer != kReadScratchTable) {
      status = answer;
      return;
    }
  }
  if (lis_record_filtered(n_, ld_, set_type_, name, "R734", status)) return;
  int32_t record_type = 0;
  int32_t explicit_flag = 0;
  LUGLRT(lu_, record_type, explicit_flag, status);
  if (!is_failure(status)) SCRTST(n_, lu_, record_type, name, set_type_, 0, status);
  if (is_failure(status)) return fail(status);
  // Either sign is enough: the record type or the flag on the record. The status of the marking is
  // ignored, so it cannot fail the reading.
  if (record_type == kEncryptedTable || has(record_, lr_words::kFlags, lr_flags::kEncrypted)) {
    int32_t ignored = 0;
    SDTSF(n_, kLisEncryptedSet, ignored);
  }
  // components() tests the status before it handles its first component, so a lesser status left
  // by the steps above must not reach it.
  status = 0;
  // After a table type the next header has to be fetched, and its mnemonic tells whether the rows
  // are named. In the other cases the header in hand is itself the first row or value, and a fetch
  // would lose it. A failed fetch is left for components() to judge.
  if (header_[kType] == kTableType) {
    next_component(status);
    if (!is_failure(status) && trimmed_text(mnemonic()) != kRowMnemonic) no_row_names_ = true;
  }
  if (!components(status)) return fail(status);
  // A table read to its end still carries the end-of-record status of the last fetch; the caller
  // gets 0.
  status = 0;
}

// ---- Writing ----

// A component header, mnemonic and units.
void put_header(int32_t ld, int32_t record, int32_t type, int32_t code, int32_t size,
                std::string_view mnemonic, std::string_view units, int32_t& status) {
  const int32_t header[kHeaderBytes] = {type, code, size, 0};
  LRPBBL(ld, record, kHeaderBytes, header, status);
  // The names take eight characters in every case: the mnemonic cut or blank-filled to four, then
  // the units likewise. DEPTH with units M gives DEPTM and three blanks.
  std::string names(mnemonic.substr(0, std::min<std::size_t>(mnemonic.size(), kNameBytes)));
  names.resize(kNameBytes, ' ');
  names += units.substr(0, std::min<std::size_t>(units.size(), kNameBytes));
  names.resize(2 * kNameBytes, ' ');
  if (!is_failure(status)) LRPCBL(ld, record, 2 * kNameBytes, names, status);
}

// A size rounded up to a multiple of `unit`, or the exact size where that
// would pass what the size byte holds.
int32_t rounded_size(int32_t length, int32_t unit) {
  // A length of 5 with unit 4 gives 8. A length of 254 with unit 4 would give 256, so it stays
  // 254; a length of 300 becomes 255, and the caller cuts the text to that.
  const int32_t rounded = (length + unit - 1) / unit * unit;
  return rounded > kLargestSize ? std::min(length, kLargestSize) : rounded;
}

// The attribute at the block's attribute cursor as a component of the
// type; false when it has no value to write (a failure is the status).
bool write_attribute(int32_t block, int32_t ld, int32_t record, int32_t type, int32_t& status) {
  int32_t units_kind = 0;
  int32_t read = 0;
  SGTVL(block, store_texts::kCursorKey, 0, 1, units_kind, read);
  // The status is left as it was, so the callers can tell a missing value from a failed write: a
  // rows-only table then ends with kAttributeNotFound, another table with kPlainFailure from W734.
  if (is_failure(read)) return false;
  int32_t mapped = 0;
  const int32_t code = RPMAP(IGTLRP(block, store_texts::kCursorKey, read), mapped);
  const std::string label = text_from_getter(CGTLB, block, read);
  TextBuffer<kLargestSize> units;
  int32_t units_read = 0;
  SCGTUT(units.text_arg(), block, store_texts::kCursorKey, units_read);
  // Units that the getter reports as a default count as none and are written blank.
  const bool own_units = !is_failure(units_read) && units_read != store_codes::kDefaultValue;
  const std::string_view shown_units = own_units ? units.view() : kBlank;
  ValueCell& cell = value_cell();
  // The cell's own code chooses the branch, not the mapped one. Text is cut to 255 characters and
  // padded here, so a 5-character text fills 8 bytes; other classes go through RPPVL with the size
  // of the mapped code.
  if (RPGIRP(cell.code, 0, read) == kInternalText) {
    const int32_t length = std::clamp(cell.length, 0, kLargestSize);
    const int32_t size = rounded_size(length, kNameBytes);
    std::string value(cell.text_view().substr(0, static_cast<std::size_t>(length)));
    value.resize(static_cast<std::size_t>(size), ' ');
    put_header(ld, record, type, code, size, label, shown_units, status);
    if (!is_failure(status)) LRPCBL(ld, record, size, value, status);
    return !is_failure(status);
  }
  int32_t ignored = 0;
  const int32_t size = RPS(code, ignored);
  put_header(ld, record, type, code, size, label, shown_units, status);
  if (!is_failure(status)) RPPVL(ld, record, code, size, status);
  return !is_failure(status);
}

// Puts the block's attribute cursor on the object's attribute of the
// template attribute at its template cursor; false when that is disabled,
// absent or cannot be read (the object's value then goes unwritten).
bool at_present_attribute(int32_t block) {
  int32_t ignored = 0;
  if (!ENBLDA(block, ignored)) return false;
  // The label is fetched while the cursor is still on the template attribute. Looking the value up
  // by that label then puts the cursor on the object's attribute, where write_attribute expects
  // it.
  const std::string label = text_from_getter(CGTLB, block, ignored);
  int32_t read = 0;
  SGTVL(block, label, 0, 1, ignored, read);
  return read != store_codes::kAbsentValue && !is_failure(read);
}

// The first present attribute of the object at the block as a row
// component; false when it has none, or when it fails.
bool write_rows_only_object(int32_t block, int32_t ld, int32_t record, int32_t& status) {
  int32_t walked = 0;
  // Any nonzero answer ends the walk, whether it means the end of the template or an error.
  for (SINTAB(block, walked); walked == 0; SNXTAB(block, walked)) {
    if (at_present_attribute(block)) return write_attribute(block, ld, record, kRowStart, status);
  }
  // The status is untouched here; write_table turns this into kAttributeNotFound and gives up the
  // table, so a rows-only set needs a present attribute in each enabled object.
  return false;
}

// The row of the object at the block: its name, then its attributes.
bool write_row(int32_t block, int32_t ld, int32_t record, int32_t& status) {
  int32_t ignored = 0;
  const std::string identifier = text_from_getter(CGTOID, block, ignored);
  const auto length = static_cast<int32_t>(identifier.size());
  // Identifiers of 1 to 4 characters take 4 bytes; 5 characters take 6 and 7 take 8. One of 255
  // characters stays at 255, because 256 does not fit the size byte.
  const int32_t size = length <= kNameBytes ? kNameBytes : rounded_size(length, 2);
  std::string value = identifier;
  value.resize(static_cast<std::size_t>(size), ' ');
  put_header(ld, record, kRowStart, kTextCode, size, kRowMnemonic, kBlank, status);
  if (!is_failure(status)) LRPCBL(ld, record, size, value, status);
  if (is_failure(status)) return false;
  int32_t walked = 0;
  int32_t steps = 0;
  for (SINTAB(block, walked); walked == 0; SNXTAB(block, walked)) {
    if (++steps > kMaxSteps) {
      SIGTXT0(status, store_codes::kReportError, "W734", texts::kWildLoopLabel90);
      return false;
    }
    // A disabled or absent attribute leaves no component in this row; the mnemonic on each
    // component tells a reader which columns are there.
    if (!at_present_attribute(block)) continue;
    if (!write_attribute(block, ld, record, kValue, status)) return false;
  }
  return true;
}

// The objects of the set at the block into the LU's current record.
bool write_table(int32_t block, int32_t ld, const std::string& type, int32_t& status) {
  // W734 creates the record before it calls this, so there is a current record to append to.
  const int32_t record = current_lis_record(ld);
  const bool rows_only = type == texts::kRowsOnlyTableType;
  // A rows-only set gets no table type component. Its record then opens with a row, which
  // first_component turns back into the same set type.
  if (!rows_only) {
    std::string value = type.substr(0, std::min<std::size_t>(type.size(), kNameBytes));
    value.resize(kNameBytes, ' ');
    put_header(ld, record, kTableType, kTextCode, kNameBytes, kTypeMnemonic, kBlank, status);
    if (!is_failure(status)) LRPCBL(ld, record, kNameBytes, value, status);
    if (is_failure(status)) return false;
  }
  int32_t steps = 0;
  int32_t walked = 0;
  for (SINOBJ(block, walked); walked == 0; SNXOBJ(block, 0, walked)) {
    if (++steps > kMaxSteps) {
      SIGTXT0(status, store_codes::kReportError, "W734",
              rows_only ? texts::kWildLoopLabel250 : store_texts::kWildLoopLabel100);
      return false;
    }
    int32_t ignored = 0;
    // Disabled objects leave no row, but they count toward the step limit.
    if (!ENBLDO(block, ignored)) continue;
    if (rows_only) {
      if (!write_rows_only_object(block, ld, record, status)) {
        if (!is_failure(status)) status = store_codes::kAttributeNotFound;
        return false;
      }
    } else if (!write_row(block, ld, record, status)) {
      return false;
    }
  }
  return true;
}

}  // namespace

void R734(const int32_t& context, const int32_t& lu, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  if (refused_unless_lis(ld, "R734", status)) return;
  const int32_t record = current_lis_record(ld);
  // The reader takes its bytes from the record already current and does not open one itself, so
  // the caller must have done so.
  if (record == 0) {
    status = SIGNLI(GETEDT(), layer_codes::kRecordNotOpen, "R734", "I ", lu);
    return;
  }
  TableReader reader(context, lu, ld, record);
  reader.read(status);
}

void R734CB(const int32_t& lu_descriptor, const int32_t& record, int32_t& component,
            int32_t* header, FixedText mnemonic, FixedText units, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t lu = lu_number_of(ld);
  status = 0;
  int32_t got = 0;
  LRGBBL(ld, record, kHeaderBytes, got, header, status);
  // An end exactly at a header is how a table normally finishes, so it goes back without an error
  // report.
  if (status == layer_codes::kEndOfRecord) return;
  if (is_failure(status)) {
    const int32_t failure = status;
    report_error_in_record(ld, "R734CB");
    status = failure;
    return;
  }
  int32_t skipped = 0;
  if (!accepted_header(header)) {
    // The number is raised only once a header is taken, hence the added 1 for the component in
    // question.
    const int32_t answer = SIGNLIIIII(GETEDT(), codes::kComponentBlockError, "R734CB", "IIIII ", lu,
                                      header[kType], header[kCode], header[kSize], component + 1);
    // A handler that accepts the header may have mended it through the
    // arguments; it is looked at once more, then searched for.
    if (is_failure(answer) || !accepted_header(header)) {
      report_error_in_record(ld, "R734CB");
      while (!plausible_header(header)) {
        if (skipped >= kMaxSteps) {
          SIGTXT0(status, store_codes::kReportError, "R734CB", store_texts::kWildLoopLabel100);
          return;
        }
        // The four-byte window moves on by one: its first byte drops out and one new byte enters
        // at the end. Bytes 9 9 0 65 4 0 give the windows 9 9 0 65, then 9 0 65 4, then 0 65 4 0,
        // a row start with a 4-character text, and `skipped` is 2.
        std::copy(header + 1, header + kHeaderBytes, header);
        LRGBBL(ld, record, 1, got, header + kHeaderBytes - 1, status);
        // Without a new byte the window cannot be filled, so a search that runs dry counts as the
        // end of the record.
        if (is_failure(status) || got < 1) {
          if (!is_failure(status)) status = layer_codes::kEndOfRecord;
          return;
        }
        ++skipped;
      }
    }
  }
  ++component;
  TextBuffer<2 * kNameBytes> names;
  LRGCBL(ld, record, 2 * kNameBytes, got, names.text_arg(), status);
  // A short read is treated as the end of the record even when the status is good. Unlike an end
  // before the header it is reported, because a component had already begun.
  if (is_failure(status) || got < 2 * kNameBytes) {
    const int32_t failure = is_failure(status) ? status : layer_codes::kEndOfRecord;
    SIGNLIIIII(GETEDT(), codes::kComponentBlockError, "R734CB", "IIIII ", lu, header[kType],
               header[kCode], header[kSize], component);
    status = failure;
    return;
  }
  mnemonic.assign(names.view().substr(0, kNameBytes));
  units.assign(names.view().substr(kNameBytes, kNameBytes));
  status = 0;
  // The header and names are valid by now, yet the call ends with the answer to this signal as its
  // status, so a handler can still stop the reading.
  if (skipped > 0) {
    int32_t position = 0;
    int32_t ignored = 0;
    LRCPOS(ld, record, 0, position, ignored);
    status = SIGNLIIII(GETEDT(), codes::kBytesSkipped, "R734CB", "IIII ", skipped, lu,
                       at(record, lr_words::kNumber), position);
  }
}

void R734SV(const int32_t& context, std::string_view label, int32_t& status) {
  status = 0;
  ValueCell& cell = value_cell();
  int32_t ignored = 0;
  // The setter is chosen by the code in the cell, not by that of the attribute; store_component
  // sets the attribute's code beforehand.
  const int32_t internal = RPGIRP(cell.code, 0, ignored);
  switch (internal) {
    case kInternalInteger:
      return SSTIVL(context, cell.integer(), label, 0, 1, kAsStored, status);
    case kInternalReal:
      return SSTRVL(context, cell.real(), label, 0, 1, kAsStored, status);
    case kInternalDouble:
      return SSTDVL(context, cell.double_value(), label, 0, 1, kAsStored, status);
    // A logical is held in the cell as an integer but has a setter of its own.
    case kInternalLogical:
      return SSTLVL(context, cell.integer(), label, 0, 1, kAsStored, status);
    case kInternalText: {
      const int32_t length = std::clamp(cell.length, 0, ValueCell::kTextLength);
      return SSTCVL(context, cell.text_view().substr(0, static_cast<std::size_t>(length)), length,
                    label, 0, 1, kAsStored, status);
    }
    default:
      SIGTXTI(status, store_codes::kReportError, "R734SV", texts::kBadInternalCode, internal);
  }
}

void W734(const int32_t& context, const int32_t& lu, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  if (refused_unless_lis(ld, "W734", status, true)) return;
  // The set is read and walked through the block made from the context; the mark that it was
  // written goes on the context itself.
  const ScratchBlock scratch(context, status);
  if (!scratch.made()) return;
  const int32_t n = scratch.block();
  int32_t ignored = 0;
  const std::string type = text_from_getter(CGTTYP, n, ignored);
  // Called with no flag to add, for the set's flags it returns.
  const bool encrypted = (SDTSF(n, 0, ignored) & kLisWriteEncrypted) != 0;
  // A failure to reach a first object comes before SLUCRE, so no record is created for it.
  SINOBJ(n, status);
  if (!is_failure(status)) {
    SLUCRE(ld, encrypted ? kEncryptedTable : kTableRecord, encrypted ? 1 : 0, status);
  }
  if (!is_failure(status) && write_table(n, ld, type, status)) {
    SLUWRT(ld, status);
    if (!is_failure(status)) PUTMKL(context, lu, ignored);
    return;
  }
  // write_table can give false with a good status, for instance when an attribute has no value;
  // kPlainFailure keeps that from looking like success.
  const int32_t failure = is_failure(status) ? status : store_codes::kPlainFailure;
  SIGNLII(GETEDT(), codes::kRecordNotProcessed, "W734", "II ", lu, kTableRecord);
  // The record holds whatever was appended before the failure and is still written out. That write
  // has its own status, so it cannot replace the failure returned below.
  if (current_lis_record(ld) != 0) {
    int32_t written = 0;
    SLUWRT(ld, written);
    if (!is_failure(written)) PUTMKL(context, lu, ignored);
  }
  status = failure;
}

}  // namespace wellio
