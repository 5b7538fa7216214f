#pragma once
// Native value arrays: the records the record codes decode into, and how
// arrays of any code are allocated, copied element by element and released.
//
// Every block the engine hands out for values (arrays, texts, data blocks)
// comes from e66_AllocValues and goes back through e66_FreeValues. Each
// block records its size, so a text decoded or copied into a slot that
// already holds one is written there only when it fits; a block too small is
// released and replaced.
//
// Three process-wide hooks may take over allocation, release and the notice
// that the engine keeps a caller's value by reference. Nothing in the suite
// installs them; they are set before any engine work starts (plain values, no
// lock). Blocks the allocation hook hands out carry no size the engine
// knows, so with that hook installed a slot's block is always replaced; the
// allocation and free hooks are installed together.

#include <cstdint>

namespace framesrv {

class e66_ValueArena;

class e66_Root;

// DTIME: 10 bytes on this platform (seven bytes, one of padding, the
// milliseconds).
struct e66_DTIME {
  uint8_t year;      // years since 1900
  uint8_t timeZone;  // 0 to 15
  uint8_t month;
  uint8_t day;
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
  uint16_t milliseconds;
};

struct e66_OBNAME {
  uint32_t origin;
  uint32_t copy;     // 0 to 255 in RP66 version 1 data
  char* identifier;  // owned; null is a valid value
};

struct e66_OBJREF {
  char* type;  // owned identifier
  e66_OBNAME name;
};

struct e66_ATTREF {
  char* type;  // owned identifier
  e66_OBNAME name;
  char* label;  // owned identifier
};

// RNORM and IRNORM.
struct e66_RNORM {
  int16_t numerator;
  uint16_t denominator;
};

// RLONG and IRLONG.
struct e66_RLONG {
  int32_t numerator;
  uint32_t denominator;
};

// TIDENT and TASCII.
struct e66_TaggedText {
  uint32_t tag;
  char* text;  // owned
};

struct e66_TUNORM {
  uint32_t tag;
  uint16_t value;
};

// BINARY: `length` counts the lead byte and the data; the data block holds
// length - 1 bytes (absent when there are none).
struct e66_BINARY {
  uint32_t length;
  uint8_t lead;
  uint8_t* data;  // owned
};

// The hooks. User data is a pointer-sized value passed back to the callback.
using e66_AllocCallback = void* (*)(e66_Root* ctx, int32_t code, int32_t nativeSize, uint32_t count,
                                    uint64_t bytes, void* userData);
using e66_FreeCallback = void (*)(e66_Root* ctx, void* storage, int32_t code, uint32_t count,
                                  void* userData);
using e66_AdoptCallback = void (*)(e66_Root* ctx, void* value, int32_t code, void* userData);

template <typename Callback>
struct e66_ValueHook {
  Callback callback = nullptr;
  void* userData = nullptr;
};

using e66_AllocHook = e66_ValueHook<e66_AllocCallback>;
using e66_FreeHook = e66_ValueHook<e66_FreeCallback>;
using e66_AdoptHook = e66_ValueHook<e66_AdoptCallback>;

void e66_SetAllocHook(const e66_AllocHook& hook);
void e66_SetFreeHook(const e66_FreeHook& hook);
void e66_SetAdoptHook(const e66_AdoptHook& hook);
e66_AllocHook& e66_GetAllocHook(e66_AllocHook& hook);
e66_FreeHook& e66_GetFreeHook(e66_FreeHook& hook);
e66_AdoptHook& e66_GetAdoptHook(e66_AdoptHook& hook);
int32_t e66_HasAdoptHook(e66_Root* ctx);

// Zero-filled storage for `count` values of `code`, or for `bytes` bytes
// when `bytes` is not 0: from the arena placed on this thread when there is
// one (e66_value_arena.h), else from the heap. A size that does not fit this
// machine, or a request refused, raises utilbase's generic failure on ctx.
// (From an arena a caller knows is placed: e66_AllocValuesIn, in
// e66_values_block.h.)
void* e66_AllocValues(e66_Root* ctx, int32_t code, uint32_t count, uint64_t bytes);

// Copies `count` values of `code` from source onto destination (allocated
// when null) and answers the destination. Codes that own storage copy
// element by element (`deep` 1 duplicates, 0 refers to the source's
// storage, kCopyExact duplicates too); a count of 0 then answers the
// destination as given, even null. Other codes move the bytes (overlap
// allowed). Identifiers copied with `deep` 0 or 1 read in upper case, and
// duplicated with 1 end at their first blank; kCopyExact keeps every text
// as it stands, for copies of values that must read as their source does.
inline constexpr int32_t kCopyExact = 2;
void* e66_CopyValues(e66_Root* ctx, void* destination, const void* source, int32_t code,
                     uint32_t count, int32_t deep);

// Whether e66_CopyValues by reference (deep 0) of code's values is their
// bytes copied as they are: a code without a copy of its own, or a whole
// text (ASCII, UNITS) while no adoption hook is set to hear of it. An
// identifier's copy is not: it upper-cases the text it refers to.
bool e66_ReferenceCopyIsBytes(int32_t code);
// An identifier's text in upper case where it stands (a to z, up to its
// NUL), as e66_CopyValues by reference leaves it.
void e66_UpperCaseIdentifier(char* text);

// Releases what each value owns, then the array. Null does nothing.
void e66_FreeValues(e66_Root* ctx, void* values, int32_t code, uint32_t count);
// e66_FreeValues only when an adoption hook is installed: without one,
// values handed over by reference stay their owner's.
void e66_FreeValuesIfAdopting(e66_Root* ctx, void* values, int32_t code, uint32_t count);
// Tells the adoption hook, when one is installed, that the engine keeps
// `value` by reference.
void e66_AdoptValue(e66_Root* ctx, void* value, int32_t code);

// The bytes a block from e66_AllocValues can hold; 0 when unknown (the
// allocation hook made it) or for null.
uint64_t values_block_size(const void* block);

// Makes *slot a block of at least `bytes` bytes: the block there when it is
// large enough, else a new one from e66_AllocValues (code, count 1) after the
// old one is released. Answers the block.
void* ensure_block(e66_Root* ctx, void** slot, int32_t code, uint64_t bytes);
char* ensure_text(e66_Root* ctx, char** slot, int32_t code, uint64_t bytes);

// The element routines of the descriptor table (a value is the address of
// one native element: a text slot, a record).
void* copy_ascii_text(e66_Root* ctx, void* destination, const void* source, int32_t deep);
void* copy_units_text(e66_Root* ctx, void* destination, const void* source, int32_t deep);
void* copy_ident_text(e66_Root* ctx, void* destination, const void* source, int32_t deep);
void* copy_obname(e66_Root* ctx, void* destination, const void* source, int32_t deep);
void* copy_objref(e66_Root* ctx, void* destination, const void* source, int32_t deep);
void* copy_attref(e66_Root* ctx, void* destination, const void* source, int32_t deep);
void* copy_tident(e66_Root* ctx, void* destination, const void* source, int32_t deep);
void* copy_tascii(e66_Root* ctx, void* destination, const void* source, int32_t deep);
void* copy_binary(e66_Root* ctx, void* destination, const void* source, int32_t deep);

void free_ascii_text(e66_Root* ctx, void* value);
void free_units_text(e66_Root* ctx, void* value);
void free_ident_text(e66_Root* ctx, void* value);
void free_obname(e66_Root* ctx, void* value);
void free_objref(e66_Root* ctx, void* value);
void free_attref(e66_Root* ctx, void* value);
void free_tident(e66_Root* ctx, void* value);
void free_tascii(e66_Root* ctx, void* value);
void free_binary(e66_Root* ctx, void* value);

}  // namespace framesrv
