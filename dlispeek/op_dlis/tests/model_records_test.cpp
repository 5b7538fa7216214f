/*
 * Checks the model's records by themselves: they are made by hand here, with no DLIS or LIS input
 * read. The cases cover searching a file for frames and channels, freeing records with the texts
 * and lists they hold, the delivery classes, and the hash tables keyed by name and number. Records
 * and texts live on the counted heap, so each case has to give back what it makes, and a wrong
 * count shows up as a leak or a double free when the sanitizers run.
 */
#include "dlispeek/op_dlis/model_records.h"

#include <gtest/gtest.h>

#include <string>

#include "dlispeek/op_dlis/atom_dictionary.h"
#include "dlispeek/op_dlis/model_build.h"
#include "dlispeek/op_dlis/tests/op_dlis_setup.h"
#include "platform/utilbase/heap.h"
#include "platform/utilbase/texts.h"

namespace odl_test {
namespace {

// Makes a heap copy, because freeing a record frees its texts too, and a string literal must never
// be handed to the heap.
char* saved(const char* text) { return platform::utl_Save_(text, __FILE__, __LINE__); }

odl_Channel_t* channel(const char* name, int32_t origin, int32_t copy) {
  auto* record = odl_NewRecord<odl_Channel_t>(__FILE__, __LINE__);
  record->name = saved(name);
  record->origin = origin;
  record->copy = copy;
  return record;
}

// The units are an empty text on the heap, so freeing the parameter has one more text to release.
odl_Parameter_t* parameter(const char* name, int32_t copy) {
  auto* record = odl_NewRecord<odl_Parameter_t>(__FILE__, __LINE__);
  record->name = saved(name);
  record->copy = copy;
  record->units = saved("");
  return record;
}

// A file of two origins: origin 1 with frames A (channels X, Y) and B,
// origin 2 with frame A (channel X of copy 1).
odl_LogicalFile_t* small_file() {
  auto* file = odl_NewRecord<odl_LogicalFile_t>(__FILE__, __LINE__);
  file->origins = platform::yx_CreateList(&platform::Int32L_yx, 5);
  // Counts on across the origins: the frames of origin 1 get 1 and 2, and the frame of origin 2
  // gets 3.
  int32_t frame_type = 0;
  auto add_frame = [&](odl_Origin_t* origin, const char* name,
                       std::vector<odl_Channel_t*> channels) {
    auto* frame = odl_NewRecord<odl_Frame_t>(__FILE__, __LINE__);
    frame->name = saved(name);
    frame->origin = origin->origin;
    frame->frame_type = ++frame_type;
    frame->channels = platform::yx_CreateList(&platform::Int32L_yx, 50);
    for (odl_Channel_t* c : channels) {
      // The list to go on with is the one yx_AddToList returns, so the result is stored back each
      // time.
      frame->channels = platform::yx_AddToList(frame->channels, platform::yx_ToDatum(c));
    }
    origin->frames = platform::yx_AddToList(origin->frames, platform::yx_ToDatum(frame));
  };
  // Both origins need their number and an empty frame list before add_frame runs, since it reads
  // the one and appends to the other.
  for (int32_t number : {1, 2}) {
    auto* origin = odl_NewRecord<odl_Origin_t>(__FILE__, __LINE__);
    origin->origin = number;
    origin->frames = platform::yx_CreateList(&platform::Int32L_yx, 5);
    file->origins = platform::yx_AddToList(file->origins, platform::yx_ToDatum(origin));
  }
  add_frame(origin_at(file, 0), "A", {channel("X", 1, 0), channel("Y", 1, 0)});
  // B has a list with no channels in it, so a channel search has to get past an empty frame.
  add_frame(origin_at(file, 0), "B", {});
  add_frame(origin_at(file, 1), "A", {channel("X", 2, 1)});
  return file;
}

class ModelRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { start_layer(); }
};

// The name, the origin and the copy must all agree for a match, whereas the search by id looks at
// the frame type alone.
TEST_F(ModelRecordsTest, SearchesTakeTheFirstMatchOverAllOrigins) {
  odl_LogicalFile_t* file = small_file();
  // Id 3 lies in the second origin, so the search has to go on past the first; 4 is one more than
  // the file has.
  EXPECT_EQ(odl_FindFrameById(file, 3), frame_at(origin_at(file, 1), 0));
  EXPECT_EQ(odl_FindFrameById(file, 4), nullptr);
  EXPECT_EQ(odl_FindFrame(file, "A", 2, 0), frame_at(origin_at(file, 1), 0));
  EXPECT_EQ(odl_FindFrame(file, "A", 1, 0), frame_at(origin_at(file, 0), 0));
  EXPECT_EQ(odl_FindFrame(file, "a", 1, 0), nullptr);  // names compare exactly
  EXPECT_EQ(odl_FindFrame(file, "A", 1, 1), nullptr);
  EXPECT_EQ(odl_FindChannel(file, "X", 2, 1), channel_at(frame_at(origin_at(file, 1), 0), 0));
  EXPECT_EQ(odl_FindChannel(file, "Y", 1, 0), channel_at(frame_at(origin_at(file, 0), 0), 1));
  // X exists in origin 2, but as copy 1, so asking for copy 0 finds nothing.
  EXPECT_EQ(odl_FindChannel(file, "X", 2, 0), nullptr);
  odl_FreeLogicalFile(file);
}

TEST_F(ModelRecordsTest, ASharedChannelGoesWithItsLastHolder) {
  // A tool lists a channel of a frame: the frame's free leaves it to the
  // tool's holder, whose free takes its texts and lists.
  odl_LogicalFile_t* file = small_file();
  odl_Channel_t* shared = channel_at(frame_at(origin_at(file, 0), 0), 0);
  shared->long_name = saved("Gamma");
  shared->dimension = platform::yx_List(&platform::Int32L_yx, {2, 3});
  // The call returns the new count. The frame holds the channel once, and this second hold stands
  // for the tool's.
  EXPECT_EQ(platform::utl_AddRef_(shared, 1, __FILE__, __LINE__), 2);
  odl_FreeLogicalFile(file);
  // Adding 0 changes nothing and reads the count: freeing the file took the frame's hold and left
  // one.
  EXPECT_EQ(platform::utl_AddRef_(shared, 0, __FILE__, __LINE__), 1);
  EXPECT_STREQ(shared->long_name, "Gamma");
  odl_FreeChannel(shared);  // the sanitizers see the rest go
}

TEST_F(ModelRecordsTest, AParameterHoldsWhatItsKindSays) {
  auto* origin = odl_NewRecord<odl_Origin_t>(__FILE__, __LINE__);
  origin->parameters = platform::yx_CreateList(&platform::Int32L_yx, 50);
  // Returns the parameter after listing it, so its kind and value are filled in later through the
  // same pointer.
  auto add = [&](odl_Parameter_t* p) {
    origin->parameters = platform::yx_AddToList(origin->parameters, platform::yx_ToDatum(p));
    return p;
  };
  odl_Parameter_t* text = add(parameter("T", 0));
  text->value_kind = kOdlValueText;
  text->value.text = saved("text");
  odl_Parameter_t* texts = add(parameter("TT", 0));
  texts->value_kind = kOdlValueTexts;
  texts->value.list = platform::yx_CreateList(&platform::StringL_yx, 2);
  char* element = saved("element");
  texts->value.list = platform::yx_AddToList(texts->value.list, platform::yx_ToDatum(element));
  // Drops this function's own hold on the text. The list has one of its own, which goes when the
  // parameter is freed.
  platform::utl_Free_(element, 1, __FILE__, __LINE__);
  odl_Parameter_t* floats = add(parameter("F", 0));
  floats->value_kind = kOdlValueFloats;
  floats->value.list =
      platform::yx_List(&platform::Float32L_yx, {platform::yx_Float32ToDatum(1.5f)});
  // A double lies in the record itself, so freeing this kind must not take the value for a
  // pointer.
  add(parameter("D", 0))->value_kind = kOdlValueDouble;
  origin->parameter_table = odl_MakeParameterTable(origin->parameters);
  odl_FreeParameters(origin);
  // Both pointers are cleared along with what they pointed to, so odl_FreeOrigin below doesn't
  // free them a second time.
  EXPECT_EQ(origin->parameters, nullptr);
  EXPECT_EQ(origin->parameter_table, nullptr);
  odl_FreeOrigin(origin);  // the sanitizers see every value go
}

TEST_F(ModelRecordsTest, DeliveryClassesAndTheirAtoms) {
  odl_Channel_t* record = channel("C", 1, 0);
  struct Case {
    int32_t delivery_class;
    bool level0, level1, level2;
  };
  // Level 0 lets through class 1 alone, level 1 adds class 0, and level 2 adds class 2. Class 3
  // passes at none of the levels tried, and level 3 lets none of the four classes through.
  for (const Case& c : {Case{0, false, true, true}, Case{1, true, true, true},
                        Case{2, false, false, true}, Case{3, false, false, false}}) {
    record->delivery_class = c.delivery_class;
    EXPECT_EQ(odl_ChannelInClass(record, 0), c.level0) << c.delivery_class;
    EXPECT_EQ(odl_ChannelInClass(record, 1), c.level1) << c.delivery_class;
    EXPECT_EQ(odl_ChannelInClass(record, 2), c.level2) << c.delivery_class;
    EXPECT_FALSE(odl_ChannelInClass(record, 3)) << c.delivery_class;
  }
  odl_FreeChannel(record);
  // The argument follows the levels and not the delivery_class numbers: 0 gives "BASIC", though a
  // channel marked "372-BASIC" has class 1. A number past 2, such as 7, gives "INTERNAL".
  EXPECT_EQ(odl_ClassAtom(0), platform::yx_BindAtom("BASIC"));
  EXPECT_EQ(odl_ClassAtom(1), platform::yx_BindAtom("CUSTOMER"));
  EXPECT_EQ(odl_ClassAtom(2), platform::yx_BindAtom("PRODUCER"));
  EXPECT_EQ(odl_ClassAtom(7), platform::yx_BindAtom("INTERNAL"));
  const int32_t position = odl_atoms::k372Basic;
  EXPECT_EQ(odl_DictionaryAtom(&position), platform::yx_BindAtom("372-BASIC"));
}

TEST_F(ModelRecordsTest, EnteringUniquelyTriesTheNumbersFromZero) {
  platform::utl_FastHash* table = platform::utl_FastHashInit(300);
  // The values don't matter; the addresses serve as entries that can be told apart.
  int a = 0, b = 0, c = 0, d = 0;
  int32_t number = 5;
  EXPECT_TRUE(odl_HashEnterUnique(table, "GR", &number, &a));
  EXPECT_EQ(number, 5);  // a free key keeps its number
  EXPECT_EQ(platform::utl_FastHashLookup(table, "GR 5"), &a);
  number = 5;
  // "GR 5" is taken, so the search starts over at 0 and doesn't go on to 6. The number found is
  // written back through the pointer.
  EXPECT_TRUE(odl_HashEnterUnique(table, "GR", &number, &b));
  EXPECT_EQ(number, 0);
  EXPECT_EQ(platform::utl_FastHashLookup(table, "GR 0"), &b);
  number = 0;
  EXPECT_TRUE(odl_HashEnterUnique(table, "GR", &number, &c));
  EXPECT_EQ(number, 1);
  // Together with 0, 1 and 5 from above this takes every number from 0 to 255, so the next call
  // has nothing left to find.
  for (int32_t taken = 2; taken <= 255; ++taken) {
    if (taken == 5) continue;
    number = taken;
    ASSERT_TRUE(odl_HashEnterUnique(table, "GR", &number, &d));
  }
  number = 9;
  EXPECT_FALSE(odl_HashEnterUnique(table, "GR", &number, &d));
  // A failed call leaves the caller's number as it was.
  EXPECT_EQ(number, 9);
  platform::utl_FastHashDelete(table);
}

TEST_F(ModelRecordsTest, AParameterTableKeysByNameAndCopy) {
  platform::yx_List_t* parameters = platform::yx_CreateList(&platform::Int32L_yx, 3);
  // The third parameter has the same key as the first, which tests what a duplicate does.
  for (odl_Parameter_t* p : {parameter("BHT", 0), parameter("BHT", 1), parameter("BHT", 0)}) {
    parameters = platform::yx_AddToList(parameters, platform::yx_ToDatum(p));
  }
  platform::utl_FastHash* table = odl_MakeParameterTable(parameters);
  EXPECT_EQ(platform::utl_FastHashLookup(table, odl_RecordKey("BHT", 0).text),
            platform::yx_NthList(parameters, 0));  // the first of a key stays
  EXPECT_EQ(platform::utl_FastHashLookup(table, odl_RecordKey("BHT", 1).text),
            platform::yx_NthList(parameters, 1));
  EXPECT_EQ(platform::utl_FastHashLookup(table, odl_RecordKey("BHT", 2).text), nullptr);
  // No list gives no table, rather than an empty one.
  EXPECT_EQ(odl_MakeParameterTable(nullptr), nullptr);
  platform::utl_FastHashDelete(table);
  // The list holds bare pointers, so the parameters are freed one by one before it is deleted.
  // This includes the duplicate, which the table never held.
  for (odl_Parameter_t* p : odl_Records<odl_Parameter_t>(parameters)) odl_FreeParameter(p);
  platform::yx_DeleteList(parameters);
}

}  // namespace
}  // namespace odl_test
