#pragma once
// A thin step-by-step interface over the static-data layer for a program
// that reads DLIS or LIS inputs through wellio on its own: a log file, one
// storage-set record per input, opening the input and its first logical
// file, reading a file's static data into the model, one frame scan with
// its outcome, the next logical file, closing and freeing.

#include <cstdint>

#include "dlispeek/op_dlis/frame_scan.h"
#include "dlispeek/op_dlis/model_records.h"

// The process-wide log "WELLIO.LOG", created empty in the program's state
// folder (platform::program_state_folder("dlispeek")); severe wellio
// conditions no longer stop the process once it is opened. Lines are
// written one at a time; without an open log they go nowhere.
void dlu_OpenLog();
void dlu_LogLine(const char* text);
void dlu_CloseLog();

// A new storage-set record holding one empty logical-file record.
odl_StorageSet_t* dlu_NewStorageSet();

// Opens the path and its first logical file; true when both are open.
bool dlu_OpenStorageSet(odl_StorageSet_t* set, const char* path);

// The read filter of the set's LU: only FILE-HEADER, ORIGIN, CHANNEL,
// FRAME, TOOL, PROCESS, PARAMETER and XNAM sets (for LIS also "FHR", "THR"
// and "CONS") and the set types of `extra_types` (a list of texts, or
// null) are read; logical records of types 42, 47 and 137 are skipped and
// of type 64 read. True when the last filter was taken.
bool dlu_SetFilters(odl_StorageSet_t* set, const platform::yx_List_t* extra_types);

// Filters, static data and model of the last logical file; true when all
// three succeeded.
bool dlu_ReadNextFile(odl_StorageSet_t* set, const platform::yx_List_t* extra_types);

// Scans the file's frames (ODL_ScanFrames) and gives what the last status
// means (odl_ScanOutcomeOf); *quiet, the scan's stop flag, also keeps an
// unknown status from being reported. The scan's result.
bool dlu_ScanStep(odl_LogicalFile_t* file, const uint8_t* quiet, int32_t* errors, int32_t* outcome);

// Clears the files read so far from wellio's store and opens the next
// logical file into a new logical-file record; true when it opened.
bool dlu_OpenNextFile(odl_StorageSet_t* set);

// Closes the set; always true.
bool dlu_CloseStorageSet(odl_StorageSet_t* set);
void dlu_FreeStorageSet(odl_StorageSet_t* set);
