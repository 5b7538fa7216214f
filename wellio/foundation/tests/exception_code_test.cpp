/*
 * Checks how an exception code is taken apart and put together, and how severities and levels are
 * named. A code is facility × 65,536 + message × 16 + severity, so 858,611 is 13 × 65,536 + 415 ×
 * 16 + 3; each row is checked in both directions.
 */
#include "wellio/foundation/exception_code.h"

#include <gtest/gtest.h>

namespace wellio {
namespace {

struct CodeFields {
  int32_t code;
  int32_t facility;
  int32_t message;
  int32_t severity;
  bool failure;
};

TEST(ExceptionCode, FieldsAndSeverityRule) {
  const CodeFields cases[] = {
      {858611, 13, 415, 3, true},   // MS: UNABLE TO OBTAIN A NEW FORTRAN LU
      {924391, 14, 430, 7, true},   // GEN: a notification still counts as a failure
      {66711, 1, 73, 7, true},      // END OF RECORD
      {331476, 5, 237, 4, true},    // BAD LU NUMBER
      {858498, 13, 408, 2, false},  // a warning is a success
      {0, 0, 0, 0, false},         {1, 0, 0, 1, false}, {2, 0, 0, 2, false}, {3, 0, 0, 3, true},
      {4, 0, 0, 4, true},          {5, 0, 0, 5, true},  {6, 0, 0, 6, true},  {7, 0, 0, 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(facility_of(c.code), c.facility);
    EXPECT_EQ(message_number(c.code), c.message);
    EXPECT_EQ(severity_of(c.code), c.severity);
    // Failure means severity 3 or higher, so 1 and 2 count as successes and 7 does not.
    EXPECT_EQ(is_failure(c.code), c.failure);
    EXPECT_EQ(make_code(c.facility, c.message, c.severity), c.code);
  }
}

TEST(ExceptionCode, SeverityLettersAndLevelNames) {
  EXPECT_EQ(kSeverityLetters, "SIWEBFDC");
  const std::pair<int32_t, std::string_view> names[] = {{-2, "DBUG"}, {-1, "HIDE"}, {0, "SUCC"},
                                                        {1, "INFO"},  {2, "WARN"},  {3, "ERR "},
                                                        {4, "BERR"},  {5, "FERR"},  {6, "NONE"}};
  for (const auto& [level, name] : names) EXPECT_EQ(level_name(level), name) << level;
  // Levels run from -2 to 6; these two are the nearest values outside.
  EXPECT_FALSE(is_valid_level(-3));
  EXPECT_FALSE(is_valid_level(7));
}

}  // namespace
}  // namespace wellio
