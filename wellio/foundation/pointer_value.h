#pragma once
// Pointer values: 32-bit words that stand for an address.
//
// Record buffers, heap blocks and the variables that callers bind to channels
// are reached through 32-bit words kept in pool words and passed by
// reference. On a 64-bit machine such a word cannot hold an address, so it
// holds a handle from one process-wide registry that maps it to the address
// AND the extent in bytes of what lies there. Every access through a pointer
// value is checked against that extent. 0 is never given out: it means none.
//
// A word may also stand for bytes inside another word's extent (a text inside
// a heap chunk); it resolves through its owner, so it follows the owner when
// the owner's block moves, and it goes when the owner is released.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// The pointer value of `bytes` bytes at `address`. Registering an address that
// is already registered gives its existing word, whose extent becomes `bytes`
// (the latest registration says what lives there now); the word then counts
// one registration more, and lives until each of them is released.
int32_t register_pointer_value(void* address, std::size_t bytes);

// A pointer value of the bytes of `owner` from `offset` on: `bytes` of them, or
// all the rest of the owner's extent when `bytes` is kRestOfOwner. 0 when the
// owner is unknown.
inline constexpr std::size_t kRestOfOwner = static_cast<std::size_t>(-1);
int32_t register_pointer_value_inside(int32_t owner, std::size_t offset,
                                      std::size_t bytes = kRestOfOwner);

// The word that `p` was registered inside, 0 when it has no owner (or is
// unknown).
int32_t pointer_value_owner(int32_t p);

// The block behind `p` now lies at `address` with `bytes` bytes (it was
// reallocated); the word itself and the words inside it stay valid.
void move_pointer_value(int32_t p, void* address, std::size_t bytes);

// Releases one registration of `p`; the last one forgets `p` and every word
// registered inside it. Unknown words are ignored.
void release_pointer_value(int32_t p);

// The address of bytes [offset, offset + count) of `p`, or nullptr when `p` is
// unknown or any of those bytes lies outside its extent.
std::byte* pointer_value_bytes(int32_t p, int64_t offset, int64_t count);

// The extent of `p` in bytes (0 for an unknown word).
std::size_t pointer_value_extent(int32_t p);

// All the bytes of `p` (empty for an unknown word): its address and extent
// at one look.
std::span<std::byte> pointer_value_span(int32_t p);

// A count that moves on whenever a word is registered, moved or released:
// what a word was looked up to stays right while the count stays.
extern uint64_t pointer_value_change_count;
// A count that moves on whenever a word is moved, released or registered
// again (which sets its extent anew); registering a new word changes no
// other: the bytes a word was looked up to stay where they are while it
// stays.
extern uint64_t pointer_value_move_count;

// How many words are registered now (those inside others included): what the
// library holds of the heap and of its callers' storage, for checks that a
// piece of work gave back what it took.
std::size_t registered_pointer_values();

// As pointer_value_bytes, for an access by `routine`: when the bytes cannot be
// reached it makes a direct report (code 4, never fatal) naming p and the first
// byte asked for, and gives nullptr; the caller then reads and writes nothing.
std::byte* reach_pointer_value(std::string_view routine, int32_t p, int64_t offset, int64_t count);

// A number, or an array of numbers.
template <class T>
concept NumericVariable = std::is_arithmetic_v<std::remove_all_extents_t<T>>;

// The pointer value of a caller's variable or array of numbers.
template <NumericVariable T>
int32_t PVLOC(T& variable) {
  return register_pointer_value(&variable, sizeof(T));
}

// The pointer value of a caller's array of numbers held elsewhere (a vector,
// a std::array): its elements are the extent.
template <NumericVariable T, std::size_t N>
int32_t PVLOC(std::span<T, N> values) {
  return register_pointer_value(values.data(), values.size_bytes());
}

// The pointer value of a caller's text: its characters, its length the extent.
inline int32_t PVLOC(const FixedText& text) {
  return register_pointer_value(text.data(), static_cast<std::size_t>(text.length()));
}

}  // namespace wellio
