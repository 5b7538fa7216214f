/*
 * Turns a caller's text, and for a message also a type, a time and a depth, into a one-object set
 * in the store and writes that set at once. make_set builds the set, its template and the object
 * and leaves the context on them, so the value calls that follow need just the context and a
 * label. WRTCMT then picks the writer by the format of the context's LU. WRTMSG collects its
 * template first, because an argument out of range leaves its attribute out, and ends in GENWRT.
 */
#include "wellio/readwrite/comment_sets.h"

#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/generated_names.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/text_length.h"
#include "wellio/readwrite/date_fields.h"
#include "wellio/readwrite/elapsed_time.h"
#include "wellio/readwrite/lis_writer_routines.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/set_record_writer.h"
#include "wellio/readwrite/update_references.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;

constexpr std::string_view kAsStored = store_texts::kAsStoredUnits;
constexpr int32_t kScriptRecord = 6;
constexpr int32_t kIdent = 19;
constexpr int32_t kAscii = 20;
constexpr int32_t kUlong = 17;
constexpr int32_t kVsingl = 6;
constexpr int32_t kIdentifierLength = 10;
// The labels of a MESSAGE set's time and depths, as an UPDATE set's.
constexpr std::string_view kTime = update_labels::kTime;
constexpr std::string_view kBoreholeDepth = store_texts::kUpdateSwitched[0].label;
constexpr std::string_view kVerticalDepth = store_texts::kUpdateSwitched[1].label;
constexpr int32_t kWithoutTimeOrDepth = -1;

struct NewAttribute {
  std::string_view label;
  int32_t code;
  std::string_view units;
};

std::string_view units_or_blank(std::string_view units) {
  return LENSTR(units) == 0 ? texts::kBlank : units;
}

// The set with its template and its one object in the context's file;
// false with the status of the step the store refused.
bool make_set(int32_t context, std::string_view type, const std::vector<NewAttribute>& template_,
              int32_t creation_flag, int32_t& status) {
  int32_t ignored = 0;
  // The set is created on the context's LU; the lu given to WRTCMT or WRTMSG takes no part here
  // and names where the record is written.
  const int32_t lu = IGTLU(context, ignored);
  SCRTST(context, lu, kScriptRecord, texts::kBlank, type, creation_flag, status);
  if (is_failure(status)) return false;
  // The attributes come before the object because in a DLIS set the template precedes the objects,
  // which follow its layout. The first refusal ends the work, so no later call acts on a cursor
  // that was not moved.
  for (const NewAttribute& a : template_) {
    SCRTAB(context, a.label, units_or_blank(a.units), a.code, 1, 0, status);
    if (is_failure(status)) return false;
  }
  TextBuffer<kIdentifierLength> identifier;
  CNXTID(identifier.text_arg());
  SCRTOB(context, IGTDOR(context, ignored), 0, identifier.trimmed(), status);
  return !is_failure(status);
}

}  // namespace

void WRTCMT(const int32_t& context, const int32_t& lu, const int32_t& kind, std::string_view text,
            const int32_t& creation_flag, int32_t& status) {
  status = 0;
  if (!make_set(context, texts::kCommentType, {{texts::kTextLabel, kAscii, {}}}, creation_flag,
                status)) {
    return;
  }
  SSTCVL(context, text, -1, texts::kTextLabel, 0, 1, kAsStored, status);
  int32_t ignored = 0;
  if (!lu_format_is_lis(IGTLU(context, ignored))) {
    GENWRT(context, lu, 0, status);
    return;
  }
  const LisWriterRoutines& writers = lis_writer_routines();
  (kind == 0 ? writers.WRTFC : writers.WRTCC)(lu, text, status);
  // PUTMKL marks the set as written, which is done here because the LIS writers get just the text
  // and not the context.
  if (severity_of(status) <= 2) PUTMKL(context, lu, ignored);
}

void WRTMSG(const int32_t& context, const int32_t& lu, const int32_t& message_type,
            const int32_t& time_type, std::string_view time_units, const int32_t& depth_type,
            const float& depth, std::string_view depth_units, std::string_view text,
            const int32_t& creation_flag, int32_t& status) {
  status = 0;
  // Kept apart from status, which make_set and GENWRT set afterwards; the last bad argument
  // signalled is the one held.
  int32_t refused = 0;
  auto bad_argument = [&refused](std::string_view argument, int32_t value) {
    refused = SIGNLCI(GETEDT(), codes::kBadArgument, "WRTMSG", "CI ", argument, value);
  };
  std::vector<NewAttribute> template_;
  // The same test later guards the index into kMessageWords, so a type of 3 is signalled here and
  // never used as an index.
  const bool typed = message_type >= 0 && message_type <= 2;
  if (typed) {
    template_.push_back({texts::kTypeLabel, kIdent, {}});
  } else {
    bad_argument(texts::kMessageTypeArgument, message_type);
  }
  if (time_type == 1 || time_type == 2) {
    template_.push_back({kTime, time_type == 1 ? kDateTimeCode : kUlong, time_units});
  } else if (time_type != kWithoutTimeOrDepth) {
    bad_argument(texts::kTimeTypeArgument, time_type);
  }
  // An empty label stands for no depth. Type -1 gives it silently; type 5 gives it and is
  // signalled below.
  const std::string_view depth_label = depth_type == 0   ? kBoreholeDepth
                                       : depth_type == 1 ? kVerticalDepth
                                                         : std::string_view{};
  if (!depth_label.empty()) {
    template_.push_back({depth_label, kVsingl, depth_units});
  } else if (depth_type != kWithoutTimeOrDepth) {
    bad_argument(texts::kDepthTypeArgument, depth_type);
  }
  template_.push_back({texts::kTextLabel, kAscii, {}});
  if (!make_set(context, texts::kMessageType, template_, creation_flag, status)) return;

  int32_t step = 0;
  if (typed) {
    SSTCVL(context, texts::kMessageWords[message_type], -1, texts::kTypeLabel, 0, 1, kAsStored,
           step);
  }
  if (!depth_label.empty()) {
    SSTRVL(context, depth, depth_label, 0, 1, units_or_blank(depth_units), step);
  }
  SSTCVL(context, text, -1, texts::kTextLabel, 0, 1, kAsStored, step);
  // TIME stands before the depth and TEXT in the template but is filled last; the order does not
  // matter since values are stored by label.
  if (time_type == 1) {
    store_date_now(context, kTime, step);
  } else if (time_type == 2) {
    // When the elapsed time cannot be had, TIME stays in the set without a value and the message
    // is still written.
    const int32_t since = IGTFET(context, units_or_blank(time_units), step);
    if (!is_failure(step)) SSTIVL(context, since, kTime, 0, 1, units_or_blank(time_units), step);
  }
  GENWRT(context, lu, 0, status);
  status = codes::worse(refused, status);
}

}  // namespace wellio
