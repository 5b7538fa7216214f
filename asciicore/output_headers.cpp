/*
 * Pairs the LAS and delimited header writers in one value.
 */
#include "asciicore/output_headers.h"

namespace asciicore {

HeaderWriters library_header_writers() { return {WriteLasHeader, WriteDelimitedHeader}; }

}  // namespace asciicore
