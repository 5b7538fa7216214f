#pragma once
// A growable array of engine objects, kept in order. The list does not own
// its elements: removing them or destroying the list never destroys them.

#include <cstdint>
#include <memory>

namespace framesrv {

class e66_Root;

class e66_List {
 public:
  // Room for `capacity` elements (10 when capacity is not positive), made
  // at the first append, growing whenever it is full by that many or by its
  // size, whichever is more: appending n elements costs time in proportion
  // to n.
  explicit e66_List(int32_t capacity);
  e66_List(const e66_List&) = delete;
  e66_List& operator=(const e66_List&) = delete;

  // Writes "( ", each element's Print followed by " ", then ")" and a line
  // feed to standard output.
  void Print() const;

  // Each answers 1 when it did what it says and 0 when it did nothing.
  int32_t Append(e66_Root* object);
  // Index = count appends; beyond that nothing is inserted.
  int32_t InsertAt(e66_Root* object, uint32_t index);
  int32_t RemoveAt(uint32_t index);
  // Every element removed at once (the room made stays): an owner that
  // destroyed its children from the last needs no RemoveAt each.
  void RemoveAll() { count_ = 0; }
  // The first element equal to the pointer, or whose name is `name`.
  int32_t Remove(e66_Root* object);
  // The last element equal to the pointer, found from the end (an owner
  // that takes its children off from the last finds each at once).
  int32_t RemoveLast(e66_Root* object);
  int32_t RemoveByName(const char* name);
  int32_t GetAt(e66_Root** out, uint32_t index) const;
  int32_t FindByName(e66_Root** out, const char* name) const;
  int32_t ContainsName(const char* name) const;
  int32_t Contains(e66_Root* object) const;
  // 1 without change when the pointer is held already.
  int32_t AddUnique(e66_Root* object);
  // Moves a held object to `index` (1 without change when index is past the
  // end or the object is there already); inserts one not held.
  int32_t MoveTo(e66_Root* object, uint32_t index);
  int32_t GetCount() const { return count_; }
  // Room for at least `capacity` elements in all (an owner that knows how
  // many children come makes room for them at once); utilbase's generic
  // failure on the executive when the heap refuses.
  void Reserve(int32_t capacity);

 private:
  // Makes room for one more element; raises utilbase's generic failure on the
  // executive when the heap refuses.
  void MakeRoom();
  // The index of the first element equal to the pointer, or -1.
  int64_t IndexOf(const e66_Root* object) const;
  int64_t IndexOfName(const char* name) const;

  int32_t capacity_;  // the slots made
  int32_t increment_;
  std::unique_ptr<e66_Root*[]> slots_;
  int32_t count_;
};

}  // namespace framesrv
