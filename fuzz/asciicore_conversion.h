#pragma once
// asciicore's DLIS input as asciiout reaches it: the DLIS class loads the
// file (its static data and first frame) and gives its parameters,
// channels and well texts; then the convert class turns the file into one
// output of a style with every channel the class gave, into a folder
// emptied for each conversion, until the worker ends.

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// The channels' names the DLIS class gives (none when the load failed).
std::vector<std::string> load_with_asciicore(const std::string& path);

// A conversion of the file's channels `names` to the output style ("LAS20",
// "SSTAB" ...), wrapped or not where the style may wrap.
void convert_with_asciicore(const std::string& path, const std::vector<std::string>& names,
                            const std::string& style, int32_t allow_wrap);

}  // namespace fuzz
