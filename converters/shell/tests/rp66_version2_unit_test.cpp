// An RP66 version 2 storage unit is known by its label's version, at the
// file's start or inside its first TIF record; a version 1 unit, other
// bytes and a file too short to hold the version are not one.

#include "converters/shell/rp66_version2_unit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testsupport/fixtures.h"

namespace converters {
namespace rp66_version2_unit_test {

namespace dlis = testsupport::dlis;
using testsupport::Bytes;

Bytes unit(int version) {
  dlis::DlisFile file({.max_visible_record_length = 1024, .version = version});
  file.label().eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN.1"));
  return file.bytes();
}

Bytes in_tif(int version) {
  dlis::DlisFile file({.max_visible_record_length = 1024, .version = version});
  file.label().eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN.1"));
  return testsupport::tif(file.blocks());
}

TEST(Rp66Version2Unit, IsKnownByItsLabelsVersion) {
  testsupport::TempFolder folder;
  struct Case {
    std::string name;
    Bytes bytes;
    std::optional<std::string> version;
  };
  const std::vector<Case> cases{
      {"v2.dlis", unit(2), "V2.00"},
      {"v2_03.dlis", dlis::storage_unit_label_v2({.version = "V2.03"}), "V2.03"},
      // The edition's bytes are the file's; an escape among them is shown.
      {"v2_escape.dlis",
       testsupport::text_bytes("   1V2.\x1b"
                               "0RECORD"),
       "V2.\\x1B0"},
      {"v2.tap", in_tif(2), "V2.00"},
      {"v1.dlis", unit(1), std::nullopt},
      {"v1.tap", in_tif(1), std::nullopt},
      {"text.dlis", testsupport::text_bytes("no storage unit here"), std::nullopt},
      // The version's first bytes only.
      {"short.dlis", testsupport::text_bytes("   1V2."), std::nullopt},
      {"empty.dlis", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    folder.write(c.name, c.bytes);
    EXPECT_EQ(Rp66Version2Label((folder.path() / c.name).string()), c.version) << c.name;
  }
  EXPECT_EQ(Rp66Version2Label((folder.path() / "none.dlis").string()), std::nullopt);
}

}  // namespace rp66_version2_unit_test
}  // namespace converters
