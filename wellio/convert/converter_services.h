#pragma once
// The routines the converters' main loop calls that other converter work
// provides: storage-unit opening and the LIS reel and tape headers, the
// frame data set-up and writing, the presentation tables, the alias table
// and the small lookup and text routines. The converters call them only
// through this table; the work that builds them installs its whole share
// with one install_converter_services call, and tests install doubles the
// same way. The routines of this folder (the alias table, the lookups,
// the presentation tables, the storage-unit opening and LIS headers) are
// the members' defaults; until another member is installed it answers as a
// library without that routine: nothing written.
//
// The library start (LISINI, from the start-up above this folder) is a
// slot of its own, filled when the library is loaded, so that DLINIT and
// LDINIT can start the library they belong to.

#include <cstdint>
#include <string_view>

#include "wellio/convert/channel_buffers.h"
#include "wellio/convert/converter_lookups.h"
#include "wellio/convert/dlcutl.h"
#include "wellio/convert/frame_alignment.h"
#include "wellio/convert/lis_dfsr.h"
#include "wellio/convert/lis_frame_writing.h"
#include "wellio/convert/lis_headers_out.h"
#include "wellio/convert/lis_logical_files.h"
#include "wellio/convert/lis_to_dlis_frame_writing.h"
#include "wellio/convert/lis_to_dlis_frames.h"
#include "wellio/convert/presentation_tables.h"
#include "wellio/convert/storage_unit_open.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/signal.h"

namespace wellio {

struct ConverterServices {
  // Opens the input (mode without 0x100 or 0x200) or output storage unit of
  // the state block on the LU (for a LIS output also its reel and tape
  // headers); a status of severity above 2 when it cannot.
  void (*CVOPEN)(const int32_t& lu, const int32_t& mode,
                 int32_t& status) = wellio::CVOPEN;
  // Writes a LIS reel header (reel flag) and a tape header (either flag),
  // from the input's carried header sets or the defaults.
  void (*CVLHDR)(const int32_t& lu, const int32_t& reel, const int32_t& tape,
                 int32_t& status) = wellio::CVLHDR;
  // Sets the state block's file date text and service name from the input.
  void (*CVDHDR)() = wellio::CVDHDR;

  // A pass's frame work: the frame types of the pass (DLDATA), the data
  // format specification (DLDFSR), the frames (DLWRIT) and the release of
  // the pass's buffers (DLFREE); the presentation tables (DLOPD).
  void (*DLDATA)(int32_t& status) = wellio::DLDATA;
  void (*DLDFSR)(int32_t& status) = wellio::DLDFSR;
  void (*DLWRIT)(int32_t& status) = wellio::DLWRIT;
  void (*DLFREE)(const int32_t& flag) = wellio::DLFREE;
  void (*DLOPD)(int32_t& status) = wellio::DLOPD;
  // The handler of "UPDATE APPLIED ..." that a pass installs while it runs
  // (null: nothing installed).
  ConditionHandler DLUPDH = wellio::DLUPDH;

  // The LIS-to-DLIS logical files (this folder's own routines unless a
  // test puts doubles in), and the frame work of one file: the channels and
  // frame types (LDFRAM), the release of their buffers (LDFBUF), the frames
  // (LDWRIT); the DLIS code of a LIS code (LDDREP).
  void (*LDOPNF)(const int32_t& first_file, std::string_view pattern, FixedText name,
                 int32_t& status) = wellio::LDOPNF;
  void (*LDCNVF)(std::string_view name, int32_t& status) = wellio::LDCNVF;
  void (*LDFRAM)(int32_t& status) = wellio::LDFRAM;
  void (*LDFBUF)() = wellio::LDFBUF;
  void (*LDWRIT)(int32_t& status) = wellio::LDWRIT;
  int32_t (*LDDREP)(const int32_t& code) = wellio::LDDREP;

  // The alias table: reads a file (0, -22 or -21 with the message), looks an
  // alias up (1 and the alias), enters a name (1 when the key was there).
  int32_t (*dlc_ReadAliasFile)(std::string_view name,
                               FixedText message) = wellio::dlc_ReadAliasFile;
  int32_t (*dlc_LookupAlias)(std::string_view kind, std::string_view name,
                             FixedText alias) = wellio::dlc_LookupAlias;
  int32_t (*dlc_EnterName)(std::string_view kind,
                           std::string_view name) = wellio::dlc_EnterName;
  // The LIS-to-DLIS side's: empties the table, enters an alias for a name.
  void (*dlc_ClearAliases)() = wellio::dlc_ClearAliases;
  void (*dlc_EnterAlias)(std::string_view kind, std::string_view name,
                         std::string_view alias) = wellio::dlc_EnterAlias;

  // Lookups: the object at the context as "[origin,copy,identifier]", the
  // text of a LONG-NAME object, the next generated mnemonic, reductions over
  // the objects an attribute names, the LIS code of a DLIS code (-1 none),
  // and the clearing of the name-seen table.
  void (*CVOBNM)(FixedText result, const int32_t& context, int32_t& status) = wellio::CVOBNM;
  void (*CVLNAM)(FixedText result, const int32_t& context, int32_t& status) = wellio::CVLNAM;
  void (*CVGNAM)(FixedText result, int32_t& counter, int32_t& letter) = wellio::CVGNAM;
  void (*CVRMIN)(const int32_t& context, std::string_view set_type, std::string_view label,
                 const int32_t& references, const int32_t& element, float& value,
                 FixedText units, int32_t& status) = wellio::CVRMIN;
  void (*CVRMNS)(const int32_t& context, std::string_view set_type,
                 std::string_view first_label, std::string_view second_label,
                 const int32_t& references, const int32_t& element, float& value,
                 FixedText units, int32_t& status) = wellio::CVRMNS;
  void (*CVRSUM)(const int32_t& context, std::string_view set_type, std::string_view label,
                 const int32_t& references, const int32_t& element, float& value,
                 FixedText units, int32_t& status) = wellio::CVRSUM;
  int32_t (*DLLREP)(const int32_t& code) = wellio::DLLREP;
  void (*CVHCLR)() = wellio::CVHCLR;
};

const ConverterServices& converter_services();
// Puts a whole table in force; `{}` takes every routine out again.
void install_converter_services(const ConverterServices& services);

// The library start that DLINIT and LDINIT call (LISINI's form); none
// installed: nothing is started.
using LibraryStart = void (*)(const int32_t& quiet, int32_t& status);
LibraryStart converter_library_start();
void install_converter_library_start(LibraryStart start);

}  // namespace wellio
