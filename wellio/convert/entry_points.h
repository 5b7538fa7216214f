#pragma once
// The twelve exported entry points of the two whole-file converters, in the
// order a converter program calls them: start (log, alias file), open the
// output, convert one input storage unit (repeatable), stop from another
// thread, close the output, end. Statuses: the entry points' own (converter
// status codes, or the condition codes the open and close steps leave).

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

struct FileControlBlock;

// DLIS to LIS. The log name becomes "*" when the log cannot be opened.
WELLIO_API void DLINIT(FixedText log_name, std::string_view alias_name, int32_t& status);
WELLIO_API void OPNLISO(std::string_view output_name, const int32_t& block_size,
                        const int32_t& tif_flag, int32_t& status);
WELLIO_API void CNVDLIS(std::string_view input_name, const int32_t& block_size,
                        const int32_t& first_input, int32_t& status);
WELLIO_API void CLOSLISO(int32_t& status);
WELLIO_API void DLEND(int32_t& status);
WELLIO_API void DLSTOP(int32_t& status);

// LIS to DLIS.
WELLIO_API void LDINIT(FixedText log_name, int32_t& status);
WELLIO_API void OPNDLOT(std::string_view output_name, int32_t& status);
WELLIO_API void CNVLIS(std::string_view input_name, const int32_t& block_size, int32_t& status);
WELLIO_API void CLOSDLOT(int32_t& status);
WELLIO_API void LDEND(int32_t& status);
WELLIO_API void LDSTOP(int32_t& status);

// The message levels every start sets: catalogue message 0 at level 0.
void CVSLVL(int32_t& status);
// Opens an entry point's storage unit through CVOPEN.
void CVOPSU(const int32_t& lu, const int32_t& mode, int32_t& status);
// The pre-open exit OPNLISO installs for a TIF output: the new disk file is
// written TIF-encapsulated.
int32_t TIFPOX(int32_t event, FileControlBlock* fcb, int32_t data);

}  // namespace wellio
