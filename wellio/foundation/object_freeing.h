#pragma once
// Freeing many objects one after another, as the clearing of a file frees
// every record it made. Each object and its handle are freed as MMDEOH
// frees them (the handle goes on the free handle list at once); with
// `joined`, their blocks are held in runs of neighbouring blocks and given
// back to the pool's free list a run at a time, when a block joins neither
// run held or when the freeing ends. A file's records lie in neighbouring
// blocks (an object's made together, the next object's after them), so a
// clearing gives back a few runs where it gave back every block, and the
// compaction that follows orders a few blocks where it ordered millions.
// What the compaction leaves is the same either way: it merges neighbours.
// Without `joined` every block goes back at once, as MMDEOH gives it.

#include <cstdint>

namespace wellio {

class ObjectFreeing {
 public:
  ObjectFreeing(int32_t* pool, bool joined) : pool_(pool), joined_(joined) {}
  ~ObjectFreeing() { give_back(); }
  ObjectFreeing(const ObjectFreeing&) = delete;
  ObjectFreeing& operator=(const ObjectFreeing&) = delete;

  // Frees the object of a handle and the handle; a word that names no live
  // object (0, -1, a handle already freed) is passed over.
  void free(int32_t oh);
  // Gives the runs held back to the free list.
  void give_back();

 private:
  // Pool words [start, end); empty when they are equal.
  struct Run {
    int64_t start = 0;
    int64_t end = 0;
    bool empty() const { return start == end; }
  };
  void hold(int64_t start, int64_t words);
  void give_back(Run& run);

  int32_t* pool_;
  bool joined_;
  Run runs_[2];  // the second begun after the first
};

}  // namespace wellio
