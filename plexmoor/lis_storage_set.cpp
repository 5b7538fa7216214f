#include "plexmoor/lis_storage_set.h"

#include <algorithm>
#include <array>
#include <vector>

#include "converters/shell/text_format.h"
#include "platform/clock/clock.h"
#include "platform/tape/tape_names.h"
#include "plexmoor/application.h"
#include "plexmoor/plexmoor_texts.h"
#include "wellio/startup/library_startup.h"

namespace plexmoor {

namespace {

using wellio::TextBuffer;
namespace st = lis_status;

// Where a failure counts: "fails" from severity 2 on, "severe" from 3 on.
bool fails(int32_t status) { return (status & 7) >= 2; }
bool severe(int32_t status) { return (status & 7) >= 3; }

// GETDLU's open modes and OPENSU's parameters for LIS sets.
constexpr int32_t kInputMode = 2048;
constexpr int32_t kInputModeAsIs = 2080;
constexpr int32_t kOutputMode = 1280;
constexpr std::array<int32_t, 6> kOpenParameters = {0x28000000, 16384, 6250, 128, 128, 2};
constexpr int32_t kLisFormat = 1;
constexpr int32_t kDlisFormat = 2;
// CLSSU's close options.
constexpr int32_t kRewindOnClose = 0x8000000;
constexpr int32_t kUnloadOnClose = 0x200000;
constexpr int32_t kDiskOnClose = 0x100000;
// A message level below standard output's (0): the message is not shown.
constexpr int32_t kHiddenMessageLevel = -1;

// The store's reserved context block, and the arguments of the searches.
constexpr int32_t kStoreCursor = 0;
constexpr int32_t kAnySequence = -1;
constexpr int32_t kFindByName = 2;
constexpr int32_t kFindFirst = 0;

// LIS record types.
constexpr int32_t kFileHeaderType = 128;
constexpr int32_t kFileTrailerType = 129;
constexpr int32_t kTapeHeaderType = 130;
constexpr int32_t kTapeTrailerType = 131;
constexpr int32_t kReelHeaderType = 132;
constexpr int32_t kReelTrailerType = 133;
constexpr int32_t kWellsiteDataType = 34;

// The file header's fields: offset and length in its 56-byte body.
struct Field {
  std::size_t at;
  std::size_t length;
};
constexpr std::size_t kFileHeaderLength = 56;
constexpr Field kFileName{0, 10};
constexpr Field kSubLevelName{12, 6};
constexpr Field kVersion{18, 8};
constexpr Field kDate{26, 8};
constexpr Field kMaxRecordLength{35, 5};
constexpr Field kFileType{42, 2};
constexpr Field kPreviousFileName{46, 10};
// The file number: the name's last three characters.
constexpr std::size_t kFileNumberAt = 7;
// What stands for a renumbered file's digit that does not fit.
constexpr char kNoDigit = 29;

// RDFILE's modes.
constexpr int32_t kStopAtFrameData = 1;
constexpr int32_t kWholeFile = 0;

constexpr int32_t kAsRealValue = 42;  // DFCGVR's internal code of a 32-bit real

std::string field_of(const std::string& header, Field field) {
  return header.substr(field.at, field.length);
}

std::string without_trailing_blanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// atoi on a field: leading blanks, a sign, digits; 0 without digits.
int32_t number_of(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  bool negative = false;
  if (text[at] == '-' || text[at] == '+') negative = text[at++] == '-';
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && value < 100000000; ++at)
    value = value * 10 + (text[at] - '0');
  return static_cast<int32_t>(negative ? -value : value);
}

bool is_leap_year(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t days_in_month(int32_t year, int32_t month) {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

// Why OPNFIL opened no file, and its row status.
std::string open_failure(int32_t status, int32_t& rowStatus) {
  switch (status) {
    case st::kEndOfFile:
    case st::kEndOfTape:
      rowStatus = kEndOfFileOrTapeRow;
      return texts::kEndOfFileOrTape;
    case st::kNotOnUnit:
    case st::kFileNotFound:
      rowStatus = kFileNotFoundRow;
      return texts::kFileNotOnStorageUnit;
    case st::kNoDataInFile:
      rowStatus = kNoDataInFileRow;
      return texts::kNoDataInFile;
    default:
      if (rowStatus == kNoStatusRow) rowStatus = kInputNotOpenedRow;
      return texts::kUnknownOpenError;
  }
}

// Why a record on the way to a file header could not be read.
std::string read_failure(int32_t status, int32_t& rowStatus) {
  switch (status) {
    case st::kEndOfSet:
      rowStatus = kEndOfFileOrTapeRow;
      return texts::kEndOfStorageSet;
    case st::kEndOfUnit:
      rowStatus = kEndOfFileOrTapeRow;
      return texts::kEndOfStorageUnit;
    case st::kOutputLu:
      rowStatus = kReadErrorRow;
      return texts::kRecordNotRead;
    default:
      rowStatus = kUnknownReadErrorRow;
      return texts::kUnknownHeaderReadError;
  }
}

// Why a store search found no set.
std::string search_failure(int32_t status) {
  switch (status) {
    case st::kInvalidContext:
      return texts::kInvalidContext;
    case st::kFileCursorUnpositioned:
      return texts::kFileCursorUnpositioned;
    case st::kSetNotFound:
      return texts::kSetNotFound;
    default:
      return {};
  }
}

// "YY/MM/DD" of the local date now.
std::string today() {
  const std::optional<platform::LocalTime> now = platform::current_clock().local_now();
  if (!now) return "00/01/01";
  return converters::format_text("%02d/%02d/%02d", now->year % 100, now->month, now->day);
}

// What an output's header takes: the text, or the default when it is
// empty, at most `length` characters.
std::string header_field(const std::string& text, const char* fallback, std::size_t length) {
  return (text.empty() ? std::string(fallback) : text).substr(0, length);
}

// A tape drive is looked at before wellio opens it: one that another
// program holds, or that holds no tape, is in use.
bool tape_is_free(const std::string& path) {
  platform::TapeResult result;
  return platform::open_tape_device(path, platform::TapeMode::read, result) != nullptr;
}

}  // namespace

std::string LisFileTypeText(const std::string& code, const std::string& subLevelName) {
  for (const auto& [known, text] : texts::kLisFileTypes) {
    if (code == known) return text;
  }
  return subLevelName == texts::kPictureSubLevel ? texts::kPictureKind : texts::kUnknownLisFileType;
}

std::optional<CalendarDate> LisHeaderDate(const std::string& dateText) {
  const std::string text = (dateText + std::string(8, ' ')).substr(0, 8);
  const int32_t yy = number_of(std::string_view(text).substr(0, 2));
  CalendarDate date;
  date.year = yy < 38 ? 2000 + yy : 1900 + yy;
  date.month = number_of(std::string_view(text).substr(3, 2));
  date.day = number_of(std::string_view(text).substr(6, 2));
  if (date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > days_in_month(date.year, date.month))
    return std::nullopt;
  return date;
}

CLisStorageSet::CLisStorageSet(CPlexmoorApp& app, WellioRoutines& wellio)
    : app_(app), wellio_(wellio) {}

int32_t LisFileNumber(const std::string& name) {
  const std::string digits = name.substr(name.size() < 3 ? 0 : name.size() - 3);
  int32_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return number;
}

WellioRoutines& CLisStorageSet::LibraryRoutines() {
  static WellioRoutines library;
  return library;
}

int CLisStorageSet::InitWellio(std::string& error) {
  if (app_.IsWellioReady()) return 1;
  int32_t status = 0;
  wellio_.LISINI(wellio::kQuietStartUp, status);
  if (severe(status)) {
    error = texts::kWellioNotStarted;
    return 0;
  }
  // Reading past a set's last file header is how its end is found: wellio's
  // report of a header not on the unit stays off the terminal (the layer
  // says what a missing file means in its own words).
  int32_t ignored = 0;
  wellio_.MODLVL(lis_status::kNotOnUnit, kHiddenMessageLevel, ignored);
  app_.SetWellioReady();
  return 1;
}

bool CLisStorageSet::TakeLu(int32_t lu, int32_t mode, std::string& error) {
  int32_t status = 0;
  int32_t unit = lu;
  wellio_.GETDLU(unit, mode, status);
  if (!fails(status) && unit == lu) return true;
  // The LU the caller works with is taken: nothing may go on under another
  // number.
  if (!fails(status)) wellio_.RETDLU(unit, status);
  error = texts::kNoLogicalUnit;
  return false;
}

int CLisStorageSet::OpenInputSet(const std::string& path, int32_t lu, int openFlag,
                                 std::string& comment, std::string& origin,
                                 std::string& serviceName) {
  const bool tape = platform::is_tape_name(path);
  if (tape && !tape_is_free(path)) {
    comment = texts::kTapeInUse;
    return 0;
  }
  if (InitWellio(comment) == 0) return 0;
  if (!TakeLu(lu, openFlag != 0 ? kInputMode : kInputModeAsIs, comment)) return 0;
  int32_t status = 0;
  std::array<int32_t, 6> parameters = kOpenParameters;
  int32_t format = 0;
  wellio_.OPENSU(lu, parameters.data(), path, "", format, status);
  int32_t ignored = 0;
  if (severe(status)) {
    wellio_.CLSSU(lu, tape ? kUnloadOnClose : kDiskOnClose, ignored);
    wellio_.RETDLU(lu, ignored);
    comment = texts::kInputSetNotRead;
    return 0;
  }
  if (format != kLisFormat) {
    wellio_.CLSSU(lu, kUnloadOnClose, ignored);
    wellio_.RETDLU(lu, ignored);
    comment = format == kDlisFormat ? texts::kDlisNotLis : texts::kUnknownFileType;
    return 0;
  }
  // The reel header, from the store's pseudo file of the unit's headers.
  wellio_.INILU(kStoreCursor, status);
  wellio_.FNDLU(kStoreCursor, lu, kFindFirst, status);
  wellio_.FNDFIL(kStoreCursor, kAnySequence, texts::kHeaderFile, kFindByName, status);
  wellio_.INISET(kStoreCursor, status);
  wellio_.FNDSET(kStoreCursor, "*", texts::kReelHeaderSet, kFindFirst, status);
  wellio_.INIOBJ(kStoreCursor, status);
  // The service name whole (6 characters), not cut to the origin's 4.
  TextBuffer<4> originText;
  TextBuffer<6> serviceText;
  TextBuffer<74> commentText;
  wellio_.CGTVL(originText.text_arg(), kStoreCursor, texts::kOriginField, 0, texts::kAsStoredUnits,
                1, status);
  wellio_.CGTVL(serviceText.text_arg(), kStoreCursor, texts::kServiceNameField, 0,
                texts::kAsStoredUnits, 1, status);
  wellio_.CGTVL(commentText.text_arg(), kStoreCursor, texts::kCommentField, 0,
                texts::kAsStoredUnits, 1, status);
  origin = without_trailing_blanks(originText.view());
  serviceName = without_trailing_blanks(serviceText.view());
  comment = without_trailing_blanks(commentText.view());
  return 1;
}

int CLisStorageSet::OpenOutputSet(const std::string& path, int32_t lu,
                                  const std::string& serviceName, const std::string& origin,
                                  const std::string& comment, const std::string& tapeDate,
                                  std::string& error) {
  const bool tape = platform::is_tape_name(path);
  if (tape && !tape_is_free(path)) {
    error = texts::kTapeInUse;
    return 0;
  }
  // wellio not yet started would end the process at its first routine.
  if (InitWellio(error) == 0) return 0;
  if (!TakeLu(lu, kOutputMode, error)) return 0;
  int32_t status = 0;
  std::array<int32_t, 6> parameters = kOpenParameters;
  int32_t format = 0;
  wellio_.OPENSU(lu, parameters.data(), path, "", format, status);
  int32_t ignored = 0;
  // An output that does not open, or whose headers cannot be written, is
  // given back.
  auto give_back = [&] {
    wellio_.CLSSU(lu, tape ? kUnloadOnClose : kDiskOnClose, ignored);
    wellio_.RETDLU(lu, ignored);
    error = texts::kOutputSetNotWritten;
    return 0;
  };
  if (severe(status)) return give_back();

  const std::string service = header_field(serviceName, texts::kDefaultServiceName, 6);
  const std::string date = today();
  const std::string tapeDay = tapeDate.size() == 8 ? tapeDate : date;
  const std::string dataOrigin = header_field(origin, texts::kDefaultOrigin, 4);
  const std::string comments = header_field(comment, texts::kDefaultComment, 74);
  const std::string_view blank = texts::kBlankHeaderField;

  wellio_.CRTREL(lu, service, date, dataOrigin, texts::kReelName, blank, blank, comments, status);
  int32_t written = 0;
  wellio_.WRTREL(lu, written);
  if (fails(status) || fails(written)) return give_back();
  wellio_.CRTTAP(lu, service, tapeDay, dataOrigin, blank, blank, blank, comments, status);
  wellio_.WRTTAP(lu, written);
  if (fails(status) || fails(written)) return give_back();
  return 1;
}

std::string CLisStorageSet::OpenNextFile(int32_t lu, std::string& error) {
  int32_t sequence = 0;
  TextBuffer<10> name;
  int32_t status = 0;
  wellio_.OPNFIL(kStoreCursor, lu, "*", "*", sequence, name.text_arg(), status);
  if (severe(status)) {
    int32_t rowStatus = kNoStatusRow;
    error = open_failure(status, rowStatus);
    return {};
  }
  wellio_.LURET(lu, status);
  return without_trailing_blanks(name.view());
}

CLisStorageSet::HeaderRead CLisStorageSet::HeaderBytes(int32_t lu, std::string& header,
                                                       std::string& error,
                                                       const char* notOpenText) {
  int32_t status = 0;
  int32_t length = 0;
  wellio_.LUGSLR(lu, length, status);
  if (fails(status)) {
    error = status == st::kSizeTooLarge ? texts::kRecordTooLong : notOpenText;
    return HeaderRead::none;
  }
  // Only the header's fields are wanted, however long the record says it
  // is; a shorter record leaves blanks where it ends.
  const int32_t wanted = std::clamp<int32_t>(length, 0, kFileHeaderLength);
  std::vector<int32_t> words(kFileHeaderLength, ' ');
  int32_t got = 0;
  wellio_.LUGBBL(lu, wanted, got, words.data(), status);
  got = std::clamp<int32_t>(got, 0, wanted);
  header.assign(kFileHeaderLength, ' ');
  for (int32_t i = 0; i < got; ++i) {
    header[static_cast<std::size_t>(i)] = static_cast<char>(words[static_cast<std::size_t>(i)]);
  }
  if (status == st::kBytesShort) {
    error = converters::format_text(texts::kBytesShort, wanted, got);
    return HeaderRead::cut;
  }
  return HeaderRead::whole;
}

bool CLisStorageSet::ReadHeaderRecord(int32_t lu, const std::string& name, bool summary,
                                      std::string& status, int32_t& rowStatus) {
  int32_t type = 0;
  int32_t read = 0;
  auto next = [&] {
    int32_t explicitFlag = 0;
    int32_t encrypted = 0;
    wellio_.LUREAD(lu, type, explicitFlag, encrypted, read);
    return !fails(read);
  };
  bool rewound = false;
  // Once: back to the start of the unit, the store emptied.
  auto rewind = [&] {
    int32_t ignored = 0;
    wellio_.LURET(lu, ignored);
    wellio_.REWSU(lu, ignored);
    wellio_.CLRGDB(ignored);
    rewound = true;
  };
  int32_t found = st::kNotOnUnit;
  if (name.empty()) {
    // A file whose header gives no name is not searched for: the search
    // finds the first such header the unit met, so the set's first unnamed
    // file would be read again and again. OPNFIL has just read its header;
    // given back, it is the next record read on.
    int32_t ignored = 0;
    wellio_.LURET(lu, ignored);
  } else {
    wellio_.FNDFHR(lu, "*", name, found);
  }
  bool header = found != st::kNotOnUnit && next();
  if (found == st::kNotOnUnit) {
    // The search did not find it: read on to it.
    for (;;) {
      if (!next()) {
        if (read == st::kEndOfSet && !rewound) {
          rewind();
          continue;
        }
        break;
      }
      if (type == kFileHeaderType) {
        header = true;
        break;
      }
      if (summary) {
        if (type == kWellsiteDataType && !rewound) {
          rewind();
          continue;
        }
        if (type == kTapeHeaderType || type == kReelHeaderType) continue;
      }
      // Any other record: the header is the next one.
      header = next();
      break;
    }
  }
  if (!header) status = read_failure(read, rowStatus);
  return header;
}

std::string CLisStorageSet::ReadNextFileHeader(int32_t lu, std::string& status, std::string& date,
                                               std::string& fileType, std::string& subLevelName) {
  status = texts::kHeaderRead;
  int32_t sequence = 0;
  TextBuffer<10> nameText;
  int32_t result = 0;
  wellio_.OPNFIL(kStoreCursor, lu, "*", "*", sequence, nameText.text_arg(), result);
  int32_t rowStatus = kNoStatusRow;
  if (severe(result)) {
    status = open_failure(result, rowStatus);
    return {};
  }
  const std::string name = without_trailing_blanks(nameText.view());
  if (!ReadHeaderRecord(lu, name, false, status, rowStatus)) return name;
  // A header cut short says so in the status, and its fields are taken
  // as far as they came.
  std::string header;
  if (HeaderBytes(lu, header, status, texts::kRecordNotOpenLu) == HeaderRead::none) return name;
  date = field_of(header, kDate);
  fileType = field_of(header, kFileType);
  subLevelName = without_trailing_blanks(field_of(header, kSubLevelName));
  wellio_.LURET(lu, result);
  wellio_.CLRGDB(result);
  return name;
}

int CLisStorageSet::CopyFileRecords(int32_t inputLu, int32_t outputLu, int32_t newNumber,
                                    const std::string& fileKind, std::string& error) {
  // The copy writes its records in a row: the output gathers them into
  // large writes until the copy ends (wellio's readers of a growing file
  // follow other writers record by record). What is still gathered is
  // written before the copy answers; a block the output refused, then or
  // before, fails the copy.
  int32_t status = 0;
  wellio_.wellio_GatherWrites(outputLu, 1, status);
  const int row = CopyRecords(inputLu, outputLu, newNumber, fileKind, error);
  wellio_.wellio_GatherWrites(outputLu, 0, status);
  if (row == kStatusOkRow && fails(status)) {
    error = texts::kRecordNotCopied;
    return kCopyErrorRow;
  }
  return row;
}

int CLisStorageSet::CopyRecords(int32_t inputLu, int32_t outputLu, int32_t newNumber,
                                const std::string& fileKind, std::string& error) {
  int32_t type = 0;
  int32_t explicitFlag = 0;
  int32_t encrypted = 0;
  int32_t status = 0;
  // A picture file ends without a trailer: at the end of the set, or
  // before the next file's header or a tape or reel trailer, which are not
  // its own and stay for the next read.
  const bool picture = fileKind == texts::kPictureKind;
  bool first = true;
  wellio_.LUREAD(inputLu, type, explicitFlag, encrypted, status);
  for (;; first = false) {
    const bool endOfSet =
        status == st::kEndOfSet || status == st::kEndOfUnit || status == st::kOutputLu;
    if (picture && !first) {
      if (endOfSet) return kStatusOkRow;
      if (!fails(status) &&
          (type == kFileHeaderType || type == kTapeTrailerType || type == kReelTrailerType)) {
        int32_t ignored = 0;
        wellio_.LURET(inputLu, ignored);
        return kStatusOkRow;
      }
    }
    if (endOfSet) {
      error = texts::kEndOfStorageSet;
      return kEndOfStorageSetRow;
    }
    if (status == st::kReadError) {
      error = texts::kInputRecordNotRead;
      return kReadErrorRow;
    }
    if (type == kFileHeaderType && newNumber != -1) {
      int32_t context = -1;
      int32_t ignored = 0;
      wellio_.ALLACX(-1, context, ignored);
      const int made = CreateRenumberedHeader(inputLu, outputLu, context, newNumber, error);
      int32_t written = 0;
      if (made != 0) wellio_.WRTSET(context, outputLu, written);
      wellio_.DEAACX(context, ignored);
      if (made == 0) return kCopyErrorRow;
      if (severe(written)) {
        // A header that did not reach the output loses the file.
        error = texts::kRecordNotCopied;
        return kCopyErrorRow;
      }
    } else {
      int32_t copied = 0;
      wellio_.LUCOPY(inputLu, outputLu, copied);
      if (severe(copied)) {
        switch (copied) {
          case st::kCopyError:
            error = texts::kRecordNotCopied;
            return kCopyErrorRow;
          case st::kRecordTypeError:
            error = texts::kRecordTypeError;
            return kCopyErrorRow;
          case st::kRecordNotOpen:
            if (picture) return kStatusOkRow;
            error = texts::kRecordNotOpen;
            return kCopyErrorRow;
          default:
            error = texts::kUnknownCopyError;
            return kUnknownReadErrorRow;
        }
      }
    }
    if (app_.IsAbortRequested() != 0) return kAbortedRow;
    if (type == kFileTrailerType || type == kTapeTrailerType || type == kReelTrailerType)
      return kStatusOkRow;
    wellio_.LUREAD(inputLu, type, explicitFlag, encrypted, status);
  }
}

int CLisStorageSet::CreateRenumberedHeader(int32_t inputLu, int32_t outputLu, int32_t context,
                                           int32_t newNumber, std::string& error) {
  int32_t status = 0;
  int32_t position = 0;
  wellio_.LUCPOS(inputLu, 1, position, status);
  std::string header;
  if (HeaderBytes(inputLu, header, error, texts::kRecordNotOpenLu) != HeaderRead::whole) return 0;
  wellio_.LUCPOS(inputLu, 0, position, status);
  auto digit = [](int32_t value) {
    return value >= 0 && value <= 9 ? static_cast<char>('0' + value) : kNoDigit;
  };
  header[kFileNumberAt] = digit(newNumber / 100);
  header[kFileNumberAt + 1] = digit(newNumber / 10 % 10);
  header[kFileNumberAt + 2] = digit(newNumber % 10);
  wellio_.CRTFIL(context, outputLu, field_of(header, kFileName), field_of(header, kSubLevelName),
                 field_of(header, kVersion), field_of(header, kDate),
                 field_of(header, kMaxRecordLength), field_of(header, kFileType),
                 field_of(header, kPreviousFileName), status);
  if (status != 0) {
    error = texts::kHeaderNotCreated;
    return 0;
  }
  return 1;
}

int CLisStorageSet::SkipFile(int32_t lu, std::string& error) {
  int32_t status = 0;
  wellio_.SKPFIL(lu, 1, status);
  if (status == st::kAlreadyAtHeader) {
    error = texts::kPositionUnchanged;
    return 0;
  }
  if (status == st::kNotOnUnit) {
    error = texts::kFileNotOnUnit;
    return 0;
  }
  return 1;
}

void CLisStorageSet::ReadConsValues(LisFileSummary& summary) {
  struct Wanted {
    const char* entry;
    std::string* value;
    bool found;
  };
  Wanted wanted[] = {{texts::kWellNameEntry, &summary.wellName, false},
                     {texts::kCompanyNameEntry, &summary.companyName, false},
                     {texts::kFieldNameEntry, &summary.fieldName, false}};
  std::size_t found = 0;
  int32_t status = 0;
  for (wellio_.INIOBJ(kStoreCursor, status); !fails(status) && found < std::size(wanted);
       wellio_.NXTOBJ(kStoreCursor, 1, status)) {
    TextBuffer<4> id;
    wellio_.CGTOID(id.text_arg(), kStoreCursor, status);
    if (fails(status)) break;
    for (Wanted& w : wanted) {
      if (id.view() != w.entry || w.found) continue;
      TextBuffer<32> value;
      int32_t got = 0;
      wellio_.CGTVL(value.text_arg(), kStoreCursor, texts::kValueField, 0, texts::kAsStoredUnits, 1,
                    got);
      *w.value = without_trailing_blanks(value.view());
      w.found = true;
      ++found;
    }
  }
  for (const Wanted& w : wanted) {
    if (!w.found) *w.value = texts::kNotFound;
  }
}

void CLisStorageSet::ReadToolString(LisFileSummary& summary) {
  int32_t status = 0;
  wellio_.INISET(kStoreCursor, status);
  wellio_.FNDSET(kStoreCursor, "*", texts::kToolSet, kFindFirst, status);
  std::string tools;
  if (!fails(status)) {
    for (wellio_.INIOBJ(kStoreCursor, status); !fails(status);
         wellio_.NXTOBJ(kStoreCursor, 1, status)) {
      TextBuffer<4> id;
      wellio_.CGTOID(id.text_arg(), kStoreCursor, status);
      if (status == st::kObjectCursorUnpositioned) break;
      const std::string tool = without_trailing_blanks(id.view());
      const bool leftOut =
          std::any_of(std::begin(texts::kToolsLeftOut), std::end(texts::kToolsLeftOut),
                      [&](const char* other) { return tool == other; });
      if (!leftOut && tools.find(tool) == std::string::npos) tools += " " + tool;
    }
  }
  if (tools.empty()) {
    summary.toolString = texts::kNoToolString;
    summary.statusIndex = kNoToolSetsRow;
  } else {
    summary.toolString = tools.substr(1);
  }
}

bool CLisStorageSet::IndexRange(LisFileSummary& summary, int32_t lu) {
  int32_t status = 0;
  wellio_.INIOBJ(kStoreCursor, status);
  if (fails(status)) return false;
  const int32_t frameOrigin = wellio_.IGTOOR(kStoreCursor, status);
  const int32_t frameCopy = wellio_.IGTOCN(kStoreCursor, status);
  TextBuffer<255> frameName;
  wellio_.CGTOID(frameName.text_arg(), kStoreCursor, status);
  const int32_t ftid =
      wellio_.IGTFT(lu, frameOrigin, frameCopy, without_trailing_blanks(frameName.view()), status);
  if (fails(status) || ftid < 0) return false;

  // The index channel: the first element of CHANNELS.
  const int32_t code = wellio_.IGTLRP(kStoreCursor, texts::kChannelsField, status);
  if (fails(status)) return false;
  int32_t found = 0;
  const int32_t originPart = wellio_.IGTSFI(code, texts::kOriginSubfield, found);
  const int32_t copyPart = wellio_.IGTSFI(code, texts::kCopyNumberSubfield, found);
  const int32_t namePart = wellio_.IGTSFI(code, texts::kIdentifierSubfield, found);
  const int32_t origin = wellio_.IGTVL(kStoreCursor, texts::kChannelsField, originPart,
                                       texts::kAsStoredUnits, 1, status);
  const int32_t copy = wellio_.IGTVL(kStoreCursor, texts::kChannelsField, copyPart,
                                     texts::kAsStoredUnits, 1, status);
  TextBuffer<255> nameText;
  wellio_.CGTVL(nameText.text_arg(), kStoreCursor, texts::kChannelsField, namePart,
                texts::kAsStoredUnits, 1, status);
  if (fails(status)) return false;
  const std::string name = without_trailing_blanks(nameText.view());
  const int32_t slot = wellio_.FMGCHN(lu, ftid, origin, copy, name, status);
  if (slot < 1) return false;
  int32_t slotOrigin = 0;
  int32_t slotCopy = 0;
  TextBuffer<255> slotName;
  int32_t slotCode = 0;
  TextBuffer<32> units;
  int32_t dimensionCount = 0;
  int32_t elements = 0;
  int32_t limitCount = 0;
  int32_t maximumElements = 0;
  wellio_.FMGCHI(lu, ftid, slot, slotOrigin, slotCopy, slotName.text_arg(), slotCode,
                 units.text_arg(), dimensionCount, elements, limitCount, maximumElements, status);
  if (fails(status)) return false;
  // The variable stays bound until the store is cleared, which the caller
  // does before it goes.
  wellio_.DFCGVR(lu, ftid, origin, copy, name, 0, &indexValue_, texts::kAsStoredUnits, 1, 1,
                 nullptr, kAsRealValue, 1, 0, status);
  if (fails(status)) return false;
  summary.indexUnits = without_trailing_blanks(units.view());
  int32_t frameType = ftid;
  int32_t frameNumber = 0;
  indexValue_ = 0.0f;
  wellio_.NXTFRM(lu, frameType, frameNumber, status);
  summary.firstIndex = indexValue_;
  while (!fails(status)) wellio_.NXTFRM(lu, frameType, frameNumber, status);
  summary.lastIndex = indexValue_;
  summary.frameDataIndicator = frameType;
  return true;
}

int CLisStorageSet::ReadFileSummary(LisFileSummary& summary, int32_t lu, std::string& error,
                                    int& moreFiles) {
  summary.statusIndex = kNoStatusRow;
  summary.frameDataIndicator = kNoStatusRow;
  int32_t sequence = 0;
  TextBuffer<10> nameText;
  int32_t status = 0;
  wellio_.OPNFIL(kStoreCursor, lu, "*", "*", sequence, nameText.text_arg(), status);
  if (severe(status)) {
    error = open_failure(status, summary.statusIndex);
    return 0;
  }
  summary.fileName = without_trailing_blanks(nameText.view());
  summary.fileSequenceNumber = sequence;
  if (!ReadHeaderRecord(lu, summary.fileName, true, error, summary.statusIndex)) return 0;
  std::string header;
  if (HeaderBytes(lu, header, error, texts::kRecordNotInOpenLu) == HeaderRead::none) {
    summary.statusIndex = kRdfileErrorRow;
    return 0;
  }
  summary.dateText = field_of(header, kDate);
  summary.creationDate = LisHeaderDate(summary.dateText);
  summary.subLevelName = without_trailing_blanks(field_of(header, kSubLevelName));
  summary.version = field_of(header, kVersion);
  summary.maxRecordLength = number_of(field_of(header, kMaxRecordLength));
  summary.fileType = LisFileTypeText(field_of(header, kFileType), summary.subLevelName);

  // The static data up to the first frame data, which stays to be read:
  // a file without any ends at the next file header (-1).
  int32_t lastType = 0;
  wellio_.RDFILE(kStoreCursor, lu, kStopAtFrameData, lastType, status);
  if (lastType == -1) {
    summary.frameDataIndicator = 0;
    summary.statusIndex = kNoFrameDataRow;
  }

  const bool summed = [&] {
    wellio_.INISET(kStoreCursor, status);
    wellio_.FNDSET(kStoreCursor, "*", texts::kConsSet, kFindFirst, status);
    if (fails(status)) {
      if (summary.frameDataIndicator == 0) return false;
      summary.wellName = search_failure(status);
      summary.statusIndex = kNoConsSetsRow;
    } else {
      ReadConsValues(summary);
      ReadToolString(summary);
    }
    if (summary.frameDataIndicator == 0 && summary.statusIndex == kNoFrameDataRow) return false;
    wellio_.INISET(kStoreCursor, status);
    wellio_.FNDSET(kStoreCursor, "*", texts::kFrameSet, kFindFirst, status);
    if (fails(status)) {
      summary.wellName = search_failure(status);
      summary.statusIndex = kNoConsSetsRow;
      return false;
    }
    return IndexRange(summary, lu);
  }();

  if (!summed) {
    // The rest of the file.
    wellio_.RDFILE(kStoreCursor, lu, kWholeFile, lastType, status);
    switch (status) {
      case st::kEndOfSet:
        error = texts::kEndOfStorageSet;
        moreFiles = 0;
        break;
      case st::kRecordDiscarded:
        error = texts::kRecordDiscarded;
        summary.statusIndex = kRecordDiscardedRow;
        break;
      case st::kSetSkipped:
      case st::kReplacementWithoutName:
        error = texts::kReplacementSetSkipped;
        summary.statusIndex = kReplacementSkippedRow;
        break;
      case st::kNoDataInFile:
        error = texts::kNoFrameRecords;
        summary.statusIndex = kNoFrameDataRow;
        break;
      case st::kLogicalFileNotFound:
        error = texts::kLogicalFileNotFound;
        summary.statusIndex = kLogicalFileNotFoundRow;
        break;
      default:
        break;
    }
  }
  // Also after the index range: clearing the store releases the bound
  // index variable.
  wellio_.CLRGDB(status);
  return 1;
}

void CLisStorageSet::CloseInputSet(int32_t lu) {
  int32_t status = 0;
  wellio_.CLSSU(lu, kRewindOnClose, status);
  wellio_.RETDLU(lu, status);
}

int CLisStorageSet::CloseOutputSet(int32_t lu, bool writeTrailers, std::string& error) {
  int result = 1;
  int32_t status = 0;
  if (writeTrailers) {
    wellio_.WRTTTR(lu, status);
    int32_t reel = 0;
    wellio_.WRTRTR(lu, reel);
    if (severe(status) || severe(reel)) {
      error = texts::kTrailersNotWritten;
      result = 0;
    }
  }
  wellio_.CLRGDB(status);
  wellio_.CLSSU(lu, kRewindOnClose, status);
  if (severe(status) && result == 1) {
    error = texts::kOutputSetNotClosed;
    result = 0;
  }
  wellio_.RETDLU(lu, status);
  return result;
}

}  // namespace plexmoor
