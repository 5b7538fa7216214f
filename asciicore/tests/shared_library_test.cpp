// The shared library as asciiout and tolis link it: only what its public
// header declares and it exports.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "asciicore/asciicore.h"
#include "platform/com/class_table.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/tests/registry_reading.h"
#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "testsupport/fixtures.h"

namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;

// One frame of DEPT 2500 m.
testsupport::Bytes one_frame_file() {
  // The same two names go into the channel, frame and frame data records, so that the records
  // refer to one another.
  const rp66::ObName depth{1, 0, "DEPT"};
  const rp66::ObName frame{1, 0, "MAIN"};
  testsupport::Bytes sample;
  // DEPT is the frame's only channel, so this one double is the whole sample.
  rp66::put_fdoubl(sample, 2500.0);
  dlis::DlisFile file;
  file.label()
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kOriginType, dlis::origin_body({{.well_name = "Well A"}}))
      .eflr(dlis::kChannelType, dlis::channel_body({{depth, "Depth", rp66::FDOUBL, "m", {1}}}))
      .eflr(dlis::kFrameType, dlis::frame_body({{frame, {depth}, "BOREHOLE-DEPTH"}}))
      .iflr(dlis::kFrameDataType, dlis::frame_data_body(frame, 1, sample));
  return file.bytes();
}

TEST(AsciicoreSharedLibrary, MakesItsClassesAndRegistersItselfAsTheServer) {
  platform::ComPtr<asciicore::IasciioutUnits> units;
  ASSERT_EQ(platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_asciioutUnits,
                                      units),
            platform::S_OK);
  double meters = 0;
  ASSERT_EQ(units->UnitConvert(1, "F", "M", &meters), platform::S_OK);
  EXPECT_EQ(meters, 0.3048);
  // The object still held in units keeps the library in use. Only after the reset, its last
  // reference gone, may the library be unloaded.
  EXPECT_EQ(asciicore::DllCanUnloadNow(), platform::S_FALSE);
  units.reset();
  EXPECT_EQ(asciicore::DllCanUnloadNow(), platform::S_OK);

  platform::PrivateTempDir temp;
  ASSERT_TRUE(temp.create("asciicore").ok());
  // The override is set before the registration and lasts through both registry checks. Being
  // declared after temp, it is undone before the folder it points to goes away.
  platform::test_support::ScopedEnvironment moved("VELTRANE_CONFIG_ROOT", temp.path());
  ASSERT_EQ(asciicore::DllRegisterServer(), platform::S_OK);
  const std::string key = "CLSID\\" + platform::registry_text(asciicore::CLSID_asciioutUnits);
  const std::optional<std::string> server =
      platform::com_test::text_value(key + "\\InprocServer32");
  ASSERT_TRUE(server);
  EXPECT_EQ(std::filesystem::path(*server).filename(), "libasciicore.so") << *server;
  // A relative path would depend on the working directory of whichever client loads the server.
  EXPECT_TRUE(std::filesystem::path(*server).is_absolute());
  EXPECT_TRUE(std::filesystem::exists(*server));
  ASSERT_EQ(asciicore::DllUnregisterServer(), platform::S_OK);
  // The class key itself must be gone, not just the InprocServer32 key below it.
  EXPECT_FALSE(platform::com_test::key_exists(key));
}

// The DLIS class reads through framesrv's shared library, which started
// itself when it was loaded.
TEST(AsciicoreSharedLibrary, LoadsADlisFileThroughFramesrv) {
  testsupport::TempFolder folder;
  const std::string path = folder.write("well.dlis", one_frame_file()).string();

  platform::ComPtr<asciicore::IasciioutDLIS> object;
  ASSERT_EQ(platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_DLIS, object),
            platform::S_OK);
  // Starts as a value other than S_OK, so an Open that never wrote its result would fail the
  // check.
  platform::HRESULT hr = 1;
  object->Open(path, &hr);
  EXPECT_EQ(hr, platform::S_OK);
  double start = 0;
  object->get_StartIndex(&start);
  EXPECT_EQ(start, 2500.0);
  std::string well;
  object->get_WellName(&well);
  EXPECT_EQ(well, "Well A");
  int16_t count = 0;
  platform::UnknownList channels;
  object->GetChannels(&count, &channels, &hr);
  // The index channel DEPT counts as a channel, and here it is the only one.
  EXPECT_EQ(count, 1);
}

// Hears the end of a conversion.
class Completion final : public platform::ComObject<asciicore::_IasciioutConvertEvents> {
 public:
  // The sink belongs to a module of the test's own, a static one that outlives every sink, and so
  // does not count among the library's objects.
  Completion() : ComObject(module_) {}
  platform::HRESULT OnConvertComplete(platform::HRESULT) override {
    {
      // The flag changes under the lock, so a waiter cannot miss it between testing the flag and
      // going to sleep. The notification comes after the lock is released, and the woken waiter
      // need not block on it.
      std::lock_guard<std::mutex> guard(lock_);
      heard_ = true;
    }
    signal_.notify_all();
    return platform::S_OK;
  }
  bool wait() {
    std::unique_lock<std::mutex> guard(lock_);
    // The predicate makes an event that came before the wait count at once and ignores spurious
    // wake-ups. After 60 seconds without the event the result is false, so the test cannot hang.
    return signal_.wait_for(guard, std::chrono::seconds(60), [&] { return heard_; });
  }

 private:
  static inline platform::ServerModule module_;
  std::mutex lock_;
  std::condition_variable signal_;
  bool heard_ = false;
};

TEST(AsciicoreSharedLibrary, ConvertsADlisFileOnItsWorker) {
  testsupport::TempFolder folder;
  const std::string path = folder.write("well.dlis", one_frame_file()).string();
  platform::ComPtr<asciicore::IasciioutConvert> object;
  ASSERT_EQ(
      platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_convert, object),
      platform::S_OK);
  platform::ComPtr<asciicore::IasciioutConvertEventSource> source;
  ASSERT_EQ(object.query(source), platform::S_OK);
  platform::ComPtr<Completion> sink(new Completion());
  uint32_t cookie = 0;
  // Connected before Start, because the worker may finish before a later Advise would take effect.
  source->Advise(sink.get(), &cookie);
  platform::HRESULT hr = 1;
  object->Initialize(path, "SSCOM", 0, "", "F10.3", -999.25, -999.25, "M", 0.5, "M", 0, {}, 0, {},
                     0, {}, 0, {}, 1, -999.25, &hr);
  EXPECT_EQ(hr, platform::S_OK);
  object->Start(&hr);
  EXPECT_EQ(hr, platform::S_OK);
  // The status and the output file are looked at only after the completion is heard and the object
  // closed.
  EXPECT_TRUE(sink->wait());
  object->Close();
  platform::HRESULT status = 1;
  object->get_Status(&status);
  EXPECT_EQ(status, platform::S_OK);
  const testsupport::Bytes output = testsupport::read_file(folder.path() / "well.las");
  const std::string text(output.begin(), output.end());
  // The single frame gives one line with the three decimals of F10.3 but no leading blanks. It
  // must end the file, whether or not other lines stand before it.
  EXPECT_TRUE(text.ends_with("\r\n2500.000\r\n") || text == "2500.000\r\n") << text;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "well.las_smf"));
}

}  // namespace
