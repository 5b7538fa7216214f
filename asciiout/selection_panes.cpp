#include "asciiout/selection_panes.h"

#include <algorithm>

namespace asciiout {

void SelectionPaneStandIn::AddTools(const std::vector<std::string>& tools) {
  for (const std::string& tool : tools) {
    if (std::find(tools_.begin(), tools_.end(), tool) == tools_.end()) tools_.push_back(tool);
  }
  toolFilter_.clear();
}

int ChannelSelectionStandIn::AddChannelRow(platform::ComPtr<asciicore::IasciioutChannel> channel, int, int,
                                           int merge, int include, int) {
  ChannelRowCopy row;
  row.channel = channel;
  row.include = include;
  if (channel) channel->GetChannel(&row.record);
  if (merge) {
    for (size_t k = 0; k < rows_.size(); ++k) {
      if (!row.record.OtherName[0].empty() && rows_[k].record.OtherName[0] == row.record.OtherName[0]) {
        if (!rows_[k].include) {
          rows_[k].channel = row.channel;
          rows_[k].record = row.record;
        }
        return static_cast<int>(k) + 1;
      }
    }
  }
  rows_.push_back(row);
  return RowCount();
}

int16_t ChannelSelectionStandIn::GetIncludedChannels(platform::UnknownList& channels) {
  channels.clear();
  for (const ChannelRowCopy& row : rows_) {
    if (row.include && row.channel) {
      platform::ComPtr<platform::IUnknown> object;
      if (!platform::failed(row.channel.query(object))) channels.push_back(object);
    }
  }
  return static_cast<int16_t>(channels.size());
}

std::vector<ChannelRowCopy> ChannelSelectionStandIn::GetChannelRows(int includedOnly) {
  std::vector<ChannelRowCopy> rows;
  for (const ChannelRowCopy& row : rows_) {
    if (!includedOnly || row.include) rows.push_back(row);
  }
  return rows;
}

}  // namespace asciiout
