#include "wellio/frames/dlis_frame_descriptors.h"

#include <array>
#include <string>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/signal.h"
#include "wellio/frames/descriptor_making.h"
#include "wellio/frames/frame_attributes.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_data_routines.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_records.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// The width in which INDEX-TYPE is compared, and the characters a
// producer's own index type shares with its PRODUCER-CODE.
constexpr int32_t kIndexTypeWidth = 15;
constexpr std::size_t kProducerPrefix = 3;
// Index types: none given, and one of the producer's (or any other).
constexpr int32_t kNoIndexType = 6;
constexpr int32_t kOtherIndexType = 7;
// An encoded name: a UVARI of at most 4 bytes, the copy number, the
// identifier's length and at most 255 characters.
constexpr int32_t kLongestEncodedName = 4 + 1 + 1 + 255;
constexpr int32_t kLargestByte = 255;

// The encoded frame-object name in a pool block of its own: the origin as
// UVARI, the copy number and the identifier's length in a byte each, the
// identifier; bytes in order from the low byte of the block's first word.
bool encode_frame_name(int32_t descriptor, std::string_view name, int32_t& status) {
  const int32_t d = descriptor;
  std::array<int32_t, kLongestEncodedName> bytes{};
  int32_t length = 0;
  status = 0;
  RPE18(frame_word(d, fd_words::kOrigin), bytes.data(), length, status);
  if (is_failure(status)) return false;
  const int32_t copy_number = frame_word(d, fd_words::kCopyNumber);
  if (copy_number < 0 || copy_number > kLargestByte || name.size() > kLargestByte) {
    status = kStatusIntegerNotOutput;
    return false;
  }
  bytes[static_cast<std::size_t>(length++)] = copy_number;
  bytes[static_cast<std::size_t>(length++)] = static_cast<int32_t>(name.size());
  for (const char c : name) bytes[static_cast<std::size_t>(length++)] = static_cast<uint8_t>(c);

  int32_t handle = 0;
  const int32_t block = make_frame_record((length + 3) / 4, 0, handle, status);
  if (block == 0) return false;
  for (int32_t k = 0; k < length; ++k) {
    frame_word(block, k / 4) |= bytes[static_cast<std::size_t>(k)] << (8 * (k % 4));
  }
  descriptor_state<fd_words::kEncodedName>(d) = block;
  descriptor_state<fd_words::kEncodedNameHandle>(d) = handle;
  descriptor_state<fd_words::kEncodedNameLength>(d) = length;
  descriptor_state<fd_words::kHeaderBytes>(d) = length + 1;
  return true;
}

// True when the first characters of the PRODUCER-CODE of the ORIGIN object
// that defines the frame's origin begin the index type: the producer's own
// type. A PRODUCER-CODE read with any remark does not count.
bool producer_owns_index_type(int32_t descriptor, std::string_view type) {
  const StarWildcard star;
  int32_t origin = -1;
  int32_t status = 0;
  ALLACX(frame_word(descriptor, fd_words::kContext), origin, status);
  if (is_failure(status)) return false;
  SFNSET(origin, store_texts::kAnyText, texts::kOriginType, 2, status);
  if (status == 0) {
    SFNOBJ(origin, store_texts::kAnyText, -1, frame_word(descriptor, fd_words::kOrigin), 1, 2,
           status);
  }
  std::string producer;
  if (status == 0) producer = frame_attribute_text(origin, texts::kProducerCode, 255, status);
  int32_t ignored = 0;
  DEAACX(origin, ignored);
  if (status != 0) return false;
  producer.resize(kProducerPrefix, ' ');
  std::string prefix(type.substr(0, kProducerPrefix));
  prefix.resize(kProducerPrefix, ' ');
  return producer == prefix;
}

// INDEX-TYPE: its code, and flag 0x200 when it is given.
void read_dlis_index_type(int32_t descriptor, std::string_view name, int32_t lu) {
  const int32_t d = descriptor;
  int32_t read = 0;
  const std::string type = frame_attribute_upper(frame_word(d, fd_words::kContext),
                                                 texts::kIndexType, kIndexTypeWidth, read);
  descriptor_state<fd_words::kIndexType>(d) = kNoIndexType;
  if (!frame_value_delivered(read)) return;
  descriptor_state<fd_words::kFlags>(d) |= fd_flags::kIndexChannel;
  for (const texts::IndexTypeName& known : texts::kIndexTypes) {
    if (type == known.name) {
      descriptor_state<fd_words::kIndexType>(d) = known.code;
      return;
    }
  }
  if (!producer_owns_index_type(d, type)) {
    SIGNLCCI(GETEDT(), codes::kBadIndexType, "SFDCRE", "CCI ", type, name, lu);
  }
  descriptor_state<fd_words::kIndexType>(d) = kOtherIndexType;
}

}  // namespace

void SFDCRE(const int32_t& context, const int32_t& lu_descriptor, int32_t& descriptor,
            int32_t& status) {
  status = 0;
  descriptor = 0;
  if (is_lis_lu(lu_descriptor)) return SFDLCR(context, lu_descriptor, descriptor, status);
  const int32_t lu = frame_lu_number(lu_descriptor);
  const int32_t flags = is_output_lu(lu_descriptor) ? fd_flags::kOutput : 0;
  std::string name;
  const int32_t d =
      begin_frame_descriptor("SFDCRE", context, lu_descriptor, flags, name, descriptor, status);
  if (d == 0) return;
  if (!encode_frame_name(d, name, status)) {
    give_up_frame_descriptor("SFDCRE", lu_descriptor, d, name);
    return;
  }
  read_dlis_index_type(d, name, lu);
  read_direction_and_spacing("SFDCRE", d, name, lu);
  // Encrypted only when ENCRYPTED holds a value: the standard FRAME template
  // lists the attribute without one, and a frame made from it is not
  // encrypted (its frames could not be written otherwise).
  int32_t read = 0;
  const int32_t frame_context = frame_word(d, fd_words::kContext);
  const int32_t count = SIGTCT(frame_context, texts::kEncrypted, read);
  if (frame_value_delivered(read) && count > 0) {
    SIGTVL(frame_context, texts::kEncrypted, 0, store_texts::kAsStoredUnits, 1, read);
    if (frame_value_delivered(read)) descriptor_state<fd_words::kFlags>(d) |= fd_flags::kEncrypted;
  }
  descriptor_state<fd_words::kIndexCode>(d) = -1;
  descriptor_state<fd_words::kIndexInternalCode>(d) = -1;
  frame_word(d, fd_words::kTransferListA) = -1;
  if (at(lu_descriptor, lu_words::kPendingChannelUpdates) != 0) {
    frame_data_routines().FMMOUP(lu_descriptor, d, status);
    if (is_failure(status)) {
      give_up_frame_descriptor("SFDCRE", lu_descriptor, d, name);
      return;
    }
  }
  link_frame_descriptor(lu_descriptor, d);
  descriptor = d;
  status = 0;
}

}  // namespace wellio
