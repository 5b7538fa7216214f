/*
 * Returns the version text that the build fixes at compile time.
 */
#include "dlispeek/listing/program_version.h"

const char* op_version() { return VELTRANE_VERSION; }
