/*
 * Keeps lists of condition handlers inside a plain array of words, where a link is a word number
 * and 0 ends a chain. EDTINI must lay a table out first: it strings the entries into one free
 * chain, from which ADDHDL takes an entry and to which DELHDL returns it. A list head is itself a
 * link word, so both routines treat head and entry alike. Handlers are held as handles from one
 * registry shared by the tables, and searches never match handle 0.
 */
#include "wellio/foundation/dispatch_table.h"

#include <algorithm>

#include "platform/handles/handle_table.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/report_texts.h"

namespace wellio {
namespace {

namespace texts = report_texts;

// A list walk that has not ended after this many steps runs in a circle.
constexpr int32_t kWildLoopSteps = 16777216;
constexpr int32_t kMaxListPosition = 20;
constexpr int32_t kHandlerNotFound = 858707;

platform::HandleTable<ConditionHandler>& registry() {
  static platform::HandleTable<ConditionHandler> table;
  return table;
}

// The status a front on the library's table leaves: the catalogue code of
// the severity, or the status itself when none fits.
int32_t front_status(int32_t status) {
  // 3 becomes 924339 = 65536 * 14 + 16 * 427 + 3: the severity stays in the low bits, so
  // is_failure answers the same before and after.
  switch (status) {
    case 0:
      return 924288;
    case 1:
      return 924305;
    case 2:
      return 924322;
    case 3:
      return 924339;
    case 4:
      return 924372;
    case 7:
      return 924391;
    default:
      return status;
  }
}

// The message number of the code when the table has a list for it; -1 after
// reporting "ILLEGAL EXCEPTION CODE" under the routine's name otherwise.
int32_t list_number(const EdtWords& edt, const int32_t& code, std::string_view routine,
                    int32_t& status) {
  // The mask keeps m at 0 or above, so -1 cannot be mistaken for a list. Facility and severity
  // play no part: 858707 goes to list 421, as does any other code with that message number.
  int32_t m = message_number(code);
  if (m <= edt.numcod()) return m;
  SIGTXTI(status, 3, routine, texts::kIllegalExceptionCode, code);
  return -1;
}

}  // namespace

bool EdtWords::running(int32_t handle, int32_t levels) const {
  // Only ten level words exist, with the list heads right behind them, hence the cap. A level word
  // that names no entry is skipped before it can serve as an index.
  for (int32_t level = 0; level < std::min(levels, kMaxNesting); ++level) {
    int32_t e = (*this)[level_word(level)];
    if (is_entry(e) && (*this)[e + 1] == handle) return true;
  }
  return false;
}

int32_t handler_handle(ConditionHandler handler) {
  if (handler == nullptr) return 0;
  int32_t handle = registry().handle_of(handler);
  return handle != 0 ? handle : registry().add(handler);
}

ConditionHandler handler_of(int32_t handle) {
  ConditionHandler* handler = registry().find(handle);
  return handler != nullptr ? *handler : nullptr;
}

void EDTINI(int32_t* table, const int32_t& size, const int32_t& numcod, int32_t& status) {
  if (numcod <= 0) {
    SIGTXTI(status, 5, "EDTINI", texts::kBadNumcod, numcod);
    return;
  }
  // 431 codes need at least 881 words; the sum is made in 64 bits because doubling a large numcod
  // would overflow.
  if (size < 2 * static_cast<int64_t>(numcod) + 19) {
    SIGTXTI(status, 5, "EDTINI", texts::kBadSize, size);
    return;
  }
  EdtWords edt(table);
  if (edt.depth() > 0) SIGTXT0(status, 2, "EDTINI", texts::kActiveHandlers);
  status = 0;
  // Cleared whether or not the table was set up before, so that a table of
  // stale words cannot leave phantom entries in its lists.
  std::fill(table + 3, table + size, 0);
  edt[1] = size;
  edt[2] = numcod;
  edt[3] = numcod + 17;
  // With 431 codes and 2174 words the entries start at word 448; the last, at 2172, links to 0,
  // and word 2174 is left over.
  for (int32_t e = numcod + 17; e + 1 <= size; e += 2) edt[e] = e + 3 <= size ? e + 2 : 0;
}

void ADDHDL(int32_t* table, const int32_t& code, ConditionHandler handler, const int32_t& position,
            int32_t& status) {
  EdtWords edt(table);
  const int32_t m = list_number(edt, code, "ADDHDL", status);
  if (m < 0) return;
  int32_t pos = position;
  if (pos < 0 || pos > kMaxListPosition) {
    SIGTXTII(status, 2, "ADDHDL", texts::kIllegalListPosition, position, code);
    pos = pos < 0 ? 0 : kMaxListPosition;
  }
  status = 0;
  int32_t before = EdtWords::head(m);
  // Stops at the link to change: position 3 passes two entries, 0 and 1 pass none and put the
  // handler first, and a position past the end appends.
  for (int32_t k = 1; k < pos && edt[before] != 0; ++k) before = edt[before];
  int32_t e = edt[3];
  if (e == 0) {
    SIGTXTI(status, 3, "ADDHDL", texts::kNoSpaceForHandler, code);
    return;
  }
  // The free chain must move on before the entry's link word is overwritten, as that word serves
  // both chains.
  edt[3] = edt[e];
  edt[e + 1] = handler_handle(handler);
  edt[e] = edt[before];
  edt[before] = e;
}

void DELHDL(int32_t* table, const int32_t& code, ConditionHandler handler, const int32_t& position,
            int32_t& status) {
  EdtWords edt(table);
  const int32_t m = list_number(edt, code, "DELHDL", status);
  if (m < 0) return;
  if (position < 0 || position > kMaxListPosition) {
    SIGTXTII(status, 3, "DELHDL", texts::kIllegalListPosition, position, code);
    return;
  }
  status = 0;
  int32_t before = EdtWords::head(m);
  if (edt[before] == 0) {
    status = kHandlerNotFound;
    return;
  }
  if (position > 0) {
    for (int32_t k = 1; k < position; ++k) {
      before = edt[before];
      // Word 0 would lie in front of the table, so it must not be used as an index.
      if (before == 0) break;
    }
    if (before == 0 || edt[before] == 0) {
      status = kHandlerNotFound;
      return;
    }
  } else {
    int32_t handle = handler_handle(handler);
    int32_t examined = 0;
    while (true) {
      int32_t e = edt[before];
      if (e == 0) {
        status = kHandlerNotFound;
        return;
      }
      if (++examined % kMaxListPosition == 0)
        SIGTXTI(status, 2, "DELHDL", texts::kTooManyHandlersTable, code);
      // Without the test for 0 a null handler would match a deactivated entry.
      if (handle != 0 && edt[e + 1] == handle) break;
      before = e;
      if (examined >= kWildLoopSteps) {
        SIGTXT0(status, 5, "DELHDL", texts::kWildLoop50);
        return;
      }
    }
  }
  int32_t e = edt[before];
  // The comparison is by handle, so a handler running for one code cannot be taken out of another
  // code's list either.
  if (edt.running(edt[e + 1], edt.depth())) {
    SIGTXTI(status, 3, "DELHDL", texts::kHandlerIsActive, code);
    return;
  }
  edt[before] = edt[e];
  edt[e] = edt[3];
  edt[3] = e;
}

void DAHDL(int32_t* table, ConditionHandler handler, const int32_t& position, int32_t& status) {
  EdtWords edt(table);
  status = 0;
  int32_t depth = std::min(edt.depth(), kMaxNesting);
  if (position >= 1 && position <= depth) {
    int32_t e = edt[EdtWords::level_word(position - 1)];
    // Only the handle is cleared; the entry stays linked, so a walk standing on it can still go
    // on. Position 1 is level 0, word 6.
    if (edt.is_entry(e)) edt[e + 1] = 0;
    return;
  }
  if (position == 0) {
    int32_t handle = handler_handle(handler);
    for (int32_t level = depth - 1; level >= 0; --level) {
      int32_t e = edt[EdtWords::level_word(level)];
      if (handle != 0 && edt.is_entry(e) && edt[e + 1] == handle) {
        edt[e + 1] = 0;
        return;
      }
    }
    SIGTXT0(status, 3, "DAHDL", texts::kHandlerNotActive);
    return;
  }
  SIGTXTI(status, 3, "DAHDL", texts::kNoActiveHandlerAt, position);
}

int32_t FNDHDL(int32_t* table, const int32_t& code, ConditionHandler handler, int32_t& status) {
  EdtWords edt(table);
  const int32_t m = list_number(edt, code, "FNDHDL", status);
  if (m < 0) return -1;
  status = 0;
  // Even a search adds a routine to the registry when it is not there yet.
  int32_t handle = handler_handle(handler);
  int32_t position = 0;
  for (int32_t e = edt[EdtWords::head(m)]; e != 0; e = edt[e]) {
    if (++position % kMaxListPosition == 0)
      SIGTXTI(status, 2, "FNDHDL", texts::kTooManyHandlersTable, code);
    if (handle != 0 && edt[e + 1] == handle) return position;
    if (position >= kWildLoopSteps) {
      SIGTXT0(status, 5, "FNDHDL", texts::kWildLoop10);
      return -1;
    }
  }
  status = 3;
  return -1;
}

int32_t NUMHDL(int32_t* table, const int32_t& code, int32_t& status) {
  EdtWords edt(table);
  const int32_t m = list_number(edt, code, "NUMHDL", status);
  if (m < 0) return -1;
  status = 0;
  int32_t count = 0;
  for (int32_t e = edt[EdtWords::head(m)]; e != 0; e = edt[e]) {
    // Twenty entries are counted, a twenty-first gives -1; this also ends a list that runs in a
    // circle.
    if (count == kMaxListPosition) {
      SIGTXTI(status, 2, "NUMHDL", texts::kTooManyHandlersTable, code);
      return -1;
    }
    ++count;
  }
  return count;
}

void ADDHDW(const int32_t& code, ConditionHandler handler, const int32_t& position,
            int32_t& status) {
  ADDHDL(GETEDT(), code, handler, position, status);
  status = front_status(status);
}

void DELHDW(const int32_t& code, ConditionHandler handler, const int32_t& position,
            int32_t& status) {
  DELHDL(GETEDT(), code, handler, position, status);
  status = front_status(status);
}

int32_t FNDHDW(const int32_t& code, ConditionHandler handler, int32_t& status) {
  int32_t position = FNDHDL(GETEDT(), code, handler, status);
  status = front_status(status);
  return position;
}

int32_t NUMHDW(const int32_t& code, int32_t& status) {
  int32_t count = NUMHDL(GETEDT(), code, status);
  status = front_status(status);
  return count;
}

}  // namespace wellio
