#pragma once
// The look and content of a grid cell, and the base styles it is composed
// from. Every field is optional: a style says only what it sets, and a cell's
// effective style is the standard style overlaid by its column's base style,
// its row's base style, the header base style (row 0 or column 0) and the
// cell's own style, in that order.

#include <any>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::ui {

// The cell controls the window programs use.
enum class CellKind {
  edit,          // a text field
  static_text,   // text the user cannot edit
  check_box,     // "1" checked, "0" unchecked
  date_time,     // a date or a time of day by the date format type
  progress,      // a bar between two bounds with a caption
  browse_edit,   // a text field with a folder-browse button at its right
  combo,         // a text field with a drop-down list of choices
  spin_edit,     // a text field with an up and a down button at its right
};

enum class Alignment { left, centre, right };

// An RGB colour.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Font weights as the programs give them.
inline constexpr int kWeightNormal = 400;
inline constexpr int kWeightBold = 700;

// Date format types of a date-time cell.
inline constexpr const char* kDateFormatDate = "1";
inline constexpr const char* kDateFormatTime = "0";

struct CellStyle {
  std::optional<std::string> value;
  std::optional<CellKind> kind;
  std::optional<bool> read_only;
  std::optional<Rgb> interior;
  std::optional<Rgb> text_colour;
  std::optional<int> weight;
  std::optional<Alignment> alignment;
  std::optional<std::string> tooltip;
  // kDateFormatDate or kDateFormatTime.
  std::optional<std::string> date_format;
  std::optional<long> progress_low;
  std::optional<long> progress_high;
  // A progress cell's caption: "%ld" (or "%d") stands for the value.
  std::optional<std::string> caption;
  // A combo cell's choices, one a line ("\n" between them).
  std::optional<std::string> choices;
  // What the program keeps with a base style: a column id, a row record.
  std::any item_data;

  // Takes every field that `over` sets.
  void overlay(const CellStyle& over);

  std::string value_or_empty() const { return value.value_or(std::string()); }
  bool is_read_only() const { return read_only.value_or(false); }
  CellKind kind_or_edit() const { return kind.value_or(CellKind::edit); }
};

}  // namespace platform::ui
