#pragma once
// Printing a listing to a file. The pages are made in a private folder and
// copied beside the chosen name, which they take only when complete, so a
// print that fails leaves nothing under it; the input, a folder and a file
// that is no PDF (a file of the user's, a device) are never written over.

#include <functional>
#include <optional>
#include <string>

// Why the pages printed from `input` may not go to `target`; none when
// they may.
std::optional<std::string> PrintFileRefusal(const std::string& input, const std::string& target);

// Prints to `target`: `render` makes the pages in the file it is given.
// The reason when nothing was put under `target`.
std::optional<std::string> PrintToFile(const std::string& input, const std::string& target,
                                       const std::function<void(const std::string& pages)>& render);
