#pragma once
// Generated names: decimal numbers from two counters for sets and objects
// that are created without a name (CNXTNM, from 50) and for the header
// objects the store and the writers create (CNXTID, from 2).

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// The next name into `result` (cut or blank-padded); the counter advances.
WELLIO_API void CNXTNM(FixedText result);
// Names start again at 50 (when the whole store is cleared).
void RSTNAM();

// The next identifier into `result`; the counter advances.
void CNXTID(FixedText result);
// Identifiers start again at 2.
void RSTID();

}  // namespace wellio
