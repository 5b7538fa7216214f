/*
 * Checks the blocks from which LIS table records are built, and the body of a type 47 record.
 * Helper functions make the common components, and component_block turns each into a header,
 * padded names and the value.
 */
#include "testsupport/lis_tables.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace testsupport::lis {
namespace {

TEST(LisTables, ComponentBlockIsHeaderMnemonicUnitsValue) {
  // The third byte is the size of the value alone, 4 for CONS. Mnemonic and units are padded to
  // four characters each, and blank units are still written.
  EXPECT_EQ(to_hex(component_block(table_type_component("CONS"))),
            "49 41 04 00 54 59 50 45 20 20 20 20 43 4F 4E 53");
  EXPECT_EQ(to_hex(component_block(text_component("VALU", "ABC", "FT"))),
            "45 41 03 00 56 41 4C 55 46 54 20 20 41 42 43");
  EXPECT_EQ(to_hex(component_block(row_component("APIN"))),
            "00 41 04 00 4D 4E 45 4D 20 20 20 20 41 50 49 4E");
  // A size given in place of the true one.
  EXPECT_EQ(to_hex(component_block({.mnemonic = "X", .value = {1}, .size = 9})),
            "45 41 09 00 58 20 20 20 20 20 20 20 01");
  EXPECT_THROW(component_block({.mnemonic = "TOOLONG"}), std::invalid_argument);
}

TEST(LisTables, Type47BodyHoldsItsBlocksAsGiven) {
  // The sizes are written as given, and the blocks follow one another without a count or
  // separator.
  EXPECT_EQ(to_hex(type47_body({.identifier = "TD",
                                .form = 3,
                                .t_size = 2,
                                .m_size = 1,
                                .m_block = {0xAA},
                                .t_blocks = {{1, 2}, {3, 4}}})),
            "54 44 20 20 03 00 02 01 AA 01 02 03 04");
}

}  // namespace
}  // namespace testsupport::lis
