/*
 * Ties the context numbers the window asks for to sections of one help page, lasvet.html. The
 * window and its results grid know only the numbers, and the book turns each into the name of the
 * section the viewer opens.
 */
#include "lasvet/help/lasvet_help_book.h"

namespace lasvet {

platform::ui::HelpBook LasvetHelpBook() {
  // Groups 2 to 6 have one section for two numbers: 1025 and 1026 both lead to "group-version".
  // Group 7 has a section for each table, 1035 "group-ascii" and 1036 "group-column-data". A
  // number newly given out by rowHelpContext needs its pair here.
  return platform::ui::HelpBook("lasvet.html", {
                                                   {1039, "technical-support"},
                                                   {1024, "group-file"},     // group 1, both tables
                                                   {1026, "group-version"},  // LAS 3.0 group 2
                                                   {1025, "group-version"},  // LAS 1.2/2.0 group 2
                                                   {1028, "group-titles"},   // 3.0 group 3
                                                   {1027, "group-titles"},   // 1.2/2.0 group 3
                                                   {1030, "group-lines"},    // 3.0 group 4
                                                   {1029, "group-lines"},    // 1.2/2.0 group 4
                                                   {1032, "group-well"},     // 3.0 group 5
                                                   {1031, "group-well"},     // 1.2/2.0 group 5
                                                   {1034, "group-index"},    // 3.0 group 6
                                                   {1033, "group-index"},    // 1.2/2.0 group 6
                                                   {1036, "group-column-data"},  // 3.0 group 7
                                                   {1035, "group-ascii"},        // 1.2/2.0 group 7
                                                   {1037, "group-association"},  // 3.0 group 8
                                                   {1048, "group-array"},        // 3.0 group 9
                                               });
}

}  // namespace lasvet
