#pragma once
// The values plexmoor's dialogs are filled with and read back from: the
// callers fill them, the window shows the dialog, and OK hands them back.

#include <cstdint>
#include <string>
#include <vector>

namespace plexmoor {

// The Options dialog's values (filled from the application, read back on
// OK): radio indexes as the dialog numbers them.
struct OptionsValues {
  int format = 1;        // 0 LIS, 1 DLIS
  int outputDevice = 1;  // 0 tape, 1 disk
  std::string inputTape;
  std::string outputTape;  // the chosen tape; "" when none was chosen
  int scan = 1;            // 0 no, 1 yes
  int filterKind = 0;      // 0 Producer, 1 Basic, 2 Customer, 3 File
  std::string filterFile;
  int depthUnits = 1;  // 0 meters, 1 feet
};

// The File Properties dialog's values for one row.
struct FileProperties {
  std::string fileId;
  int32_t fileNumber = 0;
  std::string producerName;
  std::string productAndVersion;
  std::string companyName;
  std::string wellName;
  std::string fieldName;
  std::string toolString;
  std::string indexType;
  std::string indexDirection;
  std::string indexUnits;
  int32_t frameSpacings = 0;
  // One line per kept channel: name, three blanks, units.
  std::vector<std::string> channelLines;
};

// The start-up dialog's values.
struct StartupValues {
  int openOptions = 0;  // "Yes, Open Options on startup"
  int doNotShow = 0;    // "Do not show this dialog at startup again."
  int mode = -1;        // 0 Extract, 1 Combine
};

// The tape chooser's values: the drive chosen (the input tape on entry),
// and the drive the output already holds.
struct SelectTapeValues {
  std::string chosen;
  std::string allocated;
};

}  // namespace plexmoor
