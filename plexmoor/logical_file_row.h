#pragma once
// LogicalFileRow: what a row of the Combine or Extract view knows of its
// logical file (a single input to combine, or one member of a storage set
// to extract): what the listing and the scan learnt, the paths of the job,
// the index interval the user chose, the channel lists of the filter and
// the row's state.
//
// A record belongs to its grid row (the row's item data holds the shared
// pointer); a worker that copies or scans the row holds it too while it
// runs. The state is the one field the window thread reads while a worker
// may write it, so it is atomic; the other fields a worker writes are read
// only after the worker has finished.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framesrv/objects/rp66.h"
#include "plexmoor/row_status.h"

namespace plexmoor {

// An index value not known.
inline constexpr float kUnknownIndex = -999.25f;

struct LogicalFileRow {
  std::atomic<int32_t> status{kNoStatusRow};
  // DLIS: the FILE-HEADER's sequence number; LIS: the file's number in its
  // set.
  int32_t fileNumber = 0;
  // DLIS: FRAME objects; LIS: -1 when the file holds frame data, else 0.
  int32_t frameCount = 0;
  int32_t maxRecordLength = 0;  // LIS
  int32_t scanned = 0;
  int32_t channelListsMade = 0;
  int32_t intervalEdited = 0;
  // An OLE date (days since 1899-12-30); none when the file gives none.
  std::optional<double> creationDate;
  std::string comment;         // LIS: the input set's reel comment
  std::string serviceName;     // LIS
  std::string headerDateText;  // LIS: "YY/MM/DD" as the file header writes it
  std::string wellName;
  std::string fieldName;
  std::string company;
  std::string toolString;
  std::string product;
  std::string producerName;
  std::string version;
  std::string fileId;  // trailing blanks removed
  std::string outputPath;
  std::string inputPath;
  std::string indexType;  // DLIS: the INDEX-TYPE; LIS: the file type's text
  std::string direction;
  std::string indexUnits;
  std::string unit;  // the Unit column: "F", "M", "S" or the units themselves
  float start = kUnknownIndex;
  float stop = kUnknownIndex;
  float indexScale = 1.0f;
  // The channels of each frame type, by frame type.
  std::vector<uint32_t> channelCounts;
  int64_t estimatedSize = 0;
  int64_t totalRecords = 0;
  int32_t intervalFound = 0;
  // The channels the filter keeps behind the first two of their frame type.
  std::vector<std::string> keptNames;
  std::vector<std::string> keptUnits;
  // By frame type, the channels a copy writes; they belong to the input
  // file that made them.
  std::vector<std::vector<framesrv::Rp66Channel*>> keptLists;
};

using RowRecord = std::shared_ptr<LogicalFileRow>;

// The "YYYY-MM-DD HH:MM:SS" value of a date-time cell for an OLE date
// (whole seconds); "" for none or a date outside the years 100 to 9999.
std::string DateTimeCellValue(const std::optional<double>& oleDate);

}  // namespace plexmoor
