/*
 * Checks the library's start-up by its visible effects. The first test spoils the pool header, the
 * wildcards, the time zone and a logical-unit row, calls LISINI, then reads back that state and
 * the routine tables the layers fill. The second makes a smaller check with the quiet value and
 * looks at the console unit. Both expect status 0 from their first call, while LISINI keeps its
 * started flag for the life of the process, so each test needs a process of its own.
 */
#include "wellio/startup/library_startup.h"

#include <gtest/gtest.h>

#include <string>

#include "wellio/foundation/dates.h"
#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/library_handler.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/foundation/wildcard_pattern.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/readwrite/lis_file_reader.h"
#include "wellio/readwrite/lis_format_reader.h"
#include "wellio/readwrite/lis_format_writer.h"
#include "wellio/readwrite/lis_information_tables.h"
#include "wellio/readwrite/lis_record_readers.h"
#include "wellio/readwrite/lis_text_records.h"
#include "wellio/readwrite/lis_text_sets.h"
#include "wellio/readwrite/lis_writer_routines.h"
#include "wellio/readwrite/type47_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/store_state.h"

namespace wellio {
namespace {

TEST(LibraryStartUp, StartsEveryPartOnce) {
  test::ConsoleCapture console;
  int32_t* pool = library_pool();
  pool[pool_layout::kSize] = 3000;  // an old header is cleared first
  int32_t status = 0;
  // The "#" differs from the "?" expected further down, so the wildcard check fails unless the
  // start-up resets it. The time zone 2 and the descriptor 77 work the same way against the
  // expected 0.
  SETWLD("*", "#", status);
  SETDTZ(2, status);
  lu_row(5)->descriptor = 77;

  LISINI(0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(console.text(), "");  // no banner
  // An argument other than kQuietStartUp leaves the console at unit 0; the quiet test finds 6 in
  // the same place.
  EXPECT_EQ(console_unit(), 0);
  EXPECT_EQ(NUMHDL(GETEDT(), 0, status), 1);
  EXPECT_EQ(FNDHDL(GETEDT(), 0, LISHDL, status), 1);
  EXPECT_EQ(pool[pool_layout::kSize], kLibraryPoolWords);
  EXPECT_EQ(lu_row(5)->descriptor, 0);
  EXPECT_EQ(store_state().row_count, kSdtFirstRows);
  EXPECT_EQ(upper_layer_services().context_block(5), context_block(5));  // the store installed
  // The frame layer installed.
  EXPECT_EQ(upper_layer_services().SFMDEC, &SFMDEC);
  // Comparing addresses shows that a slot holds the right routine without calling it, so two
  // routines registered in each other's place are caught here.
  EXPECT_EQ(upper_layer_services().FMDEFF, &FMDEFF);
  EXPECT_EQ(upper_layer_services().SFMFDE, &SFMFDE);
  EXPECT_EQ(upper_layer_services().SFDLCR, &SFDLCR);
  EXPECT_EQ(upper_layer_services().SFELCR, &SFELCR);
  EXPECT_EQ(upper_layer_services().WRTFRM, &WRTFRM);
  EXPECT_EQ(upper_layer_services().LSRREL, &LSRREL);  // and the LIS reader
  // The readers and writers of LIS tables, specifications, text and
  // type-47 records; the store frees type-47 blocks with their file.
  EXPECT_EQ(lis_record_readers().R734, &R734);
  EXPECT_EQ(lis_record_readers().R764, &R764);
  EXPECT_EQ(lis_record_readers().R7STR, &R7STR);
  EXPECT_EQ(lis_record_readers().R747, &R747);
  EXPECT_EQ(lis_writer_routines().W734, &W734);
  EXPECT_EQ(lis_writer_routines().W764, &W764);
  EXPECT_EQ(lis_writer_routines().W7STR, &W7STR);
  EXPECT_EQ(lis_writer_routines().W747, &W747);
  EXPECT_EQ(lis_writer_routines().WRTFC, &WRTFC);
  EXPECT_EQ(upper_layer_services().free_type47_blocks, &free_type47_blocks);
  // The two gauge units sit at neighbouring negative indexes, so a negative result here is a unit
  // found and not a failed lookup.
  EXPECT_EQ(UNCTOI("KPAG", 1, status), -566);
  EXPECT_EQ(UNCTOI("PSIG", 1, status), -567);
  EXPECT_EQ(GETDTZ(status), 0);
  int32_t kss_on = 0, kch_on = 0;
  TextBuffer<1> kss, kch;
  GETWLD(kss_on, kch_on, kss.text_arg(), kch.text_arg());
  EXPECT_EQ(kss.view(), "*");
  EXPECT_EQ(kch.view(), "?");
  EXPECT_NE(kss_on, 0);
  EXPECT_NE(kch_on, 0);

  LISINI(0, status);
  EXPECT_EQ(status, 858498);
  EXPECT_EQ(console.text(),
            " %MS-W-LISINI, Wellio HAS ALREADY BEEN INITIALIZED. CANNOT INITIALIZE AGAIN\n");
  EXPECT_EQ(UNCTOI("PSIG", 1, status), -567);  // nothing was added again
  int32_t lookup = 0;
  EXPECT_EQ(UNCTOI("    ", 1, lookup), -1);
  // The file reader's DGTFET answers CGTFET: on a block without a file it
  // reports its search under its own name.
  std::string elapsed(31, ' ');
  CGTFET(FixedText(elapsed), 5, "\"", status);
  EXPECT_TRUE(is_failure(status));
  EXPECT_NE(console.text().find("-DGTFET,"), std::string::npos) << console.text();
}

TEST(LibraryStartUp, QuietStartUpLeavesTheConsoleAlone) {
  test::ConsoleCapture console;
  int32_t status = -1;
  // Status starts at -1, so the 0 expected next must have been written by LISINI.
  LISINI(kQuietStartUp, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(console_unit(), 6);
  EXPECT_EQ(NUMHDL(GETEDT(), 0, status), 1);
  EXPECT_EQ(UNCTOI("KPAG", 1, status), -566);
  EXPECT_EQ(console.text(), "");
  // The quiet value does not exempt a second call from the refusal.
  LISINI(kQuietStartUp, status);
  EXPECT_EQ(status, 858498);
}

}  // namespace
}  // namespace wellio
