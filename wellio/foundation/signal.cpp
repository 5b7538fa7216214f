#include "wellio/foundation/signal.h"

#include <algorithm>
#include <cstdlib>

#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_formatter.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/output_units.h"
#include "wellio/foundation/report_texts.h"

namespace wellio {
namespace {

namespace texts = report_texts;

// The stop switch: armed while the library is loaded until ERSTOP(0).
bool stop_armed = true;

// The library's table; all zero until the start-up sets it up, so that a
// signal before then is refused as "not properly initialised".
int32_t library_table[kLibraryTableSize] = {};

// How many words the arguments of an argument-type text take: one per letter,
// two for a text. Counting stops at the first blank.
struct ArgumentCount {
  int32_t letters = 0;
  int32_t words = 0;
};

ArgumentCount count_arguments(std::string_view types) {
  ArgumentCount count;
  for (char letter : types) {
    if (letter == ' ') break;
    ++count.letters;
    count.words += (letter == 'C' || letter == 'c') ? 2 : 1;
  }
  return count;
}

// Lays the argument words into the packed list: entry k gets argument k's
// address and, for a text, the length word that follows it. Fails (false)
// when the arguments need more than 20 words.
bool pack_arguments(std::string_view types, const ArgWords& words, PackedArgs& packed) {
  ArgumentCount count = count_arguments(types);
  if (count.words > kMaxArgWords) return false;
  std::size_t j = 0;
  for (int32_t k = 0; k < count.letters; ++k) {
    char letter = types[static_cast<std::size_t>(k)];
    packed[static_cast<std::size_t>(k)].address = reinterpret_cast<const void*>(words[j++]);
    if (letter == 'C' || letter == 'c')
      packed[static_cast<std::size_t>(k)].length = static_cast<int32_t>(words[j++]);
  }
  return true;
}

ArgWords copy_words(std::span<const ArgWord> words) {
  ArgWords copy{};
  std::copy_n(words.begin(), std::min<std::size_t>(words.size(), kMaxArgWords), copy.begin());
  return copy;
}

// Offers the condition to the handlers of one list (head word `head`) for
// nesting level `level`. Returns true with `answer` set when the signal is
// settled; false when the list is exhausted.
bool walk_list(EdtWords& edt, int32_t head, int32_t level, const PackedArgs& packed, int32_t& code,
               std::string_view routine, std::string_view types, const ArgWords& words,
               int32_t& answer) {
  const int32_t here = EdtWords::level_word(level);
  edt[here] = head;
  int32_t counter = 20;
  int32_t e = edt[head];
  while (e != 0) {
    if (counter == 0) {
      int32_t status = 0;
      SIGTXTI(status, 2, "SIGNL", texts::kTooManyHandlersSignal, code);
      if (is_failure(status)) {
        answer = status;
        return true;
      }
      counter = 20;
    }
    --counter;
    if (e < 1 || e + 1 > edt.size()) {
      SIGTXTII(answer, 4, "SIGNL", texts::kHandlerIndexOutOfRange, e, code);
      return true;
    }
    int32_t handle = edt[e + 1];
    if (handle == 0) {
      // A deactivated entry leaves the list unless an outer signal stands on
      // it; then it is passed over and this level stands on it instead, so
      // that a later unlink from here keeps it chained.
      bool outer_on_it = false;
      for (int32_t outer = 0; outer < level; ++outer)
        if (edt[EdtWords::level_word(outer)] == e) outer_on_it = true;
      if (outer_on_it) {
        edt[here] = e;
      } else {
        int32_t before = edt[here];
        edt[before] = edt[e];
        edt[e] = edt[3];
        edt[3] = e;
      }
      e = edt[edt[here]];
      continue;
    }
    if (edt.running(handle, level)) {
      SIGTXTI(answer, 4, "SIGNL", texts::kHandlerAlreadyActive, code);
      return true;
    }
    edt[here] = e;
    ConditionHandler handler = handler_of(handle);
    int32_t reply = handler != nullptr ? handler(packed, code, routine, types, words) : 7;
    // A handler that set the table up again has dropped every list and the
    // nesting words; nothing is left to walk.
    if (edt.depth() != level + 1) {
      answer = code;
      return true;
    }
    if (severity_of(reply) == 5) {
      SIGTXTI(answer, 5, "SIGNL", texts::kFatalAnswer, code);
      return true;
    }
    if (severity_of(reply) != 7) {
      answer = reply;
      return true;
    }
    e = edt[e];
  }
  return false;
}

int32_t dispatch(EdtWords& edt, int32_t depth, int32_t& code, std::string_view routine,
                 std::string_view types, std::span<const ArgWord> arg_words) {
  int32_t result = 0;
  if (depth >= kMaxNesting) {
    SIGTXTI(result, 4, "SIGNL", texts::kRecursedTooDeeply, code);
    return result;
  }
  if (edt[1] < edt[2] + 18) {
    SIGTXT0(result, 5, "SIGNL", texts::kTableNotInitialised);
    return result;
  }
  edt[4] = code;
  int32_t m = message_number(code);
  if (m == 0 || m > edt[2]) {
    SIGTXTII(result, 4, "SIGNL", texts::kIllegalErrorFieldCode, m, code);
    return result;
  }
  ArgWords words = copy_words(arg_words);
  PackedArgs packed{};
  if (!pack_arguments(types, words, packed)) {
    SIGTXTII(result, 4, "SIGNL", texts::kIllegalArgumentCount, count_arguments(types).letters,
             code);
    return result;
  }
  for (int32_t head : {EdtWords::head(m), EdtWords::head(0)}) {
    if (walk_list(edt, head, depth, packed, code, routine, types, words, result)) return result;
  }
  return code;
}

}  // namespace

int32_t* GETEDT() { return library_table; }

int32_t SIGNL(int32_t* table, int32_t& code, std::string_view routine, std::string_view types,
              std::span<const ArgWord> words) {
  EdtWords edt(table);
  // Every way out puts the depth back to what it was on entry.
  const int32_t depth = edt[5];
  edt[5] = depth + 1;
  int32_t result = dispatch(edt, depth, code, routine, types, words);
  edt[5] = depth;
  return result;
}

void SIGTXT(int32_t& status, const int32_t& code, std::string_view routine,
            std::string_view message, std::string_view types, std::span<const ArgWord> words) {
  // Callers pass at most four words, so packing cannot fail here.
  ArgWords copy = copy_words(words);
  PackedArgs packed{};
  pack_arguments(types, copy, packed);
  EBORT(packed, code, routine, message, types, status);
}

void EBORT(const PackedArgs& args, const int32_t& code, std::string_view routine,
           std::string_view message, std::string_view types, int32_t& status) {
  int32_t format_status = 0;
  FMTMSG(args, code, routine, types, texts::kExceptFacility, message, format_status);
  const int32_t console = console_unit();
  if (!is_failure(format_status)) {
    const LineBuffer& buffer = line_buffer();
    for (int32_t i = 0; i < buffer.count; ++i) write_record(console, buffer.line(i));
  }
  if (stop_armed && severity_of(code) == 5) {
    write_record(console, texts::kStopProcessing);
    flush_units();
    std::exit(2);
  }
  status = code;
}

void ERSTOP(const int32_t& flag) { stop_armed = flag != 0; }

int32_t ISGAPX(int32_t& code, std::string_view routine, const int32_t& a1) {
  constexpr int32_t kApplicationCode = 989937;
  if (code != kApplicationCode) return SIGNLI(GETEDT(), 858723, "ISGAPX", "I ", code);
  const ArgWord words[] = {reinterpret_cast<ArgWord>(&a1)};
  return SIGNL(GETEDT(), code, routine, "I ", words);
}

namespace {

int32_t signal_extent_words(int32_t& code, std::string_view routine, const int32_t& a1,
                            const int32_t& a2, const int32_t& a3, const int32_t& a4,
                            const int32_t& a5, const int32_t& a6, const int32_t& a7,
                            const int32_t* a8) {
  const ArgWord words[] = {reinterpret_cast<ArgWord>(&a1), reinterpret_cast<ArgWord>(&a2),
                           reinterpret_cast<ArgWord>(&a3), reinterpret_cast<ArgWord>(&a4),
                           reinterpret_cast<ArgWord>(&a5), reinterpret_cast<ArgWord>(&a6),
                           reinterpret_cast<ArgWord>(&a7), reinterpret_cast<ArgWord>(a8)};
  return SIGNL(GETEDT(), code, routine, "IIIIIIII ", words);
}

std::string_view c_text(const char* text) {
  return text != nullptr ? std::string_view(text) : std::string_view();
}

}  // namespace

int32_t CSIGLXR(int32_t& code, const int32_t& a1, const int32_t& a2, const int32_t& a3,
                const int32_t& a4, const int32_t& a5, const int32_t& a6, const int32_t& a7,
                const int32_t* const& a8_address) {
  return signal_extent_words(code, "LX2REA", a1, a2, a3, a4, a5, a6, a7, a8_address);
}

int32_t CSIGLXW(int32_t& code, const int32_t& a1, const int32_t& a2, const int32_t& a3,
                const int32_t& a4, const int32_t& a5, const int32_t& a6, const int32_t& a7,
                const int32_t* const& a8_address) {
  return signal_extent_words(code, "LX2WRT", a1, a2, a3, a4, a5, a6, a7, a8_address);
}

int32_t CSIGNL6I(int32_t& code, std::string_view routine, const int32_t& a1,
                 const int32_t* const& a2_address, const int32_t& a3, const int32_t& a4,
                 const int32_t& a5, const int32_t& a6) {
  const ArgWord words[] = {reinterpret_cast<ArgWord>(&a1), reinterpret_cast<ArgWord>(a2_address),
                           reinterpret_cast<ArgWord>(&a3), reinterpret_cast<ArgWord>(&a4),
                           reinterpret_cast<ArgWord>(&a5), reinterpret_cast<ArgWord>(&a6)};
  return SIGNL(GETEDT(), code, routine, "IIIIII ", words);
}

int32_t CSIGNL0(int32_t code, const char* routine) {
  return signal_detail::signal_with(GETEDT(), code, c_text(routine), " ");
}
int32_t CSIGNLI(int32_t code, const char* routine, int32_t a1) {
  return signal_detail::signal_with(GETEDT(), code, c_text(routine), "I ", a1);
}
int32_t CSIGNLC(int32_t code, const char* routine, const char* a1) {
  return signal_detail::signal_with(GETEDT(), code, c_text(routine), "C ", c_text(a1));
}
int32_t CSIGNLCC(int32_t code, const char* routine, const char* a1, const char* a2) {
  return signal_detail::signal_with(GETEDT(), code, c_text(routine), "CC ", c_text(a1), c_text(a2));
}
int32_t CSIGNLCI(int32_t code, const char* routine, const char* a1, int32_t a2) {
  return signal_detail::signal_with(GETEDT(), code, c_text(routine), "CI ", c_text(a1), a2);
}
int32_t CSIGNLCII(int32_t code, const char* routine, const char* a1, int32_t a2, int32_t a3) {
  return signal_detail::signal_with(GETEDT(), code, c_text(routine), "CII ", c_text(a1), a2, a3);
}
int32_t CSIGNLICC(int32_t code, const char* routine, int32_t a1, const char* a2, const char* a3) {
  return signal_detail::signal_with(GETEDT(), code, c_text(routine), "ICC ", a1, c_text(a2),
                                    c_text(a3));
}

}  // namespace wellio
