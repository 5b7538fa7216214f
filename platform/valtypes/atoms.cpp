/*
 * Interns texts as atoms: the first binding of a text makes a record, and later bindings find the
 * same one, so equal texts give equal pointers. One mutex guards the creation of the table and
 * another its contents, which lets threads bind at the same time as others start up.
 */
#include "platform/valtypes/atoms.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

struct yx_AtomRecord {
  std::string text;
};

namespace {

struct AtomTable {
  std::mutex mutex;
  std::unordered_map<std::string_view, std::unique_ptr<yx_AtomRecord>> atoms;
};

std::mutex table_mutex;
// Made by yx_Init and never destroyed: atoms live as long as the process.
AtomTable* table = nullptr;

// The pointer stays usable after the lock is released, because the table is never replaced or
// deleted once made.
AtomTable* started_table() {
  std::lock_guard<std::mutex> guard(table_mutex);
  return table;
}

}  // namespace

void yx_Init() {
  std::lock_guard<std::mutex> guard(table_mutex);
  if (table == nullptr) table = new AtomTable;
}

yx_Atom yx_BindAtom(const char* text) {
  AtomTable* atoms = started_table();
  if (atoms == nullptr || text == nullptr) return nullptr;
  std::lock_guard<std::mutex> guard(atoms->mutex);
  const auto found = atoms->atoms.find(text);
  if (found != atoms->atoms.end()) return found->second.get();
  auto atom = std::make_unique<yx_AtomRecord>(yx_AtomRecord{text});
  // The key must view the record's own text, since the caller's may go away. The record sits on
  // the heap, so neither moving its unique_ptr nor a rehash disturbs the viewed characters or the
  // atom's address.
  const std::string_view key = atom->text;
  return atoms->atoms.emplace(key, std::move(atom)).first->second.get();
}

const char* yx_AtomText(yx_Atom atom) { return atom != nullptr ? atom->text.c_str() : ""; }

yx_List_t* yx_CreateAtomList(int32_t capacity) { return yx_CreateList(&yx_AtomL_yx, capacity); }

yx_List_t* yx_AddToAtomList(yx_List_t* list, yx_Atom atom) {
  return yx_AddToList(list, yx_AtomToDatum(atom));
}

}  // namespace platform
