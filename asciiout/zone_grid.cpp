/*
 * Keeps the rows of a step-zone table and checks the text typed into them. LoadZones fills the
 * rows from the source list through InsertZone; StoreCell runs Validate first and changes a row
 * only when no warning comes back; GetZones hands out copies. Rows are counted from 1 while the
 * vector counts from 0, and kAbsent marks a start that is not set.
 */
#include "asciiout/zone_grid.h"

#include <cstdlib>

#include "asciiout/window_texts.h"
#include "converters/shell/text_format.h"

namespace asciiout {

using converters::format_text;

std::string LeadingNumber(const std::string& text) {
  return text.substr(0, text.find_first_not_of("0123456789."));
}

std::string StepChoicesFor(const std::string& units) {
  // The order decides: "MS" holds both S and M and gets the time steps.
  if (units.find('S') != std::string::npos) return texts::kTimeSteps;
  if (units.find('F') != std::string::npos) return texts::kFeetSteps;
  if (units.find('M') != std::string::npos) return texts::kMeterSteps;
  return {};
}

void ZoneGrid::LoadZones() {
  rows_.clear();
  // InsertZone places a row after the selection, so one left over would misplace the loaded zones.
  selected_.clear();
  current_ = 0;
  for (size_t k = 0; k < source_.size() && k < kMaxZones; ++k) InsertZone(source_[k].start, source_[k].spacing);
  if (source_.size() > kMaxZones) boxes_.warn(format_text(texts::kTooManyZones, static_cast<int>(source_.size())));
}

int ZoneGrid::InsertZone(double start, double rate) {
  if (RowCount() >= kMaxZones) {
    boxes_.warn(texts::kZonesFull);
    return 0;
  }
  // With rows 2 and 4 selected the new row is 5.
  const int row = selected_.empty() ? RowCount() + 1 : *selected_.rbegin() + 1;
  StepZone zone;
  zone.start = start;
  // In an empty grid there is no row 1 to copy from, so an absent rate stays absent.
  zone.spacing = rate == kAbsent && !rows_.empty() ? rows_.front().spacing : rate;
  rows_.insert(rows_.begin() + (row - 1), zone);
  current_ = row;
  return row;
}

void ZoneGrid::DeleteSelectedZones(bool firstRow) {
  const int limit = firstRow ? 1 : 2;
  // Erasing from the highest row keeps the smaller numbers valid, and the set's order lets the
  // loop stop at the first row below the limit.
  for (auto it = selected_.rbegin(); it != selected_.rend() && *it >= limit; ++it) {
    if (*it <= RowCount()) rows_.erase(rows_.begin() + (*it - 1));
  }
  selected_.clear();
  if (current_ > RowCount()) current_ = RowCount();
}

std::string ZoneGrid::CellText(int row, int column) const {
  const StepZone& zone = Zone(row);
  switch (column) {
    case kStartColumn:
      if (zone.start == kAbsent) return row == 1 ? texts::kSmallestZone : "";
      return format_text("%.13g", zone.start);
    case kRateColumn:
      return format_text("%.13g", zone.spacing);
    default:
      return units_;
  }
}

std::string ZoneGrid::RateChoices() const { return StepChoicesFor(units_); }

std::string ZoneGrid::Validate(int row, int column, const std::string& text) const {
  // Empty text passes: StoreCell then clears a start but leaves a rate as it was.
  if (text.empty()) return {};
  const std::string run = LeadingNumber(text);
  if (run.empty()) return text + texts::kNotANumber;
  const double value = std::atof(run.c_str());
  if (column == kStartColumn) {
    if (row > 1) {
      // An absent start above counts as 0; equal starts pass.
      const double above = Zone(row - 1).start == kAbsent ? 0.0 : Zone(row - 1).start;
      if (value < above) return format_text(texts::kZoneBelowPrevious, value, above);
    }
    if (row < RowCount() && Zone(row + 1).start != kAbsent && Zone(row + 1).start < value) {
      return format_text(texts::kZoneAboveNext, value, Zone(row + 1).start);
    }
  } else if (column == kRateColumn) {
    const int decimals = CountDecimals(run);
    if (decimals > 9) return format_text(texts::kStepTooManyDecimals, decimals);
    // A lone point parses as 0 and is refused here.
    if (value == kAbsent || value <= 0.0) return texts::kStepNotPositive;
  }
  return {};
}

bool ZoneGrid::StoreCell(int row, int column, const std::string& text) {
  if (row < 1 || row > RowCount() || IsReadOnly(row, column)) return false;
  const std::string warning = Validate(row, column, text);
  if (!warning.empty()) {
    boxes_.warn(warning);
    return false;
  }
  StepZone& zone = rows_[row - 1];
  const std::string run = LeadingNumber(text);
  if (column == kStartColumn) {
    // An emptied start leaves the zone without one: it goes at OK.
    zone.start = run.empty() ? kAbsent : std::atof(run.c_str());
  } else if (!run.empty()) {
    zone.spacing = std::atof(run.c_str());
  }
  return true;
}

std::vector<StepZone> ZoneGrid::GetZones() const {
  std::vector<StepZone> zones;
  for (int row = 1; row <= RowCount(); ++row) {
    if (row == 1 || Zone(row).start != kAbsent) zones.push_back(Zone(row));
  }
  return zones;
}

}  // namespace asciiout
