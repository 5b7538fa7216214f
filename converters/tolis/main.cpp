// tolis: converts DLIS files to LIS. A command line with parameters (and
// without /interactive) converts one input without a window and ends with
// its exit code (converters/tolis/application.h).

#include <iostream>
#include <string>
#include <vector>

#include "converters/tolis/application.h"

int main(int argc, char** argv) {
  tolis::WellioRoutines wellio;
  const int code = tolis::RunTolis(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, wellio);
  std::cout.flush();
  return code;
}
