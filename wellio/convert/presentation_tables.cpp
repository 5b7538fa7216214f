#include "wellio/convert/presentation_tables.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/number_text.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace texts = convert_texts;
constexpr int32_t kText = converter_codes::kLisTextCode;
constexpr int32_t kReal = 68;
constexpr int32_t kInteger = 79;
constexpr std::string_view kAsStored = "\"";
// The set flag of OUTP tables the lookup passes over.
constexpr int32_t kPassedOverSet = 0x2;

// ---- Row texts ----

// The words of a row: each loses the blanks before it; an absent word
// (nothing but blanks left) is empty.
class RowWords {
 public:
  explicit RowWords(std::string_view text) : rest_(text) {}

  std::string_view next() {
    skip_blanks();
    const std::size_t end = std::min(rest_.find(' '), rest_.size());
    const std::string_view word = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return word;
  }
  // What is left, without its leading and trailing blanks.
  std::string_view rest() {
    skip_blanks();
    const std::size_t end = rest_.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : rest_.substr(0, end + 1);
  }

 private:
  void skip_blanks() {
    const std::size_t first = rest_.find_first_not_of(' ');
    rest_.remove_prefix(first == std::string_view::npos ? rest_.size() : first);
  }
  std::string_view rest_;
};

std::string_view or_default(std::string_view word, std::string_view fallback) {
  return word.empty() ? fallback : word;
}
std::string_view first_four(std::string_view word) { return word.substr(0, 4); }
// A curve mnemonic of LIS: "###" appended, cut to 4 ("GR##").
std::string mnemonic_of(std::string_view word) { return (std::string(word) + "###").substr(0, 4); }

// Track zones Z1 to Z4 and numbers stay; a curve becomes its mnemonic.
std::string boundary(std::string_view word) {
  const bool zone = word.size() >= 2 && word[0] == 'Z' && word[1] >= '1' && word[1] <= '4';
  if (zone || word.find('.') != std::string_view::npos) return std::string(word);
  return mnemonic_of(word);
}

// ---- Table rows ----

// One table of the call: made with its columns when its first row comes;
// the context stands on the row made last.
class Table {
 public:
  Table(std::string_view type, std::span<const TableColumn> columns)
      : type_(type), columns_(columns), block_(-1, ignored_) {}

  void new_row(std::string_view name) {
    if (!made_) {
      made_ = true;
      make_lis_table(block_.block(), type_, columns_);
    }
    CRTOBJ(block_.block(), converter_state().outputDefiningOrigin, 0, name, ignored_);
  }
  void text(std::string_view label, std::string_view value) {
    // A blank value is kept as one blank.
    if (value.empty()) {
      SETCFVL(block_.block(), " ", 1, label, 0, 1, kAsStored, ignored_);
    } else {
      SETCVL(block_.block(), value, label, 0, 1, kAsStored, ignored_);
    }
  }
  void real(std::string_view label, std::string_view word, float fallback) {
    int32_t read = 0;
    float value = word.empty() ? fallback : CTORF(word, read);
    if (is_failure(read)) value = fallback;
    SETRVL(block_.block(), value, label, 0, 1, kAsStored, ignored_);
  }
  void integer(std::string_view label, std::string_view word, int32_t fallback) {
    int32_t read = 0;
    int32_t value = word.empty() ? fallback : CTOI(word, read);
    if (is_failure(read)) value = fallback;
    SETIVL(block_.block(), value, label, 0, 1, kAsStored, ignored_);
  }

 private:
  std::string_view type_;
  std::span<const TableColumn> columns_;
  int32_t ignored_ = 0;
  ScratchBlock block_;
  bool made_ = false;
};

// What the row routines share: the presentation set, the OUTP set (when
// the output has one).
struct PresentationWork {
  int32_t presentation;
  int32_t outp;
  bool outpPresent;
};

// The OUTP object of that name in an OUTP set not passed over; the OUTP
// block stands on it when found.
bool find_outp(const PresentationWork& work, std::string_view name) {
  if (!work.outpPresent || name.empty()) return false;
  // The name is a word of the file, never a pattern.
  CallersWildcards callers;
  put_in_force(kNoWildcards);
  int32_t status = 0;
  int32_t ignored = 0;
  for (FNDOBJ(work.outp, name, -1, -1, 1, 2, status); status == 0;
       FNDOBJ(work.outp, name, -1, -1, 1, 1, status)) {
    if ((SDTSF(work.outp, 0, ignored) & kPassedOverSet) == 0) return true;
  }
  return false;
}

void store_presentation_units(const PresentationWork& work, std::string_view units) {
  int32_t ignored = 0;
  if (units.empty()) {
    SETCFVL(work.outp, " ", 1, "PUNI", 0, 1, kAsStored, ignored);
  } else {
    SETCVL(work.outp, units, "PUNI", 0, 1, kAsStored, ignored);
  }
}

// Calls `row` with every non-blank value of the attribute over the
// presentation objects; `end_of_object` after each object.
template <typename Row, typename End>
void for_each_row_text(const PresentationWork& work, std::string_view attribute, Row row,
                       End end_of_object) {
  int32_t ignored = 0;
  ScratchBlock objects(work.presentation, ignored);
  CPYCXT(work.presentation, objects.block(), ignored);
  int32_t status = 0;
  for (INIOBJ(objects.block(), status); status == 0; NXTOBJ(objects.block(), 1, status)) {
    int32_t read = 0;
    const int32_t count = IGTCT(objects.block(), attribute, read);
    for (int32_t k = 1; !is_failure(read) && k <= count; ++k) {
      TextBuffer<255> value;
      int32_t got = 0;
      CGTVL(value.text_arg(), objects.block(), attribute, 0, kAsStored, k, got);
      if (is_failure(got) || value.trimmed().empty()) continue;
      row(std::string_view(value.trimmed()));
    }
    end_of_object();
  }
}

template <typename Row>
void for_each_row_text(const PresentationWork& work, std::string_view attribute, Row row) {
  for_each_row_text(work, attribute, row, [] {});
}

constexpr std::array<TableColumn, 4> kFilmColumns = {{
    {"GCOD", "", kText}, {"GDEC", "", kText}, {"DEST", "", kText}, {"DSCA", "", kText}}};
constexpr std::array<TableColumn, 8> kAreaColumns = {{
    {"STAT", "", kText}, {"BEGI", "", kText}, {"END", "", kText}, {"PATT", "", kText},
    {"DEST", "", kText}, {"FCOL", "", kText}, {"BCOL", "", kText}, {"LABE", "", kText}}};
constexpr std::array<TableColumn, 10> kPresColumns = {{
    {"OUTP", "", kText}, {"STAT", "", kText}, {"TRAC", "", kText}, {"CODI", "", kText},
    {"DEST", "", kText}, {"MODE", "", kText}, {"FILT", "", kReal}, {"LEDG", "", kReal},
    {"REDG", "", kReal}, {"COLO", "", kText}}};
constexpr std::array<TableColumn, 6> kPipColumns = {{
    {"TRAC", "", kText}, {"OUTP", "", kText}, {"STAT", "", kText}, {"DEST", "", kText},
    {"INTE", "", kReal}, {"COLO", "", kText}}};
constexpr std::array<TableColumn, 8> kWaveColumns = {{
    {"OUTP", "", kText}, {"STAT", "", kText}, {"TRAC", "", kText}, {"DEST", "", kText},
    {"STRT", "", kReal}, {"STOP", "", kReal}, {"SPAC", "", kReal}, {"FCTR", "", kReal}}};
constexpr std::array<TableColumn, 8> kVdlColumns = {{
    {"OUTP", "", kText}, {"STAT", "", kText}, {"TRAC", "", kText}, {"DEST", "", kText},
    {"STRT", "", kReal}, {"STOP", "", kReal}, {"PART", "", kInteger}, {"SATN", "", kReal}}};

void film_rows(const PresentationWork& work) {
  Table table("FILM", kFilmColumns);
  for_each_row_text(work, "FILMS", [&](std::string_view text) {
    RowWords words(text);
    const std::string_view name = words.next();
    table.new_row(name);
    table.text("DEST", "PF" + std::string(name));
    table.text("GCOD", or_default(words.next(), "EEE"));
    table.text("GDEC", or_default(words.next(), "---"));
    table.text("DSCA", or_default(words.next(), "S5"));
  });
}

void area_rows(const PresentationWork& work) {
  Table table("AREA", kAreaColumns);
  for_each_row_text(work, "AREAS", [&](std::string_view text) {
    RowWords words(text);
    table.new_row(words.next());
    table.text("STAT", first_four(words.next()) == texts::kAllo ? texts::kAllo : texts::kDisa);
    table.text("BEGI", boundary(or_default(words.next(), "Z1")));
    table.text("END", boundary(or_default(words.next(), "Z1")));
    table.text("PATT", or_default(words.next(), "GAS"));
    table.text("DEST", or_default(words.next(), "1"));
    table.text("FCOL", or_default(words.next(), "000"));
    table.text("BCOL", or_default(words.next(), "000"));
    table.text("LABE", words.rest());
  });
}

// STAT and OUTP of a PIP, WAVE or VDL row: the OUTP name always, STAT
// ALLO only for an ALLO row whose OUTP object exists (no STAT at all
// without an OUTP set); PIP stores its units on that object.
void set_display_outp(const PresentationWork& work, Table& table, std::string_view stat,
                      std::string_view output, const std::string_view* units) {
  table.text("OUTP", output);
  if (stat != texts::kAllo) {
    table.text("STAT", texts::kDisa);
  } else if (work.outpPresent) {
    const bool found = find_outp(work, output);
    table.text("STAT", found ? texts::kAllo : texts::kDisa);
    if (found && units != nullptr) store_presentation_units(work, *units);
  }
}

// The columns PIP, WAVE and VDL rows begin with: the row, its STAT and
// OUTP words (first four characters; OUTP "DUMM" when missing), TRAC and
// DEST.
struct DisplayRow {
  std::string_view stat;
  std::string_view output;
};

DisplayRow display_row(Table& table, RowWords& words) {
  table.new_row(words.next());
  DisplayRow row;
  row.stat = first_four(words.next());
  row.output = or_default(first_four(words.next()), "DUMM");
  table.text("TRAC", or_default(words.next(), "RHTD"));
  table.text("DEST", or_default(words.next(), "1"));
  return row;
}

void pip_rows(const PresentationWork& work) {
  Table table("PIP", kPipColumns);
  for_each_row_text(work, "PIPS", [&](std::string_view text) {
    RowWords words(text);
    const DisplayRow row = display_row(table, words);
    table.real("INTE", words.next(), 0.1f);
    const std::string_view units = first_four(words.next());
    table.text("COLO", or_default(words.next(), "000"));
    set_display_outp(work, table, row.stat, row.output, &units);
  });
}

// WAVE and VDL rows: the display columns, STRT and STOP, then their own
// two columns.
template <typename Tail>
void trace_rows(const PresentationWork& work, std::string_view type,
                std::span<const TableColumn> columns, std::string_view attribute, Tail tail) {
  Table table(type, columns);
  for_each_row_text(work, attribute, [&](std::string_view text) {
    RowWords words(text);
    const DisplayRow row = display_row(table, words);
    table.real("STRT", words.next(), 0.0f);
    table.real("STOP", words.next(), 200.0f);
    tail(table, words);
    set_display_outp(work, table, row.stat, row.output, nullptr);
  });
}

void wave_rows(const PresentationWork& work) {
  trace_rows(work, "WAVE", kWaveColumns, "WAVES", [](Table& table, RowWords& words) {
    table.real("SPAC", words.next(), 10.0f);
    table.real("FCTR", words.next(), 0.01f);
  });
}

void vdl_rows(const PresentationWork& work) {
  trace_rows(work, "VDL", kVdlColumns, "VDLS", [](Table& table, RowWords& words) {
    table.integer("PART", words.next(), 16);
    table.real("SATN", words.next(), 32767.0f);
  });
}

// PRES rows. An ALLO row whose OUTP object is missing stays open: a later
// "*NAME" value of the same presentation object names another OUTP object
// to try; the next curve row or the object's end closes it as DISA.
void pres_rows(const PresentationWork& work) {
  Table table("PRES", kPresColumns);
  bool open = false;
  std::string output;
  std::string units;
  auto try_outp = [&] {
    if (!find_outp(work, output)) return false;
    table.text("STAT", texts::kAllo);
    table.text("OUTP", output);
    store_presentation_units(work, units);
    return true;
  };
  auto close_open_row = [&] {
    if (!open) return;
    table.text("STAT", texts::kDisa);
    table.text("OUTP", output);
    open = false;
  };
  auto row = [&](std::string_view text) {
    if (text.front() == '*') {
      if (!open) return;
      RowWords after(text.substr(1));
      output = std::string(first_four(after.rest()));
      open = !try_outp();
      return;
    }
    close_open_row();
    RowWords words(text);
    table.new_row(mnemonic_of(words.next()));
    const std::string_view stat = first_four(words.next());
    output = std::string(or_default(first_four(words.next()), "DUMM"));
    table.text("TRAC", or_default(words.next(), "T1"));
    table.text("CODI", or_default(words.next(), "LLIN"));
    table.text("DEST", or_default(words.next(), "1"));
    table.text("MODE", or_default(words.next(), "SHIF"));
    table.real("FILT", words.next(), 0.0f);
    table.real("LEDG", words.next(), 0.0f);
    table.real("REDG", words.next(), 1.0f);
    units = std::string(first_four(words.next()));
    table.text("COLO", or_default(words.next(), "000"));
    if (stat != texts::kAllo) {
      table.text("STAT", texts::kDisa);
      table.text("OUTP", output);
    } else if (work.outpPresent) {
      open = !try_outp();
    }
  };
  for_each_row_text(work, "CURVES", row, close_open_row);
}

}  // namespace

void DLOPD(int32_t& status) {
  status = 0;
  const ConverterState& state = converter_state();
  int32_t ignored = 0;
  ScratchBlock input(-1, ignored);
  ScratchBlock output(-1, ignored);
  if (!input.made() || !output.made()) return;
  ConverterWildcards star;

  int32_t found = 0;
  CPYCXT(state.inputContext, input.block(), ignored);
  INISET(input.block(), ignored);
  FNDSET(input.block(), "*", texts::kPresentationSetTypes, 2, found);
  if (found != 0) return;

  CPYCXT(state.outputContext, output.block(), ignored);
  INISET(output.block(), ignored);
  FNDSET(output.block(), "*", texts::kOutpType, 2, found);
  const PresentationWork work{input.block(), output.block(), found == 0};
  if (!work.outpPresent) log_line(texts::kNoOutpSet);

  film_rows(work);
  pres_rows(work);
  area_rows(work);
  pip_rows(work);
  wave_rows(work);
  vdl_rows(work);
  log_line(texts::kPresentationsConverted);
}

}  // namespace wellio
