/*
 * Picks a window title or About caption by build; only tailpane98 gets the texts ending in 98.
 */
#include "tailpane/viewer_build.h"

#include "tailpane/viewer_texts.h"

namespace tailpane {

std::string title_of(Build build) {
  return build == Build::tailpane98 ? texts::kTitle98 : texts::kTitle;
}

std::string about_caption_of(Build build) {
  return build == Build::tailpane98 ? texts::kAboutCaption98 : texts::kAboutCaption;
}

}  // namespace tailpane
