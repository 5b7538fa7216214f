// The presentation tables: presentation descriptions of a DLIS input made
// into the LIS tables FILM, PRES, AREA, PIP, WAVE and VDL, written with the
// file's tables and read back through the LIS reader.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "wellio/convert/presentation_tables.h"
#include "wellio/convert/table_building.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/value_setters.h"

namespace wellio::test {
namespace {

// The output's OUTP table (objects GRX and DUMM) that the frame set-up
// makes before the presentation tables, when a case wants one.
bool& presentation_outp_wanted() {
  // Starts true, so only a case that wants no OUTP table touches it. It has to be set before the
  // conversion runs, because the hook reads it during convert().
  static bool wanted = true;
  return wanted;
}

// Each table DLOPD made in the output store: "name LABEL:code ...".
std::map<std::string, std::string>& presentation_tables_made() {
  // Filled by the hook while the output store is still open and read by the last case after the
  // conversion. A type that got no table has no entry, so looking it up with [] gives an empty
  // string.
  static std::map<std::string, std::string> made;
  return made;
}

// Stands in for the converter's DLOPD service and calls the library's DLOPD in the middle: OUTP is
// made first, because the rows' lookups need it, and the new tables are noted afterwards. Only
// DLOPD's own status goes back to the converter; the other calls use local ones.
void presentation_tables_after_outp(int32_t& status) {
  if (presentation_outp_wanted()) {
    constexpr std::array<TableColumn, 2> columns = {{{"PUNI", "", 65}, {"DESC", "", 65}}};
    int32_t block = -1;
    int32_t ignored = 0;
    ALLACX(-1, block, ignored);
    make_lis_table(block, "OUTP", columns);
    // GRX is the object the curve and waveform rows name. DUMM is the one looked up when a row
    // names no output, which is how P2 keeps its ALLO.
    for (const char* name : {"GRX", "DUMM"}) {
      CRTOBJ(block, 1, 0, name, ignored);
      // A units text put in beforehand, so that a blank PUNI in the file read back shows that the
      // conversion overwrote it.
      SETCVL(block, "OLD", "PUNI", 0, 1, "\"", ignored);
      SETCVL(block, "A CURVE", "DESC", 0, 1, "\"", ignored);
    }
    DEAACX(block, ignored);
  }
  DLOPD(status);
  // Drops what an earlier conversion in the same process noted, so the entries belong to this run
  // alone.
  presentation_tables_made().clear();
  for (const char* type : {"FILM", "PRES", "AREA", "PIP", "WAVE", "VDL"}) {
    int32_t block = -1;
    int32_t found = 0;
    ALLACX(converter_state().outputContext, block, found);
    SFNSET(block, "*", type, 2, found);
    // Status 0 means the set exists. A missing table is not an error here: blank curves, for
    // example, make no PRES.
    if (found == 0) {
      TextBuffer<65> name;
      CGTSNM(name.text_arg(), block, found);
      std::string made(name.trimmed());
      for (const std::string& label : template_labels_of(block)) {
        // Adds one piece per column in template order, so a FILM entry reads as its name followed
        // by " GCOD:65 GDEC:65 DEST:65 DSCA:65".
        made += " " + label + ":" + std::to_string(IGTLRP(block, label, found));
      }
      presentation_tables_made()[type] = made;
    }
    DEAACX(block, found);
  }
}

// One attribute with one value per string; each string describes one row, or continues one.
dlis::Attribute presentation_texts(const std::vector<std::string>& texts) {
  std::vector<rp66::Element> elements(texts.begin(), texts.end());
  return values(rp66::ASCII, elements);
}

// Only the curves vary between cases; the other five attributes are fixed, so their expected rows
// hold wherever the OUTP table is the same.
Bytes presentation_set(const std::vector<std::string>& curves) {
  dlis::Eflr body;
  // An object's attributes are matched to the template by position, so the values after LOG must
  // keep the order of these six columns.
  body.set("XYZ-PRESENTATION-DESCRIPTION")
      .attribute(column("FILMS", rp66::ASCII))
      .attribute(column("CURVES", rp66::ASCII))
      .attribute(column("AREAS", rp66::ASCII))
      .attribute(column("PIPS", rp66::ASCII))
      .attribute(column("WAVES", rp66::ASCII))
      .attribute(column("VDLS", rp66::ASCII))
      .object({1, 0, "LOG"})
      .attribute(presentation_texts({"1", "  2 FFF"}))
      .attribute(presentation_texts(curves))
      .attribute(presentation_texts({"A1 ALLO Z2 12.5", "A2 DIS RHOB GR",
                                     "A3 ALLOW 100 Z1 SAND 2 111 222  A LABEL  "}))
      .attribute(presentation_texts({"P1 ALLO NOPE", "P2 ALLO"}))
      .attribute(presentation_texts({"W1", "W2 ALLO GRX T3 2 1.5 x"}))
      .attribute(presentation_texts({"V1 DISA GRX RHTD 1 0 200 x"}));
  return body.bytes();
}

class PresentationTablesTest : public ConvertTest {
 protected:
  // The service table is installed after the base set-up and starts from the doubles, so DLOPD is
  // the only entry this fixture changes.
  void SetUp() override {
    ConvertTest::SetUp();
    ConverterServices services = converter_doubles();
    services.DLOPD = presentation_tables_after_outp;
    install_converter_services(services);
  }

  // Converts an input with that presentation set (or none) and reads the
  // output's file back.
  int32_t converted(const std::vector<std::string>& curves, bool with_set = true) {
    InputFile file;
    // Without the set the input is still a complete file, and its conversion must still return 0.
    if (with_set) file.sets.push_back({5, presentation_set(curves)});
    EXPECT_EQ(convert({input_unit({file})}), std::vector<int32_t>{0});
    return next_lis_file(read_back("out.lis"));
  }

  // Runs a whole conversion between DLINIT and DLEND, and reads the log only after DLEND has ended
  // it. The file handle from converted() is dropped, so a caller that also wants tables reads
  // out.lis again.
  std::string log_of(const std::vector<std::string>& curves, bool with_set) {
    TextBuffer<255> log(path_of("presentation.log"));
    int32_t status = -1;
    DLINIT(log.text_arg(), "", status);
    converted(curves, with_set);
    DLEND(status);
    const Bytes text = testsupport::read_file(folder.path() / "presentation.log");
    return std::string(text.begin(), text.end());
  }
};

TEST_F(PresentationTablesTest, FilmAreaPipWaveAndVdlRows) {
  const int32_t file = converted({"GR ALLO GRX T2"});
  // Film 1 gives no further word and gets EEE; the leading blanks of "  2 FFF" are skipped.
  EXPECT_EQ(table_rows(file, "FILM"),
            (std::vector<std::string>{"1 GCOD=EEE GDEC=--- DEST=PF1 DSCA=S5",
                                      "2 GCOD=FFF GDEC=--- DEST=PF2 DSCA=S5"}));
  // DIS and ALLOW come out as DISA and ALLO. GR and 100 are filled to four characters as GR## and
  // 100#, while Z1 and Z2 stay as written. The label keeps its inner blank and loses the trailing
  // ones.
  EXPECT_EQ(table_rows(file, "AREA"),
            (std::vector<std::string>{
                "A1 STAT=ALLO BEGI=Z2 END=12.5 PATT=GAS DEST=1 FCOL=000 BCOL=000 LABE=",
                "A2 STAT=DISA BEGI=RHOB END=GR## PATT=GAS DEST=1 FCOL=000 BCOL=000 LABE=",
                "A3 STAT=ALLO BEGI=100# END=Z1 PATT=SAND DEST=2 FCOL=111 BCOL=222 LABE=A LABEL"}));
  // P2 has no OUTP word: it looks up DUMM.
  EXPECT_EQ(table_rows(file, "PIP"),
            (std::vector<std::string>{"P1 TRAC=RHTD OUTP=NOPE STAT=DISA DEST=1 INTE=0.1 COLO=000",
                                      "P2 TRAC=RHTD OUTP=DUMM STAT=ALLO DEST=1 INTE=0.1 COLO=000"}));
  // W1 is a name alone, so every column shows its default. In W2 the 1.5 reaches STRT, but x is no
  // number and STOP stays 200.
  EXPECT_EQ(table_rows(file, "WAVE"),
            (std::vector<std::string>{
                "W1 OUTP=DUMM STAT=DISA TRAC=RHTD DEST=1 STRT=0. STOP=200. SPAC=10. FCTR=0.01",
                "W2 OUTP=GRX STAT=ALLO TRAC=T3 DEST=2 STRT=1.5 STOP=200. SPAC=10. FCTR=0.01"}));
  // The x stands where PART is read, so PART keeps its default of 16.
  EXPECT_EQ(table_rows(file, "VDL"),
            (std::vector<std::string>{
                "V1 OUTP=GRX STAT=DISA TRAC=RHTD DEST=1 STRT=0. STOP=200. PART=16 SATN=32767."}));
}

TEST_F(PresentationTablesTest, CurveRowsAndTheirOutpLookups) {
  // Nine strings make five rows: those starting with an asterisk offer another output name to the
  // row before, and the blank one is skipped. In RHOB, abc is no number, so FILT stays 0. CALI
  // asks for ALLO, but QQ is not in OUTP and the row ends as DISA.
  const int32_t file = converted({"GR ALLO GRX T2", "NP ALLO XX", "*GRX", "*  YY",
                                  "RHOB DISA RHX T3 LLIN 1 SHIF abc", "SP ALLO ZZ", "*YY", "   ",
                                  "CALI ALLO QQ 1 2 3 4 5 6 7 IN 123"});
  EXPECT_EQ(table_rows(file, "PRES"),
            (std::vector<std::string>{
                "GR## OUTP=GRX STAT=ALLO TRAC=T2 CODI=LLIN DEST=1 MODE=SHIF FILT=0. LEDG=0. "
                "REDG=1. COLO=000",
                // XX is missing; "*GRX" finds GRX; "*  YY" changes nothing then.
                "NP## OUTP=GRX STAT=ALLO TRAC=T1 CODI=LLIN DEST=1 MODE=SHIF FILT=0. LEDG=0. "
                "REDG=1. COLO=000",
                "RHOB OUTP=RHX STAT=DISA TRAC=T3 CODI=LLIN DEST=1 MODE=SHIF FILT=0. LEDG=0. "
                "REDG=1. COLO=000",
                // Neither ZZ nor YY: closed by the next curve row.
                "SP## OUTP=YY STAT=DISA TRAC=T1 CODI=LLIN DEST=1 MODE=SHIF FILT=0. LEDG=0. "
                "REDG=1. COLO=000",
                // Closed by the object's end.
                "CALI OUTP=QQ STAT=DISA TRAC=1 CODI=2 DEST=3 MODE=4 FILT=5. LEDG=6. REDG=7. "
                "COLO=123"}));
  // The last row that found GRX had no units word.
  std::vector<std::string> outp = table_rows(file, "OUTP");
  ASSERT_FALSE(outp.empty());
  // The OLD put in by the hook is gone, while DESC is untouched.
  EXPECT_EQ(outp[0], "GRX PUNI= DESC=A CURVE");
}

TEST_F(PresentationTablesTest, WithoutOutpSetAlloRowsGetNoStat) {
  presentation_outp_wanted() = false;
  const std::string log = log_of({"GR ALLO GRX T2"}, true);
  EXPECT_NE(log.find(" %DLOPD-W No OUTP Set available\n"), std::string::npos);
  // The missing OUTP table is only a warning; the tables are still made.
  EXPECT_NE(log.find("  Presentation Descriptions converted to LIS Tables\n"), std::string::npos);
  const int32_t file = next_lis_file(read_back("out.lis"));
  // Neither OUTP nor STAT is written for GR, though its text gives GRX and ALLO.
  EXPECT_EQ(table_rows(file, "PRES"),
            std::vector<std::string>{
                "GR## TRAC=T2 CODI=LLIN DEST=1 MODE=SHIF FILT=0. LEDG=0. REDG=1. COLO=000"});
  EXPECT_EQ(table_rows(file, "PIP")[1],
            "P2 TRAC=RHTD OUTP=DUMM DEST=1 INTE=0.1 COLO=000");
}

TEST_F(PresentationTablesTest, NoPresentationSetMakesNoTablesAndNoLogLine) {
  // With no OUTP table either, a missing warning shows that the lack of a presentation set ends
  // the work before OUTP matters.
  presentation_outp_wanted() = false;
  const std::string log = log_of({}, false);
  EXPECT_EQ(log.find("OUTP Set"), std::string::npos);
  EXPECT_EQ(log.find("Presentation"), std::string::npos);
  const int32_t file = next_lis_file(read_back("out.lis"));
  for (const char* type : {"FILM", "PRES", "AREA", "PIP", "WAVE", "VDL"}) {
    EXPECT_TRUE(table_rows(file, type).empty()) << type;
  }
}

TEST_F(PresentationTablesTest, BlankCurvesMakeNoPresTable) {
  const int32_t file = converted({"   ", ""});
  EXPECT_TRUE(table_rows(file, "PRES").empty());
  // FILM rows from the same set show that it was converted, so PRES is missing because of the
  // blank curves alone.
  EXPECT_FALSE(table_rows(file, "FILM").empty());
}

// The written tables: records of type 34, generated names, the columns in
// the template's order with their codes.
TEST_F(PresentationTablesTest, TablesAreType34RecordsWithTheirColumns) {
  converted({"GR ALLO GRX T2"});
  const std::vector<LisRecord> records = lis_records_of(file_bytes("out.lis"));
  const std::pair<std::string, std::string> cases[] = {
      {"FILM", "GCOD:65 GDEC:65 DEST:65 DSCA:65"},
      {"AREA", "STAT:65 BEGI:65 END:65 PATT:65 DEST:65 FCOL:65 BCOL:65 LABE:65"},
      {"PRES", "OUTP:65 STAT:65 TRAC:65 CODI:65 DEST:65 MODE:65 FILT:68 LEDG:68 REDG:68 COLO:65"},
      {"PIP", "TRAC:65 OUTP:65 STAT:65 DEST:65 INTE:68 COLO:65"},
      {"WAVE", "OUTP:65 STAT:65 TRAC:65 DEST:65 STRT:68 STOP:68 SPAC:68 FCTR:68"},
      {"VDL", "OUTP:65 STAT:65 TRAC:65 DEST:65 STRT:68 STOP:68 PART:79 SATN:68"},
  };
  for (const auto& [type, columns] : cases) {
    const std::string made = presentation_tables_made()[type];
    // Splits at the first blank: the table's name before it, the column list after it.
    const std::size_t blank = made.find(' ');
    ASSERT_NE(blank, std::string::npos) << type;
    // std::stoi throws on a name that does not start with a number, which also fails the case.
    EXPECT_GE(std::stoi(made.substr(0, blank)), 50) << type;  // a generated name
    EXPECT_EQ(made.substr(blank + 1), columns) << type;
    bool in_a_table_record = false;
    for (const LisRecord& r : records_of_type(records, 34)) {
      in_a_table_record = in_a_table_record || r.body.find(type) != std::string::npos;
    }
    EXPECT_TRUE(in_a_table_record) << type;
  }
}

}  // namespace
}  // namespace wellio::test
