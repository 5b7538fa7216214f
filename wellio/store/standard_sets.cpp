/*
 * Builds the standard sets in a fixed order: the set, its template attributes, then for
 * FILE-HEADER and ORIGIN one object and its values. Each step works on whatever the step before
 * left the context standing on, so the steps cannot be swapped. CRTFHS and ICRTDO take a row, let
 * CRSTCX complete the context and hand over to SCRTFH and SCRTDO, which expect that to be done;
 * the other creators get their set from SCRTST under a generated name. A status passed by
 * reference runs through the steps, and a failure ends the work with what was made so far left in
 * place.
 */
#include "wellio/store/standard_sets.h"

#include <algorithm>
#include <span>

#include "wellio/foundation/dates.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/generated_names.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/number_sources.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace codes = store_codes;
namespace texts = store_texts;
namespace oe = store_texts::origin_entries;

constexpr int32_t kOriginRecordType = 1;
constexpr int32_t kDlisChannelRecordType = 3;
constexpr int32_t kDlisFrameRecordType = 4;
constexpr int32_t kUpdateRecordType = 7;
constexpr int32_t kLisFormatRecordType = 64;
// Widths of the texts the standard sets store: a sequence, descent or run
// number, a file id, a text the store reads, a generated set name.
constexpr int32_t kNumberWidth = 10;
constexpr int32_t kFileIdWidth = 65;
constexpr int32_t kTextWidth = 255;
constexpr int32_t kShortNameWidth = 6;
// CREATION-TIME is stored as this many separate integers, so it is also the length of the array
// SCRTDO fills from the clock.
constexpr int32_t kDtimeSubfields = 8;

// Adds template attributes in order, stopping at the first that fails.
void add_attributes(int32_t context, std::span<const texts::StandardAttribute> attributes,
                    int32_t& status) {
  constexpr std::string_view kNoUnits = " ";
  for (const texts::StandardAttribute& a : attributes) {
    SCRTAB(context, a.label, kNoUnits, a.code, a.count, 0, status);
    if (is_failure(status)) return;
  }
}

// Text values of the object at the context, element 1 of an ORIGIN
// attribute; each step is skipped after a failure, which stays the status.
class OriginValues {
 public:
  // Keeps a reference to the caller's status, so a failure in one setter is seen by the next one
  // and by the caller, with no check needed between calls.
  OriginValues(int32_t context, int32_t& status) : context_(context), status_(status) {}

  // The entry is an index into kOriginTemplate, which supplies the label. Only PROGRAMS passes an
  // element other than 1.
  void text(std::size_t entry, std::string_view value, int32_t element = 1) {
    if (ok()) SETCVL(context_, value, label(entry), 0, element, texts::kAsStoredUnits, status_);
  }
  void text_or_absent(std::size_t entry, std::string_view value) {
    if (is_blank(value)) {
      absent(entry);
    } else {
      text(entry, value);
    }
  }
  void integer(std::size_t entry, int32_t value, int32_t subfield = 0) {
    if (ok()) SETIVL(context_, value, label(entry), subfield, 1, texts::kAsStoredUnits, status_);
  }
  // A number as left-justified text in 10 characters; absent below 1.
  void number_text(std::size_t entry, int32_t value) {
    // The test comes before the conversion, so 0 and negative numbers never become text: 12 is
    // stored as "12" padded to 10 characters, while 0 marks the attribute absent.
    if (value < 1) {
      absent(entry);
      return;
    }
    TextBuffer<kNumberWidth> digits;
    int32_t ignored = 0;
    ITOC(digits.text_arg(), value, ignored);
    if (ok()) {
      SETCFVL(context_, digits.view(), kNumberWidth, label(entry), 0, 1, texts::kAsStoredUnits,
              status_);
    }
  }
  void absent(std::size_t entry) {
    if (ok()) SETABS(context_, label(entry), status_);
  }
  bool ok() const { return !is_failure(status_); }

 private:
  static std::string_view label(std::size_t entry) { return texts::kOriginTemplate[entry].label; }

  int32_t context_;
  int32_t& status_;
};

// What an ORIGIN object takes from its file's FILE-HEADER object: the
// origin and the ID. A FILE-HEADER set without an object (a file read
// from a damaged unit) gives a defining origin drawn as a FILE-HEADER
// object's would be, and the file's name, which is its ID.
struct HeaderFacts {
  int32_t origin = 0;
  TextBuffer<kFileIdWidth> id;
};

// Looks up the FILE-HEADER object through a context block of its own, so the caller's context
// stays on the ORIGIN set just built. Failures stay in a local status and never reach the caller,
// who always gets an origin.
HeaderFacts header_facts(int32_t context) {
  HeaderFacts facts;
  int32_t status = 0;
  const OwnBlock own(context, status);
  // Without a block there is nothing to read from, so the origin is drawn and the ID stays blank.
  if (!own.made()) {
    facts.origin = NXTORN(1);
    return facts;
  }
  const int32_t scratch = own.block();
  SINSET(scratch, status);
  // The object is sought only once the set is found. The tests are for exactly 0, so a status that
  // is merely a notice also leads to the fallback below.
  if (status == 0) SINOBJ(scratch, status);
  TextBuffer<kTextWidth> text;
  if (status == 0) {
    facts.origin = IGTOOR(scratch, status);
    SCGTVL(text.text_arg(), scratch, texts::kFileHeaderTemplate[texts::kHeaderId].label, 0,
           texts::kAsStoredUnits, 1, status);
  } else {
    facts.origin = NXTORN(1);
    CGTFIL(text.text_arg(), scratch, status);
  }
  facts.id.text_arg().assign(text.view());
  return facts;
}

// A FRAME or CHANNEL set: the context's LU checked, the record type by its
// format, a generated name, the template; a failure signalled again under
// the routine with the type.
void make_frame_layer_set(int32_t context, std::string_view routine, std::string_view type,
                          int32_t dlis_record_type,
                          std::span<const texts::StandardAttribute> attributes,
                          std::size_t dlis_attributes, int32_t& status) {
  // IGTLU's own status is dropped because lu_check decides whether the LU can be used and sets the
  // status that is reported. CRFRAM and CRCHAN differ only in the arguments they pass here.
  status = 0;
  int32_t ignored = 0;
  const int32_t lu = IGTLU(context, ignored);
  if (lu_check(lu, "SLULDP", status) != 0) {
    const bool lis = lu_format_is_lis(lu);
    TextBuffer<kShortNameWidth> name;
    CNXTNM(name.text_arg());
    SCRTST(context, lu, lis ? kLisFormatRecordType : dlis_record_type, name.trimmed(), type, 0,
           status);
    if (!is_failure(status)) {
      // One table serves both formats: LIS takes all of it and DLIS only the leading part, so
      // attributes meant for LIS alone must stay at the end. For a FRAME set that is 16 against
      // the first 8.
      add_attributes(context, lis ? attributes : attributes.first(dlis_attributes), status);
    }
  }
  // Reached by every path, so a refused LU, a set not made and a template attribute that failed
  // all give this second signal. Its result is not stored, which keeps the first failure as the
  // status.
  if (is_failure(status)) SIGNLC(GETEDT(), codes::kSetNotMade, routine, "C ", type);
}

}  // namespace

void SCRTFH(const int32_t& context, const int32_t& lu, const int32_t& sequence,
            std::string_view file_id, const int32_t& row, int32_t& status) {
  // The parameters are references, so copies keep both values steady even if a caller passes a
  // variable that a later call writes to, such as the status.
  const int32_t n = context;
  const int32_t number = sequence;
  build_file_header_set(n, lu, number, file_id, row, status);
  if (is_failure(status)) return;
  add_attributes(n, texts::kFileHeaderTemplate, status);
  if (is_failure(status)) return;
  StoreState& s = store_state();
  TextBuffer<1> digit;
  int32_t ignored = 0;
  // The modulo keeps the number to the one character the buffer holds: with the counter at 12 the
  // identifier is "2".
  ITOC(digit.text_arg(), s.dummy_files % 10, ignored);
  SCRTOB(n, IDNEXT(1), 0, digit.view(), status);
  if (is_failure(status)) return;
  // Advanced only once the object exists, so a failed creation leaves the digit for the next
  // attempt.
  s.dummy_files += 1;
  TextBuffer<kNumberWidth> digits;
  ITOC(digits.text_arg(), number, ignored);
  SETCFVL(n, digits.view(), kNumberWidth, texts::kFileHeaderTemplate[texts::kHeaderSequence].label,
          0, 1, texts::kAsStoredUnits, status);
  if (is_failure(status)) return;
  // Brings the file id to exactly 65 characters, the width handed to SETCFVL, whatever length the
  // caller gave.
  const TextBuffer<kFileIdWidth> id(file_id);
  SETCFVL(n, id.view(), kFileIdWidth, texts::kFileHeaderTemplate[texts::kHeaderId].label, 0, 1,
          texts::kAsStoredUnits, status);
}

void CRTFHS(const int32_t& context, const int32_t& lu, const int32_t& sequence,
            std::string_view file_id, int32_t& status) {
  status = 0;
  int32_t row = -1;
  CRSTAI(row, status);
  if (is_failure(status)) return;
  // Links the row as a new file of the LU before SCRTFH builds in it. If that fails the row was
  // taken for nothing and is handed back.
  CRSTCX(context, row, texts::kFileHeaderType, lu, status);
  if (is_failure(status)) {
    give_row_back(row);
    return;
  }
  SCRTFH(context, lu, sequence, file_id, row, status);
}

void SCRTDO(const int32_t& context, const int32_t& lu, const int32_t& row,
            std::string_view file_set_name, const int32_t& file_number, std::string_view file_type,
            std::string_view product, std::string_view version, TextArray programs,
            const int32_t& program_count, std::string_view order_number,
            const int32_t& descent_number, const int32_t& run_number, std::string_view well_id,
            std::string_view well_name, std::string_view field_name, const int32_t& producer_code,
            std::string_view producer_name, std::string_view company,
            std::string_view name_space_name, const int32_t& name_space_version,
            int32_t& file_set_number, int32_t& status) {
  const int32_t n = context;
  BLDSET(n, lu, kOriginRecordType, row, texts::kOriginSetName, texts::kOriginType, 0, status);
  if (is_failure(status)) return;
  add_attributes(n, texts::kOriginTemplate, status);
  if (is_failure(status)) return;

  // Read before the object is made, because the object's origin comes from here and FILE-ID is
  // stored from the same result.
  const HeaderFacts header = header_facts(n);
  TextBuffer<kNumberWidth> identifier;
  CNXTID(identifier.text_arg());
  SCRTOB(n, header.origin, 0, identifier.trimmed(), status);
  if (is_failure(status)) return;
  // A renumbered origin (GDB 117 or 118) is the status when every value is
  // stored.
  const int32_t renumbered = status;

  OriginValues values(n, status);
  values.text(oe::kFileId, header.id.view());
  values.text_or_absent(oe::kFileSetName, file_set_name);
  // The reference is written before the value is stored, so the caller receives the drawn number
  // even when storing fails. A number of 0 or more is used as given.
  if (file_set_number < 0) file_set_number = IDNEXT(0);
  values.integer(oe::kFileSetNumber, file_set_number);
  values.integer(oe::kFileNumber, file_number);
  values.text(oe::kFileType, file_type);
  values.text(oe::kProduct, product);
  values.text(oe::kVersion, version);
  // Never more texts than the array holds.
  const int32_t given = std::min(program_count, programs.elements());
  if (given < 1) values.absent(oe::kPrograms);
  for (int32_t e = 1; e <= given; ++e) {
    // Elements of an attribute count from 1 and the array from 0, hence the shift.
    values.text(oe::kPrograms, programs.element(e - 1).view(), e);
  }
  values.text_or_absent(oe::kOrderNumber, order_number);
  values.number_text(oe::kDescentNumber, descent_number);
  values.number_text(oe::kRunNumber, run_number);
  values.text_or_absent(oe::kWellId, well_id);
  values.text(oe::kWellName, well_name);
  values.text(oe::kFieldName, is_blank(field_name) ? texts::kUnnamedField : field_name);
  values.integer(oe::kProducerCode, producer_code);
  values.text(oe::kProducerName, producer_name);
  values.text_or_absent(oe::kCompany, company);
  values.text(oe::kNameSpaceName, name_space_name);
  values.integer(oe::kNameSpaceVersion, name_space_version);

  // CREATION-TIME subfield by subfield: year since 1900, the library's time
  // zone, month, day, hour, minute, second, millisecond.
  int32_t now[kDtimeSubfields] = {};
  int32_t clock = 0;
  // Slot 1 is skipped because GETDT does not deliver the zone; it is filled on the next line from
  // the clock value returned here.
  GETDT(0, now[0], now[2], now[3], now[4], now[5], now[6], now[7], clock);
  now[1] = GETDTZ(clock);
  // Subfields count from 1, so subfield 2 takes the zone in now[1] and subfield 3 the month in
  // now[2].
  for (int32_t s = 1; s <= kDtimeSubfields; ++s) values.integer(oe::kCreationTime, now[s - 1], s);
  if (values.ok()) status = renumbered;
}

int32_t ICRTDO(const int32_t& context, std::string_view file_set_name, const int32_t& file_number,
               std::string_view file_type, std::string_view product, std::string_view version,
               TextArray programs, const int32_t& program_count, std::string_view order_number,
               const int32_t& descent_number, const int32_t& run_number, std::string_view well_id,
               std::string_view well_name, std::string_view field_name,
               const int32_t& producer_code, std::string_view producer_name,
               std::string_view company, std::string_view name_space_name,
               const int32_t& name_space_version, int32_t& file_set_number, int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t* c = checked_context(n, "ICRTDO", status);
  if (c == nullptr) return -1;
  // Tested on the context block itself, before a row is taken, so an unpositioned LU leaves the
  // store as it was. A missing file is no error here, since CRSTCX makes one.
  if (c[cw::kLu] == -1) {
    status = SIGNL0(GETEDT(), codes::kLuUnpositioned, "ICRTDO", " ");
    return -1;
  }
  const int32_t lu = IGTLU(n, status);
  if (is_failure(status)) return -1;
  int32_t row = -1;
  CRSTAI(row, status);
  if (is_failure(status)) return -1;
  // This may build a whole dummy file first, so it has to run before SCRTDO, which reads the
  // origin and ID from the file's FILE-HEADER object.
  CRSTCX(n, row, texts::kOriginType, lu, status);
  if (is_failure(status)) {
    give_row_back(row);
    return -1;
  }
  SCRTDO(n, lu, row, file_set_name, file_number, file_type, product, version, programs,
         program_count, order_number, descent_number, run_number, well_id, well_name, field_name,
         producer_code, producer_name, company, name_space_name, name_space_version,
         file_set_number, status);
  // Called whatever the status: the row goes back only if no set was built in it, so a set whose
  // template or values failed keeps its row.
  give_row_back_unless_built(row);
  // The result depends on whether an object stands in the context, not on the status. A partly
  // filled object therefore still returns its origin, and callers must look at the status as well.
  if (context_block(n)[cw::kObject] == -1) return -1;
  int32_t ignored = 0;
  // A separate status is used so that a renumbering notice or a failed value in the caller's
  // status is not overwritten.
  return IGTOOR(n, ignored);
}

void CRFRAM(const int32_t& context, int32_t& status) {
  make_frame_layer_set(context, "CRFRAM", texts::kFrameType, kDlisFrameRecordType,
                       texts::kFrameTemplate, texts::kFrameDlisAttributes, status);
}

void CRCHAN(const int32_t& context, int32_t& status) {
  make_frame_layer_set(context, "CRCHAN", texts::kChannelType, kDlisChannelRecordType,
                       texts::kChannelTemplate, texts::kChannelDlisAttributes, status);
}

void CRTUPS(const int32_t& context, const int32_t& borehole_depth, const int32_t& vertical_depth,
            const int32_t& radial_drift, const int32_t& angular_drift, const int32_t& tag_channel,
            const int32_t& tag_value, const int32_t& frame_types, const int32_t& frame_numbers,
            const int32_t& comment, const int32_t& flag, int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t* c = checked_context(n, "CRTUPS", status);
  if (c == nullptr) return;
  // Unlike ICRTDO, a file is required here and no dummy one is made. The LU is looked at first, so
  // when both are unpositioned the LU's code is signalled.
  if (c[cw::kLu] == -1 || c[cw::kFile] == -1) {
    status = SIGNL0(GETEDT(), c[cw::kLu] == -1 ? codes::kLuUnpositioned : codes::kFileUnpositioned,
                    "CRTUPS", " ");
    return;
  }
  const int32_t lu = IGTLU(n, status);
  if (is_failure(status)) return;
  TextBuffer<kTextWidth> name;
  CNXTNM(name.text_arg());
  SCRTST(n, lu, kUpdateRecordType, name.trimmed(), texts::kUpdateType, flag, status);
  if (is_failure(status)) return;
  add_attributes(n, texts::kUpdateTemplate, status);
  // The order must match kUpdateSwitched entry by entry, as position alone ties a switch to its
  // attribute. The assertion below compares only the lengths, so a swapped pair would still
  // compile.
  const int32_t switches[] = {borehole_depth, vertical_depth, radial_drift,
                              angular_drift,  tag_channel,    tag_value,
                              frame_types,    frame_numbers,  comment};
  static_assert(std::size(switches) == std::size(texts::kUpdateSwitched));
  // The fixed template's status is tested before the first switch, so a failure there adds none of
  // these. With only tag_value and comment non-zero, entries 5 and 8 are added, in that order.
  for (std::size_t k = 0; k < std::size(switches) && !is_failure(status); ++k) {
    if (switches[k] != 0) add_attributes(n, std::span(&texts::kUpdateSwitched[k], 1), status);
  }
}

void CRTTRS(const int32_t& context, int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t lu = IGTLU(n, status);
  if (is_failure(status)) return;
  int32_t record_type = 0;
  int32_t explicit_flag = 0;
  // Asked before the set is made, so an LU with no current logical record ends here with nothing
  // created. The explicit flag is returned by the same call but not used.
  LUGLRT(lu, record_type, explicit_flag, status);
  if (is_failure(status)) return;
  TextBuffer<kShortNameWidth> name;
  CNXTNM(name.text_arg());
  SCRTST(n, lu, record_type, name.trimmed(), texts::kTrType, 0, status);
  if (is_failure(status)) return;
  // The template is a single attribute rather than a table, so it is wrapped as a span of one to
  // go through the same helper.
  add_attributes(n, std::span(&texts::kTrAttribute, 1), status);
}

}  // namespace wellio
