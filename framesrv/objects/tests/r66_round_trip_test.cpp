// Round trips: a logical file of FILE-HEADER, ORIGIN, CHANNEL, FRAME and
// PARAMETER sets written (RP66 V1 to a disk file, V2 to a tape image),
// compared with the fixture builder's records of the same content, read
// back equal, and copied set by set into another file that reads back
// equal, its origins unchanged; and every DLIS file of the shared reader
// suite opened and its sets read.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/reader_suite_support.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// The origin number of the trip file: write_trip makes the file and its objects under it, and
// trip_sets names the expected objects with it, so both sides follow a change here. The copy test
// makes its new file under 9 instead, so finding 3 there again proves that the origin came over
// with the sets.
constexpr uint32_t kTripOrigin = 3;

// A set as the fixture builder writes it: template columns, then objects
// whose values are given already encoded (none: an absent attribute).
using TripColumn = test::Column;
// The values go by position with the columns of the set, not by label: in the PARAMETER set the
// object NONE has its LONG-NAME first and nothing for VALUES second. Each value must already be
// encoded in its column's code, as no code is kept beside it here.
struct TripObject {
  rp66::ObName name;
  std::vector<std::optional<Bytes>> values;
};
// The record type serves twice: in the set's specification, and as the type of the logical record
// the test expects the set to be written in.
struct TripSet {
  uint8_t record_type;
  std::string type;
  std::vector<TripColumn> columns;
  std::vector<TripObject> objects;
};

// The body this library writes the set with in the version: in V2 the
// set's tag is the file's origin and its further number the object count.
Bytes trip_body(const TripSet& set, int32_t version) {
  // The specification starts with no objects; the loop below adds them in the order of the set,
  // which is also the order in which they are expected in the record.
  test::SetSpec spec{set.record_type, set.type, set.columns, {}};
  for (const TripObject& object : set.objects) {
    spec.objects.push_back({object.name, {}});
    for (const std::optional<Bytes>& value : object.values) {
      // Only the value is filled in, so code, count and units are left to the template's column.
      // An absent value stays an empty optional rather than an attribute with an empty value,
      // which keeps the two cases apart in the body.
      spec.objects.back().attributes.push_back(
          value ? std::optional<dlis::Attribute>(dlis::Attribute{.value = *value}) : std::nullopt);
    }
  }
  return test::set_body(spec, version, kTripOrigin, true);
}

using test::names_of;

// The ORIGIN, CHANNEL, FRAME and PARAMETER sets of the trip file.
std::vector<TripSet> trip_sets(int32_t version) {
  const bool v2 = version == 2;
  // The ORIGIN template of the version: a column of IDENT (or of no code
  // the design gives) carries no code.
  const std::vector<std::pair<const char*, uint8_t>> v1_origin = {
      {"FILE-ID", rp66::ASCII},         {"FILE-SET-NAME", rp66::IDENT},
      {"FILE-SET-NUMBER", rp66::UVARI}, {"FILE-NUMBER", rp66::UVARI},
      {"FILE-TYPE", rp66::IDENT},       {"PRODUCT", rp66::ASCII},
      {"VERSION", rp66::ASCII},         {"PROGRAMS", rp66::ASCII},
      {"CREATION-TIME", rp66::DTIME},   {"ORDER-NUMBER", rp66::ASCII},
      {"DESCENT-NUMBER", rp66::ULONG},  {"RUN-NUMBER", rp66::ULONG},
      {"WELL-ID", rp66::IDENT},         {"WELL-NAME", rp66::ASCII},
      {"FIELD-NAME", rp66::ASCII},      {"PRODUCER-CODE", rp66::UNORM},
      {"PRODUCER-NAME", rp66::ASCII},   {"COMPANY", rp66::ASCII},
      {"NAME-SPACE-NAME", rp66::IDENT}, {"NAME-SPACE-VERSION", rp66::UVARI},
  };
  const std::vector<std::pair<const char*, uint8_t>> v2_origin = {
      {"FILE-ID", rp66::ASCII},
      {"FILE-SET-NAME", rp66::IDENT},
      {"FILE-SET-NUMBER", rp66::ULONG},
      {"FILE-NUMBER", rp66::ULONG},
      {"FILE-TYPE", rp66::IDENT},
      {"CREATION-TIME", rp66::DTIME},
      {"SCHEMA-CODE", rp66::ULONG},
      {"SCHEMA-ORGANIZATION", rp66::ASCII},
      {"SCHEMA-EDITION", rp66::IDENT},
      {"SCHEMA-DICTIONARY-EDITION", rp66::IDENT},
      {"UNIT-MODEL-CODE", rp66::ULONG},
      {"UNIT-MODEL-NAME", rp66::IDENT},
      {"UNIT-MODEL-EDITION", rp66::IDENT},
      {"UNIT-SYMBOLS-EDITION", rp66::IDENT},
      {"NAMESPACE-CODE", rp66::ULONG},
      {"NAMESPACE-NAME", rp66::IDENT},
      {"NAMESPACE-ORGANIZATION", rp66::ASCII},
      {"NAMESPACE-EDITION", rp66::IDENT},
      {"REMARK", rp66::ASCII},
      {"CONTEXT", 24},  // OBJREF
  };
  // The template has to name every column that CreateOriginSet makes by itself, since write_trip
  // adds none to that set, although only three of them are given a value.
  TripSet origin{dlis::kOriginType, "ORIGIN", {}, {}};
  for (const auto& [label, code] : v2 ? v2_origin : v1_origin) {
    // IDENT is the code RP66 assumes when a template gives none, so leaving it out means the same
    // to a reader but makes different bytes. The columns are compared as written, hence the empty
    // optional.
    origin.columns.push_back(
        {label, std::nullopt, code == rp66::IDENT ? std::nullopt : std::optional<uint8_t>(code)});
  }
  // Both versions have 20 columns, and FILE-ID, FILE-SET-NAME and FILE-NUMBER stand at 0, 1 and 3
  // in each, so the same indexes serve both. A column added or moved in either list has to keep
  // this, or the values land under another label.
  std::vector<std::optional<Bytes>> origin_values(20);
  origin_values[0] = rp66::encode(rp66::ASCII, {std::string("TRIP")});
  // The value is in capitals although write_trip puts "set": the library is expected to raise the
  // letters of an IDENT.
  origin_values[1] = rp66::encode(rp66::IDENT, {std::string("SET")});
  // The code follows the column of the version and the call in write_trip: PutULONG in V2,
  // PutUVARI in V1. The number is 5 in both, but its encoding differs.
  origin_values[3] = rp66::encode(v2 ? rp66::ULONG : rp66::UVARI, {int64_t{5}});
  // The middle number of the names runs on through the whole file and doesn't start again with
  // each set: DEFINING 1, GR 2, DEPT 3, MAIN 4, BS 5, NONE 6. write_trip never gives these
  // numbers, so they depend on the order in which it makes its objects.
  origin.objects.push_back({{kTripOrigin, 1, "DEFINING"}, origin_values});

  const rp66::ObName gr{kTripOrigin, 2, "GR"};
  const rp66::ObName depth{kTripOrigin, 3, "DEPT"};
  auto channel = [](const rp66::ObName& name, const char* long_name, const char* units) {
    return TripObject{
        name,
        {rp66::encode(rp66::ASCII, {std::string(long_name)}),
         rp66::encode(rp66::UNITS, {std::string(units)}), rp66::encode(rp66::ULONG, {int64_t{1}})}};
  };
  // No column here gives a count, though write_trip adds each attribute with a count of 1: one is
  // the count RP66 assumes. CHANNELS and VALUES below have 2 and 3 and must state them.
  const TripSet channels{dlis::kChannelType,
                         "CHANNEL",
                         {{"LONG-NAME", std::nullopt, rp66::ASCII},
                          {"UNITS", std::nullopt, rp66::UNITS},
                          {"DIMENSION", std::nullopt, rp66::ULONG}},
                         {channel(gr, "Gamma ray", "gAPI"), channel(depth, "Depth", "m")}};
  // INDEX-TYPE is a bare label, its IDENT code left out as in the ORIGIN template. The CHANNELS
  // value depends on the version because object names are encoded differently in V1 and V2.
  const TripSet frames{dlis::kFrameType,
                       "FRAME",
                       {{"CHANNELS", 2, rp66::OBNAME}, {"INDEX-TYPE"}},
                       {{{kTripOrigin, 4, "MAIN"},
                         {names_of({gr, depth}, version),
                          rp66::encode(rp66::IDENT, {std::string("BOREHOLE-DEPTH")})}}}};
  // The units "m" belong to the column and not to the values. NONE shows an attribute that its
  // object never receives: the template has VALUES, and the object's record must mark it absent.
  const TripSet parameters{
      dlis::kStaticType,
      "PARAMETER",
      {{"LONG-NAME", std::nullopt, rp66::ASCII}, {"VALUES", 3, rp66::FDOUBL, "m"}},
      {{{kTripOrigin, 5, "BS"},
        {rp66::encode(rp66::ASCII, {std::string("Bit size")}),
         rp66::encode(rp66::FDOUBL, {8.5, 8.5, 12.25})}},
       {{kTripOrigin, 6, "NONE"},
        {rp66::encode(rp66::ASCII, {std::string("Nothing")}), std::nullopt}}}};
  // The order is that in which write_trip makes the sets; the test compares the records one by one
  // in this order.
  return {origin, channels, frames, parameters};
}

// write_trip makes a file and leaves its sets as text in written_; read_written opens such a file
// in a new session, and records_written reads it below the object model. Text is what passes
// between the steps, because the objects of one session don't outlive it.
class RoundTrips : public test::ObjectsTest {
 protected:
  // The trip file written to a new unit of the version through the API.
  void write_trip(int32_t version, const char* name) {
    open_output(version, name);
    const r66_FileHeaderDescriptor header = test::header_numbered(7, "ABC");
    // The new logical file brings its FILE-HEADER set with it, which is why none is made below.
    // Its number 7 and "ABC" come back in the header body that the test expects.
    r66_LogicalFile* file = session_->NewLogicalFile(&header, kTripOrigin);
    const bool v2 = version == 2;

    // The ORIGIN set comes with its template ready, so values can be put at once. The object has
    // to be the first one made, as it must get the number 1.
    r66_Object* origin = file->CreateOriginSet()->NewObject("DEFINING", kTripOrigin);
    origin->PutASCII("FILE-ID", test::engine_text("TRIP"));
    origin->PutIDENT("FILE-SET-NAME", test::engine_text("set"));
    if (v2) {
      origin->PutULONG("FILE-NUMBER", 5);
    } else {
      origin->PutUVARI("FILE-NUMBER", 5);
    }

    const r66_SetDescriptor channel_type = test::set_descriptor("CHANNEL", 3, kTripOrigin);
    r66_Set* channels = file->NewSet(&channel_type);
    r66_Template* tmpl = channels->GetTemplate();
    tmpl->AddAttribute("LONG-NAME", ASCII, 1, 1);
    tmpl->AddAttribute("UNITS", UNITS, 1, 1);
    tmpl->AddAttribute("DIMENSION", ULONG, 1, 1);
    // Only the identifier and the origin are given; the library numbers the object. The channels
    // are therefore made GR first and DEPT second, to become 2 and 3.
    auto channel = [&](const char* identifier, const char* long_name, const char* units) {
      r66_Object* object = channels->NewObject(identifier, kTripOrigin);
      object->PutASCII("LONG-NAME", test::engine_text(long_name));
      object->PutUNITS("UNITS", test::engine_text(units));
      object->PutULONG("DIMENSION", 1);
      return object;
    };
    r66_Object* gr = channel("GR", "Gamma ray", "gAPI");
    r66_Object* depth = channel("DEPT", "Depth", "m");

    const r66_SetDescriptor frame_type = test::set_descriptor("FRAME", 4, kTripOrigin);
    r66_Set* frames = file->NewSet(&frame_type);
    frames->GetTemplate()->AddAttribute("CHANNELS", OBNAME, 2, 1);
    frames->GetTemplate()->AddAttribute("INDEX-TYPE", IDENT, 1, 1);
    r66_Object* frame = frames->NewObject("MAIN", kTripOrigin);
    // The array comes from the engine's own allocator and not from the stack, and nothing here
    // frees it after PutOBNAMEArray has it. The VALUES array below is handled the same way.
    auto* names = static_cast<e66_OBNAME*>(e66_AllocValues(nullptr, OBNAME, 2, 0));
    // The names are taken from the finished channel objects, with the numbers the library gave
    // them, so the channels have to exist before the frame is filled. GR before DEPT is the order
    // names_of is given.
    gr->MakeObjName(&names[0]);
    depth->MakeObjName(&names[1]);
    frame->PutOBNAMEArray("CHANNELS", names, 2);
    frame->PutIDENT("INDEX-TYPE", test::engine_text("BOREHOLE-DEPTH"));

    const r66_SetDescriptor parameter_type = test::set_descriptor("PARAMETER", 5, kTripOrigin);
    r66_Set* parameters = file->NewSet(&parameter_type);
    parameters->GetTemplate()->AddAttribute("LONG-NAME", ASCII, 1, 1);
    // The units are put on the template's attribute and not on that of BS, so they are expected in
    // the column and not repeated with the object's values.
    parameters->GetTemplate()->AddAttribute("VALUES", FDOUBL, 3, 0)->PutUnits("m");
    r66_Object* bit_size = parameters->NewObject("BS", kTripOrigin);
    bit_size->PutASCII("LONG-NAME", test::engine_text("Bit size"));
    auto* values = static_cast<double*>(e66_AllocValues(nullptr, FDOUBL, 3, 0));
    values[0] = 8.5;
    values[1] = 8.5;
    values[2] = 12.25;
    bit_size->PutFDOUBLArray("VALUES", values, 3);
    // VALUES is deliberately never put for this object, which makes it the absent attribute of the
    // expected set.
    parameters->NewObject("NONE", kTripOrigin)->PutASCII("LONG-NAME", test::engine_text("Nothing"));

    file->Write(1);
    // The text is taken while the file's objects still exist: read_written begins a new session,
    // after which no pointer from here may be used.
    written_ = sets_as_text(*file, version);
    // Index 0 is the output because it is the only storage set of this session. Closing it also
    // ends the storage set, which in V2 writes one more logical file; the record test drops that
    // one before comparing.
    session_->GetStorageSetAt(0)->Close();
  }

  // The FILE-HEADER set and every member set as text.
  static std::vector<std::string> sets_as_text(r66_LogicalFile& file, int32_t version) {
    // The FILE-HEADER set isn't among those counted by GetSetCount, so it is put in front by hand.
    // A file of four member sets gives five texts.
    std::vector<std::string> sets{test::describe_set(*file.GetFileHeaderSet(), version == 2)};
    for (int32_t index = 0; index < file.GetSetCount(); ++index) {
      sets.push_back(test::describe_set(*file.GetSetAt(index), version == 2));
    }
    return sets;
  }

  // The first logical file of a unit written, opened and read.
  r66_LogicalFile* read_written(int32_t version, const char* name) {
    // The writer's session goes here, with every logical file, set and object it held. A caller
    // must have copied out what it still wants to compare.
    new_session();
    const std::string path = path_of(name);
    if (version == 1) {
      open_storage_set(path, kReadShared);
    } else {
      // A V2 file is a tape image: it needs both the "sim:" prefix and the TAPE driver, while V1
      // is opened by its plain path.
      open_storage_set("sim:" + path, kReadShared, "TAPE");
    }
    r66_LogicalFile* file = session_->OpenNextLogicalFile();
    EXPECT_NE(file, nullptr);
    // The check above doesn't stop the function, since GoogleTest's ASSERT macros can't be used
    // where a value is returned. So Read is guarded here, and the callers assert that the pointer
    // isn't null.
    if (file != nullptr) file->Read(0);
    return file;
  }

  // Reads through a binding of its own and not through the session, so the records are seen as
  // they lie in the unit, whatever the object model would make of them.
  std::vector<test::LogicalRecord> records_written(int32_t version, const char* name) {
    std::unique_ptr<b66_Binding> reader = make_binding();
    if (version == 1) {
      open_existing(*reader, path_of(name));
    } else {
      open_existing(*reader, "sim:" + path_of(name), kReadShared, "TAPE");
    }
    return test::read_records(*reader);
  }

  // Set anew by each write_trip, so it describes the last file written and must be compared before
  // another is.
  std::vector<std::string> written_;
};

TEST_F(RoundTrips, ALogicalFileWrittenIsTheFixtureBuildersAndReadsBackEqual) {
  struct Case {
    int32_t version;
    const char* name;
  };
  // The names carry the extension of their version: write_trip is given "trip", and the unit is
  // found as trip.dlis or trip.tap.
  for (const Case& c : {Case{1, "trip.dlis"}, Case{2, "trip.tap"}}) {
    new_session();
    write_trip(c.version, c.version == 1 ? "trip" : "trip");
    // The header's object has the number 0, so the numbering of the other objects begins at 1 with
    // DEFINING. In V2 the further number is the count of objects, here 1.
    const Bytes header = c.version == 1
                             ? dlis::file_header_body(7, "ABC", {kTripOrigin, 0, "1"})
                             : dlis::file_header_body_v2({.name = {kTripOrigin, 0, "FILE-HEADER"},
                                                          .sequence_number = 7,
                                                          .id = "ABC",
                                                          .further_number = 1});
    // The header record comes first with type 0, and the four sets follow, which makes five
    // records.
    std::vector<test::LogicalRecord> expected{{true, 0, header}};
    for (const TripSet& set : trip_sets(c.version)) {
      expected.push_back({true, set.record_type, trip_body(set, c.version)});
    }
    if (c.version == 1) {
      // The V1 unit is compared byte for byte, so the builder must cut its visible records and
      // align its segments as the library does. Another length or alignment would fail the test
      // although the sets were equal.
      dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
      unit.label(1, "TEST SET").logical_file(7);
      test::add_records(unit, expected);
      EXPECT_EQ(unit_bytes(path_of(c.name)), unit.bytes());
    } else {
      // V2 is compared by records and not by bytes, so the expected ones are first put in the form
      // in which the reader returns them.
      expected = test::as_read_from_v2(expected);
      std::vector<test::LogicalRecord> records = records_written(2, c.name);
      // The logical file that ends a V2 storage set follows.
      ASSERT_EQ(records.size(), expected.size() + 1);
      // The record dropped is the header of the closing logical file. The size was asserted just
      // above, so the vector can't be empty here.
      records.pop_back();
      EXPECT_EQ(records, expected);
    }

    r66_LogicalFile* file = read_written(c.version, c.name);
    ASSERT_NE(file, nullptr) << c.version;
    EXPECT_EQ(sets_as_text(*file, c.version), written_) << c.version;
    r66_FileHeaderDescriptor read;
    file->GetHeader(&read);
    EXPECT_EQ(read.sequence_number, 7u);
    // The new session was never told the origin: 3 can only come from the ORIGIN set that was
    // read.
    EXPECT_EQ(file->GetDefiningOrigin(), kTripOrigin);
    ASSERT_NE(file->GetDefiningOriginObject(), nullptr);
    EXPECT_STREQ(file->GetDefiningOriginObject()->GetIDENT("FILE-SET-NAME"), "SET");
  }
  EXPECT_TRUE(parent_.messages().empty());
}

// The copy is made with a header and an origin unlike the source's, so whatever is equal
// afterwards was brought by CloneSet. Each version is compared twice, once in memory and once
// after writing and reading.
TEST_F(RoundTrips, EverySetCopiedGivesAFileThatReadsBackEqual) {
  for (int32_t version : {1, 2}) {
    new_session();
    write_trip(version, "source");
    const char* source_name = version == 1 ? "source.dlis" : "source.tap";
    r66_LogicalFile* source = read_written(version, source_name);
    ASSERT_NE(source, nullptr) << version;
    // Kept as text because the source and its session are gone by the last comparison, when the
    // copy has been opened in a session of its own.
    const std::vector<std::string> read = sets_as_text(*source, version);

    // The output is opened in the session that still reads the source, since its sets are cloned
    // from there. That makes it the second storage set, at index 1.
    open_output(version, "copy");
    const r66_FileHeaderDescriptor header = test::header_numbered(8, "COPY");
    r66_LogicalFile* copy = session_->NewLogicalFile(&header, 9);
    // A file has one FILE-HEADER set, so cloning into it returns the set already there instead of
    // a new one. Its content becomes the source's: the 8 and "COPY" given above must be gone when
    // the texts are compared.
    EXPECT_EQ(copy->CloneSet(source->GetFileHeaderSet()), copy->GetFileHeaderSet());
    for (int32_t index = 0; index < source->GetSetCount(); ++index) {
      ASSERT_NE(copy->CloneSet(source->GetSetAt(index)), nullptr) << version << " " << index;
    }
    EXPECT_EQ(sets_as_text(*copy, version), read) << version;
    copy->Write(1);
    // The session's first storage set is the reader: closing the output
    // ends no logical file of its own (EndStorageSet looks at the first).
    f66_Component end = test::kind_only(F66_END_OF_LF);
    // This writes the end of the logical file that Close leaves out here; it has to come before
    // the output is closed.
    session_->WriteComponent(&end);
    session_->GetStorageSetAt(1)->Close();

    r66_LogicalFile* copied = read_written(version, version == 1 ? "copy.dlis" : "copy.tap");
    ASSERT_NE(copied, nullptr) << version;
    EXPECT_EQ(sets_as_text(*copied, version), read) << version;
    // The origins are the source's.
    EXPECT_EQ(copied->GetDefiningOrigin(), kTripOrigin) << version;
    EXPECT_NE(copied->GetDefiningOriginObject(), nullptr) << version;
  }
  EXPECT_TRUE(parent_.messages().empty());
}

// What reading a file of the suite came to.
struct SuiteReading {
  // Raised as soon as a logical file is opened, before its sets are read, so a file whose reading
  // fails is counted too.
  int files = 0;
  int sets = 0;
  uint32_t id = 0;  // the id that ended the reading, or 0
};

class ReaderSuiteFiles : public test::ObjectsTest {
 protected:
  // When the suite is missing, the skip returns before the base class has set anything up. The
  // test body doesn't run then, but GoogleTest still calls TearDown, which mustn't count on a
  // session.
  void SetUp() override {
    if (test::reader_suite_missing()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
    test::ObjectsTest::SetUp();
  }

  // An engine exception ends the reading of this file but not the test: what was counted until
  // then is returned with the exception's id. Any other exception passes through and fails the
  // test.
  SuiteReading read_suite_file(const std::filesystem::path& path) {
    SuiteReading reading;
    try {
      open_storage_set(path.string(), kReadShared);
      while (r66_LogicalFile* file = session_->OpenNextLogicalFile()) {
        ++reading.files;
        file->Read(0);
        // The one added is the FILE-HEADER set, which GetSetCount leaves out. The line is reached
        // only when Read has returned, so a file that throws adds no sets.
        reading.sets += file->GetSetCount() + 1;
      }
    } catch (const e66_Exception& thrown) {
      reading.id = thrown.id();
    }
    return reading;
  }
};

// Some files of the suite may fail to read, so no single file has to succeed. A failure must carry
// an id of a known facility, and the totals at the end keep the test from passing when little was
// read.
TEST_F(ReaderSuiteFiles, EveryDlisFileHasItsLogicalFilesOpenedAndTheirSetsRead) {
  const std::vector<std::filesystem::path> files = test::reader_suite_files({".dlis", ".DLIS"});
  ASSERT_FALSE(files.empty());
  int read_whole = 0;
  int with_files = 0;
  int sets = 0;
  for (const std::filesystem::path& path : files) {
    new_session();
    const SuiteReading reading = read_suite_file(path);
    sets += reading.sets;
    if (reading.id == 0) {
      ++read_whole;
    } else {
      // Ids of the engine's facilities and the object model's only.
      const uint32_t facility = message_facility(reading.id);
      EXPECT_TRUE(facility == kFacilityR66 || facility == kFacilityF66 ||
                  facility == kFacilityB66 || facility == kFacilityV66 || facility == kFacilityE66)
          << path << " " << std::hex << reading.id;
    }
    // The storage set is read again from its start, to the same first file.
    if (reading.files > 0) {
      ++with_files;
      // Taken before the rewind and compared as a pointer: opening again must find the logical
      // file the session already has, not make a second object for it.
      r66_LogicalFile* first = session_->GetLogicalFileAt(0);
      session_->Rewind();
      EXPECT_EQ(session_->OpenNextLogicalFile(), first) << path;
    }
  }
  // More than half, with the half rounded down: of 9 files at least 5 must be read without an
  // exception, of 10 at least 6.
  EXPECT_GT(read_whole, static_cast<int>(files.size()) / 2);
  EXPECT_GT(with_files, static_cast<int>(files.size()) / 2);
  EXPECT_GT(sets, static_cast<int>(files.size()));
}

}  // namespace
}  // namespace framesrv
