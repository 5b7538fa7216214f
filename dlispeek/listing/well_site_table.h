#pragma once
// The well-site data of one origin: its parameters grouped and ordered by a
// fixed table of mnemonics (well, job, mud, PVT and cement data, then
// remarks and other services), a row each with long name, value and
// mnemonic. Which rows appear is decided here once; each listing writer
// draws them through WellSiteDrawing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/utilbase/fast_hash.h"

// The three kinds of rows the table makes; a writer may mark where each
// begins and ends.
enum class WsdRowKind { kNormal, kLabeled, kPair };

class WellSiteDrawing {
 public:
  // The origin's title (level 1) and each group's (level 2, with a rule).
  virtual void WsdLabel(std::string_view text, int32_t level, bool rule) = 0;
  // Around the rows of a group, of the remarks and of the other services.
  virtual void WsdBeginRows() = 0;
  virtual void WsdEndRows() = 0;
  // Around the work of one row of the table, which may end in one row, two
  // rows (a pair shown as two normal rows) or none (a mnemonic not found,
  // or absent-valued).
  virtual void WsdBeginRowKind(WsdRowKind kind) = 0;
  virtual void WsdEndRowKind(WsdRowKind kind) = 0;
  // A row: the first column (none: the row has no such column; a long name
  // or a label's text, possibly empty), the value text, and the mnemonic at
  // the right (none: no such column).
  virtual void WsdRow(const std::optional<std::string>& first, const std::string& value,
                      const std::optional<std::string>& mnemonic) = 0;
  // Two parameters in one row, with both mnemonics joined at the right.
  virtual void WsdPairRow(const std::string& long_name, const std::string& value,
                          const std::string& second_long_name, const std::string& second_value,
                          const std::string& mnemonics) = 0;
  // A remark or other service: its text and its mnemonic.
  virtual void WsdRemarkRow(const std::string& text, const std::string& mnemonic) = 0;
  // "Absent Valued Parameters: " and the group's absent-valued mnemonics.
  virtual void WsdAbsentLine(const std::string& text) = 0;

 protected:
  ~WellSiteDrawing() = default;
};

// Draws the well-site data of the parameter table (keyed as the model's
// parameter tables are) under the title.
void DrawWellSiteData(const platform::utl_FastHash* table, std::string_view title,
                      WellSiteDrawing& drawing);
