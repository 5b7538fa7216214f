#pragma once
// The viewer is built twice from one source: tailpane98 (its text views
// behave as rich-edit controls did) and tailpane (plain edit controls). Both
// programs share every class; where they differ, the code asks the build.

#include <string>

namespace tailpane {

enum class Build { tailpane, tailpane98 };

// "ASCII Glimmet98" or "ASCII Glimmet": the window caption and the name the
// settings are kept under.
std::string title_of(Build build);
std::string about_caption_of(Build build);

}  // namespace tailpane
