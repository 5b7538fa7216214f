// dlispeek: lists DLIS and LIS inputs (disk files, TIF images, tape
// drives) as HTML verification listings or QVF listings. With the flag
// "os" and a list file it lists every pair of the list and ends with its
// exit code; otherwise it opens its window.

#include <iostream>
#include <string>
#include <vector>

#include "dlispeek/batch_program.h"
#include "dlispeek/command_line.h"

int main(int argc, char** argv) {
  CDlispeekCommandLineInfo info;
  info.ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (info.m_bBatch != 0) return RunBatchProgram(info);
  std::cerr << "dlispeek: the window is not built yet; use -os LIST with -h or -p.\n";
  return 1;
}
