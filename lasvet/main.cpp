// lasvet: certifies a LAS file against the LAS standard from the command
// line and ends with the status of its report (lasvet/frontend/batch_run.h).

#include <iostream>
#include <string>
#include <vector>

#include "lasvet/frontend/batch_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  return lasvet::runLasvet(words, std::cout, std::cerr);
}
