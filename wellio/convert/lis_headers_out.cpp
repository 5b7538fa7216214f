#include "wellio/convert/lis_headers_out.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/lis_header_writers.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace rw_texts = readwrite_texts;

constexpr int32_t kFromFirst = 2;
constexpr std::size_t kServiceNameLength = 6;
constexpr std::size_t kFileNameStopAt = 6;

// The fields of one reel or tape header.
struct HeaderFields {
  TextBuffer<6> service;
  TextBuffer<8> date;
  TextBuffer<4> origin;
  TextBuffer<8> name;
  TextBuffer<2> continuation;
  TextBuffer<8> previous;
  TextBuffer<74> comment;
};

// Whether the default headers of the LIS output opened last still wait for
// its first file.
bool& lis_headers_due() {
  static bool due = false;
  return due;
}

// The reel header made last: a default tape header repeats it.
HeaderFields& last_reel_header() {
  static HeaderFields fields;
  return fields;
}

// The block on the first object of the first set of a type in the input
// file; false when there is none.
bool first_object_of(int32_t block, std::string_view type) {
  int32_t status = 0;
  FNDSET(block, texts::kAnything, type, kFromFirst, status);
  if (status != 0) return false;
  INIOBJ(block, status);
  return status == 0;
}

// An attribute of the object as text, blank when it cannot be read.
template <int32_t N>
void read_text(TextBuffer<N>& field, int32_t block, std::string_view label) {
  int32_t status = 0;
  CGTVL(field.text_arg(), block, label, 0, texts::kAsStored, 1, status);
  if (is_failure(status)) field.text_arg().fill();
}

// A carried header's fields; its object is marked written.
void read_carried_header(HeaderFields& fields, int32_t block, std::string_view name_label,
                         std::string_view continuation_label) {
  read_text(fields.service, block, rw_texts::kServiceNameLabel);
  read_text(fields.date, block, rw_texts::kDateLabel);
  read_text(fields.origin, block, rw_texts::kOriginOfDataLabel);
  read_text(fields.name, block, name_label);
  read_text(fields.continuation, block, continuation_label);
  read_text(fields.previous, block, rw_texts::kPreviousNameLabel);
  read_text(fields.comment, block, rw_texts::kCommentsLabel);
  int32_t ignored = 0;
  SETOAF(block, codes::kHeaderWritten, ignored);
}

void default_reel_header(HeaderFields& fields) {
  CVDHDR();
  ConverterState& state = converter_state();
  fields.service.text_arg().assign(state.serviceName.view());
  fields.date.text_arg().assign(state.fileDateText.view());
  fields.origin.text_arg().assign(texts::kConverterOrigin);
  fields.name.text_arg().assign(state.inputStorageSetId.view());
  int32_t ignored = 0;
  ITOC(fields.continuation.text_arg(), state.lisReelNumber, ignored);
  fields.previous.text_arg().fill();
  fields.comment.text_arg().assign(texts::kConverterComment);
}

void default_tape_header(HeaderFields& fields) {
  fields = last_reel_header();
  fields.continuation.text_arg().assign(texts::kFirstTapeContinuation);
  fields.previous.text_arg().fill();
}

// How a reel or a tape header is made: the carried set's type and the
// labels of its name and continuation, the defaults, the set's maker and
// the record's writer.
struct OutputHeader {
  std::string_view carriedType;
  std::string_view nameLabel;
  std::string_view continuationLabel;
  void (*defaults)(HeaderFields& fields);
  void (*make)(const int32_t& lu, std::string_view service_name, std::string_view date,
               std::string_view origin_of_data, std::string_view name,
               std::string_view continuation, std::string_view previous_name,
               std::string_view comments, int32_t& status);
  void (*write)(const int32_t& lu, int32_t& status);
};

constexpr OutputHeader kReelHeader{texts::kLisRhr,
                                   rw_texts::kReelNameLabel,
                                   rw_texts::kReelContinuationLabel,
                                   default_reel_header,
                                   CRTREL,
                                   WRTREL};
constexpr OutputHeader kTapeHeader{texts::kLisThr,
                                   rw_texts::kTapeNameLabel,
                                   rw_texts::kTapeContinuationLabel,
                                   default_tape_header,
                                   CRTTAP,
                                   WRTTAP};

// The header set made on the LU from the fields and its record written.
void write_header(const OutputHeader& kind, int32_t lu, const HeaderFields& fields,
                  int32_t& status) {
  kind.make(lu, fields.service.view(), fields.date.view(), fields.origin.view(), fields.name.view(),
            fields.continuation.view(), fields.previous.view(), fields.comment.view(), status);
  if (is_failure(status)) return;
  kind.write(lu, status);
}

// One header: the fields of the input's carried set or the defaults.
void put_header(const OutputHeader& kind, int32_t lu, int32_t input, HeaderFields& fields,
                int32_t& status) {
  if (first_object_of(input, kind.carriedType)) {
    read_carried_header(fields, input, kind.nameLabel, kind.continuationLabel);
  } else {
    kind.defaults(fields);
  }
  write_header(kind, lu, fields, status);
}

// Two decimal digits of a date part.
std::string two_digits(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
  return text;
}

// "yy/mm/dd" of the CREATION-TIME of the object at the block; empty when a
// part cannot be read.
std::string creation_date(int32_t block) {
  std::string date;
  for (const std::string_view part :
       {texts::kYearSubfield, texts::kMonthSubfield, texts::kDaySubfield}) {
    int32_t status = 0;
    const int32_t subfield = IGTSFI(codes::kDateTimeCode, part, status);
    if (is_failure(status)) return {};
    int32_t value =
        IGTVL(block, texts::labels::kCreationTime, subfield, texts::kAsStored, 1, status);
    if (is_failure(status)) return {};
    if (part == texts::kYearSubfield) value %= 100;
    if (!date.empty()) date += '/';
    date += two_digits(value);
  }
  return date;
}

// The service name a FILE-HEADER ID gives: the whole ID of at most 6
// characters, or the 6 before a full stop in the seventh place (a LIS
// file name); empty for any other ID.
std::string service_name_of_id(std::string_view id) {
  const std::size_t end = id.find_last_not_of(' ');
  if (end == std::string_view::npos) return {};
  const std::size_t length = end + 1;
  if (length <= kServiceNameLength) return std::string(id.substr(0, length));
  if (id[kFileNameStopAt] == '.') return std::string(id.substr(0, kServiceNameLength));
  return {};
}

}  // namespace

void CVLHDR(const int32_t& lu, const int32_t& reel, const int32_t& tape, int32_t& status) {
  status = 0;
  ConverterWildcards wildcards;
  ScratchBlock input(converter_state().inputContext, status);
  status = 0;
  if (reel != 0) {
    put_header(kReelHeader, lu, input.block(), last_reel_header(), status);
    if (is_failure(status)) return;
  }
  if (reel == 0 && tape == 0) return;
  HeaderFields fields;
  put_header(kTapeHeader, lu, input.block(), fields, status);
}

void MarkLisHeadersDue(bool due) { lis_headers_due() = due; }

void WriteDueLisHeaders(const int32_t& lu, int32_t& status) {
  status = 0;
  if (!std::exchange(lis_headers_due(), false)) return;
  ConverterWildcards wildcards;
  HeaderFields& reel = last_reel_header();
  default_reel_header(reel);
  write_header(kReelHeader, lu, reel, status);
  if (is_failure(status)) return;
  HeaderFields tape;
  default_tape_header(tape);
  write_header(kTapeHeader, lu, tape, status);
}

void CVDHDR() {
  ConverterState& state = converter_state();
  state.fileDateText.text_arg().fill();
  state.serviceName.text_arg().assign(texts::kDefaultServiceName);
  int32_t status = 0;
  ScratchBlock input(state.inputContext, status);
  ConverterWildcards wildcards;
  INISET(input.block(), status);

  if (first_object_of(input.block(), texts::kOriginType)) {
    state.fileDateText.text_arg().assign(creation_date(input.block()));
  }
  if (first_object_of(input.block(), texts::kFileHeaderType)) {
    TextBuffer<65> id;
    read_text(id, input.block(), record_io_texts::kFileHeaderIdLabel);
    const std::string name = service_name_of_id(id.view());
    if (!name.empty()) state.serviceName.text_arg().assign(name);
  }
  if (state.serviceName.view() != texts::kDefaultServiceName) return;
  if (first_object_of(input.block(), texts::kToolType)) {
    TextBuffer<255> identifier;
    CGTOID(identifier.text_arg(), input.block(), status);
    if (!is_failure(status)) state.serviceName.text_arg().assign(identifier.view());
  }
}

}  // namespace wellio
