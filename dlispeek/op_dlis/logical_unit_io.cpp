#include "dlispeek/op_dlis/logical_unit_io.h"

#include <array>
#include <chrono>
#include <cstring>
#include <string>

#include "dlispeek/op_dlis/atom_dictionary.h"
#include "dlispeek/op_dlis/attribute_getters.h"
#include "dlispeek/op_dlis/descriptors.h"
#include "dlispeek/op_dlis/odl_lock.h"
#include "dlispeek/op_dlis/odl_messages.h"
#include "dlispeek/op_dlis/op_dlis_texts.h"
#include "converters/shell/terminal_text.h"
#include "platform/clock/clock.h"
#include "platform/osshim/processes.h"
#include "platform/tape/tape_names.h"
#include "platform/utilbase/heap.h"
#include "platform/utilbase/standard_output.h"
#include "platform/utilbase/texts.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/rww_reading.h"
#include "wellio/record_io/storage_unit_label.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/standard_sets.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"

namespace {

namespace texts = odl_texts;
using wellio::is_failure;

// The OPENSU parameter words for input and output (the first word
// 0x28000000 also for an output that carries a marker).
constexpr std::array<int32_t, 6> kInputParameters = {0x28000000, 16384, 6250, 128, 128, 2};
constexpr std::array<int32_t, 6> kOutputParameters = {0x38000000, 8192, 6250, 128, 128, 2};
constexpr int32_t kMarkedOutputWord = 0x28000000;

// OPENSU's format codes.
constexpr int32_t kLisUnit = 1;
constexpr int32_t kDlisUnit = 2;

// Lengths of the label fields and texts wellio gives back.
constexpr int32_t kVersionLength = 6;
constexpr int32_t kStructureLength = 7;
constexpr int32_t kSetIdentifierLength = 61;
constexpr int32_t kOutputIdentifierLength = 60;
constexpr int32_t kFoundIdentifierLength = 66;

// DLIS logical record types of the record-by-record open.
constexpr int32_t kFileHeaderRecord = 0;
constexpr int32_t kOriginRecord = 1;

// The pause between two reads while a writer is busy.
constexpr int32_t kWriterPauseMs = 5000;

const char* shown(const char* text) { return text != nullptr ? text : ""; }

// A path or a name read from the input, for a message on the terminal:
// control bytes escaped (converters::TerminalText).
std::string printed(const char* text) { return converters::TerminalText(shown(text)); }

char* heap_copy(const char* text) { return platform::utl_Save_(text, __FILE__, __LINE__); }

void replace_text(char** field, char* text) {
  platform::utl_Free_(*field, 1, __FILE__, __LINE__);
  *field = text;
}

// A text wellio wrote into a blank buffer, trimmed, as a heap text.
char* taken(odl_Desc_t* buffer) {
  char* text = nullptr;
  odl_DescTake(buffer, &text);
  return text;
}

odl_LogicalFile_t* last_file(const odl_StorageSet_t* set) {
  const int32_t count = platform::yx_LengthList(set->logical_files);
  if (count == 0) return nullptr;
  return static_cast<odl_LogicalFile_t*>(platform::yx_NthList(set->logical_files, count - 1));
}

bool waits_itself(const odl_StorageSet_t* set) {
  return set->rww != nullptr && set->rww->noWait != 0;
}

bool writer_busy(const odl_StorageSet_t* set) {
  return set->rww != nullptr && set->rww->levelsLowered != 0;
}

// Gives the lock back for a yield to the other processes.
void yield_unlocked() {
  OdlLockSaved saved;
  platform::sek_Dismiss();
}

// Closes the unit and gives its LU back (under the lock).
void close_unit(odl_StorageSet_t* set) {
  int32_t status = 0;
  wellio::CLSSU(set->lu, kOdlCloseOption, status);
  wellio::RETDLU(set->lu, status);
  set->lu = 0;
}

void free_context(odl_LogicalFile_t* file) {
  int32_t status = 0;
  if (file->context != 0) wellio::DEAACX(file->context, status);
  file->context = 0;
}

// The LIS reel header's origin of data and comment.
void read_reel_header(odl_StorageSet_t* set) {
  int32_t context = 0;
  int32_t status = 0;
  wellio::ALLACX(-1, context, status);
  wellio::FNDLU(context, set->lu, 0, status);
  if (!is_failure(status)) wellio::FNDFIL(context, -1, texts::kLisHeaderFile, 2, status);
  if (!is_failure(status))
    wellio::FNDSET(context, texts::kAnyName, texts::kReelHeaderSet, 0, status);
  if (!is_failure(status)) wellio::INIOBJ(context, status);
  if (!is_failure(status)) {
    char* origin_of_data = nullptr;
    char* comment = nullptr;
    odl_GetText(&origin_of_data, texts::kOriginOfData, context, 1);
    odl_GetText(&comment, texts::kComment, context, 1);
    replace_text(&set->set_identifier, origin_of_data);
    replace_text(&set->lis_comment, comment);
  }
  wellio::DEAACX(context, status);
}

// The DLIS label's fields; a set identifier that differs from the one
// recorded before (unless that was "*") is reported.
void read_label(odl_StorageSet_t* set) {
  odl_Desc_t* version = nullptr;
  odl_Desc_t* structure = nullptr;
  odl_Desc_t* identifier = nullptr;
  odl_DescBlank(&version, kVersionLength);
  odl_DescBlank(&structure, kStructureLength);
  odl_DescBlank(&identifier, kSetIdentifierLength);
  int32_t status = 0;
  wellio::GETSUL(set->lu, set->sequence_number, version->fixed(), structure->fixed(),
                 set->max_record_length, identifier->fixed(), status);
  replace_text(&set->version, taken(version));
  replace_text(&set->structure, taken(structure));
  char* found = taken(identifier);
  const char* recorded = set->set_identifier;
  if (recorded != nullptr && std::strcmp(recorded, found) != 0 && texts::kAnyName != recorded) {
    platform::nuq_Send(ODL_SSetIdMisMatch, printed(recorded).c_str(), printed(found).c_str());
  }
  replace_text(&set->set_identifier, found);
}

// A FILE-HEADER record just read, stored as a new file at the file's
// context: false when the store refused it. *identifier is its ID.
bool store_file_header(odl_StorageSet_t* set, odl_LogicalFile_t* file, char** identifier) {
  int32_t status = 0;
  wellio::RDGDB(file->context, set->lu, status);
  if (is_failure(status)) return false;
  wellio::INIOBJ(file->context, status);
  odl_GetText(identifier, texts::kIdentifier, file->context, 1);
  return true;
}

bool is_wanted(const odl_LogicalFile_t* file, const char* identifier) {
  return texts::kAnyName == file->file_identifier ||
         (identifier != nullptr && std::strcmp(identifier, file->file_identifier) == 0);
}

// The record-by-record open for a writer the layer waits for itself: the
// next FILE-HEADER of the wanted identifier, followed by its ORIGIN set. A
// file header of another file is cleared from the store again.
bool open_file_record_by_record(odl_StorageSet_t* set, odl_LogicalFile_t* file) {
  OdlLockHold hold;
  int32_t status = 0;
  wellio::ALLACX(-1, file->context, status);
  for (;;) {
    int32_t type = 0, explicit_flag = 0, encrypted = 0;
    status = odl_ReadRecordWaiting(set, &type, &explicit_flag, &encrypted);
    if (is_failure(status)) break;
    yield_unlocked();
    if (explicit_flag == 0 || type != kFileHeaderRecord) continue;
    char* identifier = nullptr;
    if (!store_file_header(set, file, &identifier)) continue;
    yield_unlocked();
    if (is_wanted(file, identifier)) {
      status = odl_ReadRecordWaiting(set, &type, &explicit_flag, &encrypted);
      if (!is_failure(status) && explicit_flag != 0 && type == kOriginRecord) {
        wellio::RDGDB(file->context, set->lu, status);
        if (!is_failure(status)) {
          replace_text(&file->file_identifier, identifier != nullptr ? identifier : heap_copy(""));
          file->file_number = wellio::IGTFSN(file->context, status);
          file->opened = 1;
          platform::nuq_Send(ODL_OpenFileRead, printed(set->path).c_str(), printed(file->file_identifier).c_str(),
                             printed(set->set_identifier).c_str(), set->lu);
          platform::nuq_Send(ODL_DeadAvoid, printed(file->file_identifier).c_str());
          return true;
        }
      } else if (!is_failure(status)) {
        // Not this file after all: its next record may begin the next one.
        wellio::LURET(set->lu, status);
      }
    }
    platform::utl_Free_(identifier, 1, __FILE__, __LINE__);
    int32_t ignored = 0;
    wellio::CLRFIL(file->context, ignored);
    yield_unlocked();
  }
  free_context(file);
  file->opened = 0;
  platform::nuq_Send(ODL_OpenFileReadErr, printed(set->path).c_str(), printed(file->file_identifier).c_str(),
                     printed(set->set_identifier).c_str(), set->lu);
  return false;
}

bool reads_on(int32_t status) {
  return !is_failure(status) || status == wellio::readwrite_codes::kRecordFiltered ||
         status == wellio::readwrite_codes::kSkipRecordType;
}

// The record-by-record read for a writer the layer waits for itself: every
// set up to the first frame data or the next FILE-HEADER, which is given
// back to the LU.
bool read_file_record_by_record(odl_StorageSet_t* set, odl_LogicalFile_t* file) {
  OdlLockHold hold;
  int32_t type = 0, explicit_flag = 0, encrypted = 0;
  int32_t status = odl_ReadRecordWaiting(set, &type, &explicit_flag, &encrypted);
  bool record_current = !is_failure(status);
  while (reads_on(status) && record_current && explicit_flag != 0 && type != kFileHeaderRecord) {
    wellio::RDGDB(file->context, set->lu, status);
    yield_unlocked();
    if (!reads_on(status)) break;
    status = odl_ReadRecordWaiting(set, &type, &explicit_flag, &encrypted);
    record_current = !is_failure(status);
  }
  if (record_current) {
    int32_t ignored = 0;
    wellio::LURET(set->lu, ignored);
  }
  return reads_on(status) || status == wellio::record_io_codes::kEndOfStorageSet ||
         status == wellio::record_io_codes::kEndOfFile;
}

// Closes an output that failed and gives its LU back. Its marker goes:
// there is nothing for a reader to wait for.
void abandon_output(odl_StorageSet_t* set) {
  close_unit(set);
  if (set->rww != nullptr) rww::smf_SetWriterState(set->rww->marker, rww::kDone);
  wellio::odl_ClearReadRWW(set->rww);
  set->rww = nullptr;
}

// What this platform has of the dismount command: nothing runs it.
bool spawn_command(const char* command_line) {
  platform::print_to_standard_output(
      texts::kSpawnNotBuilt, command_line != nullptr ? command_line : texts::kNoCommandLine);
  return false;
}

}  // namespace

bool odl_ClassifyDevice(const char* name, char** copy, uint8_t* tape, uint8_t* busy,
                        uint8_t* busy_too) {
  *tape = 0;
  *busy = 0;
  *busy_too = 0;
  *copy = heap_copy(shown(name));
  if (!platform::is_tape_name(shown(name))) return true;
  *tape = 1;
  // Drives open without sharing: a drive another program holds answers
  // busy. A drive that fails for another reason is left to the open, which
  // reports it.
  platform::TapeResult result;
  std::unique_ptr<platform::TapeDevice> drive =
      platform::open_tape_device(name, platform::TapeMode::read, result);
  if (drive == nullptr && result.code == platform::TapeCode::busy) {
    *busy = 1;
    *busy_too = 1;
  }
  return true;
}

bool odl_OpenStorageSet(odl_StorageSet_t* set) {
  set->open = 0;
  set->neither_format = 0;
  char* path = nullptr;
  uint8_t busy = 0, busy_too = 0;
  odl_ClassifyDevice(set->path, &path, &set->tape, &busy, &busy_too);
  replace_text(&set->path, path);
  if (busy != 0) {
    platform::nuq_Send(ODL_CurMnt, printed(set->path).c_str());
    return false;
  }

  OdlLockHold hold;
  int32_t status = 0;
  set->lu = 0;
  wellio::GETDLU(set->lu, kOdlInputMode, status);
  if (wellio::severity_of(status) >= 2) {
    set->lu = 0;
    platform::nuq_Send(ODL_GETDLUErr);
    return false;
  }
  wellio::odl_ClearReadRWW(set->rww);
  set->rww = wellio::odl_GetRwwInfo(set->path, rww::kReader);
  wellio::odl_SetReadRWW(set->lu, set->rww, &status);

  std::array<int32_t, 6> parameters = kInputParameters;
  int32_t format = 0;
  wellio::OPENSU(set->lu, parameters.data(), set->path, texts::kMountPrompt, format, status);
  if (wellio::severity_of(status) >= 2 && set->tape != 0) {
    close_unit(set);
    {
      OdlLockSaved saved;
      odl_DismountTape(set->path);
    }
    platform::nuq_Send(ODL_OpenRdTapeErr, printed(set->path).c_str());
    return false;
  }
  // wellio refuses a unit of neither format as it opens it; that is the
  // unknown input, not a unit that could not be opened.
  if (is_failure(status) && status != wellio::record_layer_codes::kNeitherLisNorDlis) {
    close_unit(set);
    platform::nuq_Send(ODL_SSetOpenErr, printed(set->path).c_str());
    return false;
  }
  if (is_failure(status)) format = 0;
  if (format == kDlisUnit) {
    set->format = kOdlFormatDlis;
    read_label(set);
  } else if (format == kLisUnit) {
    set->format = kOdlFormatLis;
    read_reel_header(set);
  } else {
    set->neither_format = 1;
    platform::nuq_Send(ODL_UnkInFile, printed(set->path).c_str());
    close_unit(set);
    return false;
  }
  set->open = 1;
  platform::nuq_Send(ODL_Input, printed(set->path).c_str());
  return true;
}

bool odl_OpenNextFile(odl_StorageSet_t* set) {
  odl_LogicalFile_t* file = last_file(set);
  if (file == nullptr) return false;
  if (file->file_identifier == nullptr) file->file_identifier = heap_copy(texts::kAnyName.data());
  free_context(file);
  file->read = 0;
  if (waits_itself(set)) return open_file_record_by_record(set, file);

  OdlLockHold hold;
  int32_t context = 0;
  int32_t status = 0;
  wellio::ALLACX(-1, context, status);
  int32_t number = 0;
  odl_Desc_t* found = nullptr;
  odl_DescBlank(&found, kFoundIdentifierLength);
  wellio::OPNFIL(context, set->lu, texts::kAnyName, file->file_identifier, number, found->fixed(),
                 status);
  // The unit's end, or no further file on it, is the end of the set; any
  // other failure leaves what follows on the unit unread.
  set->next_file_unopened = is_failure(status) && status != wellio::record_io_codes::kEndOfStorageSet &&
                                    status != wellio::readwrite_codes::kFileNotOnLu
                                ? 1
                                : 0;
  if (!is_failure(status)) {
    file->opened = 1;
    file->file_number = number;
    replace_text(&file->file_identifier, taken(found));
    wellio::ALLACX(-1, file->context, status);
    wellio::CPYCXT(context, file->context, status);
    platform::nuq_Send(ODL_OpenFileRead, printed(set->path).c_str(), printed(file->file_identifier).c_str(),
                       printed(set->set_identifier).c_str(), set->lu);
  } else {
    odl_DescFreeAll(found);
    file->opened = 0;
    platform::nuq_Send(ODL_OpenFileReadErr, printed(set->path).c_str(), printed(file->file_identifier).c_str(),
                       printed(set->set_identifier).c_str(), set->lu);
  }
  wellio::DEAACX(context, status);
  return file->opened != 0;
}

bool odl_ReadFileStatic(odl_StorageSet_t* set) {
  odl_LogicalFile_t* file = last_file(set);
  if (file == nullptr) return false;
  file->read = 0;
  if (file->opened == 0) return false;
  bool read = false;
  if (waits_itself(set)) {
    read = read_file_record_by_record(set, file);
  } else {
    OdlLockHold hold;
    int32_t last_type = 0;
    int32_t status = 0;
    wellio::RDFILE(file->context, set->lu, 1, last_type, status);
    read = !is_failure(status);
  }
  if (read) {
    file->read = 1;
  } else {
    platform::nuq_Send(ODL_RdFileErr, printed(file->file_identifier).c_str(), file->file_number,
                       printed(set->set_identifier).c_str());
  }
  return read;
}

int32_t odl_ReadRecordWaiting(odl_StorageSet_t* set, int32_t* type, int32_t* explicit_flag,
                              int32_t* encrypted) {
  OdlLockHold hold;
  int32_t status = 0;
  wellio::LUREAD(set->lu, *type, *explicit_flag, *encrypted, status);
  platform::Clock& clock = platform::current_clock();
  // The limit counts from the last record read: a writer that adds nothing
  // for that long is given up on.
  const auto give_up = clock.monotonic() + rww::kRwwWaitLimit;
  while (is_failure(status) && writer_busy(set)) {
    if (clock.monotonic() >= give_up) {
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(rww::kRwwWaitLimit);
      platform::print_to_standard_output(texts::kWriterSilent, set->path,
                                         static_cast<long long>(seconds.count()));
      break;
    }
    {
      OdlLockSaved saved;
      platform::sek_ProcessWait(0, kWriterPauseMs);
    }
    int32_t moved = 0;
    if (set->address_valid == 0) {
      wellio::REWSU(set->lu, moved);
    } else {
      wellio::FNDLR(set->lu, set->last_record_address, moved);
    }
    if (is_failure(moved)) break;
    wellio::LUREAD(set->lu, *type, *explicit_flag, *encrypted, status);
  }
  if (!is_failure(status)) {
    int32_t ignored = 0;
    wellio::GETLRA(set->lu, set->last_record_address, ignored);
    set->address_valid = 1;
  }
  return status;
}

void odl_CloseStorageSet(odl_StorageSet_t* set) {
  {
    OdlLockHold hold;
    for (odl_LogicalFile_t* file : odl_Records<odl_LogicalFile_t>(set->logical_files)) {
      if (file->context != 0) {
        int32_t status = 0;
        wellio::CLRFIL(file->context, status);
        free_context(file);
      }
      file->read = 0;
      file->opened = 0;
    }
    if (set->open != 0) {
      const int32_t lu = set->lu;
      close_unit(set);
      set->open = 0;
      platform::nuq_Send(ODL_SSetClose, printed(set->set_identifier).c_str(), lu);
    }
  }
  // An output that carried a marker is complete now: readers must not wait
  // for it any longer.
  if (set->marker != 0 && set->rww != nullptr)
    rww::smf_SetWriterState(set->rww->marker, rww::kDone);
  wellio::odl_ClearReadRWW(set->rww);
  set->rww = nullptr;
}

void odl_CloseAndFree(odl_StorageSet_t* set, bool free) {
  odl_CloseStorageSet(set);
  if (free) odl_FreeStorageSet(set);
}

void odl_CloseInputFile(odl_StorageSet_t* set, bool free) {
  if (set->tape == 0) {
    odl_CloseAndFree(set, free);
    return;
  }
  odl_LogicalFile_t* first = nullptr;
  for (odl_LogicalFile_t* file : odl_Records<odl_LogicalFile_t>(set->logical_files)) {
    if (file->opened != 0) {
      first = file;
      break;
    }
  }
  if (first == nullptr) return;
  {
    OdlLockHold hold;
    int32_t status = 0;
    if (first->context != 0) wellio::CLRLU(first->context, status);
    free_context(first);
  }
  platform::nuq_Send(ODL_InFileCls, printed(first->file_identifier).c_str());
  platform::yx_Remove(set->logical_files, platform::yx_ToDatum(first));
  odl_FreeLogicalFile(first);
}

int32_t odl_OpenOutputStorageSet(odl_StorageSet_t* set, const char* identifier) {
  char* path = nullptr;
  uint8_t busy = 0, busy_too = 0;
  odl_ClassifyDevice(set->path, &path, &set->tape, &busy, &busy_too);
  platform::utl_Free_(path, 1, __FILE__, __LINE__);
  if (busy != 0) {
    platform::nuq_Send(ODL_CurMnt, printed(set->path).c_str());
    return 1;
  }
  OdlLockHold hold;
  int32_t status = 0;
  int32_t lu = 0;
  wellio::GETDLU(lu, kOdlOutputMode, status);
  if (wellio::severity_of(status) >= 2) {
    platform::nuq_Send(ODL_GETDLUErr);
    return 1;
  }
  set->lu = lu;
  std::array<int32_t, 6> parameters = kOutputParameters;
  if (set->marker != 0) {
    wellio::odl_ClearReadRWW(set->rww);
    set->rww = wellio::odl_GetRwwInfo(set->path, rww::kWriter);
    if (set->rww != nullptr) rww::smf_SetWriterState(set->rww->marker, rww::kWriting);
    parameters[0] = kMarkedOutputWord;
  }
  int32_t format = 0;
  wellio::OPENSU(lu, parameters.data(), set->path, texts::kMountPrompt, format, status);
  if (is_failure(status)) {
    abandon_output(set);
    if (set->tape != 0) {
      {
        OdlLockSaved saved;
        odl_DismountTape(set->path);
      }
      platform::nuq_Send(ODL_OpenWrTapeErr, printed(set->path).c_str());
    } else {
      platform::nuq_Send(ODL_OpenWrErr, printed(set->path).c_str());
    }
    return 1;
  }
  platform::nuq_Send(ODL_SSetOpenWrite, printed(set->path).c_str(), printed(identifier).c_str(), lu);
  odl_Desc_t* label_identifier = nullptr;
  odl_DescCopyPadded(shown(identifier), &label_identifier, kOutputIdentifierLength);
  wellio::INISUL(lu, 1, label_identifier->view(), status);
  odl_DescFreeAll(label_identifier);
  if (is_failure(status)) {
    platform::nuq_Send(ODL_SUInitErr, printed(set->path).c_str(), status);
    abandon_output(set);
    return 1;
  }
  wellio::WRTSUL(lu, status);
  if (is_failure(status)) {
    platform::nuq_Send(ODL_SUWriteErr, printed(set->path).c_str(), status);
    abandon_output(set);
    return 1;
  }
  set->open = 1;
  return 0;
}

void odl_WriteFileHeader(odl_StorageSet_t* set) {
  auto* file = static_cast<odl_LogicalFile_t*>(platform::yx_NthList(set->logical_files, 0));
  if (file == nullptr) return;
  OdlLockHold hold;
  int32_t status = 0;
  free_context(file);
  wellio::ALLACX(-1, file->context, status);
  wellio::CRTFHS(file->context, set->lu, file->file_number, shown(file->file_identifier), status);
  file->opened = 1;
  wellio::WRTSET(file->context, set->lu, status);
}

bool odl_DismountTape(const char* name) {
  char* copy = nullptr;
  uint8_t tape = 0, busy = 0, busy_too = 0;
  odl_ClassifyDevice(name, &copy, &tape, &busy, &busy_too);
  bool dismounted = false;
  if (tape != 0) {
    // The name is shown, never run: nothing here hands a command line to a
    // shell.
    const std::string command_line = std::string(texts::kDismountCommand) + copy;
    dismounted = spawn_command(command_line.c_str());
  }
  platform::utl_Free_(copy, 1, __FILE__, __LINE__);
  return dismounted;
}

platform::yx_Atom odl_DictionaryAtom(const int32_t* position) {
  return odl_atom_dictionary_.atoms[*position];
}
