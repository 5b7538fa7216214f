#pragma once
// Logical-unit I/O: opening a listing's input (a disk file, a TIF or VMS
// image, a tape drive) as a wellio storage unit on a logical unit, telling
// DLIS from LIS, opening its logical files one after the other, reading
// each file's static data into wellio's store, and closing the unit again;
// and the output side (an output storage unit with its label, a
// FILE-HEADER set). Each routine takes the ODL lock (odl_lock.h) around its
// wellio calls and reports every failure with one ODL message
// (odl_messages.h).
//
// A file that another process is still writing is followed by wellio's
// read hook, installed at the open (wellio/record_io/rww_reading.h): each
// read that reaches the current end waits for the writer and reads again.
// A caller that sets the read-while-write record's no-wait byte after the
// open (set->rww->noWait) makes this layer wait instead: files are then
// opened and read record by record, and a record read that fails while the
// writer is busy is tried again every 5 seconds with the lock given up, for
// at most rww::kRwwWaitLimit without new data.

#include <cstdint>

#include "dlispeek/op_dlis/model_records.h"

// The open-mode words of GETDLU and the option word of every CLSSU.
inline constexpr int32_t kOdlInputMode = 0x800;
inline constexpr int32_t kOdlOutputMode = 0x600;
inline constexpr int32_t kOdlCloseOption = 0x200000;

// A heap copy of the name, whether it names a tape drive, and, for a tape
// that another program holds (the drive answers busy), both busy flags.
// Always true.
bool odl_ClassifyDevice(const char* name, char** copy, uint8_t* tape, uint8_t* busy,
                        uint8_t* busy_too);

// Opens the set's path on a new input LU: true when it is open as DLIS
// (format kOdlFormatDlis, the label's fields kept) or LIS (kOdlFormatLis,
// the reel header's origin of data and comment kept). A failed open leaves
// no LU taken; neither_format tells a unit that opened as neither DLIS nor
// LIS from one that did not open.
bool odl_OpenStorageSet(odl_StorageSet_t* set);

// Opens the next logical file whose identifier the set's last logical-file
// record asks for (null or "*": any); true when it opened. The record then
// holds the file's number, its identifier and a context of its own.
bool odl_OpenNextFile(odl_StorageSet_t* set);

// Reads the static data of the last logical file into the store; true
// when it was read (the record's read flag).
bool odl_ReadFileStatic(odl_StorageSet_t* set);

// The next logical record of the set's LU (wellio's LUREAD status), its
// type and flags. With the no-wait byte set, a failed read while the
// writer is busy is tried again (see above). The address of a record read
// is kept in the set.
int32_t odl_ReadRecordWaiting(odl_StorageSet_t* set, int32_t* type, int32_t* explicit_flag,
                              int32_t* encrypted);

// Clears every logical file from the store and frees their contexts,
// closes the unit and gives its LU back, and releases the read-while-write
// record (an output's marker is first put in the done state).
void odl_CloseStorageSet(odl_StorageSet_t* set);
// odl_CloseStorageSet, then, with `free`, odl_FreeStorageSet.
void odl_CloseAndFree(odl_StorageSet_t* set, bool free);
// A disk input: odl_CloseAndFree. A tape stays open between files: its
// first opened logical file is cleared from the store and its record
// removed and freed.
void odl_CloseInputFile(odl_StorageSet_t* set, bool free);

// Opens the set's path as an output storage unit on a new LU and writes its
// label with the identifier; with the set's marker flag the output carries
// a read-while-write marker while it is written. 0 on success, 1 on
// failure (no LU taken).
int32_t odl_OpenOutputStorageSet(odl_StorageSet_t* set, const char* identifier);

// Creates a FILE-HEADER set for the first logical-file record (its number
// and identifier) on a context it keeps, and writes it to the output LU.
void odl_WriteFileHeader(odl_StorageSet_t* set);

// Asks for the tape to be dismounted; true when it was. This platform runs
// no dismount command: a tape gives false after a printed note, a disk file
// false.
bool odl_DismountTape(const char* name);

// The atom bound at a position of the atom dictionary.
platform::yx_Atom odl_DictionaryAtom(const int32_t* position);
