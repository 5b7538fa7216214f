/*
 * Allocates, copies and releases blocks of values by representation code, going through
 * application hooks where these are set. Without an allocation hook, a block has a header in front
 * that records its size and holder; ensure_block reads it to decide on reuse, and release_block to
 * tell an arena's block from a heap one. e66_CopyValues and e66_FreeValues look up the code's
 * descriptor and run its copy or free routine on each element, and the routines for records are
 * built from those for single texts. The copy routines share one convention: deep 0 shares the
 * source's pointer after telling the adopt hook, while other values copy the bytes into the
 * destination's own block.
 */
#include "framesrv/engine/e66_values.h"

#include <cstdlib>
#include <cstring>

#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_value_arena.h"
#include "framesrv/engine/e66_values_block.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// The hooks are plain globals with no lock, shared by every context. A null callback means that
// the engine's own path is taken.
e66_AllocHook alloc_hook;
e66_FreeHook free_hook;
e66_AdoptHook adopt_hook;

// Callers hold the address just past the header, so the address that calloc gave lies one header
// size before it.
unsigned char* raw_block(void* block) {
  return static_cast<unsigned char*>(block) - sizeof(e66_ValuesBlockHeader);
}

// A free hook takes the block as the caller knows it, and its header is not looked at. Without
// one, the block must carry the header that e66_AllocValues writes, since the bytes before it
// decide how it is released.
void release_block(e66_Root* ctx, void* block, int32_t code, uint32_t count) {
  if (free_hook.callback != nullptr) {
    free_hook.callback(ctx, block, code, count, free_hook.userData);
    return;
  }
  unsigned char* raw = raw_block(block);
  e66_ValuesBlockHeader header;
  std::memcpy(&header, raw, sizeof header);
  // An arena's block lies inside a larger chunk, so handing it to free would corrupt the heap; its
  // memory goes with the arena.
  if (header.holder != kArenaValuesBlock) std::free(raw);
}

// The text routines' slot views.
char*& text_slot(void* value) { return *static_cast<char**>(value); }
// The pointer comes out writable even from a const source, which lets copy_ident_text change a
// shared text in place.
char* text_of(const void* value) { return *static_cast<char* const*>(value); }

// ASCII and UNITS: the whole text.
void* copy_whole_text(e66_Root* ctx, void* destination, const void* source, int32_t deep,
                      int32_t code) {
  // A text the destination already points at returns at once, so that it is neither adopted twice
  // nor copied onto itself.
  char* text = text_of(source);
  if (text == nullptr || text == text_slot(destination)) {
    text_slot(destination) = text;
    return destination;
  }
  if (deep == 0) {
    e66_AdoptValue(ctx, text, code);
    text_slot(destination) = text;
    return destination;
  }
  // The terminator is counted and moved with the text: "m/s" asks for 4 bytes and moves 4.
  const size_t length = std::strlen(text);
  char* copy = ensure_text(ctx, &text_slot(destination), code, length + 1);
  std::memmove(copy, text, length + 1);
  return destination;
}

// The count passed on is 0 because the block holds characters, not an array of slots; any other
// count would run the code's free routine over the characters as if they were pointers. The slot
// is nulled, so a second call does nothing.
void free_text(e66_Root* ctx, void* value, int32_t code) {
  char*& slot = text_slot(value);
  if (slot != nullptr) e66_FreeValues(ctx, slot, code, 0);
  slot = nullptr;
}

}  // namespace

void e66_SetAllocHook(const e66_AllocHook& hook) { alloc_hook = hook; }
void e66_SetFreeHook(const e66_FreeHook& hook) { free_hook = hook; }
void e66_SetAdoptHook(const e66_AdoptHook& hook) { adopt_hook = hook; }

// Returns the caller's own object, filled with a copy. Changing it has no effect on the hook in
// force until it is passed to e66_SetAllocHook.
e66_AllocHook& e66_GetAllocHook(e66_AllocHook& hook) {
  hook = alloc_hook;
  return hook;
}

e66_FreeHook& e66_GetFreeHook(e66_FreeHook& hook) {
  hook = free_hook;
  return hook;
}

e66_AdoptHook& e66_GetAdoptHook(e66_AdoptHook& hook) {
  hook = adopt_hook;
  return hook;
}

int32_t e66_HasAdoptHook(e66_Root* /*ctx*/) { return adopt_hook.callback != nullptr ? 1 : 0; }

// A non-zero `bytes` sets the size and overrides the count, as texts need; otherwise the size is
// count times the native size, so 3 values of a 4-byte code take 12 bytes. An allocation hook
// comes before a placed arena and receives `bytes` as given, 0 included.
void* e66_AllocValues(e66_Root* ctx, int32_t code, uint32_t count, uint64_t bytes) {
  const int32_t native_size = repcode_info(code).nativeSize;
  if (alloc_hook.callback != nullptr) {
    return alloc_hook.callback(ctx, code, native_size, count, bytes, alloc_hook.userData);
  }
  // At most 2^32 values of at most 32 bytes: the product fits 64 bits.
  const uint64_t size = bytes != 0 ? bytes : uint64_t{count} * static_cast<uint64_t>(native_size);
  e66_ValueArena* arena = e66_PlacedValueArena();
  if (arena != nullptr) return e66_AllocValuesIn(ctx, arena, size);
  void* raw = nullptr;
  // Keeps the sum with the header from wrapping round to a small allocation; a size too large
  // leaves raw null and is reported like exhausted memory.
  if (size <= SIZE_MAX - sizeof(e66_ValuesBlockHeader)) {
    raw = std::calloc(1, sizeof(e66_ValuesBlockHeader) + size);
  }
  // The header writes that follow rely on e66_Raise not returning here.
  if (raw == nullptr) e66_Raise(ctx, platform::kUtlGenericFailure);
  static_cast<e66_ValuesBlockHeader*>(raw)->size = size;
  static_cast<e66_ValuesBlockHeader*>(raw)->holder = 0;
  return static_cast<unsigned char*>(raw) + sizeof(e66_ValuesBlockHeader);
}

// Under an allocation hook the block need not have a header, so the size is unknown and reads as
// 0. ensure_block then replaces such a block whenever it needs at least one byte.
uint64_t values_block_size(const void* block) {
  if (block == nullptr || alloc_hook.callback != nullptr) return 0;
  e66_ValuesBlockHeader header;
  std::memcpy(&header, static_cast<const unsigned char*>(block) - sizeof(e66_ValuesBlockHeader),
              sizeof header);
  return header.size;
}

// A block of 8 bytes is kept for a request of 5 and replaced for one of 12. The old contents are
// not carried over to a new block. Ask for at least 1 byte: with an empty slot, 0 makes
// e66_AllocValues fall back to the native size of one element.
void* ensure_block(e66_Root* ctx, void** slot, int32_t code, uint64_t bytes) {
  void* block = *slot;
  if (block != nullptr && values_block_size(block) >= bytes) return block;
  *slot = nullptr;
  // Count 0 releases the block alone, without treating its contents as elements.
  if (block != nullptr) e66_FreeValues(ctx, block, code, 0);
  *slot = e66_AllocValues(ctx, code, 1, bytes);
  return *slot;
}

char* ensure_text(e66_Root* ctx, char** slot, int32_t code, uint64_t bytes) {
  void* block = *slot;
  char* text = static_cast<char*>(ensure_block(ctx, &block, code, bytes));
  *slot = text;
  return text;
}

// A null destination gets a new block. The engine's own blocks are zero-filled, so the copy
// routines find null slots there and allocate rather than reuse. With a null source the block is
// returned without copying. Count 0 returns the destination unchanged, even null, for a code with
// a copy routine, while a plain code still allocates for a null destination.
void* e66_CopyValues(e66_Root* ctx, void* destination, const void* source, int32_t code,
                     uint32_t count, int32_t deep) {
  const e66_RepcodeInfo& info = repcode_info(code);
  const uint64_t native_size = static_cast<uint64_t>(info.nativeSize);
  if (info.copy != nullptr) {
    if (count == 0) return destination;
    if (destination == nullptr) destination = e66_AllocValues(ctx, code, count, 0);
    if (source == nullptr) return destination;
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    for (uint64_t i = 0; i < count; ++i) {
      info.copy(ctx, to + i * native_size, from + i * native_size, deep);
    }
    return destination;
  }
  if (destination == nullptr) destination = e66_AllocValues(ctx, code, count, 0);
  const uint64_t bytes = uint64_t{count} * native_size;
  // memmove allows source and destination to overlap.
  if (source != nullptr && bytes != 0) std::memmove(destination, source, bytes);
  return destination;
}

// Only the bytes a to z change, whatever the locale: "Gr-3a" becomes "GR-3A". The text is altered
// in place and so must be writable.
void e66_UpperCaseIdentifier(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

// Tells whether a copy with deep 0 comes to the same as moving the elements' bytes. ASCII and
// UNITS qualify only while there is no adopt hook to call for each text. Codes that hold
// identifiers do not, because their copy also upper-cases the text.
bool e66_ReferenceCopyIsBytes(int32_t code) {
  const e66_CopyRoutine copy = repcode_info(code).copy;
  if (copy == nullptr) return true;
  return (copy == copy_ascii_text || copy == copy_units_text) && adopt_hook.callback == nullptr;
}

// With a count, what the elements own is released first, since the pointers to it lie inside the
// block released last. With count 0 only the block goes, which is how the free routines release a
// single text without coming back to themselves.
void e66_FreeValues(e66_Root* ctx, void* values, int32_t code, uint32_t count) {
  if (values == nullptr) return;
  const e66_RepcodeInfo& info = repcode_info(code);
  if (count != 0 && info.free != nullptr) {
    auto* value = static_cast<unsigned char*>(values);
    const uint64_t native_size = static_cast<uint64_t>(info.nativeSize);
    for (uint64_t i = 0; i < count; ++i) info.free(ctx, value + i * native_size);
  }
  release_block(ctx, values, code, count);
}

// Without an adopt hook this does nothing and the values stay as they are.
void e66_FreeValuesIfAdopting(e66_Root* ctx, void* values, int32_t code, uint32_t count) {
  if (e66_HasAdoptHook(ctx) != 0) e66_FreeValues(ctx, values, code, count);
}

void e66_AdoptValue(e66_Root* ctx, void* value, int32_t code) {
  if (adopt_hook.callback != nullptr) adopt_hook.callback(ctx, value, code, adopt_hook.userData);
}

void* copy_ascii_text(e66_Root* ctx, void* destination, const void* source, int32_t deep) {
  return copy_whole_text(ctx, destination, source, deep, ASCII);
}

void* copy_units_text(e66_Root* ctx, void* destination, const void* source, int32_t deep) {
  return copy_whole_text(ctx, destination, source, deep, UNITS);
}

// An identifier ends at its first blank (at most 255 characters are kept
// then) and reads in upper case. A copy by reference keeps the source's text
// whole, and upper-cases it where it stands. An exact copy is the whole
// text as it stands.
void* copy_ident_text(e66_Root* ctx, void* destination, const void* source, int32_t deep) {
  char* text = text_of(source);
  if (text == nullptr || text == text_slot(destination)) {
    text_slot(destination) = text;
    return destination;
  }
  // Must come before the general deep branch, which would cut the text at its blank and change its
  // case.
  if (deep == kCopyExact) return copy_whole_text(ctx, destination, source, deep, IDENT);
  if (deep == 0) {
    e66_AdoptValue(ctx, text, IDENT);
    text_slot(destination) = text;
  } else {
    size_t length = std::strlen(text);
    // "Dept 1" keeps 4 characters and ends as "DEPT". The limit of 255 applies only when a blank
    // was found; a text of 300 characters without one is copied whole.
    if (const char* blank = std::strchr(text, ' '); blank != nullptr) {
      length = static_cast<size_t>(blank - text);
      if (length > 255) length = 255;
    }
    char* copy = ensure_text(ctx, &text_slot(destination), IDENT, length + 1);
    std::memmove(copy, text, length);
    // Set separately because the source may have a blank, not a terminator, at this position.
    copy[length] = '\0';
  }
  // After a copy by reference this writes into the source's text, so every holder of that pointer
  // sees the upper case, and a literal in read-only memory must not be passed that way.
  e66_UpperCaseIdentifier(text_slot(destination));
  return destination;
}

void* copy_obname(e66_Root* ctx, void* destination, const void* source, int32_t deep) {
  auto* to = static_cast<e66_OBNAME*>(destination);
  const auto* from = static_cast<const e66_OBNAME*>(source);
  to->origin = from->origin;
  to->copy = from->copy;
  copy_ident_text(ctx, &to->identifier, &from->identifier, deep);
  return destination;
}

void* copy_objref(e66_Root* ctx, void* destination, const void* source, int32_t deep) {
  auto* to = static_cast<e66_OBJREF*>(destination);
  const auto* from = static_cast<const e66_OBJREF*>(source);
  copy_ident_text(ctx, &to->type, &from->type, deep);
  copy_obname(ctx, &to->name, &from->name, deep);
  return destination;
}

void* copy_attref(e66_Root* ctx, void* destination, const void* source, int32_t deep) {
  auto* to = static_cast<e66_ATTREF*>(destination);
  const auto* from = static_cast<const e66_ATTREF*>(source);
  copy_ident_text(ctx, &to->type, &from->type, deep);
  copy_obname(ctx, &to->name, &from->name, deep);
  copy_ident_text(ctx, &to->label, &from->label, deep);
  return destination;
}

void* copy_tident(e66_Root* ctx, void* destination, const void* source, int32_t deep) {
  auto* to = static_cast<e66_TaggedText*>(destination);
  const auto* from = static_cast<const e66_TaggedText*>(source);
  to->tag = from->tag;
  copy_ident_text(ctx, &to->text, &from->text, deep);
  return destination;
}

void* copy_tascii(e66_Root* ctx, void* destination, const void* source, int32_t deep) {
  auto* to = static_cast<e66_TaggedText*>(destination);
  const auto* from = static_cast<const e66_TaggedText*>(source);
  to->tag = from->tag;
  copy_ascii_text(ctx, &to->text, &from->text, deep);
  return destination;
}

// The data block holds length - 1 bytes; a record of length 0 or 1 has none
// to copy.
void* copy_binary(e66_Root* ctx, void* destination, const void* source, int32_t deep) {
  auto* to = static_cast<e66_BINARY*>(destination);
  const auto* from = static_cast<const e66_BINARY*>(source);
  to->length = from->length;
  to->lead = from->lead;
  if (from->data == nullptr || from->data == to->data) return destination;
  if (deep == 0) {
    e66_AdoptValue(ctx, from->data, BINARY);
    to->data = from->data;
    return destination;
  }
  // A length of 5 moves 4 bytes. The test also keeps a length of 0 from wrapping round in the
  // subtraction.
  const uint64_t bytes = from->length > 1 ? from->length - 1 : 0;
  if (bytes == 0) return destination;
  void* block = to->data;
  // The block is allocated under NOREPCODE, the code free_binary passes when it releases it, so
  // hooks see the same code both times.
  to->data = static_cast<uint8_t*>(ensure_block(ctx, &block, NOREPCODE, bytes));
  std::memmove(to->data, from->data, bytes);
  return destination;
}

void free_ascii_text(e66_Root* ctx, void* value) { free_text(ctx, value, ASCII); }
void free_units_text(e66_Root* ctx, void* value) { free_text(ctx, value, UNITS); }
void free_ident_text(e66_Root* ctx, void* value) { free_text(ctx, value, IDENT); }

void free_obname(e66_Root* ctx, void* value) {
  free_ident_text(ctx, &static_cast<e66_OBNAME*>(value)->identifier);
}

void free_objref(e66_Root* ctx, void* value) {
  auto* record = static_cast<e66_OBJREF*>(value);
  free_ident_text(ctx, &record->type);
  free_obname(ctx, &record->name);
}

// Releases the texts the record points to, not the record itself, which is part of the array that
// e66_FreeValues releases afterwards.
void free_attref(e66_Root* ctx, void* value) {
  auto* record = static_cast<e66_ATTREF*>(value);
  free_ident_text(ctx, &record->type);
  free_obname(ctx, &record->name);
  free_ident_text(ctx, &record->label);
}

void free_tident(e66_Root* ctx, void* value) {
  free_ident_text(ctx, &static_cast<e66_TaggedText*>(value)->text);
}

void free_tascii(e66_Root* ctx, void* value) {
  free_ascii_text(ctx, &static_cast<e66_TaggedText*>(value)->text);
}

void free_binary(e66_Root* ctx, void* value) {
  auto* record = static_cast<e66_BINARY*>(value);
  if (record->data != nullptr) e66_FreeValues(ctx, record->data, NOREPCODE, 0);
  record->data = nullptr;
}

}  // namespace framesrv
