/*
 * Turns typed arguments into a flat list of words and hands it, with an exception code, to a chain
 * of handlers or straight to the console. The signal fronts go through signal_with to SIGNL, which
 * packs the words by the letters of the type text, offers the condition to the list of the
 * message's number, then to list 0, and returns the settled answer or the code. The report fronts
 * go through report_with to SIGTXT and EBORT without a table, which is how SIGNL reports its own
 * faults. Arguments travel by address and must outlive the call. The table must be set up before
 * the first signal.
 */
#pragma once
// Condition signalling: a routine that meets a condition signals its exception
// code with the message's arguments to the handlers of a dispatch table
// (SIGNL and its fronts); faults of the machinery itself are direct reports
// with their own text (SIGTXT and its fronts, written by EBORT).
//
// An argument of a signal travels as words: the address of the argument and,
// for a text, a second word holding its length. The fronts below build those
// words from ordinary C++ arguments; integers and logicals are int32_t, reals
// float, double-precision reals double, texts std::string_view.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "wellio/foundation/export.h"

namespace wellio {

// One argument word: an argument's address, or the length of the text before.
using ArgWord = std::uintptr_t;
// The limit counts words, not arguments: a number takes one and a text two, so twenty integers fit
// but only ten texts. SIGNL answers a type text that needs more with a report of its own and calls
// no handler. The longest front below, SIGNLI5CI5, uses 12.
inline constexpr int kMaxArgWords = 20;
using ArgWords = std::array<ArgWord, kMaxArgWords>;

// Entry k of the packed argument list: argument k's address and, for a text,
// its length.
struct PackedArg {
  // Untyped: the letter at the same position in the type text says what this points at, such as a
  // number or the first character of a text. Entries past the last letter stay null.
  const void* address = nullptr;
  // Filled in only for a letter C or c and left at 0 otherwise. An empty text has length 0 too, so
  // the length can't tell a text from a number. The characters need no terminating NUL, since this
  // bounds them.
  int32_t length = 0;
};
using PackedArgs = std::array<PackedArg, kMaxArgWords>;

// A condition handler: answers with an exception code whose severity steers
// the dispatcher (7 pass on, 5 fatal, anything else settles the signal). It may
// change the code word.
using ConditionHandler = int32_t (*)(const PackedArgs& args, int32_t& code,
                                     std::string_view routine, std::string_view types,
                                     const ArgWords& words);

// The library's exception dispatch table.
int32_t* GETEDT();

// The dispatcher. `words` holds at most 20 argument words.
int32_t SIGNL(int32_t* table, int32_t& code, std::string_view routine, std::string_view types,
              std::span<const ArgWord> words);

// The direct report: formats `message` with its arguments, writes it on the
// console unit and ends the process on severity 5 while stopping is armed.
void SIGTXT(int32_t& status, const int32_t& code, std::string_view routine,
            std::string_view message, std::string_view types, std::span<const ArgWord> words);
// Formats through FMTMSG and writes the buffered lines, or none when formatting failed; the
// severity test follows either way. On severity 5 with the stop armed it writes a closing line,
// flushes the units and exits with 2, so the caller gets nothing back. Otherwise status becomes
// the code passed in, and a formatting failure isn't returned.
void EBORT(const PackedArgs& args, const int32_t& code, std::string_view routine,
           std::string_view message, std::string_view types, int32_t& status);

// Arms (non-zero) or disarms (0) the stop on fatal direct reports.
WELLIO_API void ERSTOP(const int32_t& flag);

namespace signal_detail {

// Ends the recursion once the arguments are used up; out then stands one past the last word
// written.
inline void append_words(ArgWord*&) {}

// Writes the words of one argument at out, moves out past them and recurses on the rest, so the
// words keep the order of the arguments. An integer followed by the text "GR" gives three words:
// the integer's address, the address of 'G', and 2. Nothing here counts the words, so the array
// behind out must have room for them all.
template <class First, class... Rest>
void append_words(ArgWord*& out, const First& first, const Rest&... rest) {
  // The branch is chosen at compile time from the argument's C++ type, not from the type letters.
  // A string literal handed straight to the template therefore also becomes an address and a
  // length.
  if constexpr (std::is_convertible_v<const First&, std::string_view>) {
    // This view ends with the branch, but the word holds the address of the characters, which
    // belong to the caller.
    std::string_view text(first);
    *out++ = reinterpret_cast<ArgWord>(text.data());
    *out++ = static_cast<ArgWord>(text.size());
  } else {
    // The match is exact because only the address travels, and the bytes behind it are read by the
    // type letter. A 64-bit integer or a bool has another width than int32_t, so it is stopped
    // here at compile time.
    static_assert(std::is_same_v<First, int32_t> || std::is_same_v<First, float> ||
                      std::is_same_v<First, double>,
                  "signal arguments are int32_t, float, double or texts");
    *out++ = reinterpret_cast<ArgWord>(&first);
  }
  append_words(out, rest...);
}

// Shared body of the SIGNL fronts. The words point at the caller's arguments, which stay alive
// until SIGNL returns; a handler must not keep an address beyond that. The type text isn't
// compared with the arguments, so its letters must match them in number and order.
template <class... Args>
int32_t signal_with(int32_t* table, const int32_t& code, std::string_view routine,
                    std::string_view types, const Args&... args) {
  // Sized for the largest list SIGNL accepts; the unused tail isn't passed on.
  ArgWords words{};
  ArgWord* out = words.data();
  append_words(out, args...);
  // SIGNL takes the code by writable reference and a handler may change it. The copy keeps the
  // caller's constant untouched, so a changed code shows only in the return value, which is this
  // word when the handlers all pass the signal on.
  int32_t code_word = code;
  // The distance from the start of the array to out is the number of words written: 0 for SIGNL0,
  // 3 for SIGNLIC.
  return SIGNL(
      table, code_word, routine, types,
      std::span<const ArgWord>(words.data(), static_cast<std::size_t>(out - words.data())));
}

// Gathers words as signal_with does, but for SIGTXT: no handlers are asked, and the caller
// supplies the message text. The code needs no copy, since SIGTXT takes it as a constant. SIGTXT
// ignores the outcome of packing, so a new front has to stay within 20 words.
template <class... Args>
void report_with(int32_t& status, const int32_t& code, std::string_view routine,
                 std::string_view message, std::string_view types, const Args&... args) {
  ArgWords words{};
  ArgWord* out = words.data();
  append_words(out, args...);
  SIGTXT(status, code, routine, message, types,
         std::span<const ArgWord>(words.data(), static_cast<std::size_t>(out - words.data())));
}

}  // namespace signal_detail

// Fronts of SIGNL with fixed argument lists: (table, code, routine name,
// argument-type text, arguments). Each is called with the argument-type text
// its name spells ("IC " for SIGNLIC).
inline int32_t SIGNL0(int32_t* table, const int32_t& code, std::string_view routine,
                      std::string_view types) {
  // The word list is empty here, and the type text starts with a blank, where the counting of
  // letters stops at 0.
  return signal_detail::signal_with(table, code, routine, types);
}
// When the caller gives a literal, a1 refers to a temporary, which lasts until the full call
// expression ends and so covers the handlers.
inline int32_t SIGNLI(int32_t* table, const int32_t& code, std::string_view routine,
                      std::string_view types, const int32_t& a1) {
  return signal_detail::signal_with(table, code, routine, types, a1);
}
// One argument but two words; with "C " SIGNL packs them into a single entry holding address and
// length.
inline int32_t SIGNLC(int32_t* table, const int32_t& code, std::string_view routine,
                      std::string_view types, std::string_view a1) {
  return signal_detail::signal_with(table, code, routine, types, a1);
}
// A double takes one word like an integer, since the word holds its address and not its value.
inline int32_t SIGNLD(int32_t* table, const int32_t& code, std::string_view routine,
                      std::string_view types, const double& a1) {
  return signal_detail::signal_with(table, code, routine, types, a1);
}
// The word points at a float: passing by reference avoids the promotion to double that a C
// variable argument list would bring.
inline int32_t SIGNLR(int32_t* table, const int32_t& code, std::string_view routine,
                      std::string_view types, const float& a1) {
  return signal_detail::signal_with(table, code, routine, types, a1);
}
inline int32_t SIGNLII(int32_t* table, const int32_t& code, std::string_view routine,
                       std::string_view types, const int32_t& a1, const int32_t& a2) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2);
}
// Words and entries drift apart after a text: there are three words, a1's address, a2's address
// and a2's length, but two entries, the second holding both words of the text.
inline int32_t SIGNLIC(int32_t* table, const int32_t& code, std::string_view routine,
                       std::string_view types, const int32_t& a1, std::string_view a2) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2);
}
// The text fills words 0 and 1, so a2 sits in word 2 but in entry 1. Passing "IC " here would make
// SIGNL take the text's address for an integer's and its length for a text's address, which is why
// the letters must follow the argument order.
inline int32_t SIGNLCI(int32_t* table, const int32_t& code, std::string_view routine,
                       std::string_view types, std::string_view a1, const int32_t& a2) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2);
}
inline int32_t SIGNLCC(int32_t* table, const int32_t& code, std::string_view routine,
                       std::string_view types, std::string_view a1, std::string_view a2) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2);
}
inline int32_t SIGNLIII(int32_t* table, const int32_t& code, std::string_view routine,
                        std::string_view types, const int32_t& a1, const int32_t& a2,
                        const int32_t& a3) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3);
}
inline int32_t SIGNLIIIB(int32_t* table, const int32_t& code, std::string_view routine,
                         std::string_view types, const int32_t& a1, const int32_t& a2,
                         const int32_t& a3) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3);
}
inline int32_t SIGNLIIC(int32_t* table, const int32_t& code, std::string_view routine,
                        std::string_view types, const int32_t& a1, const int32_t& a2,
                        std::string_view a3) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3);
}
inline int32_t SIGNLICI(int32_t* table, const int32_t& code, std::string_view routine,
                        std::string_view types, const int32_t& a1, std::string_view a2,
                        const int32_t& a3) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3);
}
// Five words: a1 in word 0, a2 in words 1 and 2, a3 in words 3 and 4.
inline int32_t SIGNLICC(int32_t* table, const int32_t& code, std::string_view routine,
                        std::string_view types, const int32_t& a1, std::string_view a2,
                        std::string_view a3) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3);
}
inline int32_t SIGNLCII(int32_t* table, const int32_t& code, std::string_view routine,
                        std::string_view types, std::string_view a1, const int32_t& a2,
                        const int32_t& a3) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3);
}
inline int32_t SIGNLCCI(int32_t* table, const int32_t& code, std::string_view routine,
                        std::string_view types, std::string_view a1, std::string_view a2,
                        const int32_t& a3) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3);
}
inline int32_t SIGNLCCC(int32_t* table, const int32_t& code, std::string_view routine,
                        std::string_view types, std::string_view a1, std::string_view a2,
                        std::string_view a3) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3);
}
inline int32_t SIGNLIDD(int32_t* table, const int32_t& code, std::string_view routine,
                        std::string_view types, const int32_t& a1, const double& a2,
                        const double& a3) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3);
}
// Mixes widths: a2 points at a float and a3 at a double, so R and D exchanged in the type text
// would have both read at the wrong width.
inline int32_t SIGNLIRD(int32_t* table, const int32_t& code, std::string_view routine,
                        std::string_view types, const int32_t& a1, const float& a2,
                        const double& a3) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3);
}
inline int32_t SIGNLIRR(int32_t* table, const int32_t& code, std::string_view routine,
                        std::string_view types, const int32_t& a1, const float& a2,
                        const float& a3) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3);
}
inline int32_t SIGNLIIII(int32_t* table, const int32_t& code, std::string_view routine,
                         std::string_view types, const int32_t& a1, const int32_t& a2,
                         const int32_t& a3, const int32_t& a4) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4);
}
inline int32_t SIGNLIIIC(int32_t* table, const int32_t& code, std::string_view routine,
                         std::string_view types, const int32_t& a1, const int32_t& a2,
                         const int32_t& a3, std::string_view a4) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4);
}
inline int32_t SIGNLIICI(int32_t* table, const int32_t& code, std::string_view routine,
                         std::string_view types, const int32_t& a1, const int32_t& a2,
                         std::string_view a3, const int32_t& a4) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4);
}
inline int32_t SIGNLIICC(int32_t* table, const int32_t& code, std::string_view routine,
                         std::string_view types, const int32_t& a1, const int32_t& a2,
                         std::string_view a3, std::string_view a4) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4);
}
// The text in the middle shifts what follows it: a3 and a4 are words 3 and 4 but entries 2 and 3.
inline int32_t SIGNLICII(int32_t* table, const int32_t& code, std::string_view routine,
                         std::string_view types, const int32_t& a1, std::string_view a2,
                         const int32_t& a3, const int32_t& a4) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4);
}
inline int32_t SIGNLICIC(int32_t* table, const int32_t& code, std::string_view routine,
                         std::string_view types, const int32_t& a1, std::string_view a2,
                         const int32_t& a3, std::string_view a4) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4);
}
inline int32_t SIGNLCIII(int32_t* table, const int32_t& code, std::string_view routine,
                         std::string_view types, std::string_view a1, const int32_t& a2,
                         const int32_t& a3, const int32_t& a4) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4);
}
inline int32_t SIGNLCCII(int32_t* table, const int32_t& code, std::string_view routine,
                         std::string_view types, std::string_view a1, std::string_view a2,
                         const int32_t& a3, const int32_t& a4) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4);
}
// Four texts take eight words; counting from 0, argument k starts at word 2k.
inline int32_t SIGNLCCCC(int32_t* table, const int32_t& code, std::string_view routine,
                         std::string_view types, std::string_view a1, std::string_view a2,
                         std::string_view a3, std::string_view a4) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4);
}
inline int32_t SIGNLIIDD(int32_t* table, const int32_t& code, std::string_view routine,
                         std::string_view types, const int32_t& a1, const int32_t& a2,
                         const double& a3, const double& a4) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4);
}
inline int32_t SIGNLIIRR(int32_t* table, const int32_t& code, std::string_view routine,
                         std::string_view types, const int32_t& a1, const int32_t& a2,
                         const float& a3, const float& a4) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4);
}
inline int32_t SIGNLIIIII(int32_t* table, const int32_t& code, std::string_view routine,
                          std::string_view types, const int32_t& a1, const int32_t& a2,
                          const int32_t& a3, const int32_t& a4, const int32_t& a5) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4, a5);
}
// Builds the same five words as SIGNLIIIII. Only the type text differs, with L in second place,
// and SIGNL counts one word for L as for other letters except C and c.
inline int32_t SIGNLILIII(int32_t* table, const int32_t& code, std::string_view routine,
                          std::string_view types, const int32_t& a1, const int32_t& a2,
                          const int32_t& a3, const int32_t& a4, const int32_t& a5) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4, a5);
}
inline int32_t SIGNLIICII(int32_t* table, const int32_t& code, std::string_view routine,
                          std::string_view types, const int32_t& a1, const int32_t& a2,
                          std::string_view a3, const int32_t& a4, const int32_t& a5) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4, a5);
}
// Eight words for five entries: the texts a1, a2 and a4 start at words 0, 2 and 5, and the
// integers a3 and a5 are words 4 and 7.
inline int32_t SIGNLCCICI(int32_t* table, const int32_t& code, std::string_view routine,
                          std::string_view types, std::string_view a1, std::string_view a2,
                          const int32_t& a3, std::string_view a4, const int32_t& a5) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4, a5);
}
inline int32_t SIGNLIIIIII(int32_t* table, const int32_t& code, std::string_view routine,
                           std::string_view types, const int32_t& a1, const int32_t& a2,
                           const int32_t& a3, const int32_t& a4, const int32_t& a5,
                           const int32_t& a6) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4, a5, a6);
}
// The 7 in the name is a count and doesn't belong in the type text, which needs a letter for each
// argument: "IIIIIII ". SIGNL counts characters up to the blank, so "I7 " would pack two entries
// and leave five arguments out.
inline int32_t SIGNLI7(int32_t* table, const int32_t& code, std::string_view routine,
                       std::string_view types, const int32_t& a1, const int32_t& a2,
                       const int32_t& a3, const int32_t& a4, const int32_t& a5, const int32_t& a6,
                       const int32_t& a7) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4, a5, a6, a7);
}
// The name abbreviates "IIIIICIIIII ", eleven letters for twelve words. The text a6 takes words 5
// and 6, so a7 is word 7 but entry 6, and a11 is word 11 but entry 10.
inline int32_t SIGNLI5CI5(int32_t* table, const int32_t& code, std::string_view routine,
                          std::string_view types, const int32_t& a1, const int32_t& a2,
                          const int32_t& a3, const int32_t& a4, const int32_t& a5,
                          std::string_view a6, const int32_t& a7, const int32_t& a8,
                          const int32_t& a9, const int32_t& a10, const int32_t& a11) {
  return signal_detail::signal_with(table, code, routine, types, a1, a2, a3, a4, a5, a6, a7, a8, a9,
                                    a10, a11);
}

// Fronts of the direct report: (status, code, routine name, message text,
// arguments); each supplies its own argument-type text.
inline void SIGTXT0(int32_t& status, const int32_t& code, std::string_view routine,
                    std::string_view message) {
  // The blank type text yields no letters, so the message is formatted with an empty list. SIGNL
  // reports this way when its table isn't set up and there are no handler lists to walk.
  signal_detail::report_with(status, code, routine, message, " ");
}
inline void SIGTXTI(int32_t& status, const int32_t& code, std::string_view routine,
                    std::string_view message, const int32_t& a1) {
  signal_detail::report_with(status, code, routine, message, "I ", a1);
}
// SIGNL uses this for a message number outside its table, passing 4 as the code; EBORT copies that
// code into status, and SIGNL returns it as its result.
inline void SIGTXTII(int32_t& status, const int32_t& code, std::string_view routine,
                     std::string_view message, const int32_t& a1, const int32_t& a2) {
  signal_detail::report_with(status, code, routine, message, "II ", a1, a2);
}
inline void SIGTXTIII(int32_t& status, const int32_t& code, std::string_view routine,
                      std::string_view message, const int32_t& a1, const int32_t& a2,
                      const int32_t& a3) {
  signal_detail::report_with(status, code, routine, message, "III ", a1, a2, a3);
}
// Four words for three entries, the most that a report front here uses.
inline void SIGTXTIIC(int32_t& status, const int32_t& code, std::string_view routine,
                      std::string_view message, const int32_t& a1, const int32_t& a2,
                      std::string_view a3) {
  signal_detail::report_with(status, code, routine, message, "IIC ", a1, a2, a3);
}

// Fronts for by-value callers: the code and integers by value, texts
// NUL-terminated; they signal on the library's table.
int32_t CSIGNL0(int32_t code, const char* routine);
// a1 is the function's own copy, alive until the signal returns. Handlers get the address of that
// copy and not of the caller's variable.
int32_t CSIGNLI(int32_t code, const char* routine, int32_t a1);
// A null routine or a1 is turned into an empty text, with a null address and length 0, before a
// length is taken. Other texts are measured up to their NUL and passed on without being copied.
int32_t CSIGNLC(int32_t code, const char* routine, const char* a1);
int32_t CSIGNLCC(int32_t code, const char* routine, const char* a1, const char* a2);
// Supplies "CI " itself, so the letters always fit the arguments, whereas a caller of SIGNLCI has
// to pass them.
int32_t CSIGNLCI(int32_t code, const char* routine, const char* a1, int32_t a2);
int32_t CSIGNLCII(int32_t code, const char* routine, const char* a1, int32_t a2, int32_t a3);
// Either text may be null on its own; it still fills its two words, so the other text keeps its
// place in the list.
int32_t CSIGNLICC(int32_t code, const char* routine, int32_t a1, const char* a2, const char* a3);

// Signals 989937 (the application's message) with its integer under the
// caller's routine name; any other code is refused with 858723 under ISGAPX.
int32_t ISGAPX(int32_t& code, std::string_view routine, const int32_t& a1);

// Fronts of the logical-extent layer: seven integers and the word that holds
// the address of the eighth, signalled as "IIIIIIII " under LX2REA / LX2WRT.
int32_t CSIGLXR(int32_t& code, const int32_t& a1, const int32_t& a2, const int32_t& a3,
                const int32_t& a4, const int32_t& a5, const int32_t& a6, const int32_t& a7,
                const int32_t* const& a8_address);
// Unlike the CSIGNL fronts that take the code by value, this one and CSIGLXR give SIGNL the
// caller's own code word, so a handler's change to it reaches the caller. The pointer in
// a8_address goes into the list as it is, without being read here, and becomes the address in
// entry 7.
int32_t CSIGLXW(int32_t& code, const int32_t& a1, const int32_t& a2, const int32_t& a3,
                const int32_t& a4, const int32_t& a5, const int32_t& a6, const int32_t& a7,
                const int32_t* const& a8_address);

// Six integers, the second given by the word that holds its address,
// signalled as "IIIIII ".
int32_t CSIGNL6I(int32_t& code, std::string_view routine, const int32_t& a1,
                 const int32_t* const& a2_address, const int32_t& a3, const int32_t& a4,
                 const int32_t& a5, const int32_t& a6);

}  // namespace wellio
