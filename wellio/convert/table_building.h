#pragma once
// What the DLIS-to-LIS table builders share: a LIS table (a set of record
// type 34 in the output file, a generated name, one template attribute per
// column), the converter's wildcard setting, and small reads of the input
// objects.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/wildcard_settings.h"

namespace wellio {

struct TableColumn {
  std::string_view label;
  std::string_view units;
  int32_t code;
  int32_t count = 1;
};

// Creates a set of the record type and set type in the output logical file,
// named by the next generated name, with the columns as its template (flag
// 0); the context stands on it. The status is the set's creation.
int32_t make_generated_set(int32_t set, int32_t record_type, std::string_view type,
                           std::span<const TableColumn> columns);
// A LIS table: such a set of record type 34.
int32_t make_lis_table(int32_t table, std::string_view type, std::span<const TableColumn> columns);

// A TOOL or PARAMETER object as a table row under its LIS name (DLXNAM with
// the kind and the duplicate-key suffix), built by `row`; when the XNAM
// mnemonics have run out the object is logged (`not_converted`, its name
// text and " not converted (XNAMs exhausted)") and gets no row. Either way
// it is marked converted in this pass.
using RowBuilder = void (*)(const int32_t& input, const int32_t& table, std::string_view lis_name,
                            int32_t& status);
void convert_named_object(std::string_view kind, std::string_view key_suffix,
                          std::string_view not_converted, RowBuilder row,
                          std::string_view dlis_name, int32_t input, int32_t table,
                          int32_t& status);

// The substring wildcard "*" in force while it lives, the caller's
// wildcards put back after.
class ConverterWildcards {
 public:
  ConverterWildcards();

 private:
  CallersWildcards callers_;
};

// The blocks of a table builder that names its rows: a cursor on the input
// file, a table cursor and the long-name context (a child of the output
// context, in the state block while it lives, with no XNAM table yet); "*"
// the substring wildcard meanwhile.
class NamedTableWork {
 public:
  NamedTableWork();
  ~NamedTableWork();
  NamedTableWork(const NamedTableWork&) = delete;
  NamedTableWork& operator=(const NamedTableWork&) = delete;

  int32_t input() const { return input_.block(); }
  int32_t table() const { return table_.block(); }

 private:
  int32_t ignored_ = 0;
  ScratchBlock input_;
  ScratchBlock table_;
  ScratchBlock long_names_;
  ConverterWildcards wildcards_;
};

// The text of an attribute's element (as stored), without trailing blanks;
// empty when it cannot be read.
std::string stored_text(int32_t context, std::string_view label, int32_t element = 1,
                        int32_t subfield = 0);

// The duplicate-name key of an object kind in the current input file.
std::string duplicate_key(std::string_view suffix);

// The LIS mnemonic of DLIS units, blank when there is none.
std::string lis_units_of(std::string_view units);

// Finds the object that element `element` of an object-name attribute of
// the input object names, among the input file's sets of the type (the
// identifier taken literally); the search block stands on it.
bool find_named_object(int32_t input, std::string_view label, int32_t element,
                       std::string_view type, int32_t search);

// The long description of the input object (128 characters at most,
// trailing blanks dropped): its LONG-NAME text, or the text of the
// LONG-NAME object it names; empty otherwise.
std::string long_name_description(int32_t input);

}  // namespace wellio
