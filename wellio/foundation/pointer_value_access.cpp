/*
 * Moves single values and texts between callers and the memory behind pointer values. The exported
 * routines differ in value type, in counting from 0 or 1 and in the name they hand down for
 * reports. Helpers turn the element number into a byte offset and ask reach_pointer_value for the
 * address; when that gives nullptr, nothing is copied. Routines ending in 1 subtract one first and
 * then share the helpers of the others.
 */
#include "wellio/foundation/pointer_value_access.h"

#include <algorithm>
#include <cstring>

#include "wellio/foundation/pointer_value.h"

namespace wellio {
namespace {

// Element i (0-based) of `size` bytes, or nullptr after the report.
std::byte* element(std::string_view routine, int32_t p, int64_t i, int64_t size) {
  // The product is formed in 64 bits, so a 32-bit element number times a 32-bit length cannot
  // overflow. Element 3 of 8 bytes asks for bytes 24 to 31.
  return reach_pointer_value(routine, p, i * size, size);
}

template <class T>
void put(std::string_view routine, int32_t p, int64_t i, const T& value) {
  // Copying bytes puts no alignment demand on the address, unlike a store through a cast pointer.
  if (std::byte* at = element(routine, p, i, sizeof(T))) std::memcpy(at, &value, sizeof(T));
}

template <class T>
T get(std::string_view routine, int32_t p, int64_t i) {
  T value{};
  if (const std::byte* at = element(routine, p, i, sizeof(T))) std::memcpy(&value, at, sizeof(T));
  return value;
}

void put_text(std::string_view routine, std::string_view text, int32_t n, int64_t i, int32_t L,
              int32_t p) {
  // An element without length returns before the address is asked for, so it makes no report.
  if (L <= 0) return;
  auto* at = reinterpret_cast<char*>(element(routine, p, i, L));
  if (at == nullptr) return;
  // The count may exceed the text; the characters it does not have are blanks.
  std::size_t take = std::min<std::size_t>(
      {static_cast<std::size_t>(std::max(n, 0)), static_cast<std::size_t>(L), text.size()});
  // With text ABC, n = 5 and L = 4, three characters are copied and one blank follows.
  std::memcpy(at, text.data(), take);
  std::fill(at + take, at + L, ' ');
}

void put_terminated(std::string_view routine, std::string_view text, int32_t n, int64_t i,
                    int32_t L, int32_t p) {
  if (L <= 0) return;
  auto* at = reinterpret_cast<char*>(element(routine, p, i, L));
  if (at == nullptr) return;
  // With text ABC, n = 5 and L = 8, the element gets three characters, two blanks and a NUL at
  // byte 5; byte 6 keeps its old content and byte 7 becomes NUL.
  int32_t count = std::clamp(n, 0, L);
  std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(count), text.size());
  std::memcpy(at, text.data(), take);
  std::fill(at + take, at + count, ' ');
  if (count < L) at[count] = '\0';
  // Matters when count equals L: the copy has then filled the element, and its last character
  // gives way to the NUL.
  at[L - 1] = '\0';
}

void get_text(std::string_view routine, int32_t p, int32_t L, int64_t i, int32_t count,
              FixedText text) {
  count = std::clamp(count, 0, text.length());
  // Only the bytes wanted are asked for, so the extent need not cover the rest of the element.
  // With L = 4 and count = 6, four characters come from the element and two are blanks.
  int32_t from_element = std::clamp(L, 0, count);
  const char* at = nullptr;
  if (from_element > 0) {
    at = reinterpret_cast<const char*>(reach_pointer_value(routine, p, i * L, from_element));
    if (at == nullptr) from_element = 0;
  }
  // memcpy must not get a null pointer even for zero bytes, hence the literal.
  std::memcpy(text.data(), at == nullptr ? "" : at, static_cast<std::size_t>(from_element));
  std::fill(text.data() + from_element, text.data() + count, ' ');
}

void get_terminated(std::string_view routine, int32_t p, int32_t L, int64_t i, int32_t count,
                    FixedText text) {
  // A zero or negative bound leaves the result untouched, where get_text would still write blanks.
  int32_t limit = std::min({L, count, text.length()});
  if (limit <= 0) return;
  const auto* at = reinterpret_cast<const char*>(reach_pointer_value(routine, p, i * L, limit));
  if (at == nullptr) return;
  // Without a NUL in the first `limit` characters, all of them are copied and no blank is added.
  for (int32_t k = 0; k < limit; ++k) {
    if (at[k] == '\0') {
      text[k] = ' ';
      return;
    }
    text[k] = at[k];
  }
}

}  // namespace

void PVPUTI(const int32_t& p, const int32_t& i, const int32_t& value) {
  put("PVPUTI", p, i, value);
}
void PVPUTL(const int32_t& p, const int32_t& i, const int32_t& value) {
  put("PVPUTL", p, i, value);
}
void PVPUTR(const int32_t& p, const int32_t& i, const float& value) { put("PVPUTR", p, i, value); }
void PVPUTD(const int32_t& p, const int32_t& i, const double& value) { put("PVPUTD", p, i, value); }
void PVPUTC(std::string_view text, const int32_t& n, const int32_t& i, const int32_t& L,
            const int32_t& p) {
  put_text("PVPUTC", text, n, i, L, p);
}
void PVPUTZ(std::string_view text, const int32_t& n, const int32_t& i, const int32_t& L,
            const int32_t& p) {
  put_terminated("PVPUTZ", text, n, i, L, p);
}

void PVPTI1(const int32_t& p, const int32_t& i, const int32_t& value) {
  // Widening before the subtraction keeps the smallest 32-bit i from overflowing.
  put("PVPTI1", p, int64_t{i} - 1, value);
}
void PVPTL1(const int32_t& p, const int32_t& i, const int32_t& value) {
  put("PVPTL1", p, int64_t{i} - 1, value);
}
void PVPTR1(const int32_t& p, const int32_t& i, const float& value) {
  put("PVPTR1", p, int64_t{i} - 1, value);
}
void PVPTD1(const int32_t& p, const int32_t& i, const double& value) {
  put("PVPTD1", p, int64_t{i} - 1, value);
}
void PVPTC1(std::string_view text, const int32_t& n, const int32_t& i, const int32_t& L,
            const int32_t& p) {
  put_text("PVPTC1", text, n, int64_t{i} - 1, L, p);
}
void PVPTZ1(std::string_view text, const int32_t& n, const int32_t& i, const int32_t& L,
            const int32_t& p) {
  put_terminated("PVPTZ1", text, n, int64_t{i} - 1, L, p);
}

int32_t PVGETI(const int32_t& p, const int32_t& i) { return get<int32_t>("PVGETI", p, i); }
int32_t PVGETL(const int32_t& p, const int32_t& i) { return get<int32_t>("PVGETL", p, i); }
float PVGETR(const int32_t& p, const int32_t& i) { return get<float>("PVGETR", p, i); }
double PVGETD(const int32_t& p, const int32_t& i) { return get<double>("PVGETD", p, i); }
void PVGETC(const int32_t& p, const int32_t& L, const int32_t& i, const int32_t& count,
            FixedText text) {
  get_text("PVGETC", p, L, i, count, text);
}
void PVGETZ(const int32_t& p, const int32_t& L, const int32_t& i, const int32_t& count,
            FixedText text) {
  get_terminated("PVGETZ", p, L, i, count, text);
}

int32_t PVGTI1(const int32_t& p, const int32_t& i) {
  return get<int32_t>("PVGTI1", p, int64_t{i} - 1);
}
int32_t PVGTL1(const int32_t& p, const int32_t& i) {
  return get<int32_t>("PVGTL1", p, int64_t{i} - 1);
}
float PVGTR1(const int32_t& p, const int32_t& i) { return get<float>("PVGTR1", p, int64_t{i} - 1); }
double PVGTD1(const int32_t& p, const int32_t& i) {
  return get<double>("PVGTD1", p, int64_t{i} - 1);
}
void PVGTC1(const int32_t& p, const int32_t& L, const int32_t& i, const int32_t& count,
            FixedText text) {
  get_text("PVGTC1", p, L, int64_t{i} - 1, count, text);
}
void PVGTZ1(const int32_t& p, const int32_t& L, const int32_t& i, const int32_t& count,
            FixedText text) {
  get_terminated("PVGTZ1", p, L, int64_t{i} - 1, count, text);
}

// Differs from PVGETI with i = 0 only in the name a report carries.
int32_t PVDREF(const int32_t& p) { return get<int32_t>("PVDREF", p, 0); }

}  // namespace wellio
