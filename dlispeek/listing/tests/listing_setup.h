#pragma once
// Test helpers of the listing: jobs run as processes of a process layer
// (as the lister thread runs them), the reports they send recorded, a
// writer double that writes down each call, and the fixed clock every
// listing's times come from.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "dlispeek/listing/html_file.h"
#include "dlispeek/listing/lister_reports.h"
#include "dlispeek/listing/listing_job.h"
#include "dlispeek/listing/listing_utilities.h"
#include "dlispeek/listing/listing_writer.h"
#include "dlispeek/listing/tests/listing_inputs.h"
#include "platform/clock/fixed_clock.h"
#include "platform/osshim/processes.h"
#include "platform/random/random_source.h"

namespace listing_test {

// 5 March 1999 14:07:09 UTC.
inline constexpr int64_t kListingTime = 920642829;

inline int32_t run_body(void* body) {
  (*static_cast<const std::function<void()>*>(body))();
  return 1;
}

inline int32_t start_body(void* body) {
  platform::sek_CreateProcessWithStack(run_body, "List DLIS", body, 4,
                                       platform::sek_DefaultStackSize);
  return 1;
}

// Runs the body as a "List DLIS" process of a process layer that the
// calling thread hosts, as the lister thread runs a job; returns when it
// has ended.
inline void in_lister_layer(const std::function<void()>& body) {
  platform::sek_InitProcesses(start_body, const_cast<std::function<void()>*>(&body));
}

struct Report {
  uint32_t message;
  CDluDoc* document;
  int32_t job_flag;
  friend bool operator==(const Report&, const Report&) = default;
};

// Takes the reports of the jobs while it lives.
class ReportRecorder final : public DluReportTarget {
 public:
  ReportRecorder() : previous_(dlu_SetReportTarget(this)) {}
  ~ReportRecorder() { dlu_SetReportTarget(previous_); }
  void PostReport(uint32_t message, CDluDoc* document, int32_t job_flag) override {
    std::lock_guard<std::mutex> hold(mutex_);
    reports_.push_back({message, document, job_flag});
  }
  std::vector<Report> reports() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return reports_;
  }

 private:
  DluReportTarget* previous_;
  mutable std::mutex mutex_;
  std::vector<Report> reports_;
};

inline std::string shown_text(const std::optional<std::string>& text) {
  return text ? *text : "(null)";
}

// A writer that writes each call down as one line, marks what it lists as
// a writer must, and throws once at the first call of the operation named
// in `throw_at`.
class RecordingWriter final : public CListingWriter {
 public:
  void MakeFileName(std::string_view name) override { path_ = name; }
  std::string GetFileName() const override { return path_; }
  void SetFileName(std::string_view name) override { path_ = name; }
  bool Open(const char* name, const ListingWellTexts& well) override {
    note("Open", std::string(name != nullptr ? name : "(null)") + " " + shown(well.company) + " " +
                     shown(well.field_name) + " " + shown(well.well_name) + " " +
                     shown(well.service_order) + " " + shown(well.date) + " " +
                     shown(well.api_number) + " " + shown(well.unique_well_id));
    return open_result;
  }
  void WriteHeader(std::string_view title, std::string_view version, time_t time,
                   bool created) override {
    note("WriteHeader", std::string(title) + " | " + std::string(version) + " | " +
                            FormatTimeStamp(time) + (created ? " | created" : " | closing"));
  }
  void WriteFileInfo(const odl_StorageSet_t* set) override {
    note("WriteFileInfo", shown(set->set_identifier));
  }
  void WriteFileOrigins(const std::vector<OriginSummary>& origins,
                        const odl_LogicalFile_t* file) override {
    std::string text = shown(file->file_identifier);
    for (const OriginSummary& origin : origins) {
      text += " | " + std::to_string(origin.origin) + " " + shown_text(origin.company) + " " +
              shown_text(origin.well_name) + " " + shown_text(origin.field_name) + " " +
              shown_text(origin.tool_string) + " " + shown_text(origin.computations);
    }
    note("WriteFileOrigins", text);
  }
  void WriteFileTitle(std::string_view title, const odl_LogicalFile_t* file) override {
    note("WriteFileTitle", std::string(title) + " | " + shown(file->file_identifier));
  }
  void WriteLabel(std::string_view text, int32_t level, bool rule) override {
    note("WriteLabel", std::string(text) + " | " + std::to_string(level) + (rule ? " rule" : ""));
  }
  void WriteWSD(const platform::utl_FastHash* parameters, std::string_view title) override {
    std::string text(title);
    const char* key = nullptr;
    void* value = nullptr;
    for (int32_t at = platform::utl_FastHashNext(parameters, -1, &key, &value); at != -1;
         at = platform::utl_FastHashNext(parameters, at, &key, &value)) {
      text += " | " + std::string(key);
    }
    note("WriteWSD", text);
  }
  void WriteParameters(const platform::yx_List_t* parameters) override {
    std::string text;
    for (odl_Parameter_t* parameter : odl_Records<odl_Parameter_t>(parameters)) {
      parameter->listed_flags |= kOdlListed;
      text += (text.empty() ? "" : " ") + shown(parameter->name);
    }
    note("WriteParameters", text);
  }
  void WriteXNAMs(const platform::yx_List_t* xnams) override {
    std::string text;
    for (const odl_Xnam_t* xnam : odl_Records<odl_Xnam_t>(xnams)) {
      text += (text.empty() ? "" : " ") + shown(xnam->mnemonic);
    }
    note("WriteXNAMs", text);
  }
  void WriteChannels(const platform::yx_List_t* channels, int32_t mode) override {
    std::string text = std::to_string(mode) + " |";
    for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(channels)) {
      channel->listed_flags |= kOdlListed;
      text += " " + shown(channel->name);
    }
    note("WriteChannels", text);
  }
  void WriteFrameSummary(const std::vector<FrameSummary>& frames) override {
    std::string text;
    for (const FrameSummary& frame : frames) text += (text.empty() ? "" : " ") + frame.frame_name;
    note("WriteFrameSummary", text);
  }
  void WriteLine(std::string_view text) override { note("WriteLine", std::string(text)); }
  void WriteSpacing(const odl_Frame_t* frame, int32_t count) override {
    note("WriteSpacing", shown(frame->name) + " " + std::to_string(count));
  }
  void EndSection() override { note("EndSection", ""); }
  void Close() override { note("Close", ""); }

  // The calls so far, one line each: the operation and its arguments.
  std::vector<std::string> calls;
  bool open_result = true;
  std::string throw_at;

 private:
  void note(const std::string& operation, const std::string& arguments) {
    calls.push_back(arguments.empty() ? operation : operation + " " + arguments);
    if (operation == throw_at) {
      throw_at.clear();
      throw std::runtime_error("writer failed");
    }
  }

  std::string path_;
};

// The lines of the calls that begin with the operation.
inline std::vector<std::string> calls_of(const std::vector<std::string>& calls,
                                         const std::string& operation) {
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    if (call.rfind(operation, 0) == 0) found.push_back(call);
  }
  return found;
}

inline char* saved(const char* text) {
  return text != nullptr ? platform::utl_Save_(text, __FILE__, __LINE__) : nullptr;
}

// An origin record whose parameters a test makes one by one; its records,
// list and table go with it.
class HandOrigin {
 public:
  explicit HandOrigin(int32_t number = 1) { origin.origin = number; }
  ~HandOrigin() { odl_FreeParameters(&origin); }
  HandOrigin(const HandOrigin&) = delete;
  HandOrigin& operator=(const HandOrigin&) = delete;

  // A parameter of copy 0 without a value (absent-valued).
  odl_Parameter_t* absent(const char* name, const char* long_name = nullptr) {
    auto* parameter = odl_NewRecord<odl_Parameter_t>(__FILE__, __LINE__);
    parameter->name = saved(name);
    parameter->origin = origin.origin;
    parameter->long_name = saved(long_name);
    parameter->units = saved("");
    origin.parameters = platform::yx_AddToList(
        origin.parameters != nullptr ? origin.parameters
                                     : platform::yx_CreateList(&platform::Int32L_yx, 4),
        platform::yx_ToDatum(parameter));
    platform::utl_FastHashDelete(origin.parameter_table);
    origin.parameter_table = nullptr;
    return parameter;
  }
  odl_Parameter_t* text(const char* name, const char* value, const char* long_name = nullptr) {
    odl_Parameter_t* parameter = absent(name, long_name);
    parameter->value_kind = kOdlValueText;
    parameter->value.text = saved(value);
    return parameter;
  }
  odl_Parameter_t* real(const char* name, float value, const char* units = "",
                        const char* long_name = nullptr) {
    odl_Parameter_t* parameter = absent(name, long_name);
    parameter->value_kind = kOdlValueFloat;
    parameter->value.real = value;
    with_units(parameter, units);
    return parameter;
  }
  odl_Parameter_t* integer(const char* name, int32_t value, const char* units = "") {
    odl_Parameter_t* parameter = absent(name);
    parameter->value_kind = kOdlValueInteger;
    parameter->value.integer = value;
    with_units(parameter, units);
    return parameter;
  }

  // The origin's parameter table (made on first need).
  const platform::utl_FastHash* table() {
    if (origin.parameter_table == nullptr) {
      origin.parameter_table = odl_MakeParameterTable(origin.parameters);
    }
    return origin.parameter_table;
  }

  static void with_units(odl_Parameter_t* parameter, const char* units) {
    platform::utl_Free_(parameter->units, 1, __FILE__, __LINE__);
    parameter->units = saved(units);
  }

  odl_Origin_t origin{};
};

// A listing test: the layer started, a private folder, the standard output
// captured, the clock fixed at kListingTime, a seeded random source (wellio
// numbers a LIS file's origins at random), the reports recorded.
class ListingTest : public OdlTest {
 protected:
  // A lister of the input, with an error listing in the private folder,
  // writing to the writer at the levels.
  std::unique_ptr<DluSekLister> lister_of(const std::string& input, CListingWriter& writer,
                                          int32_t channels, int32_t parameters) {
    auto lister = std::make_unique<DluSekLister>(input.c_str());
    lister->SetWriter(&writer);
    lister->SetErrorListPath(error_listing.c_str());
    lister->SetLevels(channels, parameters, 1);
    return lister;
  }

  // One job of the lister, on a process of the lister's layer.
  static void run(DluSekLister& lister) {
    in_lister_layer([&lister] { lister.Run(); });
  }

  // The calls one job makes to a recording writer.
  std::vector<std::string> recorded(const std::string& input, int32_t channels,
                                    int32_t parameters) {
    RecordingWriter writer;
    run(*lister_of(input, writer, channels, parameters));
    return writer.calls;
  }

  platform::FixedClock clock{platform::WallTime{kListingTime, 0}};
  platform::ScopedClockOverride clock_override{clock};
  platform::SeededRandom random{1999};
  platform::ScopedRandomOverride random_override{random};
  ReportRecorder reports;
  const std::string error_listing = (folder.path() / "listing.log").string();
};

}  // namespace listing_test
