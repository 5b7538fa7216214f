#pragma once
// Hash tables keyed by text: the table keeps its own copy of each key and
// only the caller's value pointer, which it never frees. Entries are walked
// in the order they were entered.
//
// The original interface's arguments that every caller passes as 0 are
// left out.

#include <cstdint>

namespace platform {

struct utl_FastHash;

// An empty table; `expected_entries` sizes it.
utl_FastHash* utl_FastHashInit(int32_t expected_entries);

// Enters `value` under a copy of `key`; false, changing nothing, when the key
// is null or already entered.
bool utl_FastHashEnter(utl_FastHash* table, const char* key, void* value);

// The value entered under `key`, or null.
void* utl_FastHashLookup(const utl_FastHash* table, const char* key);

// The entry after `position` (-1: the first): sets *key (the table's copy)
// and *value and gives its position; -1 after the last entry.
int32_t utl_FastHashNext(const utl_FastHash* table, int32_t position, const char** key,
                         void** value);

// Frees the table and its keys; the values are the caller's. null does
// nothing.
void utl_FastHashDelete(utl_FastHash* table);

}  // namespace platform
