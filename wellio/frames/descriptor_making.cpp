/*
 * Creates the record that describes one FRAME object on an LU and fills in its identity, index
 * direction and spacing. begin_frame_descriptor comes first; if a step fails, it has the half-made
 * record released before it returns. The later steps share state only through that record:
 * read_direction_and_spacing reads the object through the context stored there, and
 * spacing_into_index_units works on the spacing and units left by it, together with index units
 * that must be set beforehand.
 */
#include "wellio/frames/descriptor_making.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/frames/frame_attributes.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_records.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// The width in which DIRECTION is compared.
constexpr int32_t kDirectionWidth = 11;

}  // namespace

namespace {

// Both exists and failed make begin_frame_descriptor return 0, but only failed may lead to the
// release of a record, so the two must stay distinct.
enum class DescriptorStart { made, exists, failed };

DescriptorStart start_frame_descriptor(int32_t context, int32_t lu_descriptor, int32_t flags,
                                       std::string& name, int32_t& descriptor, int32_t& status) {
  descriptor = 0;
  TextBuffer<255> identifier;
  CGTOID(identifier.text_arg(), context, status);
  if (is_failure(status)) {
    name = texts::kUnknownName;
    return DescriptorStart::failed;
  }
  name = identifier.trimmed();
  if (SFMFDE(context, lu_descriptor, descriptor, status)) {
    status = codes::kDescriptorExists;
    return DescriptorStart::exists;
  }
  // A lookup that found nothing because it failed must not lead to a second descriptor for the
  // same object.
  if (is_failure(status)) return DescriptorStart::failed;

  int32_t handle = 0;
  const int32_t d = make_frame_record(fd_words::kWords, 0, handle, status);
  if (d == 0) return DescriptorStart::failed;
  // Handed out before the remaining steps so that the caller can release the record when one of
  // them fails.
  descriptor = d;
  descriptor_state<fd_words::kHandle>(d) = handle;
  int32_t& counter = at(lu_descriptor, lu_words::kFrameTypeCounter);
  // With the counter at 4 the new type gets FTID 5. A later failure does not take the step back,
  // so that number is then skipped.
  counter += 1;
  descriptor_state<fd_words::kFtid>(d) = counter;
  descriptor_state<fd_words::kFlags>(d) = flags;

  int32_t own = -1;
  ALLACX(context, own, status);
  if (is_failure(status) || own == -1) return DescriptorStart::failed;
  descriptor_state<fd_words::kContext>(d) = own;
  const int32_t origin = IGTOOR(context, status);
  if (is_failure(status)) return DescriptorStart::failed;
  const int32_t copy_number = IGTOCN(context, status);
  if (is_failure(status)) return DescriptorStart::failed;
  int32_t fid = -1;
  GTIUFN(context, fid, status);
  if (is_failure(status)) return DescriptorStart::failed;
  int32_t item = 0;
  MMALSH(library_pool(), name, -1, 1, fid, 0, item, status);
  if (is_failure(status)) return DescriptorStart::failed;
  // Drops any warning left by the steps above, so a new descriptor comes back with status 0.
  status = 0;
  descriptor_state<fd_words::kOrigin>(d) = origin;
  descriptor_state<fd_words::kCopyNumber>(d) = copy_number;
  descriptor_state<fd_words::kFid>(d) = fid;
  descriptor_state<fd_words::kName>(d) = item;
  return DescriptorStart::made;
}

}  // namespace

int32_t begin_frame_descriptor(std::string_view routine, int32_t context, int32_t lu_descriptor,
                               int32_t flags, std::string& name, int32_t& descriptor,
                               int32_t& status) {
  // Kept apart from the output parameter, which is not written when a new record is made; callers
  // take that one from the return value.
  int32_t d = 0;
  switch (start_frame_descriptor(context, lu_descriptor, flags, name, d, status)) {
    case DescriptorStart::made:
      return d;
    case DescriptorStart::exists:
      // An existing descriptor must not reach give_up_frame_descriptor below, which would free it.
      descriptor = d;
      return 0;
    case DescriptorStart::failed:
      break;
  }
  give_up_frame_descriptor(routine, lu_descriptor, d, name);
  descriptor = 0;
  return 0;
}

void give_up_frame_descriptor(std::string_view routine, int32_t lu_descriptor, int32_t descriptor,
                              std::string_view name) {
  if (descriptor != 0) {
    // A separate status keeps the release from overwriting the failure that led here.
    int32_t ignored = 0;
    SFDDEC(lu_descriptor, descriptor, ignored);
  }
  SIGNLCI(GETEDT(), codes::kDescriptorNotMade, routine, "CI ", name,
          frame_lu_number(lu_descriptor));
}

bool read_direction_and_spacing(std::string_view routine, int32_t descriptor,
                                std::string_view name, int32_t lu) {
  const int32_t context = frame_word(descriptor, fd_words::kContext);
  int32_t direction = 0;
  int32_t read = 0;
  const std::string given = frame_attribute_upper(context, texts::kDirection, kDirectionWidth, read);
  if (frame_value_delivered(read)) {
    if (given == texts::kDecreasing) {
      direction = 1;
    } else if (given == texts::kIncreasing) {
      direction = 255;
    } else {
      SIGNLCCI(GETEDT(), codes::kBadIndexDirection, routine, "CCI ", given, name, lu);
    }
  }
  const double spacing =
      SDGTVL(context, texts::kSpacing, 0, store_texts::kAsStoredUnits, 1, read);
  if (!frame_value_delivered(read)) {
    // Without a spacing, the direction read from DIRECTION is the one kept, and the spacing units
    // are not written.
    descriptor_state<fd_words::kFlags>(descriptor) |= fd_flags::kNoSpacing;
    set_frame_double(descriptor, fd_words::kSpacing, 0.0);
    descriptor_state<fd_words::kDirection>(descriptor) = direction;
    return false;
  }
  // The sign wins over DIRECTION: INCREASING (255) with spacing -0.5 signals the mismatch and
  // stores 1. A spacing of exactly 0 gives 0, which also replaces a given direction.
  const int32_t by_sign = spacing < 0.0 ? 1 : spacing > 0.0 ? 255 : 0;
  if (direction != 0 && direction != by_sign) {
    SIGNLIC(GETEDT(), codes::kDirectionAgainstSpacing, routine, "IC ", lu, name);
  }
  descriptor_state<fd_words::kDirection>(descriptor) = by_sign;
  set_frame_double(descriptor, fd_words::kSpacing, spacing);
  int32_t ignored = 0;
  descriptor_state<fd_words::kSpacingUnits>(descriptor) = IGTUIX(context, texts::kSpacing, ignored);
  return true;
}

bool spacing_into_index_units(int32_t descriptor) {
  const int32_t index_units = frame_word(descriptor, fd_words::kIndexUnits);
  const int32_t spacing_units = frame_word(descriptor, fd_words::kSpacingUnits);
  if (index_units == spacing_units) return true;
  double factor = 1.0;
  double offset = 0.0;
  int32_t status = 0;
  UNICVT(index_units, spacing_units, factor, offset, status);
  if (is_failure(status)) return false;
  double spacing = factor * frame_double(descriptor, fd_words::kSpacing) + offset;
  // For a reciprocal pair the scaled value is inverted: spacing 4 with factor 2 and offset 0 gives
  // 8, then 0.125. Zero is left as it is to avoid dividing by it.
  if (status == unit_codes::kReciprocal && spacing != 0.0) spacing = 1.0 / spacing;
  set_frame_double(descriptor, fd_words::kSpacing, spacing);
  // Must change along with the spacing: equal units make a second call return early instead of
  // converting again.
  descriptor_state<fd_words::kSpacingUnits>(descriptor) = index_units;
  return true;
}

}  // namespace wellio
