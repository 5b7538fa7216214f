/*
 * Turns an FTID or a FRAME object into the frame descriptor that stands for it on an LU, making
 * the descriptor or its frame map when one is needed and absent. The descriptors hang in a doubly
 * linked list from the LU descriptor, with index 0 as its end, and the searches walk that list
 * under a step limit. Lookups by number go through the LU check first and the list second; lookups
 * by name first place a context on the FRAME object in the store. A result of 0 or -1 goes with a
 * status telling why, and the first failing step ends the work.
 */
#include "wellio/frames/frame_descriptors.h"

#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/frames/dlis_frame_descriptors.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_search.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// A context block of the routine's own, freed on every way out.
class OwnContext {
 public:
  explicit OwnContext(int32_t parent, int32_t& status) { ALLACX(parent, block_, status); }
  ~OwnContext() {
    int32_t ignored = 0;
    // The block stays -1 when none was allocated, and then there is nothing to free. The status of
    // the freeing goes to a local, so it can't overwrite the one the routine is returning.
    if (block_ != -1) DEAACX(block_, ignored);
  }
  // A copy would hold the same block number and free it a second time.
  OwnContext(const OwnContext&) = delete;
  OwnContext& operator=(const OwnContext&) = delete;
  int32_t block() const { return block_; }

 private:
  int32_t block_ = -1;
};

}  // namespace

void link_frame_descriptor(int32_t lu_descriptor, int32_t descriptor) {
  // The old head is read before the LU word is overwritten. With head 500 and new descriptor 620:
  // 620 gets next 500 and previous 0, 500 gets previous 620, and the LU word becomes 620.
  const int32_t head = at(lu_descriptor, lu_words::kFrameDescriptors);
  descriptor_state<fd_words::kNext>(descriptor) = head;
  descriptor_state<fd_words::kPrevious>(descriptor) = 0;
  if (head != 0) descriptor_state<fd_words::kPrevious>(head) = descriptor;
  at(lu_descriptor, lu_words::kFrameDescriptors) = descriptor;
  descriptor_state<fd_words::kOwner>(descriptor) = lu_descriptor;
}

void unlink_frame_descriptor(int32_t lu_descriptor, int32_t descriptor) {
  // Both neighbours are read before any link changes. A previous of 0 means the descriptor is the
  // head, so the LU word has to move on to the next one. The owner word stays set and the record
  // itself is not released here.
  const int32_t next = frame_word(descriptor, fd_words::kNext);
  const int32_t previous = frame_word(descriptor, fd_words::kPrevious);
  if (previous != 0) {
    descriptor_state<fd_words::kNext>(previous) = next;
  } else {
    at(lu_descriptor, lu_words::kFrameDescriptors) = next;
  }
  if (next != 0) descriptor_state<fd_words::kPrevious>(next) = previous;
  // With its own links cleared, a walk standing on this descriptor would end here; a loop that
  // unlinks as it goes must fetch the next one beforehand.
  descriptor_state<fd_words::kNext>(descriptor) = 0;
  descriptor_state<fd_words::kPrevious>(descriptor) = 0;
}

namespace {

// The LU's descriptor of an FTID, 0 for none (the walk's guard reported
// under the routine's name).
int32_t descriptor_with_ftid(int32_t lu_descriptor, int32_t ftid, std::string_view routine,
                             int32_t& status) {
  int32_t steps = 0;
  for (int32_t d = at(lu_descriptor, lu_words::kFrameDescriptors); d != 0;
       d = frame_word(d, fd_words::kNext)) {
    // The count rises before the test, so exactly kFrameWalkLimit descriptors are compared and one
    // more is taken as a damaged, circular chain. Otherwise status is left untouched, which is why
    // callers clear it first.
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, routine, texts::kWildLoop100);
      return 0;
    }
    if (frame_word(d, fd_words::kFtid) == ftid) return d;
  }
  return 0;
}

}  // namespace

void FMFDP(const int32_t& lu_descriptor, const int32_t& ftid, int32_t& descriptor,
           int32_t& status) {
  status = 0;
  descriptor = descriptor_with_ftid(lu_descriptor, ftid, "FMFDP", status);
  // A 0 from the walk has two meanings: a failing status means the guard tripped and its report is
  // kept; otherwise the FTID is simply absent and is signalled below.
  if (descriptor != 0 || is_failure(status)) return;
  status = SIGNLII(GETEDT(), codes::kFrameTypeNotFound, "FMFDP", "II ",
                   frame_lu_number(lu_descriptor), ftid);
}

int32_t frame_type_of(int32_t lu, int32_t ftid, int32_t& lu_descriptor, int32_t& status) {
  lu_descriptor = lu_check(lu, "SLULDP", status);
  if (lu_descriptor == 0) return 0;
  int32_t descriptor = 0;
  FMFDP(lu_descriptor, ftid, descriptor, status);
  return descriptor;
}

int32_t input_frame_lu(int32_t lu, std::string_view routine, int32_t& status) {
  const int32_t lu_descriptor = lu_check(lu, "SLULDP", status);
  if (lu_descriptor == 0) return 0;
  return refuse_output_frame_lu(lu, lu_descriptor, routine, status) ? 0 : lu_descriptor;
}

bool refuse_output_frame_lu(int32_t lu, int32_t lu_descriptor, std::string_view routine,
                            int32_t& status) {
  // Status is written only on a refusal, and true means the report is already made: the caller
  // just returns.
  if (!has(lu_descriptor, lu_words::kFlags, lu_flags::kOutput)) return false;
  status = SIGNLI(GETEDT(), record_io_codes::kNotOnOutput, routine, "I ", lu);
  return true;
}

bool refuse_lis_frame_lu(int32_t lu_descriptor, std::string_view routine, int32_t& status) {
  if (!is_lis_lu(lu_descriptor)) return false;
  status =
      SIGNLCC(GETEDT(), record_layer_codes::kOnlyOnFormat, routine, "CC ", routine, texts::kDlis);
  return true;
}

bool refuse_dlis_frame_lu(int32_t lu_descriptor, std::string_view routine, int32_t& status) {
  if (is_lis_lu(lu_descriptor)) return false;
  status =
      SIGNLCC(GETEDT(), record_layer_codes::kOnlyOnFormat, routine, "CC ", routine, texts::kLis);
  return true;
}

int32_t frame_type_with_map(int32_t lu, int32_t ftid, int32_t& lu_descriptor, int32_t& status) {
  const int32_t descriptor = frame_type_of(lu, ftid, lu_descriptor, status);
  // One test serves two ends: a descriptor of 0 goes back with its failure, and one whose map
  // exists goes back without building it again.
  if (descriptor == 0 || frame_word(descriptor, fd_words::kMapHandle) != 0) return descriptor;
  SFECRE(lu_descriptor, descriptor, status);
  return is_failure(status) ? 0 : descriptor;
}

bool SFMFDE(const int32_t& context, const int32_t& lu_descriptor, int32_t& descriptor,
            int32_t& status) {
  status = 0;
  descriptor = 0;
  TextBuffer<255> text;
  CGTTYP(text.text_arg(), context, status);
  if (is_failure(status)) return false;
  if (upper_identifier(text.trimmed()) != texts::kFrameType) {
    status = SIGNLCI(GETEDT(), codes::kNotOnSetType, "SFMFDE", "CI ", texts::kFrameType,
                     frame_lu_number(lu_descriptor));
    return false;
  }
  const int32_t origin = IGTOOR(context, status);
  if (is_failure(status)) return false;
  const int32_t copy_number = IGTOCN(context, status);
  if (is_failure(status)) return false;
  int32_t fid = -1;
  GTIUFN(context, fid, status);
  if (is_failure(status)) return false;
  CGTOID(text.text_arg(), context, status);
  if (is_failure(status)) return false;
  // Drops any status short of failure left by the getters, so that false with status 0 means "no
  // descriptor yet" and false with a failure means the search broke off. IGTFT relies on that
  // difference.
  status = 0;
  int32_t looked = 0;
  const int32_t name = MMGSH(library_pool(), text.trimmed(), 1, -1, fid, looked);
  // An identifier the file never stored names no frame type of it.
  if (looked != 0) return false;
  int32_t steps = 0;
  for (int32_t d = at(lu_descriptor, lu_words::kFrameDescriptors); d != 0;
       d = frame_word(d, fd_words::kNext)) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "SFMFDE", texts::kWildLoop100);
      return false;
    }
    // All four words must agree: two FRAME objects of the same name in one file, with copy numbers
    // 0 and 1, are separate frame types with separate descriptors.
    if (frame_word(d, fd_words::kFid) == fid && frame_word(d, fd_words::kName) == name &&
        frame_word(d, fd_words::kOrigin) == origin &&
        frame_word(d, fd_words::kCopyNumber) == copy_number) {
      descriptor = d;
      return true;
    }
  }
  return false;
}

int32_t IGTFT(const int32_t& lu, const int32_t& origin, const int32_t& copy_number,
              std::string_view frame_name, int32_t& status) {
  status = 0;
  // Must live until the searches below are done, since the wildcard is in force only during its
  // lifetime.
  const StarWildcard star;
  const OwnContext context(-1, status);
  if (context.block() == -1) return -1;
  const int32_t lu_descriptor = lu_check(lu, "SLULDP", status);
  if (lu_descriptor == 0) return -1;
  const int32_t n = context.block();
  LUTOCX(lu_descriptor, n, status);
  if (is_failure(status)) return -1;
  FNDSET(n, store_texts::kAnyText, texts::kFrameType, 2, status);
  if (is_failure(status)) return -1;
  FNDOBJ(n, frame_name, copy_number, origin, 1, 2, status);
  if (is_failure(status)) return -1;
  int32_t descriptor = 0;
  // Looking before making keeps one descriptor per FRAME object: asking again for the same frame
  // gives the same FTID.
  if (!SFMFDE(n, lu_descriptor, descriptor, status)) {
    if (is_failure(status)) return -1;
    SFDCRE(n, lu_descriptor, descriptor, status);
    if (is_failure(status)) return -1;
  }
  status = 0;
  return frame_word(descriptor, fd_words::kFtid);
}

void FMFEP(const int32_t& lu_descriptor, const int32_t& ftid, int32_t& descriptor,
           int32_t& frame_map, int32_t& status) {
  status = 0;
  frame_map = 0;
  descriptor = descriptor_with_ftid(lu_descriptor, ftid, "FMFEP", status);
  if (is_failure(status)) return;
  const int32_t lu = frame_lu_number(lu_descriptor);
  if (descriptor == 0) {
    status = SIGNLII(GETEDT(), codes::kFrameTypeNotFound, "FMFEP", "II ", lu, ftid);
    return;
  }
  if (frame_word(descriptor, fd_words::kMapHandle) == 0) {
    SFECRE(lu_descriptor, descriptor, status);
    // The handle is tested as well as the status, so a build that reports success without leaving
    // a map is also caught. The builder's own status is replaced here, unlike in
    // frame_type_with_map; descriptor stays set while frame_map is 0.
    if (is_failure(status) || frame_word(descriptor, fd_words::kMapHandle) == 0) {
      status = SIGNLII(GETEDT(), codes::kMissingFrameMap, "FMFEP", "II ", lu, ftid);
      return;
    }
  }
  frame_map = frame_word(descriptor, fd_words::kMap);
}

void FDCRE(const int32_t& context, const int32_t& lu, int32_t& ftid, int32_t& status) {
  ftid = -1;
  const int32_t lu_descriptor = lu_check(lu, "SLULDP", status);
  if (lu_descriptor == 0) return;
  int32_t descriptor = 0;
  if (is_lis_lu(lu_descriptor)) {
    SFDLCR(context, lu_descriptor, descriptor, status);
  } else {
    SFDCRE(context, lu_descriptor, descriptor, status);
  }
  // The FTID depends on the descriptor alone, while status goes back as the maker left it; -1
  // remains when no descriptor came out.
  if (descriptor != 0) ftid = frame_word(descriptor, fd_words::kFtid);
}

}  // namespace wellio
