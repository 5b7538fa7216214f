#pragma once
// The settings strips above the grids and the channel grid, as the file
// table, the parameter grid and the document call them. The file table's
// strip is OutputSettings (output_settings.h) and the channel grid
// CChanView (chan_view.h); the selection strips are FilterStrip
// (filter_strip.h).

#include <cstdint>
#include <string>
#include <vector>

#include "asciicore/records.h"
#include "asciicore/record_interfaces.h"
#include "platform/com/com_ptr.h"
#include "platform/ui/grid_model.h"

namespace asciiout {

// The settings strip above the file table.
class LasSettingsPane {
 public:
  virtual ~LasSettingsPane() = default;

  // 1 increasing, -1 decreasing, 0 as in the DLIS file.
  virtual void SetIndexDirection(int direction) = 0;
  virtual int GetIndexDirection() const = 0;
  virtual int GetZonesOn() const = 0;
  virtual int GetWrap() const = 0;
  // Stores the wrap value; `disable` greys its cell.
  virtual void SetWrap(int wrap, bool disable) = 0;
  // Shows `units`; the step shows as "%.13g" when it differs.
  virtual void SetStepRate(double step, const std::string& units) = 0;
  virtual std::string GetStepText() const = 0;
  // The step cell's text as it stands ("zoned" for step zones).
  virtual void SetStepText(const std::string& text) = 0;
  virtual std::string GetIndexUnits() const = 0;
  // The unit cell becomes the remembered depth (non-zero) or time unit.
  virtual void SetIndexKind(int depth) = 0;
  virtual void SetStyle(bool canadian, const std::string& code) = 0;
  // The style code shown, and whether it is Canadian.
  virtual std::string GetStyle(int& canadian) const = 0;
  // The index format in its three-digit form ("124").
  virtual std::string GetIndexFormatDigits() const = 0;
  virtual void SetIndexFormatDigits(const std::string& digits) = 0;
  virtual void LockSettings(int lock) = 0;
  // Ends the pending edit; false when it is refused.
  virtual bool CommitEdit() = 0;
};

// The settings strip above the channel grid and the parameter grid.
class SelectionPane {
 public:
  virtual ~SelectionPane() = default;
  virtual void SetShowAbsents(int value) = 0;
  virtual int GetShowAbsents() = 0;
  virtual void AddTools(const std::vector<std::string>& tools) = 0;
  // The tool chosen in the filter; empty for "All Items".
  virtual std::string GetToolFilter() const = 0;
  virtual void SetIncludedOnly(int value) = 0;
  virtual int GetIncludedOnly() const = 0;
  virtual void LockSettings(int lock) = 0;
  virtual bool CommitEdit() = 0;
};

// A channel row handed out: a new object given the row's record.
struct ChannelRowCopy {
  platform::ComPtr<asciicore::IasciioutChannel> channel;
  asciicore::tChannel record;
  int include = 0;
  int userAdded = 0;
  int fromDlis = 0;
};

// The channel selection grid.
class ChannelSelection {
 public:
  virtual ~ChannelSelection() = default;
  virtual platform::ui::GridModel& Grid() = 0;
  // Adds the channel, or merges it into the row of its DLIS name. The
  // options are as the callers pass them: from an output description
  // (0, 0, 0, 1, 0), an empty row (1, 0, 0, 0, 0), a scan (1, 1, 1, 0, 1);
  // the fourth is the Include box.
  virtual int AddChannelRow(platform::ComPtr<asciicore::IasciioutChannel> channel, int o1, int o2, int o3,
                            int include, int o5) = 0;
  // One object per included row; the count.
  virtual int16_t GetIncludedChannels(platform::UnknownList& channels) = 0;
  virtual std::vector<ChannelRowCopy> GetChannelRows(int includedOnly) = 0;
  virtual void LockIncludedRows(int lock) = 0;
  virtual void RefreshAfterScan() = 0;
  virtual void SetShowProducerChannels(int show) = 0;
  virtual int GetShowProducerChannels() const = 0;
  virtual bool CommitEdit() = 0;
  // Every row goes (a new or another output description).
  virtual void RemoveAllRows() = 0;
};

}  // namespace asciiout
