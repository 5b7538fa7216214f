#pragma once
// CChanView: the channel selection grid, one row per channel of the output
// description: channels of scanned DLIS files, of an output description,
// rows the user adds and rows for elements of array channels. Each row
// owns a channel object of the server and a copy of its record; the cells
// show the record and the user's edits change it. The included rows are
// the channels of every conversion and of a saved output description.
//
// A plain class over the window layer's grid model: the window draws the
// grid and forwards the user's work to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "asciicore/record_interfaces.h"
#include "asciiout/selection_panes.h"
#include "platform/ui/grid_model.h"

namespace asciiout {

class CD2lDoc;

// Column kinds of the channel grid.
enum ChanColumn : int {
  kChanInclude = 1,
  kChanDlisName = 2,
  kChanUnit = 3,
  kChanFormat = 4,
  kChanAvailability = 5,
  kChanLongName = 6,
  kChanTool = 7,
  kChanDisplayName = 8,
  kChanInterpolation = 9,
  kChanColumnCount = 9,
};

// The limits of an array row's DLIS name: the element index may run from
// `minimum` to `maximum`; `message` refuses a name outside.
struct ArrayNameLimits {
  int minimum = 0;
  int maximum = 0;
  std::string message;
};

// The record of one row.
struct ChannelRow {
  platform::ComPtr<asciicore::IasciioutChannel> channel;
  asciicore::tChannel record;
  int include = 0;
  int userAdded = 0;
  int fromDlis = 0;
  // Set for the rows whose DLIS name steps through array elements.
  std::shared_ptr<ArrayNameLimits> limits;
};

// What the array rows dialog shows and the user chooses.
struct ArrayRowsChoice {
  std::string name{};  // the base name
  int count = 0;     // elements
  int single = 0;
  int first = 0;
  int last = 0;
  // 1 one element, 2 one row for a range, 3 a row per element, 4 all.
  int choice = 4;
};
// The dialog, modal: false when cancelled.
using ArrayRowsDialog = std::function<bool(ArrayRowsChoice&)>;
// The choice after the user typed into the single index's field (or into
// a range's): typing there picks one element (a range, unless a range
// choice was made already).
int ArrayChoiceAfterTyping(int choice, bool singleField);
// The dialog's text about the element count.
std::string ArrayCountText(const ArrayRowsChoice& choice);
// The refusal of the chosen indexes (each from 0 to count - 1), or "".
std::string CheckArrayRowsChoice(const ArrayRowsChoice& choice);

// The pixel width of a column `thousandths` of a character wide.
int ColumnPixels(int thousandths, int characterWidth);

class CChanView final : public ChannelSelection {
 public:
  CChanView(CD2lDoc& doc, SelectionPane& pane);
  CChanView(const CChanView&) = delete;
  CChanView& operator=(const CChanView&) = delete;

  platform::ui::GridModel& Grid() override { return grid_; }
  const platform::ui::GridModel& Grid() const { return grid_; }
  void SetArrayRowsDialog(ArrayRowsDialog dialog) { arrayDialog_ = std::move(dialog); }

  // The current column of a kind; kChanColumnCount + 1 when none carries it.
  int ColumnOfKind(int kind) const;
  ChannelRow* GetRowRecord(int row) const;
  void SetRowRecord(int row, std::shared_ptr<ChannelRow> record);

  // ---- ChannelSelection: the options are find, update, match by base
  // name, Include and from DLIS.
  int AddChannelRow(platform::ComPtr<asciicore::IasciioutChannel> channel, int find, int update, int byBaseName,
                    int include, int fromDlis) override;
  int16_t GetIncludedChannels(platform::UnknownList& channels) override;
  std::vector<ChannelRowCopy> GetChannelRows(int includedOnly) override;
  void LockIncludedRows(int lock) override;
  void RefreshAfterScan() override;
  void SetShowProducerChannels(int show) override { showProducer_ = show; }
  int GetShowProducerChannels() const override { return showProducer_; }
  bool CommitEdit() override { return grid_.commit_edit(); }
  void RemoveAllRows() override;

  // The first row from `first` on whose DLIS name is the record's (or has
  // its base name) and whose tool does not differ; 0 for none.
  int FindChannelRow(const asciicore::tChannel& record, int first, bool byBaseName) const;
  int InsertRowAfterSelection();

  void ApplyRowFilter();
  void ToggleIncludedOnly();
  int IncludedOnly() const { return includedOnly_; }
  bool HasSelectedRows() const { return grid_.has_selected_rows(); }
  void CheckIncludeSelected() { SetIncludeOfSelected("1"); }
  void UncheckIncludeSelected() { SetIncludeOfSelected("0"); }
  void RemoveSelectedRows();
  // Before printing: the header names the grid and the tool filter.
  void PreparePrint();

  // ---- array rows
  bool CanAddArrayRows() const;
  void AddArrayRows();
  // A spin button of the current array row's DLIS name: the element index
  // one up or down within the row's limits.
  void SpinArrayIndex(bool up);

 private:
  void SetUp();
  int KindOf(int column) const;
  void FetchStyle(int row, int column, platform::ui::CellStyle& style) const;
  void Stored(int row, int column, const std::string& value);
  bool Validate(int row, int column, std::string& text, std::string& warning) const;
  std::string ValidateArrayName(const ChannelRow& row, const std::string& text) const;
  bool MayFill(const platform::ui::CellRange& source, const platform::ui::CellRange& target);
  void RefreshRow(int row, const asciicore::tChannel& scanned);
  void SetIncludeOfSelected(const std::string& value);
  void Modified();
  // Whether `column` is one of the grid's (ColumnOfKind's "none" is not).
  bool HasColumn(int column) const;
  void LockCell(int row, int column, bool locked);
  // A failure of the conversion server that ends an operation: its box; 0.
  int ServerFailed(platform::HRESULT hr);

  CD2lDoc& doc_;
  SelectionPane& pane_;
  platform::ui::GridModel grid_;
  ArrayRowsDialog arrayDialog_;
  int includedOnly_ = 0;
  int showProducer_ = 0;
  bool highlighted_ = false;
};

}  // namespace asciiout
