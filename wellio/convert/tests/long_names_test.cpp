// The LIS names of DLIS objects: the name itself, an alias, or a generated
// mnemonic for a long or duplicate name, each recorded in an XNAM table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/convert/converter_codes.h"
#include "wellio/convert/elem_tables.h"
#include "wellio/convert/long_names.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_search.h"

namespace wellio::test {
namespace {

// Runs DLXNAM and the ELEM routines against a real, opened LIS output and reads back the tables
// they leave. SetUp makes one output logical file, channel_name asks for LIS names, and table_rows
// on the output context shows what was recorded. The name generators, the output context and the
// XNAM flag live in converter_state, so calls within a test build on each other and their order
// decides the mnemonics. A derived fixture adds an input PARAMETER object whose attributes are
// turned into ELEM rows.
class LongNamesTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    ConverterState& state = converter_state();
    int32_t status = -1;
    GETDLU(state.outputLu, open_modes::kLisOutput, status);
    // CVOPEN is given only the LU and mode, so the block size and name must be in the state before
    // the call.
    state.outputBlockSize = 1024;
    state.outputName.text_arg().assign(path_of("names.lis"));
    CVOPEN(state.outputLu, open_modes::kLisOutput, status);
    ASSERT_EQ(status, 0);
    state.outputContext = new_context();
    CRTFIL(state.outputContext, state.outputLu, "SNAM  .001", "", "", "", "1024", "DL", "",
           status);
    ASSERT_EQ(status, 0);
    // Can be read only once CRTFIL has made the file that this origin belongs to.
    state.outputDefiningOrigin = IGTDOR(state.outputContext, status);
    state.inputFileNumberText.text_arg().assign("1");
    long_names_ = new_context();
  }

  // The LIS name of a channel (at most 4 characters) and whether it was
  // recorded.
  std::pair<std::string, int32_t> channel_name(std::string_view name, int32_t* status_out = nullptr) {
    // Buffer and length argument both hold the limit of 4, so a fifth character already forces
    // another name.
    TextBuffer<4> lis;
    int32_t status = -1;
    const int32_t recorded = DLXNAM(long_names_, "CHANNEL", 1, 0, name, "1|DUP_CHANNEL|", 4,
                                    lis.text_arg(), status);
    if (status_out != nullptr) *status_out = status;
    return {std::string(lis.trimmed()), recorded};
  }

  int32_t long_names_ = -1;
};

// Unlike tools, a repeated channel name is neither renamed nor recorded, and the flag still at 0
// shows that no XNAM set was begun.
TEST_F(LongNamesTest, ChannelsOfOneShortNameKeepIt) {
  EXPECT_EQ(channel_name("GR"), (std::pair<std::string, int32_t>{"GR", 0}));
  EXPECT_EQ(channel_name("GR"), (std::pair<std::string, int32_t>{"GR", 0}));
  EXPECT_EQ(converter_state().xnamSetFlag, 0);
}

// GR_ED has five characters, one over the limit. The generator counts its number up before its
// letter, giving 1A and then 2A, and each row keeps the full DLIS name.
TEST_F(LongNamesTest, LongChannelNameGetsGeneratedMnemonicAndXnamRow) {
  EXPECT_EQ(channel_name("GR_ED"), (std::pair<std::string, int32_t>{"1A", 1}));
  EXPECT_EQ(channel_name("RHOB_X"), (std::pair<std::string, int32_t>{"2A", 1}));
  EXPECT_EQ(table_rows(converter_state().outputContext, "XNAM"),
            (std::vector<std::string>{"1A TYPE=CHANNEL NAME=GR_ED ORIG=1 CNUM=0",
                                      "2A TYPE=CHANNEL NAME=RHOB_X ORIG=1 CNUM=0"}));
}

// The alias fits in four characters, so no mnemonic is generated, yet the result is 1 because the
// name still changed.
TEST_F(LongNamesTest, AliasReplacesTheNameAndIsRecorded) {
  dlc_EnterAlias("CHANNEL", "GR_EDTC", "GR");
  EXPECT_EQ(channel_name("GR_EDTC"), (std::pair<std::string, int32_t>{"GR", 1}));
  EXPECT_EQ(table_rows(converter_state().outputContext, "XNAM"),
            std::vector<std::string>{"GR TYPE=CHANNEL NAME=GR_EDTC ORIG=1 CNUM=0"});
}

TEST_F(LongNamesTest, DuplicateToolIsRenamedButNotAcrossKinds) {
  TextBuffer<255> lis;
  int32_t status = -1;
  EXPECT_EQ(DLXNAM(long_names_, "TOOL", 1, 0, "GR", "1|DUP_TOOL", 255, lis.text_arg(), status), 0);
  EXPECT_EQ(DLXNAM(long_names_, "PARAMETER", 1, 0, "GR", "1|DUP_PARAMETER", 255, lis.text_arg(),
                   status),
            0);
  EXPECT_EQ(lis.trimmed(), "GR");
  // GR is well within 255 characters, so only the earlier TOOL of that name causes the change to
  // 1A; the PARAMETER between them did not count as a duplicate.
  EXPECT_EQ(DLXNAM(long_names_, "TOOL", 1, 0, "GR", "1|DUP_TOOL", 255, lis.text_arg(), status), 1);
  EXPECT_EQ(lis.trimmed(), "1A");
  EXPECT_EQ(status, 0);
}

TEST_F(LongNamesTest, ExhaustedGeneratorKeepsFourCharactersAndGives16) {
  // 999Z is the last mnemonic that fits four characters. With none left, GR_EDTC is cut to GR_E
  // and still gets its row, while the status reports the overflow.
  converter_state().xnamGenerator = {999, 'Z'};
  int32_t status = -1;
  EXPECT_EQ(channel_name("GR_EDTC", &status), (std::pair<std::string, int32_t>{"GR_E", 1}));
  EXPECT_EQ(status, converter_codes::kXnamOverflow);
  EXPECT_EQ(table_rows(converter_state().outputContext, "XNAM"),
            std::vector<std::string>{"GR_E TYPE=CHANNEL NAME=GR_EDTC ORIG=1 CNUM=0"});
}

// ELEM tables: a row per element of an attribute of an input object.
class ElemTablesTest : public LongNamesTest {
 protected:
  void SetUp() override {
    LongNamesTest::SetUp();
    dlis::Eflr body;
    body.set("PARAMETER")
        .attribute(column("VALUES", rp66::FSINGL))
        .attribute(column("NAMES", rp66::ASCII))
        .attribute(column("COUNTS", rp66::UVARI))
        .attribute(column("FLAGS", rp66::STATUS))
        .attribute(column("ZONES", rp66::OBNAME))
        .object({1, 0, "BS"})
        .attribute(values(rp66::FSINGL, {1.5, 2.5}))
        .attribute(values(rp66::ASCII, {std::string("ONE")}))
        .attribute(values(rp66::UVARI, {int64_t{7}}))
        .attribute(values(rp66::STATUS, {int64_t{1}, int64_t{0}}))
        .attribute(values(rp66::OBNAME, {rp66::ObName{1, 0, "Z"}}));
    parameter_ = next_lis_file(open_input(input_unit({InputFile{.sets = {{5, body.bytes()}}}})));
    int32_t status = -1;
    // Leaves parameter_ on object BS of the set, so rows_of has only to move it to an attribute.
    FNDSET(parameter_, "*", "PARAMETER", 2, status);
    FNDOBJ(parameter_, "BS", -1, -1, 0, 2, status);
    ASSERT_EQ(status, 0);
    elem_ = new_context();
    DLELST(elem_, status);
    ASSERT_EQ(status, 0);
  }

  // The status returned is that of DLELEM; a label that is not found fails the expectation before
  // it.
  int32_t rows_of(std::string_view label) {
    int32_t status = -1;
    FNDATB(parameter_, label, 2, status);
    EXPECT_EQ(status, 0);
    DLELEM(elem_, parameter_, "BS", "PARAMETER", label, status);
    return status;
  }

  int32_t parameter_ = -1;
  int32_t elem_ = -1;
};

// One generator runs on through all attributes, from 1A to 6A, while EN restarts at 1 for each.
// Status values become text: 1 gives ALLO and 0 gives DISA. ZONES adds no row but still returns 0.
TEST_F(ElemTablesTest, RowPerElementByValueClass) {
  for (const char* label : {"VALUES", "NAMES", "COUNTS", "FLAGS", "ZONES"}) {
    EXPECT_EQ(rows_of(label), 0) << label;
  }
  // The object name has no LIS code: no rows.
  EXPECT_EQ(table_rows(converter_state().outputContext, "ELEM"),
            (std::vector<std::string>{
                "1A LMNE=BS TYPE=PARAMETER ATTR=VALUES EN=1 VALU=1.5",
                "2A LMNE=BS TYPE=PARAMETER ATTR=VALUES EN=2 VALU=2.5",
                "3A LMNE=BS TYPE=PARAMETER ATTR=NAMES EN=1 VALU=ONE",
                "4A LMNE=BS TYPE=PARAMETER ATTR=COUNTS EN=1 VALU=7",
                "5A LMNE=BS TYPE=PARAMETER ATTR=FLAGS EN=1 VALU=ALLO",
                "6A LMNE=BS TYPE=PARAMETER ATTR=FLAGS EN=2 VALU=DISA"}));
}

TEST_F(ElemTablesTest, ExhaustedMnemonicsGiveStatus4) {
  // ELEM rows draw on their own generator, separate from the XNAM one, so this is the one to
  // exhaust.
  converter_state().elemGenerator = {999, 'Z'};
  EXPECT_EQ(rows_of("VALUES"), converter_codes::kElemOverflow);
}

}  // namespace
}  // namespace wellio::test
