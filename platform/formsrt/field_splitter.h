#pragma once
// The forms runtime's field splitter: a record is cut into fields at a
// one-character separator, and the fields are asked for by number.
//
// Field 0 is the whole record; fields 1 to field_count() are its pieces.
//
// - The blank as separator: a run of blanks separates two fields, and
//   blanks at either end of the record begin or end none ("A  B C" has 3
//   fields, " A " one).
// - Any other separator: each occurrence separates, so two in a row hold an
//   empty field between them and one at an end an empty field there ("1,,2"
//   has 3 fields, "1," two).
// - An empty record has no field.
// - The quote option (off until turned on): a separator inside double
//   quotes does not separate, and the quotes stay in the field
//   ("\"a,b\",c" has the 2 fields "\"a,b\"" and "c"); a quote left open
//   runs to the record's end.
//
// Separators are matched byte for byte. The object is meant to be shared
// like the control it stands for: its separator and quote option stay as the
// last user left them, so each user sets what it relies on.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::formsrt {

class FieldSplitter {
 public:
  // The first character of `separator`; an empty one leaves a record whole
  // (one field, or none when the record is empty).
  void set_separator(std::string_view separator);
  char separator() const { return separator_; }
  bool has_separator() const { return has_separator_; }

  void set_quote_option(bool on) { quote_option_ = on; }
  bool quote_option() const { return quote_option_; }

  // Hands over a record (field 0) and splits it.
  void set_record(std::string_view record);

  size_t field_count() const { return fields_.size(); }

  // The number of fields `record` splits into under the present separator
  // and quote option; the record held stays as it was. Costs one pass and
  // builds no field list, for callers that need only the count.
  size_t count_fields(std::string_view record) const;

  // Field 0 is the record; a number past the last field gives empty text.
  std::string_view field(size_t number) const;

 private:
  // Walks the record by the rules above and hands each field's start and
  // length to `field`.
  template <typename OnField>
  void walk(std::string_view record, OnField field) const;

  char separator_ = ' ';
  bool has_separator_ = true;
  bool quote_option_ = false;
  std::string record_;
  std::vector<std::pair<size_t, size_t>> fields_;  // start and length in record_
};

}  // namespace platform::formsrt
