#pragma once
// dlispeek's batch run (the flag "os" with a list file): every pair of the
// list is listed and saved, one input at a time, without a window; the
// program then ends, two seconds after the last listing, with 0 when every
// pair was saved and 1 otherwise (a list or an input that cannot be opened
// or listed, a save that fails or writes nothing). Failures of the program
// itself go to standard error.

class CDlispeekCommandLineInfo;

int RunBatchProgram(const CDlispeekCommandLineInfo& info);
