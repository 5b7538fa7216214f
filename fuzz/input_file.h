#pragma once
// The fuzzer's bytes as a file: the readers take a path, as the programs
// give them one. Each process writes its inputs to one file of its own in a
// private temporary folder, removed when the process ends.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Writes the bytes to the process's input file, named `name` (its
// extension tells some readers the format); its path.
std::string write_input(const uint8_t* data, std::size_t size, const std::string& name);

// The process's private folder (made on first use).
const std::string& work_folder();

}  // namespace fuzz
