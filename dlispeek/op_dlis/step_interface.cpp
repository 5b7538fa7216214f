/*
 * Takes a program through an input one logical file at a time, passing the work to the static-data
 * layer and wellio. The usual order is a new set, opening it, then for each file reading and
 * scanning followed by dlu_OpenNextFile, and at the end closing and freeing. The set record
 * carries the state between steps; the log handle is the only state kept here.
 */
#include "dlispeek/op_dlis/step_interface.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "dlispeek/op_dlis/logical_unit_io.h"
#include "dlispeek/op_dlis/model_build.h"
#include "dlispeek/op_dlis/odl_lock.h"
#include "dlispeek/op_dlis/op_dlis_texts.h"
#include "platform/files/paths.h"
#include "platform/files/xdg_folders.h"
#include "platform/utilbase/heap.h"
#include "platform/utilbase/texts.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/read_filter.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_clearing.h"

namespace {

namespace texts = odl_texts;

constexpr std::string_view kProgram = "dlispeek";
constexpr int32_t kAnyRecordType = -1;

// The logical-record types the filter skips, and the one it reads (the LIS
// data format specification).
constexpr int32_t kSkippedRecordTypes[] = {42, 47, 137};
constexpr int32_t kReadRecordType = 64;

// Null while no log is open, which makes dlu_LogLine do nothing.
std::FILE* step_log = nullptr;

void add_filter(const odl_StorageSet_t* set, std::string_view set_type, int32_t record_type,
                int32_t read, int32_t& status) {
  wellio::RDFILT(set->lu, set_type, texts::kAnyName, texts::kAnyName, texts::kAnyName, record_type,
                 read, status);
}

}  // namespace

void dlu_OpenLog() {
  wellio::ERSTOP(0);
  // Closing first keeps a second call from losing the earlier handle. If the folder or the file
  // cannot be had, step_log stays null and logging is simply off.
  dlu_CloseLog();
  std::string folder;
  if (platform::program_state_folder(kProgram, folder).code != 0) return;
  const std::string path = platform::join_path(folder, texts::kStepLogName);
  step_log = std::fopen(path.c_str(), texts::kStepLogMode);
}

void dlu_LogLine(const char* text) {
  if (step_log == nullptr) return;
  std::fprintf(step_log, texts::kStepLogLine, text != nullptr ? text : "");
  // Flushing after each line keeps what was logged even if the process ends abruptly later.
  std::fflush(step_log);
}

void dlu_CloseLog() {
  if (step_log != nullptr) std::fclose(step_log);
  step_log = nullptr;
}

odl_StorageSet_t* dlu_NewStorageSet() {
  auto* file = odl_NewRecord<odl_LogicalFile_t>(__FILE__, __LINE__);
  auto* set = odl_NewRecord<odl_StorageSet_t>(__FILE__, __LINE__);
  // The list starts with one empty record for the first file; dlu_OpenNextFile appends one for
  // each later file.
  set->logical_files = platform::yx_CreateList(&platform::Int32L_yx, 1);
  set->logical_files = platform::yx_AddToList(set->logical_files, platform::yx_ToDatum(file));
  return set;
}

bool dlu_OpenStorageSet(odl_StorageSet_t* set, const char* path) {
  // The old path is freed before the new one is copied, so path must not be set->path itself.
  platform::utl_Free_(set->path, 1, __FILE__, __LINE__);
  set->path = platform::utl_Save_(path != nullptr ? path : "", __FILE__, __LINE__);
  return odl_OpenStorageSet(set) && odl_OpenNextFile(set);
}

bool dlu_SetFilters(odl_StorageSet_t* set, const platform::yx_List_t* extra_types) {
  OdlLockHold hold;
  int32_t status = 0;
  // The refusal of everything goes in first and the later filters open exceptions to it, so the
  // order matters.
  add_filter(set, texts::kAnyName, kAnyRecordType, 0, status);
  for (std::string_view type :
       {texts::kFileHeaderSet, texts::kOriginSet, texts::kChannelSet, texts::kFrameSet,
        texts::kToolSet, texts::kProcessSet, texts::kParameterSet, texts::kXnamSet}) {
    add_filter(set, type, kAnyRecordType, 1, status);
  }
  if (set->format == kOdlFormatLis) {
    for (std::string_view type :
         {texts::kLisFileHeaderSet, texts::kTapeHeaderSet, texts::kConstantsSet}) {
      add_filter(set, type, kAnyRecordType, 1, status);
    }
  }
  for (int32_t type : kSkippedRecordTypes) add_filter(set, texts::kAnyName, type, 0, status);
  add_filter(set, texts::kAnyName, kReadRecordType, 1, status);
  for (const char* type : odl_Records<const char>(extra_types)) {
    add_filter(set, type, kAnyRecordType, 1, status);
  }
  return !wellio::is_failure(status);
}

bool dlu_ReadNextFile(odl_StorageSet_t* set, const platform::yx_List_t* extra_types) {
  // Each step needs the one before it: the filters govern what is read, and the model is built
  // from that. The first failure skips the rest.
  return dlu_SetFilters(set, extra_types) && odl_ReadFileStatic(set) &&
         odl_Build(set, kOdlBuildAll);
}

bool dlu_ScanStep(odl_LogicalFile_t* file, const uint8_t* quiet, int32_t* errors,
                  int32_t* outcome) {
  // The flag is looked at again after the scan has returned, so a stop requested while it ran
  // still counts for the outcome.
  int32_t status = 0;
  const bool scanned = ODL_ScanFrames(file, quiet, errors, &status);
  *outcome = odl_ScanOutcomeOf(status, *quiet != 0);
  return scanned;
}

bool dlu_OpenNextFile(odl_StorageSet_t* set) {
  {
    // The braces end the hold before odl_OpenNextFile is called.
    OdlLockHold hold;
    for (odl_LogicalFile_t* file : odl_Records<odl_LogicalFile_t>(set->logical_files)) {
      // Skips files never read and those already cleared by an earlier call.
      if (file->read == 0 || file->context == 0) continue;
      int32_t status = 0;
      // Clearing needs the context, so it comes before giving the context back. Zeroing the fields
      // keeps the next call from releasing it twice; the record itself stays in the list.
      wellio::CLRFIL(file->context, status);
      wellio::DEAACX(file->context, status);
      file->context = 0;
      file->read = 0;
      file->opened = 0;
    }
  }
  auto* next = odl_NewRecord<odl_LogicalFile_t>(__FILE__, __LINE__);
  set->logical_files = platform::yx_AddToList(set->logical_files, platform::yx_ToDatum(next));
  return odl_OpenNextFile(set);
}

bool dlu_CloseStorageSet(odl_StorageSet_t* set) {
  odl_CloseStorageSet(set);
  return true;
}

void dlu_FreeStorageSet(odl_StorageSet_t* set) { odl_FreeStorageSet(set); }
