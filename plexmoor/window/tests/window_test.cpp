#include <gtest/gtest.h>

#include "plexmoor/application.h"
#include "plexmoor/window/plexmoor_window.h"

TEST(PlexmoorWindowTest, Builds) {
  plexmoor::CPlexmoorApp app;
  plexmoor::PlexmoorWindow window(app);
}
