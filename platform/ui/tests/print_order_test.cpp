/*
 * Checks the page arithmetic of printing with tables of cases, without a printer or a window. A
 * dialog's page numbers, counted from 1 with both ends included, become a range counted from 0
 * whose end is excluded. Such a range, with copies, collation and direction, is then unrolled into
 * the sequence of pages to print.
 */
#include "platform/ui/print_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::ui::ChosenPages;
using platform::ui::PageRange;
using platform::ui::PrintOrder;

TEST(PrintOrderTest, APageRangeChoosesItsPagesAndNoneBeyondTheLast) {
  constexpr int64_t kPages = 4;
  struct Case {
    int64_t from_page;
    int64_t to_page;
    PageRange pages;
  };
  // Pages 2 to 3 give begin 1, end 3; 0 to 0 means the whole document. Ranges past the last page
  // or backwards come out empty, with begin equal to end.
  const Case cases[] = {
      {0, 0, {0, 4}}, {1, 4, {0, 4}}, {2, 3, {1, 3}}, {4, 4, {3, 4}},
      {3, 9, {2, 4}}, {5, 9, {4, 4}}, {2, 1, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pages " << c.from_page << " to " << c.to_page);
    const PageRange chosen = ChosenPages(kPages, c.from_page, c.to_page);
    EXPECT_EQ(chosen.begin, c.pages.begin);
    EXPECT_EQ(chosen.end, c.pages.end);
  }
}

// Copies, collation and reverse order give the pages in the order a
// printer that makes them itself would put them on paper.
TEST(PrintOrderTest, CopiesAndPageOrderGiveThePagesAsAPrinterWould) {
  struct Case {
    PageRange pages;
    int64_t copies;
    bool collate;
    bool last_page_first;
    std::vector<int64_t> printed;
  };
  // Zero copies still print once. Uncollated copies repeat each page before the next, also in
  // reverse.
  const Case cases[] = {
      {{1, 4}, 1, true, false, {1, 2, 3}},
      {{1, 4}, 2, true, false, {1, 2, 3, 1, 2, 3}},
      {{1, 4}, 2, false, false, {1, 1, 2, 2, 3, 3}},
      {{1, 4}, 1, true, true, {3, 2, 1}},
      {{1, 4}, 2, true, true, {3, 2, 1, 3, 2, 1}},
      {{1, 4}, 2, false, true, {3, 3, 2, 2, 1, 1}},
      {{0, 1}, 3, false, true, {0, 0, 0}},
      {{4, 4}, 2, true, true, {}},
      {{0, 2}, 0, true, false, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "pages " << c.pages.begin << " to " << c.pages.end << ", " << c.copies
                 << " copies, collate " << c.collate << ", last first " << c.last_page_first);
    const PrintOrder order{c.pages, c.copies, c.collate, c.last_page_first};
    std::vector<int64_t> printed;
    // An empty range counts 0, so page_at is not called for it.
    for (int64_t n = 0; n < order.printed_count(); ++n) printed.push_back(order.page_at(n));
    EXPECT_EQ(printed, c.printed);
  }
}

}  // namespace
