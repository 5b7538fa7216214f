#pragma once
// The program's version text, as every listing shows it: the project's
// version from the build.

const char* op_version();
