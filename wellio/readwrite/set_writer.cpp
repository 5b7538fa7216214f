/*
 * Routes sets of the store to an output LU by the LU's format: a LIS LU gets the record writer
 * that suits the set's type, any other LU the record made by GENWRT. The single-set entries end in
 * write_copy and differ in the role they pass; the two copy entries first ask for the mark that an
 * earlier write left on the set. The whole-file entry moves the caller's set cursor itself and,
 * for LIS, takes the FRAME sets in a second pass on a scratch block. There each set reports into
 * its own status, so one failure does not stop the others.
 */
#include "wellio/readwrite/set_writer.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/getter_texts.h"
#include "wellio/readwrite/lis_writer_routines.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/record_components.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/set_record_writer.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace store = store_texts;

// Compares exactly, case included, which is why write_lis_set brings the type to upper case first.
bool one_of(std::string_view type, std::initializer_list<std::string_view> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// The set at the context to the LIS LU by its type (every caller has
// checked that the LU is a LIS one).
void write_lis_set(int32_t context, int32_t lu, int32_t& status) {
  status = 0;
  // An answer of 0 means the LU was refused, with the reason already in status. Otherwise ld is
  // the value the flag test and most of the LIS writers work with.
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  if (!has(ld, lu_words::kFlags, lu_flags::kUnitOpen)) {
    status = SIGNLI(GETEDT(), record_io_codes::kLuNotOpen, "WRTSET", "I ", lu);
    return;
  }
  int32_t ignored = 0;
  // Done before the type is looked at, so even a set that gets no record moves the LU to its file.
  CXTOLU(ld, context, ignored);
  const std::string type = upper_identifier(text_from_getter(CGTTYP, context, ignored));
  const LisWriterRoutines& writers = lis_writer_routines();
  const std::string_view no_record = texts::kNoLisRecordTypes[0];
  if (one_of(type, {no_record, texts::kNoLisRecordTypes[1], texts::kNoLisRecordTypes[2],
                    store::kChannelType, store::kFileHeaderType, store::kOriginType})) {
    return;
  }
  // The two returns here skip the common failure check below: a failing reel or tape header keeps
  // its status but gets no kErrorWritingSet signal.
  if (type == texts::kReelHeaderType) return writers.WRT132(context, ld, status);
  if (type == texts::kTapeHeaderType) return writers.WRT130(context, ld, status);
  if (type == store::kTrType) {
    writers.W7STR(context, ld, status);
  } else if (type == store::kFileHeaderShortType) {
    writers.WRT128(context, ld, status);
  } else if (type == texts::kType47Type) {
    writers.W747(context, ld, status);
  } else if (type == store::kFrameType) {
    // This writer and W734 take the LU number where the others take ld. Both are plain int32_t, so
    // the compiler does not catch a mix-up.
    upper_layer_services().WRTFRM(context, lu, status);
  } else {
    writers.W734(context, lu, status);
  }
  if (!is_failure(status)) return;
  const std::string name = text_from_getter(CGTSNM, context, ignored);
  // The code this signal returns is dropped, so the caller still sees the writer's own, more
  // precise status.
  SIGNLICC(GETEDT(), codes::kErrorWritingSet, "WRTSET", "ICC ", lu, name, type);
}

// The most severe failure of the sets written.
using Failures = codes::WorstFailure;

// Every set of the file from the context's set cursor to the LIS LU, the
// FRAME sets of the whole file last.
void write_lis_file(int32_t context, int32_t lu, Failures& failures) {
  bool frames = false;
  int32_t walked = 0;
  // The set at the cursor is handled before the cursor moves, so the caller must have placed it on
  // a set. The continue for a FRAME set still runs SNXSET.
  for (; walked == 0; SNXSET(context, walked)) {
    int32_t ignored = 0;
    if (upper_identifier(text_from_getter(CGTTYP, context, ignored)) == store::kFrameType) {
      frames = true;
      continue;
    }
    int32_t status = 0;
    write_lis_set(context, lu, status);
    failures.keep(status);
  }
  if (!frames) return;
  int32_t status = 0;
  // The search below moves the scratch block's cursor instead of the caller's. If no block can be
  // made, the FRAME sets go unwritten and that status joins the failures.
  const ScratchBlock scratch(context, status);
  if (!scratch.made()) return failures.keep(status);
  int32_t found = 0;
  for (SFNSET(scratch.block(), store::kAnyText, store::kFrameType, 2, found); found == 0;
       SFNSET(scratch.block(), store::kAnyText, store::kFrameType, 1, found)) {
    write_lis_set(scratch.block(), lu, status);
    failures.keep(status);
  }
}

// A copy of a set already written: refused before the set is.
bool written_before(int32_t context, int32_t lu, std::string_view routine, std::string_view copy,
                    int32_t& status) {
  int32_t ignored = 0;
  if (SETMKL(context, lu, ignored)) return true;
  const std::string name = text_from_getter(CGTSNM, context, ignored);
  const std::string type = text_from_getter(CGTTYP, context, ignored);
  status = SIGNLCCC(GETEDT(), codes::kWriteSetFirst, routine, "CCC ", name, type, copy);
  return false;
}

// The role counts for GENWRT alone. On a LIS LU it is dropped, so a replacement or redundant copy
// goes through the same dispatch as the first write.
void write_copy(int32_t context, int32_t lu, int32_t mode, int32_t& status) {
  if (lu_format_is_lis(lu)) {
    write_lis_set(context, lu, status);
  } else {
    GENWRT(context, lu, mode, status);
  }
}

}  // namespace

void WRTSET(const int32_t& context, const int32_t& lu, int32_t& status) {
  write_copy(context, lu, component_roles::kSet, status);
}

void WRTFIL(const int32_t& context, const int32_t& lu, int32_t& status) {
  status = 0;
  const int32_t* c = checked_context(context, "WRTFIL", status);
  if (c == nullptr) return;
  // -1 means no set is selected. If SINSET finds no first set, its status is the answer and
  // nothing is written.
  if (c[cw::kSet] == -1) {
    SINSET(context, status);
    if (status != 0) return;
  }
  // Stays alive until the routine returns, so the FRAME search in write_lis_file runs within its
  // lifetime.
  const StarWildcard star;
  Failures failures;
  if (lu_format_is_lis(lu)) {
    write_lis_file(context, lu, failures);
  } else {
    // The status that ends the walk is not kept as a failure; only what GENWRT reports counts.
    for (int32_t walked = 0; walked == 0; SNXSET(context, walked)) {
      int32_t written = 0;
      GENWRT(context, lu, component_roles::kSet, written);
      failures.keep(written);
    }
  }
  status = failures.value;
}

void WRTRST(const int32_t& context, const int32_t& lu, int32_t& status) {
  status = 0;
  if (!written_before(context, lu, "WRTRST", texts::kReplacementCopy, status)) return;
  int32_t read = 0;
  const std::string name = text_from_getter(CGTSNM, context, read);
  // A name that cannot be read is treated like an empty one. The test comes after the mark check,
  // so an unwritten set without a name is reported as unwritten.
  if (read != 0 || name.empty()) {
    int32_t ignored = 0;
    const std::string type = text_from_getter(CGTTYP, context, ignored);
    status = SIGNLCC(GETEDT(), codes::kReplacementUnmatched, "WRTRST", "CC ", type,
                     texts::kWillNotBeWritten);
    return;
  }
  write_copy(context, lu, component_roles::kReplacementSet, status);
}

void WRTCST(const int32_t& context, const int32_t& lu, int32_t& status) {
  status = 0;
  if (!written_before(context, lu, "WRTCST", texts::kRedundantCopy, status)) return;
  write_copy(context, lu, component_roles::kRedundantSet, status);
}

}  // namespace wellio
