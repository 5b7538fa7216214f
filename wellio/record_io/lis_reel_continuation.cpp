#include "wellio/record_io/lis_reel_continuation.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/generated_names.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/wildcard_pattern.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/record_sequence.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/upper_layer_services.h"

namespace wellio {
namespace {

namespace codes = storage_unit_codes;
namespace io_codes = record_io_codes;
namespace layer_codes = record_layer_codes;
namespace texts = record_io_texts;
namespace lw = lu_record_words;

constexpr int32_t kFileHeaderType = 128;
constexpr int32_t kTapeHeaderType = 130;
constexpr int32_t kReelHeaderType = 132;
constexpr std::size_t kTypeByte = 4;
constexpr std::size_t kBodyAt = 6;
constexpr std::size_t kReelBodyLength = 126;
constexpr std::size_t kFileBodyLength = 56;
constexpr int32_t kLargestContinuation = 32767;
constexpr int32_t kNameLength = 64;

// Store lookups: any set name, the first match (mode 0), the next (mode 1);
// the LIS header file is searched from the LU's first file (mode 2).
constexpr std::string_view kAnyName = texts::kAnyText;
constexpr std::string_view kNoConversion = texts::kNoConversionUnit;
constexpr std::string_view kOneBlank = " ";
constexpr std::string_view kTwoBlanks = "  ";
constexpr std::string_view kReelSet = "RHR";
constexpr std::string_view kFileSet = "FHR";

struct Field {
  std::string_view label;
  std::size_t at;
  std::size_t length;
};
constexpr Field kServiceName{"SNAM", 0, 6};
constexpr Field kReelDate{"DATE", 12, 8};
constexpr Field kOrigin{"ODAT", 22, 4};
constexpr Field kReelName{"RNAM", 28, 8};
constexpr Field kContinuation{"RCON", 38, 2};
constexpr Field kPreviousReel{"PNAM", 42, 8};
constexpr Field kComments{"CMNT", 52, 74};
constexpr Field kFileName{"FNAM", 0, 10};
constexpr Field kSubLevel{"SSUB", 12, 6};
constexpr Field kVersion{"VNUM", 18, 8};
constexpr Field kFileDate{"DATE", 26, 8};
constexpr Field kMaxRecordLength{"MPRL", 35, 5};
constexpr Field kFileType{"FTYP", 42, 2};
constexpr Field kPreviousFile{"PNAM", 46, 10};
constexpr std::string_view kNextName = "NNAM";

std::string_view field_of(const std::string& body, const Field& f) {
  return std::string_view(body).substr(f.at, f.length);
}

void put_field(std::string& body, const Field& f, std::string_view value) {
  std::string padded(value.substr(0, std::min(value.size(), f.length)));
  padded.resize(f.length, ' ');
  body.replace(f.at, f.length, padded);
}

int32_t continuation_number(std::string_view text) {
  int32_t ignored = 0;
  const int32_t n = CTOI(text, ignored);
  return n > kLargestContinuation ? 0 : n;
}

// The body of a queued physical record, blank beyond what was delivered.
std::string body_of(int32_t pr, std::size_t length) {
  std::string body(length, ' ');
  const std::span<const uint8_t> buffer = record_buffer(pr);
  const auto delivered = static_cast<std::size_t>(std::max(at(pr, pr_words::kDelivered), 0));
  const std::size_t end = std::min(delivered, buffer.size());
  for (std::size_t k = 0; k < length && kBodyAt + k < end; ++k) {
    body[k] = static_cast<char>(buffer[kBodyAt + k]);
  }
  return body;
}

int32_t type_of(int32_t pr) {
  const std::span<const uint8_t> buffer = record_buffer(pr);
  return at(pr, pr_words::kDelivered) > static_cast<int32_t>(kTypeByte) && buffer.size() > kTypeByte
             ? buffer[kTypeByte]
             : -1;
}

// The work of one call: the store's services, two contexts (freed and the
// wildcards put back when it ends) and the LU.
class Continuation {
 public:
  Continuation(int32_t lu, int32_t ld) : lu_(lu), ld_(ld), services_(upper_layer_services()) {
    GETWLD(run_on_, one_on_, saved_run_.text_arg(), saved_one_.text_arg());
    int32_t ignored = 0;
    SETWLD(saved_run_.view().substr(0, 1), kAnyName, ignored);
  }
  Continuation(const Continuation&) = delete;
  Continuation& operator=(const Continuation&) = delete;
  ~Continuation() {
    int32_t ignored = 0;
    SETWLD(kAnyName, run_on_ != 0 ? saved_run_.view().substr(0, 1) : kOneBlank, ignored);
    if (lu_context_ >= 0) services_.DEAACX(lu_context_, ignored);
    if (file_context_ >= 0) services_.DEAACX(file_context_, ignored);
  }

  // Step 2: the first context on the LU's entry, the second its child.
  bool position(int32_t& status) {
    services_.ALLACX(-1, lu_context_, status);
    if (!is_failure(status)) services_.SFNLU(lu_context_, lu_, 2, status);
    if (is_failure(status)) {
      const int32_t failure = status;
      SIGNLIC(GETEDT(), codes::kErrorWritingReel, "LSCONT", "IC ", lu_, kTwoBlanks);
      status = failure;
      return false;
    }
    services_.ALLACX(lu_context_, file_context_, status);
    return !is_failure(status);
  }

  // The last object of the last set of a type, from the set the context
  // stands on (or finds first).
  void last_object(int32_t context, std::string_view type, int32_t& status) {
    services_.SFNSET(context, kAnyName, type, 0, status);
    if (is_failure(status)) return;
    for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
      int32_t next = 0;
      services_.SFNSET(context, kAnyName, type, 1, next);
      if (is_failure(next)) break;
    }
    services_.SLSOBJ(context, status);
  }

  // The last reel header of the "LISHDR" file.
  void last_reel(int32_t& status) {
    services_.SFNFIL(file_context_, -1, texts::kLisHeaderFile, 2, status);
    if (!is_failure(status)) last_object(file_context_, kReelSet, status);
  }

  std::string value(int32_t context, std::string_view label) {
    TextBuffer<255> text;
    int32_t ignored = 0;
    services_.SCGTVL(text.text_arg(), context, label, 0, kNoConversion, 1, ignored);
    return std::string(without_trailing_blanks(text.view()));
  }

  void set(int32_t context, std::string_view label, std::string_view text) {
    int32_t ignored = 0;
    services_.SSTCVL(context, text, -1, label, 0, 1, kNoConversion, ignored);
  }

  // A new object in the set the context stands on, with the store's default
  // origin and a generated name.
  void new_object(int32_t context, int32_t& status) {
    TextBuffer<kNameLength> name;
    CNXTID(name.text_arg());
    int32_t ignored = 0;
    const int32_t origin = services_.IGTDOR(context, ignored);
    services_.SCRTOB(context, origin, 0, name.trimmed(), status);
  }

  void read_input(int32_t& sequence, int32_t& status);
  void write_output(FixedText reel_name, int32_t& sequence, int32_t& status);

 private:
  // The next physical record after marks; 66243 when none can be read.
  int32_t next_record(int32_t& status);
  // A header taken out of the record stream. The reader's sequence check
  // goes on from `state` as if it had read it; it would otherwise make up
  // the reel, tape and file headers it misses in the middle of the set.
  void take_header(int32_t state);
  bool write_header(int32_t type, const std::string& body, int32_t& status);

  int32_t lu_;
  int32_t ld_;
  const UpperLayerServices& services_;
  int32_t lu_context_ = -1;
  int32_t file_context_ = -1;
  int32_t run_on_ = 0;
  int32_t one_on_ = 0;
  TextBuffer<1> saved_run_;
  TextBuffer<1> saved_one_;
};

int32_t Continuation::next_record(int32_t& status) {
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    int32_t pr = 0;
    PRREAD(ld_, pr, status);
    if (status == io_codes::kEndOfFile || status == layer_codes::kSoftwareEndOfFile) continue;
    if (!is_failure(status)) return at(ld_, lw::kReadAheadHead);
    break;
  }
  const int32_t failure = status;
  SIGNLI(GETEDT(), layer_codes::kPhysicalRecordNotCreated, "LSCONT", "I ", lu_);
  status = failure;
  return 0;
}

void Continuation::take_header(int32_t state) {
  free_physical_record(take_read_ahead(ld_));
  at(ld_, lu_words::kSequenceState) = state;
}

void Continuation::read_input(int32_t& sequence, int32_t& status) {
  LuRow& row = *lu_row(lu_);
  int32_t pr = at(ld_, lw::kReadAheadHead);
  if (pr == 0) return;
  int32_t warning = 0;
  if (type_of(pr) == kReelHeaderType) {
    const std::string body = body_of(pr, kReelBodyLength);
    int32_t found = 0;
    last_reel(found);
    if (found == codes::kObjectNotFound || !is_failure(found)) {
      if (is_failure(found)) {
        SIGNLIC(GETEDT(), codes::kLogicalReelNotFound, "LSCONT", "IC ", lu_, kTwoBlanks);
        status = found;
        return;
      }
      // A reel name is a name, not a pattern: compared as it stands.
      if (!equal_padded(value(file_context_, kReelName.label), field_of(body, kPreviousReel))) {
        warning = SIGNL0(GETEDT(), codes::kSequenceNotGreater, "LSCONT", " ");
      }
      int32_t made = 0;
      new_object(file_context_, made);
      for (const Field& f : {kServiceName, kReelDate, kOrigin, kReelName, kContinuation}) {
        set(file_context_, f.label, field_of(body, f));
      }
      sequence = continuation_number(field_of(body, kContinuation));
      row.suSequence = sequence;
      set(file_context_, kPreviousReel.label, field_of(body, kPreviousReel));
      set(file_context_, kNextName, kOneBlank);
      set(file_context_, kComments.label, field_of(body, kComments));
    } else {
      sequence = continuation_number(field_of(body, kContinuation));
      row.suSequence = sequence;
    }
    // A continuation reel's tape header is optional: a file header may come
    // next.
    take_header(sequence_states::kBeforeFileHeader);
    pr = next_record(status);
    if (pr == 0) return;
  }
  for (int32_t steps = 0; steps < kMaxSteps && type_of(pr) == kTapeHeaderType; ++steps) {
    take_header(sequence_states::kBeforeFileHeader);
    pr = next_record(status);
    if (pr == 0) return;
  }
  status = warning;
  if (type_of(pr) != kFileHeaderType) return;
  const std::string body = body_of(pr, kFileBodyLength);
  int32_t found = 0;
  services_.SLSFIL(lu_context_, found);
  if (!is_failure(found)) services_.SFNSET(lu_context_, kAnyName, kFileSet, 0, found);
  if (is_failure(found)) {
    take_header(sequence_states::kAfterFileHeader);
    return;
  }
  last_object(lu_context_, kFileSet, found);
  if (is_failure(found) && found != codes::kObjectNotFound) {
    SIGNLIC(GETEDT(), codes::kLogicalFileNotFound, "LSCONT", "IC ", lu_, kTwoBlanks);
    status = found;
    return;
  }
  int32_t made = 0;
  new_object(lu_context_, made);
  for (const Field& f :
       {kFileName, kSubLevel, kVersion, kFileDate, kMaxRecordLength, kFileType, kPreviousFile}) {
    set(lu_context_, f.label, field_of(body, f));
  }
  set(lu_context_, kNextName, kOneBlank);
  take_header(sequence_states::kAfterFileHeader);
}

bool Continuation::write_header(int32_t type, const std::string& body, int32_t& status) {
  int32_t pr = 0;
  PRCREA(ld_, pr, status);
  if (pr == 0 || is_failure(status)) {
    if (pr != 0) free_physical_record(pr);
    const int32_t failure = status;
    SIGNLI(GETEDT(), layer_codes::kPhysicalRecordNotCreated, "LSCONT", "I ", lu_);
    status = failure;
    return false;
  }
  std::span<uint8_t> buffer = record_buffer(pr);
  const std::size_t end = std::min(buffer.size(), kBodyAt + body.size());
  if (buffer.size() > kBodyAt) {
    buffer[kTypeByte] = static_cast<uint8_t>(type);
    buffer[kTypeByte + 1] = 0;
    std::copy_n(body.begin(), end - kBodyAt, buffer.begin() + kBodyAt);
  }
  at(pr, pr_words::kUsed) += static_cast<int32_t>(body.size() + 2);
  const int32_t count = ++at(ld_, lu_words::kPhysicalRecordNumber);
  at(pr, pr_words::kNumber) = count;
  at(pr, pr_words::kFileNumber) = at(ld_, lu_words::kFilesMet);
  at(pr, pr_words::kRecordNumber) = count - at(ld_, lw::kRecordNumberBase) + 1;
  PRWRIT(ld_, pr, status);
  if (is_failure(status)) {
    const int32_t failure = status;
    SIGNLI(GETEDT(), layer_codes::kErrorWritingPhysicalRecord, "LSCONT", "I ", lu_);
    status = failure;
    return false;
  }
  return true;
}

void Continuation::write_output(FixedText reel_name, int32_t& sequence, int32_t& status) {
  // Without a reel header to go on from there is nothing to make the new
  // one of: refused, nothing written.
  last_reel(status);
  if (is_failure(status)) {
    const int32_t failure = status;
    SIGNLIC(GETEDT(), codes::kErrorWritingReel, "LSCONT", "IC ", lu_, kTwoBlanks);
    status = failure;
    return;
  }
  const std::string last_name = value(file_context_, kReelName.label);
  if (is_blank(reel_name.view())) reel_name.assign(last_name);
  if (sequence == 0) sequence = continuation_number(value(file_context_, kContinuation.label)) + 1;

  std::string reel(kReelBodyLength, ' ');
  for (const Field& f : {kServiceName, kReelDate, kOrigin, kComments}) {
    put_field(reel, f, value(file_context_, f.label));
  }
  put_field(reel, kReelName, reel_name.view());
  TextBuffer<12> number;
  int32_t ignored = 0;
  ITOC(number.text_arg(), sequence, ignored);
  put_field(reel, kContinuation, number.view());
  put_field(reel, kPreviousReel, last_name);
  int32_t made = 0;
  new_object(file_context_, made);
  for (const Field& f :
       {kServiceName, kReelDate, kOrigin, kReelName, kContinuation, kPreviousReel, kComments}) {
    set(file_context_, f.label, field_of(reel, f));
  }
  set(file_context_, kNextName, kOneBlank);
  lu_row(lu_)->suSequence = sequence;
  if (!write_header(kReelHeaderType, reel, status)) return;

  int32_t found = 0;
  services_.SLSFIL(lu_context_, found);
  if (!is_failure(found)) last_object(lu_context_, kFileSet, found);
  if (is_failure(found)) {
    status = SIGNLIC(GETEDT(), codes::kErrorWritingFile, "LSCONT", "IC ", lu_, kTwoBlanks);
    return;
  }
  std::string file(kFileBodyLength, ' ');
  for (const Field& f : {kFileName, kSubLevel, kVersion, kFileDate, kFileType, kPreviousFile}) {
    put_field(file, f, value(lu_context_, f.label));
  }
  TextBuffer<5> length;
  ITOC(length.text_arg(), device_control_of(ld_)[device_words::kBlockSize], ignored);
  put_field(file, kMaxRecordLength, length.view());
  new_object(lu_context_, made);
  for (const Field& f :
       {kFileName, kSubLevel, kVersion, kFileDate, kMaxRecordLength, kFileType, kPreviousFile}) {
    set(lu_context_, f.label, field_of(file, f));
  }
  set(lu_context_, kNextName, kOneBlank);
  DCWEOF(device_control_of(ld_), status);
  if (is_failure(status)) {
    const int32_t failure = status;
    SIGNLIC(GETEDT(), codes::kErrorWritingReel, "LSCONT", "IC ", lu_, kTwoBlanks);
    status = failure;
    return;
  }
  write_header(kFileHeaderType, file, status);
}

}  // namespace

void LSCONT(const int32_t& lu, FixedText reel_name, int32_t& sequence, int32_t& status) {
  const int32_t ld = lu_check(lu, "LSCONT", status);
  if (ld == 0) return;
  status = 0;
  int32_t& flags = at(ld, lu_words::kFlags);
  const bool output = (flags & lu_flags::kOutput) != 0;
  {
    Continuation work(lu, ld);
    if (work.position(status)) {
      if (output) {
        work.write_output(reel_name, sequence, status);
      } else {
        work.read_input(sequence, status);
      }
    }
  }
  if (!output || is_failure(status)) flags &= ~lu_flags::kAtEndOfUnit;
}

}  // namespace wellio
