#pragma once
// The channel grid of a main frame over the server's classes: channels
// made from a few fields, rows added as the document's callers add them,
// and typing into a cell as the user does.

#include <gtest/gtest.h>

#include <string>

#include "asciicore/asciicore.h"
#include "asciiout/chan_view.h"
#include "asciiout/tests/window_fixtures.h"

namespace asciiout_test {

struct ChannelFields {
  std::string name{};
  int size = -1;
  std::string lisUnit{};
  std::string tool{};
  std::string availability{};
  std::string requiredUnit{};
};

class ChannelGridTest : public WindowTest {
 protected:
  asciiout::CChanView& grid() { return frame().Channels(); }
  platform::ui::GridModel& model() { return grid().Grid(); }

  static platform::ComPtr<asciicore::IasciioutChannel> channel(const ChannelFields& fields) {
    platform::ComPtr<asciicore::IasciioutChannel> made;
    EXPECT_EQ(asciiout::MakeServerObject(asciiout::AsciicoreObjects(), asciicore::CLSID_Channel, made),
              platform::S_OK);
    asciicore::tChannel record;
    record.OtherName[0] = fields.name;
    record.Size = fields.size;
    record.LISUnit = fields.lisUnit;
    record.Tool = fields.tool;
    record.Attributes = fields.availability;
    record.RequiredUnit = fields.requiredUnit;
    HRESULT hr = platform::E_FAIL;
    made->SetChannel(&record, &hr);
    return made;
  }
  // Rows as the document adds them: from an output description, from a
  // scan, and the Add Channel command.
  int from_odf(const ChannelFields& fields) { return grid().AddChannelRow(channel(fields), 0, 0, 0, 1, 0); }
  int from_scan(const ChannelFields& fields) { return grid().AddChannelRow(channel(fields), 1, 1, 1, 0, 1); }
  int user_row() { return grid().AddChannelRow({}, 1, 0, 0, 0, 0); }

  int column(int kind) { return grid().ColumnOfKind(kind); }
  std::string shown(int row, int kind) { return model().value(row, column(kind)); }
  asciicore::tChannel& record(int row) { return grid().GetRowRecord(row)->record; }
  // The user types `text` into the cell: false when it is refused.
  bool typed(int row, int kind, const std::string& text) {
    return model().set_current(row, column(kind)) && model().begin_edit() &&
           (model().set_edit_text(text), model().end_edit());
  }
  std::string names() {
    std::string all;
    for (int row = 1; row <= model().row_count(); ++row) all += record(row).OtherName[0] + ";";
    return all;
  }
  std::string visible() {
    std::string all;
    for (int row = 1; row <= model().row_count(); ++row) {
      if (!model().is_row_hidden(row)) all += record(row).OtherName[0] + ";";
    }
    return all;
  }
};

}  // namespace asciiout_test
