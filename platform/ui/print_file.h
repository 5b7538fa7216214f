#pragma once
// Printing to a file a user names. The pages are made in a private folder
// and copied beside the chosen name, which they take only when complete, so
// a print that fails leaves nothing under it; an input of the program, a
// folder, a device and any file that is no PDF (a file of the user's) are
// never written over. The reasons are this layer's own texts.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

// Why pages may not go to `target` while `inputs` are open; none when
// they may.
std::optional<std::string> PrintFileRefusal(const std::vector<std::string>& inputs, const std::string& target);

// Prints to `target`: `render` makes the pages in the file it is given.
// The reason when nothing was put under `target`.
std::optional<std::string> PrintToFile(const std::vector<std::string>& inputs, const std::string& target,
                                       const std::function<void(const std::string& pages)>& render);

}  // namespace platform::ui
