#pragma once
// The convert class (convert_interface.h): how the class table makes it,
// and how tests make one over file readers and header writers of their
// own.

#include "asciicore/conversion.h"
#include "asciicore/dlis_file_reader.h"
#include "platform/com/server_module.h"
#include "platform/com/unknown.h"

namespace asciicore {

// How long Abort waits for the worker (600 pauses of 50 ms) and how long
// Close waits (100 ms, then 100 pauses of 100 ms).
inline constexpr std::chrono::milliseconds kAbortWait{30000};
inline constexpr std::chrono::milliseconds kCloseWait{10100};

struct ConvertSeams {
  DlisFileMaker make_file;
  HeaderWriters headers;
};

platform::HRESULT make_convert(platform::ServerModule& module, const platform::Guid& iid,
                               void** object);
platform::HRESULT make_convert(platform::ServerModule& module, const platform::Guid& iid,
                               void** object, ConvertSeams seams);

}  // namespace asciicore
