// todlis: converts LIS files to DLIS. A command line with parameters (and
// without /interactive) converts one input without a window and ends with
// its exit code (converters/todlis/application.h).

#include <iostream>
#include <string>
#include <vector>

#include "converters/todlis/application.h"

int main(int argc, char** argv) {
  todlis::WellioRoutines wellio;
  const int code = todlis::RunTodlis(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, wellio);
  std::cout.flush();
  return code;
}
