#pragma once
// plexmoor's LIS storage-set layer: wellio's routines turned into a few
// operations with text results. It starts wellio, opens an input set (a
// LIS reel on disk or tape) and reads its reel header, opens an output set
// and writes its reel and tape headers, walks the logical files, copies a
// file's logical records (optionally under a new file number), reads a
// file's summary for the listings, and closes both sets, the output with
// its trailers.
//
// The callers take LU 1 for the input set and LU 2 for the output set; one
// job at a time uses the layer (wellio keeps its state process-wide). The
// store's context block 0 is the cursor of every query. Failures come back
// as texts in the operations' text arguments and 0 results or row-status
// indexes; the layer prints nothing.
//
// LIS file header body (56 bytes, 0-based): file name 0-9 (its last three
// characters the file number), service sub-level name 12-17, version 18-25,
// date of generation 26-33 ("YY/MM/DD"), maximum physical record length
// 35-39, file type 42-43, previous file name 46-55. A shorter header has
// blank fields where it ends.

#include <cstdint>
#include <optional>
#include <string>

#include "plexmoor/row_status.h"
#include "plexmoor/wellio_routines.h"

namespace plexmoor {

class CPlexmoorApp;

// wellio's status words the layer tells apart (its catalogue's numbers).
namespace lis_status {
inline constexpr int32_t kAlreadyAtHeader = 65681;
inline constexpr int32_t kSizeTooLarge = 65714;
inline constexpr int32_t kEndOfFile = 65955;
inline constexpr int32_t kEndOfTape = 65987;
inline constexpr int32_t kEndOfUnit = 66019;
inline constexpr int32_t kEndOfSet = 66035;
inline constexpr int32_t kRecordDiscarded = 66083;
inline constexpr int32_t kNotOnUnit = 66323;
inline constexpr int32_t kSetSkipped = 263985;
inline constexpr int32_t kSetNotFound = 264483;
inline constexpr int32_t kInvalidContext = 264659;
inline constexpr int32_t kFileCursorUnpositioned = 264691;
inline constexpr int32_t kObjectCursorUnpositioned = 264723;
inline constexpr int32_t kReplacementWithoutName = 264803;
inline constexpr int32_t kNoDataInFile = 330577;
inline constexpr int32_t kBytesShort = 330786;
inline constexpr int32_t kRecordTypeError = 331027;
inline constexpr int32_t kFileNotFound = 331091;
inline constexpr int32_t kOutputLu = 331123;
inline constexpr int32_t kReadError = 331187;
inline constexpr int32_t kCopyError = 331219;
inline constexpr int32_t kRecordNotOpen = 331379;
inline constexpr int32_t kBadLu = 331476;
inline constexpr int32_t kLogicalFileNotFound = 661315;
inline constexpr int32_t kEndOfStructureNotWritten = 727187;
}  // namespace lis_status

struct CalendarDate {
  int32_t year = 0;
  int32_t month = 0;  // 1-12
  int32_t day = 0;    // 1-31
  bool operator==(const CalendarDate&) const = default;
};

// What ReadFileSummary learns of a LIS logical file. The caller creates
// and owns it.
struct LisFileSummary {
  std::optional<CalendarDate> creationDate;  // none when the header's date is no date
  std::string fileName;                      // trailing blanks removed
  std::string version;
  std::string fileType;      // the type's text ("Depth Log" ...)
  std::string subLevelName;  // trailing blanks removed
  std::string wellName;      // CONS "WN", "Not Found", or why the CONS set was not found
  std::string fieldName;     // CONS "FN" or "Not Found"
  std::string companyName;   // CONS "CN" or "Not Found"
  std::string toolString;    // TOOL identifiers joined by a blank, or "No ToolString"
  std::string dateText;      // the date of generation as written
  int32_t maxRecordLength = 0;
  int32_t frameDataIndicator = 0;  // 0: the file holds no frame data
  int32_t statusIndex = 0;         // a RowStatus; kNoStatusRow until a problem is found
  int32_t fileSequenceNumber = 0;
  std::string indexUnits;  // of the first channel of the first frame type
  float firstIndex = 0.0f;
  float lastIndex = 0.0f;
};

// The text of a LIS file type code (file header bytes 42-43); a code
// without one is "QVF" for the picture files (sub-level name "PICT").
std::string LisFileTypeText(const std::string& code, const std::string& subLevelName);

// The calendar date of a header's "YY/MM/DD": years below 38 are 20YY,
// the others 19YY; none when month or day is no day of the calendar.
std::optional<CalendarDate> LisHeaderDate(const std::string& dateText);

// The LUs the program's LIS jobs take: the input set and the output set.
inline constexpr int32_t kLisInputLu = 1;
inline constexpr int32_t kLisOutputLu = 2;
// CopyFileRecords' new number that keeps a file's own.
inline constexpr int32_t kKeepFileNumber = -1;
// OpenInputSet's open flag that reads a set as it stands.
inline constexpr int kOpenSetAsIs = 1;

// The number of a LIS file: its name's last three characters read as a
// decimal number (up to the first that is no digit).
int32_t LisFileNumber(const std::string& name);

class CLisStorageSet {
 public:
  // The layer reads and sets the application's wellio-started flag and
  // polls its abort flag; `wellio` is the library, or a test's stand-in.
  explicit CLisStorageSet(CPlexmoorApp& app, WellioRoutines& wellio = LibraryRoutines());

  // Starts wellio once per process: 1, or 0 with the error text.
  int InitWellio(std::string& error);
  // Opens a LIS set on `lu` (open flag nonzero: read it as it stands) and
  // gives its reel header's comment, origin and service name: 1. On
  // failure 0 with the reason in `comment`, the LU given back.
  int OpenInputSet(const std::string& path, int32_t lu, int openFlag, std::string& comment,
                   std::string& origin, std::string& serviceName);
  // Opens a new LIS set on `lu` (starting wellio when it is not) and writes
  // its reel and tape headers, empty texts taking the defaults and a tape
  // date other than 8 characters today's: 1, or 0 (the LU given back).
  int OpenOutputSet(const std::string& path, int32_t lu, const std::string& serviceName,
                    const std::string& origin, const std::string& comment,
                    const std::string& tapeDate, std::string& error);
  // The next logical file's name, the LU left before its header; "" with
  // the error text when there is none. A header whose name field is blank
  // gives "" and leaves `error` as it was: callers that must tell the two
  // apart clear it first.
  std::string OpenNextFile(int32_t lu, std::string& error);
  // The next logical file's name and header fields, the LU left before its
  // header; `status` is "success" or why the header could not be read.
  std::string ReadNextFileHeader(int32_t lu, std::string& status, std::string& date,
                                 std::string& fileType, std::string& subLevelName);
  // Copies the records of the file the input LU stands before to the
  // output LU up to and including its trailer; a new number other than -1
  // renumbers its header. kStatusOkRow, or the row status of the failure
  // with its text: kEndOfStorageSetRow, kReadErrorRow, kCopyErrorRow,
  // kUnknownReadErrorRow, kAbortedRow.
  int CopyFileRecords(int32_t inputLu, int32_t outputLu, int32_t newNumber,
                      const std::string& fileKind, std::string& error);
  // The input's current record (a file header) as a new file header set
  // of the output LU at `context`, its name ending in the number: 1 or 0.
  int CreateRenumberedHeader(int32_t inputLu, int32_t outputLu, int32_t context, int32_t newNumber,
                             std::string& error);
  // Passes over the next logical file: 1, or 0 with the error text.
  int SkipFile(int32_t lu, std::string& error);
  // Reads the next logical file's header, tables and index range into
  // `summary`: 1, or 0 with the error text. `moreFiles` becomes 0 when the
  // file ended the storage set.
  int ReadFileSummary(LisFileSummary& summary, int32_t lu, std::string& error, int& moreFiles);
  void CloseInputSet(int32_t lu);
  // Writes the tape and reel trailers when asked and closes the set: 1, or
  // 0 with the error text when a trailer or the close failed.
  int CloseOutputSet(int32_t lu, bool writeTrailers, std::string& error);

  // wellio itself.
  static WellioRoutines& LibraryRoutines();

 private:
  enum class HeaderRead { none, cut, whole };

  // CopyFileRecords' record loop, the output's writes gathered around it.
  int CopyRecords(int32_t inputLu, int32_t outputLu, int32_t newNumber, const std::string& fileKind,
                  std::string& error);

  // Reserves exactly `lu`: false with the error text when wellio gives
  // none or another.
  bool TakeLu(int32_t lu, int32_t mode, std::string& error);

  // Makes the header record of the file just opened current: the file
  // header search, else reading on to it (a summary passes over reel and
  // tape headers and starts again once at well-site data). False with the
  // status text and row status when no header was read.
  bool ReadHeaderRecord(int32_t lu, const std::string& name, bool summary, std::string& status,
                        int32_t& rowStatus);
  // The current record's first bytes as a file header, blank where it ends;
  // none (the record's length unknown) or cut with the error text.
  HeaderRead HeaderBytes(int32_t lu, std::string& header, std::string& error,
                         const char* notOpenText);
  // The CONS values of the summary from the CONS set at the cursor.
  void ReadConsValues(LisFileSummary& summary);
  void ReadToolString(LisFileSummary& summary);
  // The first and last index value of the FRAME set at the cursor's first
  // frame type; false when its index channel cannot be bound.
  bool IndexRange(LisFileSummary& summary, int32_t lu);

  CPlexmoorApp& app_;
  WellioRoutines& wellio_;
  // The index channel's variable while a summary reads the frames.
  float indexValue_ = 0.0f;
};

}  // namespace plexmoor
