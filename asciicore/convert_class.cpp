/*
 * Turns a DLIS well log file into an ASCII output file, driven by a caller through COM-style
 * interfaces. Initialize stores the settings and analyses the input, Start writes the header and
 * hands the rows to a detached worker thread, and Close or Abort waits a limited time for that
 * worker and settles the outcome. Settings, results and flags live in a Conversion held by
 * shared_ptr, so the calling object and the worker share it and either may let go first. One
 * Conversion serves one run; another Initialize on a used object replaces it. How a run went is
 * read from Status, not from what Close returns.
 */
#include "asciicore/convert_class.h"

#include <cmath>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "asciicore/asciicore_texts.h"
#include "asciicore/convert_interface.h"
#include "asciicore/dlis_reading.h"
#include "asciicore/member_answer.h"
#include "asciicore/output_headers.h"
#include "asciicore/server.h"
#include "platform/com/com_object.h"

namespace asciicore {
namespace {

using platform::E_ABORT;
using platform::E_FAIL;
using platform::E_INVALIDARG;
using platform::E_POINTER;
using platform::E_UNEXPECTED;
using platform::HRESULT;
using platform::S_FALSE;
using platform::S_OK;

using EventSinks = platform::ListenerList<_IasciioutConvertEvents>;

// "FEET" is spelt "F".
std::string feet_as_f(const std::string& units) {
  // Only the exact spelling is changed; other units, the foot symbol among them, pass through as
  // they are. Initialize handles the symbol itself for the index units.
  return units == kFeet ? std::string(kUnitFeet) : units;
}

// The output of an input: its name up to the first point of its last path
// part (a point in a folder's name does not count), and ".las".
std::string output_name_of(const std::string& input) {
  // For "/data.v1/run.2.dlis" the last slash is at 8, so the search for a point starts at 9 and
  // the result is "/data.v1/run.las". Without a slash it starts at 0; without a point find gives
  // npos, and substr then takes the whole name.
  const size_t name = input.find_last_of('/');
  return input.substr(0, input.find('.', name == std::string::npos ? 0 : name + 1)) + kLasExtension;
}

// Decides in close() whether the output can have STRT and STOP lines to correct after the run; the
// tab, comma and space styles are left as the worker wrote them.
bool is_las_style(const std::string& format) {
  return format == kLas20Style || format == kLas12Style || format == kLas30Style;
}

// The COM face of a conversion. Where a method has an hr argument, the return value tells whether
// the call itself could be carried out (E_POINTER for a null pointer), and *hr tells what became
// of the request, so a caller has to look at both.
class Convert final : public platform::ComObject<IasciioutConvert, IasciioutConvertEventSource,
                                                 IasciioutConvertReport> {
 public:
  // conversion_ comes last because new_conversion() reads seams_ and sinks_. Members are
  // initialised in the order of their declaration, so the fields at the end of the class must keep
  // that order too.
  Convert(platform::ServerModule& module, ConvertSeams seams)
      : ComObject(module),
        seams_(std::move(seams)),
        sinks_(std::make_shared<EventSinks>()),
        conversion_(new_conversion()) {}

  // Neither stops the worker nor waits for it; a running worker goes on with its own hold on the
  // conversion.
  ~Convert() override {
    // The sinks go with the object, also while a worker still runs.
    for (const uint32_t cookie : cookies_) sinks_->disconnect(cookie);
  }

  HRESULT Start(HRESULT* hr) override {
    if (hr == nullptr) return E_POINTER;
    return answer([&] {
      *hr = start();
      return S_OK;
    });
  }

  // *hr is S_OK whether or not the worker ended in time; the aborted state shows in Status.
  // Setting Started makes a later start() on this conversion answer E_UNEXPECTED until Initialize
  // builds a new one.
  HRESULT Abort(HRESULT* hr) override {
    if (hr == nullptr) return E_POINTER;
    Conversion& c = *conversion_;
    // The flags go up before the wait below, because the worker ends early by noticing them;
    // waiting first would just use up the time allowed.
    c.EndOfData = true;
    c.StopRequested = true;
    c.AbortRequested = true;
    // An aborted setup is never started.
    c.Started = true;
    *hr = S_OK;
    // Without a worker the wait is skipped, and this thread releases the conversion itself.
    if (c.WorkerStarted && !c.WaitForRelease(kAbortWait)) {
      // The worker is never killed: it ends by itself at its next frame
      // read or row, keeps the conversion alive meanwhile, and reports
      // E_ABORT too.
      c.Status = E_ABORT;
      return S_OK;
    }
    // Reached when no worker was started or when it has already let go, so the release does not
    // take anything from under a running worker.
    c.ReleaseConversion();
    close();
    // Set after close(), which may put E_FAIL there when no run took place.
    c.Status = E_ABORT;
    return S_OK;
  }

  HRESULT GetExpectedFileSize(int16_t* ExpectedFileSize) override {
    if (ExpectedFileSize == nullptr) return E_POINTER;
    *ExpectedFileSize = 0;
    return S_OK;
  }

  // Works in two halves around AnalyseDlisFile(): first the settings are stored as given, then
  // start, stop and step are fitted to the units, direction and first index the analysis found.
  // Code that needs those file values belongs after the analysis. *hr becomes E_INVALIDARG when
  // the step's units and the file's index units are of different families.
  HRESULT Initialize(const std::string& DLIS_FileName, const std::string& Format, int32_t Canadian,
                     const std::string& Output_FileName, const std::string& Precision, double Start,
                     double Stop, const std::string& Units, double StepRate,
                     const std::string& StepRateUnits, int16_t PCount,
                     const platform::UnknownList& ParmInterfaceArray, int16_t ChanCount,
                     const platform::UnknownList& ChanInterfaceArray, int16_t ComSize,
                     const std::vector<std::string>& CommentArray, int16_t OtherSize,
                     const std::vector<std::string>& OtherCommentArray, int32_t AllowWrap,
                     double DefaultValue, HRESULT* hr) override {
    if (hr == nullptr) return E_POINTER;
    return answer([&] {
      // The worker uses this same Conversion, so its settings must not change during a run.
      if (conversion_->Running()) {
        *hr = E_UNEXPECTED;
        return S_OK;
      }
      // Checked before the conversion is replaced, so a call refused for an empty name leaves an
      // earlier setup as it was.
      if (DLIS_FileName.empty()) {
        *hr = E_INVALIDARG;
        return S_OK;
      }
      // A new setup on a used object starts from a new conversion: what
      // the earlier one held (its file, tables and the caller's objects)
      // goes with it.
      if (conversion_->Initialized) conversion_ = new_conversion();
      // Taken after the possible replacement above; a reference taken earlier could point into a
      // conversion already destroyed.
      Conversion& c = *conversion_;
      c.Initialized = true;
      c.DlisFileName = DLIS_FileName;
      // A name with an extension is used as it stands. One without is tried as given, and the DLIS
      // extension is added only if that file cannot be opened. The output name is settled before
      // that, so "run" gives "run.las" either way.
      if (has_extension(DLIS_FileName)) {
        c.OutputFileName = output_name_of(DLIS_FileName);
      } else {
        c.OutputFileName = DLIS_FileName + kLasExtension;
        // A reader of its own makes the trial and is closed again, which leaves the conversion's
        // reader untouched.
        const std::shared_ptr<DlisFileReader> trial = seams_.make_file();
        if (open_for_reading(trial->file(), DLIS_FileName)) {
          trial->file().Close();
        } else {
          c.DlisFileName += kDlisExtension;
        }
      }
      // A name given by the caller overrides the one derived from the input.
      if (!Output_FileName.empty()) c.OutputFileName = Output_FileName;
      c.Format = Format.empty() ? std::string(kLas20Style) : Format;
      c.Canadian = static_cast<int16_t>(Canadian);
      // A precision text of fewer than four characters counts as none given.
      c.IndexFormat = Precision.size() < 4 ? std::string() : Precision;
      double step = StepRate;
      // With whole-number indices a step of 0.25 would put the same printed index on several rows,
      // so a step between 0 and 1 becomes 1.0. Zero and negative steps pass here and are dealt
      // with after the analysis.
      if (c.IndexFormat == kWholeIndexFormat && step > 0 && step < 1) step = 1.0;
      c.IndexUnits = feet_as_f(Units);
      if (c.IndexUnits == kFootSymbol) c.IndexUnits = kUnitFeet;
      c.StepRateUnits = feet_as_f(StepRateUnits);
      // The step is taken in the output index units.
      if (c.StepRateUnits != c.IndexUnits) c.StepRateUnits = c.IndexUnits;
      c.StepRate = step;
      // The zone table is emptied first so that this step becomes its first entry. kAbsentValue
      // marks a zone without a start index of its own, as SetStepRate does for WhichOne 0.
      c.ZoneCount = 0;
      c.AddStepZone(step, kAbsentValue);
      c.DefaultValue = DefaultValue;
      c.AllowWrap = static_cast<int16_t>(AllowWrap);
      c.Comments = first_of(CommentArray, ComSize);
      c.OtherComments = first_of(OtherCommentArray, OtherSize);
      c.ParameterObjects = objects_of<IasciioutParam>(ParmInterfaceArray, PCount);
      c.ChannelObjects = objects_of<IasciioutChannel>(ChanInterfaceArray, ChanCount);

      *hr = S_OK;
      // Stored unconverted, because the file's units are not known before the analysis. The
      // comparisons after it rely on finding exactly these values when the analysis left them
      // alone.
      c.StartIndex = Start;
      c.StopIndex = Stop;
      // The analysis's own answer is not looked at: a bad file shows in
      // Status after Start.
      c.AnalyseDlisFile();
      // An unset start became the file's first index, already in its units.
      if (c.StartIndex == Start) c.StartIndex = c.ToFileIndexUnits(Start);
      // The same test for the stop: an unchanged value is still in the caller's units, while one
      // the analysis replaced must not be converted again.
      if (c.StopIndex == Stop) c.StopIndex = c.ToFileIndexUnits(Stop);
      // A start that lies before the data is moved to the first index, and "before" depends on the
      // direction. With data from 1000 upwards a start of 900 becomes 1000; with data from 5000
      // downwards a start of 5200 becomes 5000. An absent start is left alone.
      if (c.StartIndex != kAbsentValue &&
          (c.Decreasing ? c.StartIndex > c.FileStartIndex : c.StartIndex < c.FileStartIndex)) {
        c.StartIndex = c.FileStartIndex;
      }
      // Step and step units are set again from the arguments, so whatever the analysis left in
      // them does not count.
      c.StepRate = step;
      c.StepRateUnits = feet_as_f(StepRateUnits);
      // Without requested units the output takes the file's. This has to come before the next
      // line, which makes the step units follow the index units.
      if (c.IndexUnits.empty()) c.IndexUnits = c.FileIndexUnits;
      if (c.StepRateUnits != c.IndexUnits) c.StepRateUnits = c.IndexUnits;
      // A step of 0 falls back to 0.5, and the sign is dropped, so -0.25 becomes 0.25.
      c.StepRate = c.StepRate == 0 ? 0.5 : std::fabs(c.StepRate);
      // A file without index units offers nothing to compare with, so the step's units are dropped
      // before the family check.
      if (c.FileIndexUnits.empty()) c.StepRateUnits.clear();
      int32_t from = 0;
      int32_t to = 0;
      // from and to are there because the function fills them; just its yes or no matters here.
      if (!SameUnitFamily(c.StepRateUnits, c.FileIndexUnits, from, to)) *hr = E_INVALIDARG;
      return S_OK;
    });
  }

  HRESULT get_StartIndex(double* pVal) override {
    if (pVal == nullptr) return E_POINTER;
    return answer([&] {
      // The index is held in the file's units and converted on each read, so a change of
      // IndexUnits shows in the next answer.
      Conversion& c = analysed();
      *pVal = c.ToOutputIndexUnits(c.StartIndex);
      return S_OK;
    });
  }

  HRESULT get_StopIndex(double* pVal) override {
    if (pVal == nullptr) return E_POINTER;
    return answer([&] {
      Conversion& c = analysed();
      double stop = c.ToOutputIndexUnits(c.StopIndex);
      // The data ends at its smallest index when it runs downwards and at its largest otherwise. A
      // bound of 0 does not replace the stop.
      const int32_t bound = c.Decreasing ? c.IndexMin : c.IndexMax;
      if (stop == c.DefaultValue && bound != 0) stop = c.ToOutputIndexUnits(bound);
      *pVal = stop;
      return S_OK;
    });
  }

  HRESULT put_StopIndex(double newVal) override {
    Conversion& c = *conversion_;
    // The value comes in output units and is kept in the file's, the reverse of get_StopIndex.
    // During a run the change is dropped, and the caller still gets S_OK.
    if (!c.Running()) c.StopIndex = c.ToFileIndexUnits(newVal);
    return S_OK;
  }

  HRESULT get_IndexUnits(std::string* pVal) override {
    if (pVal == nullptr) return E_POINTER;
    return answer([&] {
      *pVal = analysed().IndexUnits;
      return S_OK;
    });
  }

  HRESULT put_IndexUnits(const std::string& newVal) override {
    return answer([&] {
      // Dropped without an error during a run, as in put_StopIndex.
      if (!conversion_->Running()) conversion_->IndexUnits = newVal;
      return S_OK;
    });
  }

  HRESULT get_CurrentIndex(double* pVal) override {
    if (pVal == nullptr) return E_POINTER;
    *pVal = conversion_->CurrentIndex;
    return S_OK;
  }

  // start() sets S_FALSE, so a caller polling this sees an open run until a final value replaces
  // it.
  HRESULT get_Status(HRESULT* pVal) override {
    if (pVal == nullptr) return E_POINTER;
    *pVal = conversion_->Status;
    return S_OK;
  }

  HRESULT Close() override {
    close();
    return S_OK;
  }

  // These text properties read and write the current conversion directly. An Initialize on an
  // already initialised object replaces that conversion, so texts put before it are gone and have
  // to be put again afterwards.
  HRESULT get_Company(std::string* pVal) override { return get_text(&Conversion::Company, pVal); }
  HRESULT put_Company(const std::string& newVal) override {
    return put_text(&Conversion::Company, newVal);
  }
  HRESULT get_Well(std::string* pVal) override { return get_text(&Conversion::Well, pVal); }
  HRESULT put_Well(const std::string& newVal) override {
    return put_text(&Conversion::Well, newVal);
  }
  HRESULT get_Location(std::string* pVal) override { return get_text(&Conversion::Location, pVal); }
  HRESULT put_Location(const std::string& newVal) override {
    return put_text(&Conversion::Location, newVal);
  }
  HRESULT get_Field(std::string* pVal) override { return get_text(&Conversion::Field, pVal); }
  HRESULT put_Field(const std::string& newVal) override {
    return put_text(&Conversion::Field, newVal);
  }
  HRESULT get_Country(std::string* pVal) override { return get_text(&Conversion::Country, pVal); }
  HRESULT put_Country(const std::string& newVal) override {
    return put_text(&Conversion::Country, newVal);
  }
  HRESULT get_State(std::string* pVal) override { return get_text(&Conversion::State, pVal); }
  HRESULT put_State(const std::string& newVal) override {
    return put_text(&Conversion::State, newVal);
  }
  HRESULT get_Province(std::string* pVal) override { return get_text(&Conversion::Province, pVal); }
  HRESULT put_Province(const std::string& newVal) override {
    return put_text(&Conversion::Province, newVal);
  }
  HRESULT get_UWI(std::string* pVal) override { return get_text(&Conversion::UWI, pVal); }
  HRESULT put_UWI(const std::string& newVal) override { return put_text(&Conversion::UWI, newVal); }
  HRESULT get_County(std::string* pVal) override { return get_text(&Conversion::County, pVal); }
  HRESULT put_County(const std::string& newVal) override {
    return put_text(&Conversion::County, newVal);
  }

  HRESULT EnableCalData(int16_t Value) override {
    conversion_->CalibrationEnabled = Value;
    return S_OK;
  }

  // Does the same as EnableCalData(1), so there are no errors to count.
  HRESULT AddCalibration(int16_t* ErrorCount) override {
    if (ErrorCount == nullptr) return E_POINTER;
    conversion_->CalibrationEnabled = 1;
    *ErrorCount = 0;
    return S_OK;
  }

  // Adds a step zone to the setup. WhichOne 0 means the zone without a start index, for which the
  // StartIndex argument is ignored; another value enters a zone beginning at StartIndex. Refused
  // during a run, because the worker uses the same conversion.
  HRESULT SetStepRate(double Spacing, const std::string& Units, int16_t WhichOne,
                      int32_t /*HasIndex: not used*/, double StartIndex,
                      double /*StopIndex: not used*/, HRESULT* hr) override {
    if (hr == nullptr) return E_POINTER;
    return answer([&] {
      Conversion& c = *conversion_;
      if (c.Running()) {
        *hr = E_UNEXPECTED;
        return S_OK;
      }
      *hr = S_OK;
      double start = StartIndex;
      if (WhichOne == 0) {
        // Only WhichOne 0 can change the step units. If there are none at all and a step is set,
        // they become feet.
        if (!Units.empty()) c.StepRateUnits = Units;
        if (c.StepRateUnits.empty() && c.StepRate != 0) c.StepRateUnits = kUnitFeet;
        start = kAbsentValue;
      }
      // A zone beyond the hundredth is not entered, and no error.
      c.AddStepZone(Spacing, start);
      // A negative step is made positive, -0.5 becoming 0.5.
      if (c.StepRate <= 0) c.StepRate = -c.StepRate;
      // The units of a further zone must be spelt exactly like the step units. For WhichOne 0
      // non-empty units have just become the step units and so match.
      if (Units != c.StepRateUnits) *hr = E_INVALIDARG;
      return S_OK;
    });
  }

  HRESULT put_ShowAbsentValues(int32_t newVal) override {
    if (!conversion_->Running()) conversion_->ShowAbsentValues = newVal;
    return S_OK;
  }

  HRESULT Advise(_IasciioutConvertEvents* sink, uint32_t* cookie) override {
    if (sink == nullptr || cookie == nullptr) return E_POINTER;
    return answer([&] {
      *cookie = sinks_->connect(platform::ComPtr<_IasciioutConvertEvents>(sink));
      // Remembered so that the destructor can disconnect what was connected through this object.
      cookies_.push_back(*cookie);
      return S_OK;
    });
  }

  HRESULT Unadvise(uint32_t cookie) override {
    if (!sinks_->disconnect(cookie)) return E_INVALIDARG;
    // Forgotten here so that the destructor does not disconnect the same cookie a second time. An
    // unknown cookie has already been answered with E_INVALIDARG, leaving the list as it was.
    std::erase(cookies_, cookie);
    return S_OK;
  }

  HRESULT GetMissingChannels(std::vector<std::string>* Names) override {
    return report(Names, &Conversion::MissingChannels);
  }

  HRESULT GetMissingParameters(std::vector<std::string>* Names) override {
    return report(Names, &Conversion::MissingParameters);
  }

  HRESULT GetRefusedFrames(std::vector<std::string>* Names) override {
    return report(Names, &Conversion::RefusedFrames);
  }

  HRESULT GetConvertedFrames(std::vector<std::string>* Names) override {
    return report(Names, &Conversion::ConvertedFrames);
  }

  HRESULT GetUndescribedFrameRecords(uint64_t* Count) override {
    return report(Count, &Conversion::UndescribedFrameRecords);
  }

  HRESULT GetUnreadFrames(uint64_t* Count) override {
    return report(Count, &Conversion::UnreadFrames);
  }

  HRESULT GetRecordsLost(bool* Lost) override { return report(Lost, &Conversion::RecordsLost); }

  HRESULT GetFrameBytesUnread(bool* Unread) override {
    return report(Unread, &Conversion::FrameBytesUnread);
  }

  HRESULT GetFramesRead(uint64_t* Count) override { return report(Count, &Conversion::FramesRead); }

  HRESULT GetFramesPassedOver(uint64_t* Count) override {
    return report(Count, &Conversion::FramesPassedOver);
  }

  HRESULT GetOutputFailure(std::string* Reason) override {
    if (Reason == nullptr) return E_POINTER;
    return answer([&] {
      *Reason = conversion_->Output.failure();
      return S_OK;
    });
  }

 private:
  // A list the analysis left (the worker never changes them).
  HRESULT report(std::vector<std::string>* names,
                 std::vector<std::string> Conversion::*list) const {
    if (names == nullptr) return E_POINTER;
    return answer([&] {
      *names = (*conversion_).*list;
      return S_OK;
    });
  }

  // A count or flag the worker set when the run ended (0 before).
  template <typename Value>
  HRESULT report(Value* value, std::atomic<Value> Conversion::*member) const {
    // The member is atomic, so it can be read without a lock while the worker may be storing it.
    if (value == nullptr) return E_POINTER;
    *value = ((*conversion_).*member).load();
    return S_OK;
  }

  // Each conversion gets a file reader of its own but the same list of sinks, so listeners stay
  // connected when Initialize replaces the conversion.
  std::shared_ptr<Conversion> new_conversion() const {
    return std::make_shared<Conversion>(seams_.make_file(), seams_.headers, sinks_);
  }

  // The conversion, analysed first when no worker holds it.
  Conversion& analysed() {
    Conversion& c = *conversion_;
    // Analysing during a run would change values the worker is using, so they are then taken as
    // they stand. Otherwise reading a property such as the start index may itself lead to the file
    // being analysed.
    if (!c.Running()) c.AnalyseDlisFile();
    return c;
  }

  // The pointer to member picks the text, so one body with one null check serves all the text
  // getters.
  HRESULT get_text(std::string Conversion::*member, std::string* pVal) {
    if (pVal == nullptr) return E_POINTER;
    return answer([&] {
      *pVal = (*conversion_).*member;
      return S_OK;
    });
  }

  HRESULT put_text(std::string Conversion::*member, const std::string& newVal) {
    return answer([&] {
      (*conversion_).*member = newVal;
      return S_OK;
    });
  }

  static std::vector<std::string> first_of(const std::vector<std::string>& texts, int16_t count) {
    // Both the count and the list's length are limits: a count of 5 with 3 texts gives 3, and a
    // count of 0 or less gives none. The sign is tested before the cast, since a negative count
    // would turn into a huge size_t.
    const size_t n = count > 0 ? std::min(texts.size(), static_cast<size_t>(count)) : 0;
    return {texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(n)};
  }

  // The first `count` objects of the list under the interface (each holding
  // a reference of its own); an element without it is passed over.
  template <class Interface>
  static std::vector<platform::ComPtr<Interface>> objects_of(const platform::UnknownList& list,
                                                             int16_t count) {
    std::vector<platform::ComPtr<Interface>> objects;
    const size_t n = count > 0 ? std::min(list.size(), static_cast<size_t>(count)) : 0;
    for (size_t i = 0; i < n; ++i) {
      platform::ComPtr<Interface> object;
      // Since an element without the interface leaves no gap, positions in the result can differ
      // from those in the caller's list.
      if (list[i].query(object) == S_OK) objects.push_back(std::move(object));
    }
    return objects;
  }

  // Prepares the stepping, writes the header and launches the worker, in that order; what it
  // returns reaches the caller as *hr of Start. It needs an initialised conversion that was
  // neither started nor aborted.
  HRESULT start() {
    Conversion& c = *conversion_;
    if (!c.Initialized || c.Started) return E_UNEXPECTED;
    // Set before anything can fail, so a failed start cannot be repeated on the same conversion; a
    // new Initialize is needed.
    c.Started = true;
    c.Status = S_FALSE;
    c.Step = c.StepRate == 0 ? 0.5 : std::fabs(c.StepRate);
    c.StepIndex = c.StartIndex;
    c.StepUnitFactor = 1.0;
    c.UpdateStepConversion();
    // The rounding below needs a step other than 0, as there are no multiples of 0 to round to.
    // This check therefore has to stay between UpdateStepConversion() and RoundToStep().
    if (c.FileStep == 0) c.FileStep = 60.0;
    // The first row falls on a multiple of the step.
    c.StepIndex = RoundToStep(c.StepIndex, c.FileStep);
    // Before the header, whose NULL line shows it.
    if (c.DefaultValue == 0) c.DefaultValue = kZeroDefaultValue;

    HRESULT header = S_OK;
    // The las writer takes the LAS version times ten, so 12 stands for version 1.2.
    if (c.Format == kLas20Style) {
      header = c.Headers.las(c, 20);
    } else if (c.Format == kLas30Style) {
      header = c.Headers.las(c, 30);
    } else if (c.Format == kLas12Style) {
      header = c.Headers.las(c, 12);
    } else if (c.Format == kTabStyle) {
      header = c.Headers.delimited(c, 0);
    } else if (c.Format == kCommaStyle) {
      header = c.Headers.delimited(c, 1);
    } else if (c.Format == kSpaceStyle) {
      header = c.Headers.delimited(c, 2);
    }
    // The caller gets the header writer's own code, while Status shows just E_FAIL. WorkerStarted
    // is still false, so a later close() does not wait for a worker.
    if (header != S_OK) {
      // What the header wrote is closed, and its marker deleted.
      c.ReleaseConversion();
      c.Status = E_FAIL;
      return header;
    }
    // Readers following the output see its header while the rows come.
    if (c.Output.is_open()) c.Output.flush();
    c.PrepareStepping();

    // Set before the thread exists, so that the worker finds it set from its first step; the catch
    // below takes it back.
    c.WorkerStarted = true;
    // The worker holds the conversion and a lock on the server until it
    // has let go of the conversion, so the library stays loaded under it.
    server_module().lock();
    try {
      // The lambda has its own shared_ptr, so replacing conversion_ or destroying this object does
      // not end what the worker uses. It is mutable so that this copy can be reset before the
      // unlock. As the thread is detached, nobody joins it; Close and Abort learn of its end
      // through WaitForRelease().
      std::thread([held = conversion_]() mutable {
        held->RunConversion();
        held.reset();
        server_module().unlock();
      }).detach();
    } catch (const std::system_error&) {
      // std::thread throws system_error when no thread can be created. No worker will then give
      // back the server lock or release the conversion, so both are done here.
      server_module().unlock();
      c.WorkerStarted = false;
      c.ReleaseConversion();
      c.Status = E_FAIL;
      return E_FAIL;
    }
    return S_OK;
  }

  // Ends the run and then corrects header lines that were written before the last row was known.
  // It has no return value: a failure shows in Status. The file is touched only after the worker
  // has let go, since both would otherwise write to it.
  void close() {
    Conversion& c = *conversion_;
    c.EndOfData = true;
    // An abort already recorded is kept; a conversion closed without a run otherwise ends as
    // E_FAIL.
    if (!c.WorkerStarted) {
      // No run took place: nothing to finish.
      if (c.Status != E_ABORT) c.Status = E_FAIL;
      return;
    }
    // A worker that does not end in time ends by itself and sets Status.
    if (!c.WaitForRelease(kCloseWait)) return;
    // Only a successful run in a LAS format goes on to the corrections.
    if (c.Status != S_OK || !is_las_style(c.Format)) return;
    // The one row of a step longer than the data lies on its first index,
    // not on the step's multiple the STRT line holds.
    const double last =
        c.RowOffTheStep ? c.LastOutputIndex : RoundToStep(c.LastOutputIndex, c.StepRate);
    // Needs the position noted for the STRT line. If this rewrite fails, the STOP line is not
    // attempted.
    if (c.RowOffTheStep && c.StartLinePosition &&
        !rewrite_line_in_place(c.OutputFileName, *c.StartLinePosition, c.StartLineOver(last))) {
      c.Status = E_FAIL;
      return;
    }
    // If the header said STOP 2000 and the last row is at 2000, the line is already right. With
    // the last row at 1998 it has to be rewritten, provided both its position and the value
    // written are known.
    if (!c.StopLinePosition || !c.StopWritten || c.StopWritten == c.LastOutputIndex) return;
    // The STOP line is rewritten in place with the last row's index.
    if (!rewrite_line_in_place(c.OutputFileName, *c.StopLinePosition,
                               c.StopLineOver(last, *c.StopWritten))) {
      c.Status = E_FAIL;
    }
  }

  ConvertSeams seams_;
  // Shared with each conversion made here, so events can still be raised through the list while a
  // worker runs.
  std::shared_ptr<EventSinks> sinks_;
  std::vector<uint32_t> cookies_;
  // Set from construction on, so methods use it without a null check, also before Initialize.
  // During a run the worker holds it as well.
  std::shared_ptr<Conversion> conversion_;
};

}  // namespace

// The usual way in: supplies the real DLIS reader and the library's header writers, then goes
// through the overload below. The reader comes as a factory because each conversion, and the trial
// opening in Initialize, needs a new one.
HRESULT make_convert(platform::ServerModule& module, const platform::Guid& iid, void** object) {
  return make_convert(
      module, iid, object,
      {[] { return std::make_shared<DlisFileReader>(); }, library_header_writers()});
}

// Lets the caller put its own file factory and header writers in place of the usual ones; the rest
// of the object behaves the same.
HRESULT make_convert(platform::ServerModule& module, const platform::Guid& iid, void** object,
                     ConvertSeams seams) {
  return platform::make_object<Convert>(iid, object, module, std::move(seams));
}

}  // namespace asciicore
