#include "testsupport/dlis_label.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace testsupport::dlis {
namespace {

TEST(StorageUnitLabel, IsEightyBytesOfFixedFields) {
  const std::string expected =
      "   1V1.00RECORD 8192Default Storage Set"
      "                                         ";
  ASSERT_EQ(expected.size(), 80u);
  EXPECT_EQ(storage_unit_label(), text_bytes(expected));
}

TEST(StorageUnitLabel, PlacesEveryField) {
  const std::string expected =
      "  12V1.00RECORD16384SET-A"
      "                                                       ";
  ASSERT_EQ(expected.size(), 80u);
  EXPECT_EQ(storage_unit_label(12, "V1.00", "RECORD", 16384, "SET-A"), text_bytes(expected));
}

TEST(StorageUnitLabel, RefusesFieldsThatDoNotFit) {
  EXPECT_THROW(storage_unit_label(12345), std::invalid_argument);
  EXPECT_THROW(storage_unit_label(1, "V1.000"), std::invalid_argument);
  EXPECT_THROW(storage_unit_label(1, "V1.00", "RECORD", 123456), std::invalid_argument);
  EXPECT_THROW(storage_unit_label(1, "V1.00", "RECORD", 8192, std::string(61, 'x')),
               std::invalid_argument);
}

}  // namespace
}  // namespace testsupport::dlis
