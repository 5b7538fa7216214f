#pragma once
// The order printed pages go to paper. Qt leaves the page order to the
// program, and the copies too where the printer makes none itself (a PDF
// file), so every window that prints lays its pages out first and then
// paints them in this order.

#include <cstdint>

namespace platform::ui {

// Pages counted from 0, from `begin` up to, not including, `end`.
struct PageRange {
  int64_t begin = 0;
  int64_t end = 0;
};

// The pages a print dialog's range chose of `page_count` pages: pages
// `from_page` to `to_page` as the dialog numbers them (from 1, both
// printed); 0 for both chooses them all. A range past the last page chooses
// what of it there is, maybe nothing.
PageRange ChosenPages(int64_t page_count, int64_t from_page, int64_t to_page);

// The chosen pages `copies` times over, each copy whole (collated) or each
// page's copies one after the other, and the last page first when asked.
// Counted, not listed: a long log printed many times over costs no memory.
struct PrintOrder {
  PageRange pages;
  int64_t copies = 1;
  bool collate = true;
  bool last_page_first = false;

  // How many pages are printed in all.
  int64_t printed_count() const;
  // The page printed `printed`-th, counted from 0.
  int64_t page_at(int64_t printed) const;
};

}  // namespace platform::ui
