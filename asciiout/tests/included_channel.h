#pragma once
// A channel of the file added to the channel grid as an included row, as
// the grid gives it once the user includes it: a channel object of the
// server's, named `name`.

#include <gtest/gtest.h>

#include <string>

#include "asciicore/asciicore.h"
#include "asciiout/main_frame.h"
#include "asciiout/server_objects.h"
#include "platform/com/com_object.h"

namespace asciiout_test {

inline void include_channel(asciiout::CMainFrame& frame, const std::string& name) {
  platform::ComPtr<asciicore::IasciioutChannel> channel;
  ASSERT_EQ(asciiout::MakeServerObject(asciiout::AsciicoreObjects(), asciicore::CLSID_Channel, channel),
            platform::S_OK);
  asciicore::tChannel record;
  record.OtherName[0] = name;
  platform::HRESULT hr = platform::E_FAIL;
  channel->SetChannel(&record, &hr);
  frame.Channels().AddChannelRow(channel, 0, 0, 0, 1, 0);
}

}  // namespace asciiout_test
