// asciiout: converts DLIS files to LAS and delimited ASCII. A command line
// with parameters (and without /interactive) converts one file without a
// window and ends with its exit code (asciiout/application.h).

#include <iostream>
#include <string>
#include <vector>

#include "asciiout/application.h"

int main(int argc, char** argv) {
  const int code = asciiout::RunAsciiout(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  std::cout.flush();
  return code;
}
