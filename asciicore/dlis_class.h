#pragma once
// The DLIS class (dlis_interface.h): how the class table makes it, and how
// tests make one that reads through file readers of their own.

#include <cstdint>

#include "asciicore/dlis_file_reader.h"
#include "platform/com/server_module.h"
#include "platform/com/unknown.h"

namespace asciicore {

// The waits of a load, in pauses of kPollPause (bounded_read.h): at most
// 15 s for the sets, 10 s for the first frame.
inline constexpr int32_t kSetsPolls = 150;
inline constexpr int32_t kFirstFramePolls = 100;

platform::HRESULT make_dlis(platform::ServerModule& module, const platform::Guid& iid,
                            void** object);
// An object whose every opening of its file reads through a reader that
// `make_file` makes.
platform::HRESULT make_dlis(platform::ServerModule& module, const platform::Guid& iid,
                            void** object, DlisFileMaker make_file);

}  // namespace asciicore
