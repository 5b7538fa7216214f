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

// The programs' settings and command log go into the private folder, not
// the user's (XDG_STATE_HOME and VELTRANE_CONFIG_ROOT point there); once a
// process, before the first run.
void keep_settings_apart();

// A folder `name` inside the private folder, made anew and empty: the place
// for what one input's run writes, so that no output of an earlier input
// stands in the way of the next (its path, without a final "/").
std::string empty_folder(const std::string& name);

}  // namespace fuzz
