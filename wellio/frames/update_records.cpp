/*
 * Turns DIMENSION updates into channel-update records. FMRDUP walks a whole set on input and
 * FMWRUP takes a single object on output; both sift with FMUPDM and leave the building to FMBUUD.
 * That finds the frame type's descriptor through FMFUFD, reads references and values, settles the
 * frame number and only then makes the record, so an unreadable object leaves no record behind. A
 * descriptor of -1 means that the frame type has none yet and steers the later steps: the record
 * then carries the frame type's name and joins the LU's pending list instead of the descriptor's
 * own.
 */
#include "wellio/frames/update_records.h"

#include <string>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/frames/channel_updates.h"
#include "wellio/frames/frame_attributes.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_map_making.h"
#include "wellio/frames/frame_records.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/update_references.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

constexpr std::string_view kAsStored = store_texts::kAsStoredUnits;
// The width in which OBJECT's set type and ATTRIBUTE are compared.
constexpr int32_t kCompareWidth = 10;
// The first subfield of the object name in OBJECT (after the set type) and
// in FRAME-TYPES: origin, copy number, identifier follow from it.
constexpr int32_t kObjectNameInReference = 2;
// FRAME-TYPES holds no set type, so origin, copy number and identifier are its subfields 1, 2 and
// 3, against 2, 3 and 4 in OBJECT.
constexpr int32_t kObjectNameAlone = 1;

// An object name read from an update object.
struct UpdateName {
  int32_t origin = 0;
  int32_t copy_number = 0;
  std::string identifier;
};

// Element 1 of an object-name attribute from its subfield `first` on;
// false when a part gives no value.
bool read_update_name(int32_t context, std::string_view label, int32_t first, UpdateName& name) {
  int32_t read = 0;
  name.origin = SIGTVL(context, label, first, kAsStored, 1, read);
  if (!frame_value_delivered(read)) return false;
  name.copy_number = SIGTVL(context, label, first + 1, kAsStored, 1, read);
  if (!frame_value_delivered(read)) return false;
  name.identifier = frame_attribute_text(context, label, 255, read, 1, first + 2);
  return frame_value_delivered(read);
}

// The identifier as a string item of the file, as frame maps and
// descriptors keep names; false when the pool refuses it.
bool name_item(std::string_view identifier, int32_t fid, int32_t& item) {
  int32_t status = 0;
  MMALSH(library_pool(), identifier, -1, 1, fid, 0, item, status);
  return !is_failure(status);
}

// The dimension values of NEW or OLD: their count and product, 0 and 0
// without values (a product past 32 bits is held to the largest word, which
// any limit cuts); false when a value cannot be read as a count.
bool read_dimension(int32_t context, std::string_view label, int32_t& count, int32_t& product) {
  count = frame_attribute_value_count(context, label);
  product = 0;
  if (count == 0) return true;
  // Values 3 and 4 give count 2 and product 12; 65536 and 65536 multiply to 4294967296, which does
  // not fit, and give INT32_MAX. The 64-bit product lets the overflow be seen before the
  // narrowing.
  int64_t elements = 0;
  int32_t read = 0;
  if (!frame_attribute_product(context, label, count, elements, read)) return false;
  product = fits_frame_word(elements) ? static_cast<int32_t>(elements) : INT32_MAX;
  return true;
}

// What an update object says, read before any record is made.
struct UpdateFacts {
  UpdateName channel;
  // Filled only for a deferred update; otherwise the descriptor already stands for the frame type.
  UpdateName frame;
  int32_t fid = -1;
  int32_t frame_number = 0;
  int32_t new_count = 0;
  int32_t new_elements = 0;
  int32_t old_count = 0;
  int32_t old_elements = 0;
};

// Reads the references and values; false after "BAD %C1 OBJECT REFERENCE
// ..." naming the part that could not be read.
bool read_update_facts(int32_t context, bool deferred, UpdateFacts& facts, int32_t& status) {
  GTIUFN(context, facts.fid, status);
  if (is_failure(status)) return false;
  status = 0;
  std::string_view bad;
  // Each condition does its own reading, so the chain stops at the first part that fails, bad
  // names that part, and the later ones stay at their defaults. With a descriptor at hand the
  // frame name is not read and the chain starts with the channel.
  if (deferred && !read_update_name(context, texts::kFrameTypes, kObjectNameAlone, facts.frame)) {
    bad = texts::kFrameType;
  } else if (!read_update_name(context, update_labels::kObject, kObjectNameInReference,
                               facts.channel)) {
    bad = texts::kChannelType;
  } else if (!read_dimension(context, update_labels::kNew, facts.new_count, facts.new_elements)) {
    bad = update_labels::kNew;
  } else if (!read_dimension(context, update_labels::kOld, facts.old_count, facts.old_elements)) {
    bad = update_labels::kOld;
  }
  if (bad.empty()) return true;
  status = SIGNLC(GETEDT(), codes::kUpdateBadReference, "FMBUUD", "C ", bad);
  return false;
}

// The frame from which the update holds: FRAME-NUMBERS, or the next frame
// of its frame type when that is missing or earlier (reported as the
// design asks). False when a missing number stays a failure.
bool update_frame_number(int32_t context, int32_t lu_descriptor, int32_t descriptor,
                         int32_t& frame_number, int32_t& status) {
  const bool deferred = descriptor == -1;
  // With frame 41 the last one, next is 42: a given 50 is kept, while 40 is replaced by 42. A
  // deferred update has no descriptor to count frames, so its numbering starts at 1.
  const int32_t next = deferred ? 1 : frame_word(descriptor, fd_words::kLastFrameNumber) + 1;
  const int32_t ftid = deferred ? -1 : frame_word(descriptor, fd_words::kFtid);
  const int32_t lu = frame_lu_number(lu_descriptor);
  int32_t read = 0;
  const bool given = frame_attribute_value_count(context, texts::kFrameNumbers) > 0;
  const int32_t value = given ? SIGTVL(context, texts::kFrameNumbers, 0, kAsStored, 1, read) : 0;
  frame_number = value;
  if (given && value >= next) return true;
  // From here on the update holds from the next frame; what remains is whether to report it. On
  // output a missing number or 0 passes silently, and another number that is too early is
  // reported.
  frame_number = next;
  if (is_output_lu(lu_descriptor)) {
    if (given && value != 0) {
      SIGNLIIII(GETEDT(), codes::kUpdateFrameNumberInvalid, "FMBUUD", "IIII ", lu, ftid, value,
                next);
    }
    return true;
  }
  if (given) {
    SIGNLIIII(GETEDT(), codes::kUpdateFrameNumberInvalid, "FMBUUD", "IIII ", lu, ftid, value, next);
    return true;
  }
  // Input without a number: frame_number is already set, and the status that the signal returns
  // decides whether the build goes on.
  status = SIGNLII(GETEDT(), codes::kUpdateNoFrameNumber, "FMBUUD", "II ", lu, ftid);
  return !is_failure(status);
}

// Takes a record FMBUUD listed off its list again and frees it.
void withdraw_channel_update(int32_t lu_descriptor, int32_t descriptor, int32_t update) {
  // The record sits on one of two lists, chosen by the same -1 test with which FMBUUD listed it;
  // another descriptor value here would search the wrong list and free nothing.
  const int32_t head = descriptor == -1 ? at(lu_descriptor, lu_words::kPendingChannelUpdates)
                                        : frame_word(descriptor, fd_words::kChannelUpdates);
  int32_t previous = 0;
  int32_t steps = 0;
  for (int32_t u = head; u != 0; u = frame_word(u, cu_words::kNext)) {
    if (++steps > kFrameWalkLimit) return;
    if (u != update) {
      previous = u;
      continue;
    }
    // previous stays 0 while the record is the head, so then the head word itself must change;
    // otherwise the record before it is linked to the one after. Unlinking comes before the free,
    // so the list is not left pointing to a freed block.
    if (previous == 0 && descriptor == -1) {
      at(lu_descriptor, lu_words::kPendingChannelUpdates) = frame_word(u, cu_words::kNext);
    } else if (previous == 0) {
      descriptor_state<fd_words::kChannelUpdates>(descriptor) = frame_word(u, cu_words::kNext);
    } else {
      frame_word(previous, cu_words::kNext) = frame_word(u, cu_words::kNext);
    }
    // By value: MMDEOH writes over the block it frees.
    const int32_t handle = frame_word(u, cu_words::kHandle);
    int32_t ignored = 0;
    free_frame_record(handle, ignored);
    return;
  }
}

}  // namespace

bool FMUPDM(const int32_t& context, int32_t& status) {
  status = 0;
  int32_t read = 0;
  const std::string type =
      frame_attribute_text(context, update_labels::kObject, kCompareWidth, read, 1, 1);
  if (!frame_value_delivered(read)) return false;
  // Ten characters reach one past the nine of DIMENSION, so a label such as DIMENSIONS is still
  // told apart.
  const std::string label =
      frame_attribute_text(context, update_labels::kAttribute, kCompareWidth, read);
  if (!frame_value_delivered(read)) return false;
  // The texts come without trailing blanks, so equal texts are equal over
  // the blank-padded width.
  return type == texts::kChannelType && label == texts::kDimension;
}

void FMFUFD(const int32_t& lu_descriptor, const int32_t& context, const int32_t& file,
            int32_t& descriptor, int32_t& status) {
  status = 0;
  descriptor = -1;
  UpdateName frame;
  if (!read_update_name(context, texts::kFrameTypes, kObjectNameAlone, frame)) {
    status = SIGNLC(GETEDT(), codes::kUpdateBadReference, "FMFUFD", "C ", texts::kFrameType);
    return;
  }
  int32_t found = 0;
  {
    const StarWildcard star;
    SFNSET(file, store_texts::kAnyText, texts::kFrameType, 2, found);
  }
  if (found == 0) {
    const CallersWildcards callers;
    // The object search is literal: a frame type named A* must find that very object and not one
    // whose name merely begins with A.
    put_in_force(kNoWildcards);
    SFNOBJ(file, frame.identifier, frame.copy_number, frame.origin, 1, 2, found);
  }
  // A file without that FRAME object yet: its updates wait for it.
  if (found != 0) return;
  int32_t d = 0;
  // A FRAME object without a descriptor leaves -1, the same answer as no FRAME object at all; a
  // status short of failure is cleared so that the caller sees 0 in both cases.
  if (SFMFDE(file, lu_descriptor, d, status)) descriptor = d;
  if (!is_failure(status)) status = 0;
}

void FMBUUD(const int32_t& context, const int32_t& lu_descriptor, int32_t& descriptor,
            int32_t& update, int32_t& status) {
  status = 0;
  descriptor = -1;
  update = 0;
  {
    // The search moves the block it works on, so it gets one of its own and the caller's context
    // stays on the update object, which is read again below.
    const ScratchBlock file(context, status);
    if (!file.made()) return;
    FMFUFD(lu_descriptor, context, file.block(), descriptor, status);
    if (is_failure(status)) return;
  }
  const bool deferred = descriptor == -1;
  UpdateFacts facts;
  if (!read_update_facts(context, deferred, facts, status)) return;
  if (!update_frame_number(context, lu_descriptor, descriptor, facts.frame_number, status)) {
    return;
  }
  status = 0;
  int32_t channel_name = 0;
  int32_t frame_name = 0;
  // The names are stored before the record is made, so a refusal here leaves no record to be
  // undone.
  if (!name_item(facts.channel.identifier, facts.fid, channel_name)) {
    status = SIGNLC(GETEDT(), codes::kUpdateBadReference, "FMBUUD", "C ", texts::kChannelType);
    return;
  }
  if (deferred && !name_item(facts.frame.identifier, facts.fid, frame_name)) {
    status = SIGNLC(GETEDT(), codes::kUpdateBadReference, "FMBUUD", "C ", texts::kFrameType);
    return;
  }
  int32_t handle = 0;
  const int32_t u = make_frame_record(cu_words::kWords, 0, handle, status);
  if (u == 0) return;
  frame_word(u, cu_words::kHandle) = handle;
  frame_word(u, cu_words::kName) = channel_name;
  frame_word(u, cu_words::kOrigin) = facts.channel.origin;
  frame_word(u, cu_words::kCopyNumber) = facts.channel.copy_number;
  frame_word(u, cu_words::kFrameNumber) = facts.frame_number;
  frame_word(u, cu_words::kNewCount) = facts.new_count;
  frame_word(u, cu_words::kNewElements) = facts.new_elements;
  frame_word(u, cu_words::kOldCount) = facts.old_count;
  frame_word(u, cu_words::kOldElements) = facts.old_elements;
  // The frame type's full name goes into the record, as a pending record has no descriptor to tie
  // it to its frame type.
  if (deferred) {
    frame_word(u, cu_words::kFid) = facts.fid;
    frame_word(u, cu_words::kFrameName) = frame_name;
    frame_word(u, cu_words::kFrameOrigin) = facts.frame.origin;
    frame_word(u, cu_words::kFrameCopyNumber) = facts.frame.copy_number;
    frame_word(u, cu_words::kNext) = at(lu_descriptor, lu_words::kPendingChannelUpdates);
    at(lu_descriptor, lu_words::kPendingChannelUpdates) = u;
    update = u;
    return;
  }
  const int32_t d = descriptor;
  // A record that could not be listed belongs to no list, so it must be freed here; update is
  // still 0, which tells the caller that there is none.
  if (!list_channel_update(d, u, "FMBUUD", status)) {
    int32_t ignored = 0;
    free_frame_record(handle, ignored);
    return;
  }
  update = u;
  if (frame_word(d, fd_words::kMapHandle) != 0) FMUASN(d, status);
}

void FMRDUP(const int32_t& context, int32_t& status) {
  status = 0;
  const int32_t lu = IGTLU(context, status);
  if (is_failure(status)) return;
  const int32_t lu_descriptor = input_frame_lu(lu, "FMRDUP", status);
  if (lu_descriptor == 0 || refuse_lis_frame_lu(lu_descriptor, "FMRDUP", status)) return;
  status = 0;
  const ScratchBlock objects(context, status);
  if (!objects.made()) return;
  const int32_t object = objects.block();
  int32_t walked = 0;
  int32_t steps = 0;
  for (SINOBJ(object, walked); walked == 0; SNXOBJ(object, 0, walked)) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMRDUP", texts::kWildLoop100);
      return;
    }
    int32_t ignored = 0;
    // This test comes before the counts, so that updates of other attributes pass without a report
    // about their FRAME-TYPES or FRAME-NUMBERS.
    if (!FMUPDM(object, ignored)) continue;
    const int32_t frame_types =
        frame_attribute_value_count(object, texts::kFrameTypes, kObjectNameAlone);
    if (frame_types != 1) {
      const int32_t reported = SIGNLI(GETEDT(), codes::kUpdateFrameTypeCount, "FMRDUP", "I ", lu);
      // With two frame types the object goes on if a handler softened the report; with none there
      // is nothing to build for, whatever the handler did.
      if (is_failure(reported) || frame_types < 1) continue;
    }
    const int32_t frame_numbers = frame_attribute_value_count(object, texts::kFrameNumbers);
    if (frame_numbers != 1) {
      SIGNLI(GETEDT(), codes::kUpdateFrameNumberCount, "FMRDUP", "I ", lu);
      // An object without a frame number is skipped here, so this walk reaches FMBUUD only with a
      // number present.
      if (frame_numbers < 1) continue;
    }
    int32_t descriptor = 0;
    int32_t update = 0;
    // The outcome goes into ignored, so one bad object does not end the walk and the status keeps
    // its 0.
    FMBUUD(object, lu_descriptor, descriptor, update, ignored);
  }
}

void FMWRUP(const int32_t& context, const int32_t& lu, int32_t& status) {
  const int32_t lu_descriptor = lu_check(lu, "SLULDP", status);
  if (lu_descriptor == 0) return;
  if (!is_output_lu(lu_descriptor)) {
    status = SIGNLI(GETEDT(), record_io_codes::kNotOnInput, "FMWRUP", "I ", lu);
    return;
  }
  if (refuse_lis_frame_lu(lu_descriptor, "FMWRUP", status)) return;
  status = 0;
  int32_t ignored = 0;
  if (!FMUPDM(context, ignored)) return;
  const ScratchBlock object(context, status);
  if (!object.made()) return;
  const int32_t o = object.block();
  if (frame_attribute_value_count(o, texts::kFrameTypes, kObjectNameAlone) != 1) {
    status = SIGNLI(GETEDT(), codes::kUpdateFrameTypeCount, "FMWRUP", "I ", lu);
    return;
  }
  if (frame_attribute_value_count(o, texts::kFrameNumbers) > 1) {
    SIGNLI(GETEDT(), codes::kUpdateFrameNumberCount, "FMWRUP", "I ", lu);
    SSTCT(o, texts::kFrameNumbers, 1, ignored);
  }
  int32_t descriptor = 0;
  int32_t update = 0;
  FMBUUD(o, lu_descriptor, descriptor, update, status);
  // A reference error softened by a handler leaves a status that is no failure, yet no record, so
  // both have to be tested before the record is read.
  if (is_failure(status) || update == 0) return;
  const int32_t frame_number = frame_word(update, cu_words::kFrameNumber);
  // The number comes from the record and not from the object, so that the two agree: with 10 as
  // the last frame and 7 given, both say 11.
  SSTIVL(o, frame_number, texts::kFrameNumbers, 0, 1, kAsStored, status);
  if (is_failure(status)) {
    withdraw_channel_update(lu_descriptor, descriptor, update);
    return;
  }
  status = 0;
}

}  // namespace wellio
