#pragma once
// The ODL lock: one re-entrant lock, over an osshim lock, that serialises
// the static-data layer's lightweight processes around wellio and the
// layer's shared records. Its holder may take it again (the count says how
// deep), and may give it up completely around a long wait (save) and take
// it back at the same depth (restore). Ownership is per process, not per
// thread.
//
// Misuse never fails a call: it prints a line to standard output
// (platform/utilbase/standard_output.h) and leaves the fields alone.

#include <cstdint>

struct odl_Sem_t {
  int32_t lock;    // the osshim lock (platform/osshim/locks.h)
  int32_t owner;   // osshim process id of the holder, 0 when free
  uint32_t count;  // depth of the holder's nested takes, 0 when free
};

// A new lock record (zero-filled, default heap) with its osshim lock, or
// null when no osshim lock can be made.
odl_Sem_t* odl_SemCreate();

// Deletes the osshim lock and frees the record, saying so when it was
// still held.
void odl_SemDelete(odl_Sem_t* sem);

// Takes the lock for the calling process: one level deeper when it holds
// it, else after waiting for the osshim lock.
void odl_SemObtain(odl_Sem_t* sem);

// Gives one level back; the lock is free again when none remains.
void odl_SemRelease(odl_Sem_t* sem);

// Frees the lock whatever its depth and gives a copy of its fields (a
// block of the default heap) for odl_SemRestore; null when the caller does
// not hold it.
odl_Sem_t* odl_SemSave(odl_Sem_t* sem);

// Waits for the osshim lock, puts the saved fields back and frees the
// copy. A null copy does nothing.
void odl_SemRestore(odl_Sem_t* saved, odl_Sem_t* sem);

// Frees the lock, whatever its depth, when the calling process holds the
// osshim lock; otherwise does nothing.
void odl_SemReset(odl_Sem_t* sem);

// The layer's one lock: the lister thread makes it at start-up
// (odl_SemCreate) and keeps it for the life of the program. Every wellio
// call of the layer is made while holding it.
inline odl_Sem_t* odl_Lock = nullptr;

// Holds odl_Lock from construction to destruction.
class OdlLockHold {
 public:
  OdlLockHold() { odl_SemObtain(odl_Lock); }
  ~OdlLockHold() { odl_SemRelease(odl_Lock); }
  OdlLockHold(const OdlLockHold&) = delete;
  OdlLockHold& operator=(const OdlLockHold&) = delete;
};

// Gives odl_Lock up completely for a wait and takes it back at the same
// depth on destruction.
class OdlLockSaved {
 public:
  OdlLockSaved() : saved_(odl_SemSave(odl_Lock)) {}
  ~OdlLockSaved() { odl_SemRestore(saved_, odl_Lock); }
  OdlLockSaved(const OdlLockSaved&) = delete;
  OdlLockSaved& operator=(const OdlLockSaved&) = delete;

 private:
  odl_Sem_t* saved_;
};
