#include "wellio/frames/frame_map_making.h"

#include <algorithm>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/frames/descriptor_making.h"
#include "wellio/frames/frame_attributes.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_copying.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_records.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// The largest pool object: a map of more entries than fit one cannot be
// made.
constexpr int64_t kLargestPoolObject = 16777215;
// CHANNELS subfields: origin, copy number, identifier.
constexpr int32_t kOriginSubfield = 1;
constexpr int32_t kCopySubfield = 2;
constexpr int32_t kIdentifierSubfield = 3;

// The CHANNEL object searched for with both wildcards off: a name in a
// file is a name, never a pattern.
void search_channel_object(int32_t context, std::string_view identifier, int32_t copy_number,
                           int32_t origin, int32_t mode, int32_t& status) {
  const CallersWildcards callers;
  put_in_force(kNoWildcards);
  SFNOBJ(context, identifier, copy_number, origin, 1, mode, status);
}

}  // namespace

bool fits_frame_word(int64_t value) { return value >= 0 && value <= INT32_MAX; }

FrameMapWork::FrameMapWork(std::string_view routine, int32_t lu_descriptor, int32_t descriptor)
    : routine_(routine),
      descriptor_(descriptor),
      lu_(frame_lu_number(lu_descriptor)),
      ftid_(frame_word(descriptor, fd_words::kFtid)) {}

FrameMapWork::~FrameMapWork() {
  int32_t ignored = 0;
  if (search_ != -1) DEAACX(search_, ignored);
  if (frame_ != -1) DEAACX(frame_, ignored);
}

FrameMapWork::Outcome FrameMapWork::build_channels(int32_t width, FillEntry fill,
                                                   int32_t& status) {
  switch (start(status)) {
    case Start::complete:
      status = 0;
      return Outcome::complete;
    case Start::failed:
      return Outcome::failed;
    case Start::build:
      break;
  }
  for (int32_t k = first_; k <= count_; ++k) {
    const Element element = read_element(k, width, status);
    if (element == Element::ended) break;
    if (element == Element::failed) {
      channel_failed(k, texts::kFrameType, status);
      return Outcome::failed;
    }
    if (!find_channel(k, status)) {
      channel_failed(k, texts::kChannelType, status);
      return Outcome::failed;
    }
    if (!fill(*this, descriptor_, k, status)) return Outcome::failed;
  }
  return Outcome::built;
}

FrameMapWork::Start FrameMapWork::start(int32_t& status) {
  status = 0;
  const int32_t own = frame_word(descriptor_, fd_words::kContext);
  std::string_view failed_set = texts::kChannelType;
  ALLACX(own, search_, status);
  if (!is_failure(status)) {
    const StarWildcard star;
    SFNSET(search_, store_texts::kAnyText, texts::kChannelType, 2, status);
  }
  if (!is_failure(status)) {
    failed_set = texts::kFrameType;
    ALLACX(own, frame_, status);
  }
  if (!is_failure(status)) count_ = SIGTCT(frame_, texts::kChannels, status);
  if (!is_failure(status) && count_ < 1) {
    status = SIGNLII(GETEDT(), codes::kNoChannelReferenced, routine_, "II ", lu_, ftid_);
  }
  if (is_failure(status)) {
    SIGNLIIC(GETEDT(), codes::kErrorInSet, routine_, "IIC ", lu_, ftid_, failed_set);
    return Start::failed;
  }
  if (frame_word(descriptor_, fd_words::kMapHandle) != 0) {
    first_ = frame_word(descriptor_, fd_words::kChannelCount) + 1;
    if (count_ < first_) return Start::complete;
  }
  if (!made_room(status)) {
    discard_map();
    return Start::failed;
  }
  return Start::build;
}

bool FrameMapWork::made_room(int32_t& status) {
  int32_t* pool = library_pool();
  const int32_t d = descriptor_;
  const int64_t words = int64_t{count_} * fm_words::kWords;
  if (words > kLargestPoolObject) {
    status = memory_codes::kBadSize;
    return false;
  }
  if (frame_word(d, fd_words::kMapHandle) == 0) {
    int32_t handle = 0;
    const int32_t map = make_frame_record(static_cast<int32_t>(words), 0, handle, status);
    if (map == 0) return false;
    descriptor_state<fd_words::kMapHandle>(d) = handle;
    descriptor_state<fd_words::kMap>(d) = map;
    descriptor_state<fd_words::kMapCapacity>(d) = count_;
    // A map made again after its release starts afresh: the count and the
    // summed size of the one released describe no entry of this one (a LIS
    // input's frame size is its FRAME-SIZE, not a sum).
    descriptor_state<fd_words::kChannelCount>(d) = 0;
    if (!descriptor_flagged(d, fd_flags::kLis) || descriptor_flagged(d, fd_flags::kOutput)) {
      descriptor_state<fd_words::kFrameSize>(d) = 0;
    }
    first_ = 1;
    return true;
  }
  const int32_t capacity = frame_word(d, fd_words::kMapCapacity);
  if (capacity >= count_) return true;
  const int32_t old_map = frame_word(d, fd_words::kMap);
  const int32_t held = capacity * fm_words::kWords;
  const auto added = static_cast<int32_t>(words - held);
  const int32_t handle = frame_word(d, fd_words::kMapHandle);
  MMEXOH(pool, handle, added, status);
  if (is_failure(status)) return false;
  int32_t size = 0;
  const int32_t map = MMGMMP(pool, handle, 0, size, status);
  if (map == 0) return false;
  std::fill_n(pool + map + held, added, 0);
  // The map may have moved and its new entries were cleared behind
  // frame_word's back.
  ++frame_word_change_count;
  descriptor_state<fd_words::kMap>(d) = map;
  descriptor_state<fd_words::kMapCapacity>(d) = count_;
  // The one pool index into the map a descriptor keeps moves with it.
  FrameWord last_bound = frame_word(d, fd_words::kLastBoundEntry);
  if (last_bound != 0) last_bound += map - old_map;
  SFEFIX(d, 1, first_ - 1, status);
  // Copy runs name entries of the old place: they are built again before
  // their next copy.
  if (map != old_map) {
    int32_t marked = 0;
    copy_runs_lose_map(d, marked);
  }
  return true;
}

FrameMapWork::Element FrameMapWork::read_element(int32_t k, int32_t width, int32_t& status) {
  int32_t read = 0;
  identifier_ = frame_attribute_text(frame_, texts::kChannels, width, read, k, kIdentifierSubfield);
  // An element the attribute counts but holds no value for: past the end of
  // its values, the default of an attribute without values, or null.
  if (read == store_codes::kBadElement || read == store_codes::kDefaultValue ||
      read == store_codes::kNullValue) {
    keep_warning(SIGNLII(GETEDT(), codes::kChannelsMissing, routine_, "II ", lu_, ftid_));
    return Element::ended;
  }
  if (frame_value_delivered(read)) {
    origin_ = SIGTVL(frame_, texts::kChannels, kOriginSubfield, store_texts::kAsStoredUnits, k, read);
  }
  if (frame_value_delivered(read)) {
    copy_number_ =
        SIGTVL(frame_, texts::kChannels, kCopySubfield, store_texts::kAsStoredUnits, k, read);
  }
  if (frame_value_delivered(read)) {
    MMALSH(library_pool(), identifier_, -1, 1, frame_word(descriptor_, fd_words::kFid), 0, name_,
           read);
  }
  if (!frame_value_delivered(read)) {
    status = read;
    return Element::failed;
  }
  return Element::read;
}

// A CHANNEL object of that name, copy and origin: first from the block's
// set on, then in the file's CHANNEL sets from the first.
bool search_channel_sets(int32_t block, std::string_view name, int32_t copy_number, int32_t origin,
                         int32_t& status) {
  search_channel_object(block, name, copy_number, origin, 0, status);
  if (status == 0) return true;
  {
    const StarWildcard star;
    SFNSET(block, store_texts::kAnyText, texts::kChannelType, 2, status);
  }
  if (status == 0) search_channel_object(block, name, copy_number, origin, 2, status);
  return status == 0;
}

// The CHANNEL object of a CHANNELS element: by its name as written (names
// are case-sensitive, and the reader keeps the case of both), else, for a
// name with lower-case letters, by the upper-case name a channel made
// through the library's setters has.
bool find_channel_object(int32_t block, std::string_view identifier, int32_t copy_number,
                         int32_t origin, int32_t& status) {
  if (search_channel_sets(block, identifier, copy_number, origin, status)) return true;
  const std::string upper = upper_identifier(identifier);
  if (upper == without_trailing_blanks(identifier)) return false;
  return search_channel_sets(block, upper, copy_number, origin, status);
}

bool FrameMapWork::find_channel(int32_t k, int32_t& status) {
  if (find_channel_object(search_, identifier_, copy_number_, origin_, status)) return true;
  status = SIGNLCIII(GETEDT(), codes::kChannelObjectMissing, routine_, "CIII ", identifier_, k,
                     lu_, ftid_);
  return false;
}

void FrameMapWork::name_entry(int32_t entry, int32_t k) const {
  frame_word(entry, fm_words::kOrigin) = origin_;
  frame_word(entry, fm_words::kCopyNumber) = copy_number_;
  frame_word(entry, fm_words::kName) = name_;
  frame_word(entry, fm_words::kSlot) = k;
}

void FrameMapWork::take_index_from(int32_t entry) const {
  const int32_t d = descriptor_;
  if (!descriptor_flagged(d, fd_flags::kIndexChannel)) return;
  const int32_t code = frame_word(entry, fm_words::kCode);
  descriptor_state<fd_words::kIndexUnits>(d) = frame_word(entry, fm_words::kUnits);
  descriptor_state<fd_words::kIndexCode>(d) = code;
  int32_t ignored = 0;
  descriptor_state<fd_words::kIndexInternalCode>(d) = RPGIRP(code, 0, ignored);
  if (!descriptor_flagged(d, fd_flags::kNoSpacing)) spacing_into_index_units(d);
}

void FrameMapWork::channel_failed(int32_t k, std::string_view set, int32_t& status) {
  SIGNLIIC(GETEDT(), codes::kErrorInSet, routine_, "IIC ", lu_, ftid_, set);
  const int32_t code = SIGNLIIII(GETEDT(), codes::kErrorInChannel, routine_, "IIII ", lu_, ftid_, k, 0);
  if (!is_failure(status)) status = code;
  discard_map();
}

void FrameMapWork::discard_map() {
  int32_t ignored = 0;
  SFEDEC(descriptor_, ignored);
}

}  // namespace wellio
