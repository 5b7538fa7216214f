// Frame coordinates: the coordinate map of a FRAME object's AXIS and
// DIMENSION, frame numbers walking its grid, and each frame's coordinate
// along an axis put into a caller's buffer as records are read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/tests/frame_test_support.h"

namespace framesrv {
namespace {

using test::AxisSpec;

// Follows a frame number to a point on each axis of its frame and on to a coordinate value in a
// caller's buffer. A frame type builds a map from the AXIS and DIMENSION of its FRAME object,
// holding a dimension and a stride for each axis. Frame coordinates made from that type are then
// filled as NextFrameRecord reads, one slot for each frame of the record. The tests check the map
// first, then the coordinates' sizes and codes, and last a full round through a written file.
class FrameCoordinates : public test::FramesTest {
 protected:
  // A frame of one channel on the axes, with DIMENSION when given (and the
  // frames-per-record limit), in `file`; its frame type.
  r66_FrameType* frame_on(r66_LogicalFile* file, const char* name, std::vector<r66_Object*> axes,
                          std::optional<std::vector<uint32_t>> dimension, uint32_t limit = 1) {
    // Made on the first call and reused after it, so that several frames of one file share channel
    // A and no second A is added.
    if (channels_.empty()) channels_ = test::add_channels(file, 1, {{.name = "A"}});
    r66_Object* frame = test::add_frame(file, 1,
                                        {.name = name,
                                         .channels = channels_,
                                         .limit = limit,
                                         .axes = std::move(axes),
                                         .dimension = std::move(dimension)});
    return test::frame_type_of(file, frame);
  }

  // Holds objects of the current file. A test that starts another session has to clear it before
  // its next frame_on, or the new frame would refer to channels of the earlier file.
  std::vector<r66_Object*> channels_;
};

TEST_F(FrameCoordinates, FrameNumbersWalkTheGridAxisZeroFastest) {
  r66_LogicalFile* file = read_write_file(1);
  const std::vector<r66_Object*> axes =
      test::add_axes(file, 1, {{.name = "X", .spacing = 1}, {.name = "Y", .spacing = 1}});
  r66_FrameType* type = frame_on(file, "F", axes, std::vector<uint32_t>{3, 2});
  type->GenerateCoordinateMap();
  ASSERT_EQ(type->GetAxisCount(), 2u);
  // An axis's stride is the product of the dimensions before it: 1 for X, and 3 for Y, because X
  // has three points.
  EXPECT_EQ(type->AxisMapOf(0)->stride, 1u);
  EXPECT_EQ(type->AxisMapOf(1)->stride, 3u);
  struct Case {
    uint32_t frame;
    std::vector<uint32_t> coordinates;
  };
  // Frame numbers start at 1 and coordinates at 0. For frame 6 the offset is 5: 5 modulo 3 gives 2
  // on X, and 5 divided by 3 gives 1 on Y. It is also the last point of the 3 by 2 grid.
  for (const Case& c : {Case{1, {0, 0}}, Case{3, {2, 0}}, Case{4, {0, 1}}, Case{6, {2, 1}}}) {
    // 99 lies outside the grid, so a slot that was not written would show.
    std::vector<uint32_t> coordinates(2, 99);
    type->FrameNumberToCoordinates(c.frame, coordinates.data());
    EXPECT_EQ(coordinates, c.coordinates) << c.frame;
  }
}

TEST_F(FrameCoordinates, TheMapNeedsADimensionPerAxisAndAWayToEveryPoint) {
  struct Case {
    const char* what;
    std::vector<AxisSpec> axes;
    std::optional<std::vector<uint32_t>> dimension;
    uint32_t id;
    const char* text;
  };
  // An id of 0 means that nothing is thrown. DIMENSION may leave out the last axis but may not
  // have more values than there are axes. An axis with fewer coordinates than points needs a
  // spacing to reach the rest: here two of four points have a value and the other two have none.
  const Case cases[] = {
      {"one value for two axes",
       {{.name = "X", .spacing = 1}, {.name = "Y", .spacing = 1}},
       std::vector<uint32_t>{3},
       0,
       nullptr},
      {"three values for two axes",
       {{.name = "X", .spacing = 1}, {.name = "Y", .spacing = 1}},
       std::vector<uint32_t>{3, 2, 1},
       R66::FTGenCoordBadDim,
       "Attempt to generate map information with bad number of dimensions 3."},
      {"no DIMENSION",
       {{.name = "X", .spacing = 1}},
       std::nullopt,
       R66::FTGenCoordNoAttribute,
       "No DIMENSION attribute found generating coordinate map."},
      {"a dimension of 0",
       {{.name = "X", .spacing = 1}},
       std::vector<uint32_t>{0},
       R66::FTGenCoordNoDim,
       "While generating coordinate map dimension of 0 found."},
      {"two coordinates for four points, no spacing",
       {{.name = "X", .coordinates = {1, 2}}},
       std::vector<uint32_t>{4},
       R66::FTGenCoordNoSpace,
       "No spacing while generating coordinate map."},
  };
  for (const Case& c : cases) {
    new_session();
    parent_.clear();
    channels_.clear();
    r66_LogicalFile* file = read_write_file(1);
    r66_FrameType* type = frame_on(file, "F", test::add_axes(file, 1, c.axes), c.dimension);
    // GenerateLayout builds the coordinate map as part of its work, so errors in the map surface
    // here, and a type whose map fails is left without a layout.
    EXPECT_EQ(test::thrown_id([&] { type->GenerateLayout(); }), c.id) << c.what;
    EXPECT_EQ(type->HasLayout(), c.id == 0) << c.what;
    if (c.text != nullptr) {
      EXPECT_EQ(parent_.messages().back().text, c.text) << c.what;
    }
  }
  // The last axis unbounded.
  new_session();
  channels_.clear();
  r66_LogicalFile* file = read_write_file(1);
  r66_FrameType* type = frame_on(
      file, "F", test::add_axes(file, 1, {{.name = "X", .spacing = 1}, {.name = "Y", .spacing = 1}}),
      std::vector<uint32_t>{3});
  type->GenerateLayout();
  EXPECT_EQ(type->AxisMapOf(0)->dimension, 3u);
  // In the map 0 stands for an axis without a bound, which is why a 0 written in DIMENSION itself
  // is refused above.
  EXPECT_EQ(type->AxisMapOf(1)->dimension, 0u);
  // An AXIS value naming no AXIS object.
  r66_Object* lost = test::add_axes(file, 1, {{.name = "LOST", .spacing = 1}})[0];
  r66_FrameType* lost_type = frame_on(file, "G", {lost}, std::vector<uint32_t>{2});
  // Deleted only after the frame is made: AXIS still holds the reference, but the object it names
  // is gone when the map looks for it.
  lost->Delete();
  parent_.clear();
  EXPECT_EQ(test::thrown_id([&] { lost_type->GenerateCoordinateMap(); }), R66::FTGenCoordNoAxis);
  EXPECT_EQ(parent_.messages().back().text, "No axis object while generating coordinate map.");
}

TEST_F(FrameCoordinates, AnAxisGivesItsCoordinatesSizesAndCodes) {
  r66_LogicalFile* file = read_write_file(1);
  const std::vector<r66_Object*> axes =
      test::add_axes(file, 1,
                     {{.name = "N", .coordinates = {10, 20}, .spacing = 5},
                      {.name = "T", .text_coordinates = {"A", "BBB"}},
                      {.name = "S", .spacing = 2}});
  // Two dimensions for three axes leave S, the last one, unbounded.
  r66_FrameType* type = frame_on(file, "F", axes, std::vector<uint32_t>{2, 2});
  r66_FrameCoordinate* numbers = type->NewFrameCoordinate(axes[0]);
  r66_FrameCoordinate* texts = type->NewFrameCoordinate(axes[1]);
  r66_FrameCoordinate* spaced = type->NewFrameCoordinate(axes[2]);
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(type->GetFrameCoordinateCount(), 3u);
  uint32_t size = 0;
  // For numbers the result and the size are both the 8 bytes of an FDOUBL. For the texts they
  // differ: 2 fits "A" with its closing zero, and 4 fits "BBB" with its own.
  EXPECT_EQ(numbers->GetElementSize(&size), 8u);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(texts->GetElementSize(&size), 2u);
  EXPECT_EQ(size, 4u);
  int32_t code = 0;
  EXPECT_EQ(texts->GetCoordinateRepcode(&code), 1);
  EXPECT_EQ(code, ASCII);
  // Without COORDINATES: FDOUBL in steps of the spacing.
  EXPECT_EQ(spaced->GetCoordinateRepcode(&code), 1);
  EXPECT_EQ(code, FDOUBL);
  // The conversion is checked when the buffer is set, before a record is read, so a bad pair of
  // codes does not wait for the first frame.
  EXPECT_EQ(test::thrown_id([&] { numbers->SetData(nullptr, ASCII, 0); }),
            R66::FCSetDataInvalidConversion);
  EXPECT_EQ(parent_.messages().back().text,
            "Invalid coordinate conversion, repcode \"ASCII\" requested from \"FDOUBL\".");
  // NewFrameCoordinate has already bound the axis, and a coordinate takes one axis just once.
  EXPECT_EQ(test::thrown_id([&] { numbers->BindAxis(axes[0]); }), R66::CDDescRefAlreadyValid);
  r66_Object* other = test::add_axes(file, 1, {{.name = "OTHER", .spacing = 1}})[0];
  // OTHER is in the same file but not in this frame's AXIS, so it is refused, and the failed
  // attempt leaves the count at 3.
  EXPECT_EQ(test::thrown_id([&] { type->NewFrameCoordinate(other); }), R66::FCDescRefInvalidAxis);
  EXPECT_EQ(type->GetFrameCoordinateCount(), 3u);
  // Deleting a coordinate also takes it off its frame type, so the type does not go on counting
  // it.
  delete spaced;
  EXPECT_EQ(type->GetFrameCoordinateCount(), 2u);
}

TEST_F(FrameCoordinates, EachFrameOfARecordGetsItsCoordinateInItsOwnSlot) {
  r66_LogicalFile* file = output_file(2);
  const std::vector<r66_Object*> axes =
      test::add_axes(file, 1,
                     {{.name = "ONE", .spacing = 1},
                      {.name = "X", .coordinates = {10, 20}, .spacing = 5},
                      {.name = "T", .text_coordinates = {"A", "BBB"}},
                      {.name = "B", .coordinates = {1, 2, 3}}});
  // X unbounded behind an axis of one point; T likewise; B of two points.
  r66_FrameType* x = frame_on(file, "FX", {axes[0], axes[1]}, std::vector<uint32_t>{1}, 4);
  // The single dimension of 1 belongs to ONE, which leaves T unbounded. T's stride is therefore 1,
  // and its point is the frame number less one.
  r66_FrameType* t = frame_on(file, "FT", {axes[0], axes[2]}, std::vector<uint32_t>{1}, 3);
  r66_FrameType* b = frame_on(file, "FB", {axes[3]}, std::vector<uint32_t>{2}, 3);
  file->Write(1);
  float samples[4] = {1, 2, 3, 4};
  for (r66_FrameType* type : {x, t, b}) {
    // The three types share the channel object, yet each needs a descriptor of its own, with
    // access mode and buffer, before it can write.
    r66_ChannelDescriptor* d = type->NewChannelDescriptor(channels_[0]);
    d->SetAccessMode(kWriteAccess);
    d->SetData(samples, FSINGL, 0);
  }
  // Without a list of numbers the frames are numbered 1 to 4, which puts them at points 0 to 3 of
  // X.
  x->WriteFrames(4, nullptr, nullptr);
  // Frame numbers read from a file may jump.
  const uint32_t jumping[2] = {1, 4};
  x->WriteFrames(2, jumping, nullptr);
  t->WriteFrames(3, nullptr, nullptr);
  b->WriteFrames(3, nullptr, nullptr);
  // Closed before read_back opens the same data for reading.
  session_->GetStorageSetAt(0)->Close();

  r66_LogicalFile* read = read_back(2);
  ASSERT_NE(read, nullptr);
  r66_Set* frames = read->FindSet("FRAME", 0);
  r66_Set* read_axes = read->FindSet("AXIS", 0);
  std::vector<r66_FrameType*> types;
  for (int32_t k = 0; k < 3; ++k) {
    // Each frame sits in a FRAME set of its own, so the set index follows the order x, t, b. The
    // axes share one set and are told apart by object index.
    types.push_back(test::frame_type_of(read, read->FindSet("FRAME", k)->GetObjectAt(0)));
  }
  ASSERT_NE(frames, nullptr);
  // One slot more than the record has frames; the -1 left in it shows that nothing is written past
  // the fourth.
  std::vector<double> x_values(5, -1);
  types[0]->NewFrameCoordinate(read_axes->GetObjectAt(1))->SetData(x_values.data(), FDOUBL, 0);
  uint32_t count = 0;
  uint32_t first = 0;
  uint32_t last = 0;
  ASSERT_EQ(types[0]->NextFrameRecord(&count, &first, &last), 1);
  // Points 0 and 1 take the listed 10 and 20. Later points go on from the last value in steps of
  // 5: 25, then 30.
  EXPECT_EQ(x_values, (std::vector<double>{10, 20, 25, 30, -1}));
  // Assigning the same size keeps the vector's storage, so the pointer given to SetData stays
  // valid.
  x_values.assign(5, -1);
  ASSERT_EQ(types[0]->NextFrameRecord(&count, &first, &last), 1);
  // Frame 4 is point 3, and 20 plus twice 5 is 30. It lands in slot 1 because slots follow the
  // place in the record, not the frame number.
  EXPECT_EQ(x_values, (std::vector<double>{10, 30, -1, -1, -1}));

  // Texts are never extended; a bounded axis has no point at its dimension.
  char* texts[3] = {};
  types[1]->NewFrameCoordinate(read_axes->GetObjectAt(2))->SetData(texts, ASCII, 0);
  float bounded[3] = {};
  types[2]->NewFrameCoordinate(read_axes->GetObjectAt(3))->SetData(bounded, FSINGL, 0);
  parent_.clear();
  // Frame 3 asks for point 2, but T lists two texts and has no spacing. The throw comes after the
  // first two slots are filled, so these stay usable.
  EXPECT_EQ(test::thrown_id([&] { types[1]->NextFrameRecord(&count, &first, &last); }),
            R66::FCInvalidCoordinatePoint);
  EXPECT_STREQ(texts[0], "A");
  EXPECT_STREQ(texts[1], "BBB");
  EXPECT_EQ(texts[2], nullptr);
  EXPECT_EQ(test::thrown_id([&] { types[2]->NextFrameRecord(&count, &first, &last); }),
            R66::FCInvalidCoordinatePoint);
  // A dimension of 2 allows points 0 and 1. Point 2 is refused even though COORDINATES lists a
  // third value, because the dimension is the bound.
  EXPECT_EQ(parent_.messages().back().text,
            "Invalid normalized point for coordinate 0: Point: 2  dimension:  2.");
  EXPECT_EQ((std::vector<float>{bounded[0], bounded[1], bounded[2]}),
            (std::vector<float>{1, 2, 0}));
  // The texts put into the buffer are the caller's to free, including those delivered before the
  // throw; the third slot was never filled.
  e66_FreeValues(nullptr, texts[0], ASCII, 0);
  e66_FreeValues(nullptr, texts[1], ASCII, 0);
}

}  // namespace
}  // namespace framesrv
