/*
 * Moves an output description between its file and the views, leaving the file work to a server
 * LDF object. Opening only makes that object and opens it; ReadODF later copies its channels,
 * parameters, step rates and settings into the views that exist, so SetViews must come first.
 * Saving goes the other way: checks on the target, Open on the new path, then WriteODF gathering
 * the views' content. A server call can fail through its return value or through the `hr` it fills
 * in, so calls such as Open are tested for both.
 */
#include "asciiout/d2l_doc.h"

#include <errno.h>

#include <cstdlib>
#include <stdexcept>

#include "asciicore/asciicore.h"
#include "asciiout/asciiout_texts.h"
#include "asciiout/las_view.h"
#include "asciiout/par_view.h"
#include "asciiout/view_helpers.h"
#include "asciiout/window_texts.h"
#include "converters/shell/file_manager.h"
#include "converters/shell/text_format.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/xdg_folders.h"
#include "platform/formsrt/append_probe.h"
#include "platform/formsrt/text_rules.h"
#include "platform/registry/profile.h"

namespace asciiout {

namespace {

using converters::format_text;
using platform::ComPtr;
using platform::failed;
using platform::HRESULT;

constexpr char kDlisFilter[] = "DLIS Files (*.dlis)|*.dlis|All Files (*.*)|*.*||";
constexpr char kDlisTitle[] = "Select one or more DLIS files";
constexpr char kOpenReport[] = "Unable to open the file %s:\n%s";

// Releases the objects of a read however it ends, and the wait cursor.
struct ReadScope {
  explicit ReadScope(WindowServices& window) : window_(window) { window_.SetWaitCursor(true); }
  ~ReadScope() { window_.SetWaitCursor(false); }
  WindowServices& window_;
};

// Whatever is not a depth unit is called time, so a caller must already know that the unit is one
// of the two. ReadODF reaches its message only with units it has tested.
const char* kind_of(const UnitsAndZones& units, const std::string& unit) {
  return units.IsDepthUnit(unit) ? texts::kDepthKind : texts::kTimeKind;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string HomeFolder() {
  return platform::home_folder();
}

CD2lDoc::CD2lDoc(WindowServices& window, ServerObjectMaker objects) : window_(window), objects_(std::move(objects)) {
  ComPtr<asciicore::IasciioutUnits> units;
  // Throwing here means that a constructed document has its units object, which Units() and
  // ReadODF dereference without a test.
  if (failed(MakeServerObject(objects_, asciicore::CLSID_asciioutUnits, units))) {
    throw std::runtime_error("asciiout: the conversion server's units object cannot be made");
  }
  units_ = std::make_unique<UnitsAndZones>(units);
}

CD2lDoc::~CD2lDoc() { DeleteContents(); }

bool CD2lDoc::OnNewDocument() {
  DeleteContents();
  pathName_.clear();
  modified_ = false;
  return true;
}

bool CD2lDoc::OnOpenDocument(const std::string& path) {
  if (path.empty()) return false;
  {
    // The trial open comes before DeleteContents, so a path that cannot be read leaves the present
    // document as it was, and the box can give the system's own reason.
    platform::File file;
    const platform::FileStatus opened = file.open(path, platform::OpenMode::read);
    if (!opened.ok()) {
      window_.Boxes().warn(format_text(kOpenReport, path.c_str(), opened.text.c_str()));
      return false;
    }
  }
  DeleteContents();
  // Stays set until ReadODF reaches its end and clears it.
  SetModifiedFlag(true);
  if (failed(MakeServerObject(objects_, asciicore::CLSID_LDF, ldf_))) {
    window_.Boxes().warn(texts::kOdfOpenProblem);
    return false;
  }
  // Starts as a failure, so a call that returns without filling it in is not taken for a success.
  HRESULT hr = platform::E_FAIL;
  if (failed(ldf_->Open(path, &hr)) || failed(hr)) {
    // The server shows nothing of why: its error text goes first.
    std::string reason;
    int16_t errors = 0;
    ldf_->Validate(&reason, &errors);
    if (reason.empty()) reason = platform::error_text(EIO);
    window_.Boxes().warn(reason + "\n\n" + texts::kOdfOpenProblem);
    // With the object gone, ReadODF finds nothing to read and returns true without touching the
    // views.
    DeleteContents();
    return false;
  }
  pathName_ = path;
  return true;
}

bool CD2lDoc::ReadProblem() {
  window_.Boxes().warn(format_text(texts::kOdfReadProblem, pathName_.c_str()));
  return false;
}

bool CD2lDoc::ReadODF() {
  if (!ldf_) return true;
  const ReadScope scope(window_);
  std::string message;
  int16_t errors = 0;
  // Every refusal in this method comes before the first change to a view, so a rejected file
  // leaves the grids and panes as they were. Further down, items that cannot be read are skipped
  // instead.
  if (failed(ldf_->Validate(&message, &errors)) || errors != 0) return ReadProblem();
  int16_t parameterCount = 0;
  int16_t channelCount = 0;
  platform::UnknownList parameters;
  platform::UnknownList channels;
  HRESULT hr = platform::E_FAIL;
  if (failed(ldf_->GetParameters(&parameterCount, &parameters, &hr)) || failed(hr)) return ReadProblem();
  if (failed(ldf_->GetChannels(&channelCount, &channels, &hr)) || failed(hr)) return ReadProblem();
  double spacing = 0.0;
  std::string units;
  const int16_t zoneZero = 0;
  int16_t zones = 0;
  bool hasIndex = false;
  double start = 0.0;
  double stop = 0.0;
  // Asks for zone 0, which also tells how many zones there are; the loop below uses that count to
  // ask for each of them.
  if (failed(ldf_->GetStepRate(&spacing, &units, &zoneZero, &zones, &hasIndex, &start, &stop, &hr)) || failed(hr)) {
    return ReadProblem();
  }
  UnitsAndZones& kinds = *units_;
  // An empty unit is accepted and also skips the comparison with the table below; a unit that is
  // neither depth nor time is refused.
  if (!units.empty() && !kinds.IsDepthUnit(units) && !kinds.IsTimeUnit(units)) return ReadProblem();
  window_.SetStatusText(format_text(texts::kOdfOpening, static_cast<int>(channels.size()),
                                    static_cast<int>(parameters.size())));

  LasSettingsPane* pane = views_.lasPane;
  const bool hasRows = views_.las && views_.las->Grid().row_count() > 0;
  // Only a table that already has rows can conflict. A depth table refuses a file stepped in time,
  // and the reverse; two different depth units pass.
  if (hasRows && pane && !pane->GetIndexUnits().empty() && !units.empty()) {
    const std::string tableUnits = pane->GetIndexUnits();
    const bool tableDepth = kinds.IsDepthUnit(tableUnits);
    const bool tableTime = kinds.IsTimeUnit(tableUnits);
    if ((tableDepth && kinds.IsTimeUnit(units)) || (tableTime && kinds.IsDepthUnit(units))) {
      window_.Boxes().warn(format_text(texts::kOdfUnitMismatch, kind_of(kinds, tableUnits), pathName_.c_str(),
                                       units.c_str(), kind_of(kinds, units)));
      return false;
    }
  }

  if (views_.chan) {
    for (const ComPtr<platform::IUnknown>& object : channels) {
      ComPtr<asciicore::IasciioutChannel> channel;
      if (!failed(object.query(channel))) views_.chan->AddChannelRow(channel, 0, 0, 0, 1, 0);
    }
  }
  if (views_.par) {
    for (const ComPtr<platform::IUnknown>& object : parameters) {
      ComPtr<asciicore::IasciioutParam> parameter;
      if (!failed(object.query(parameter))) views_.par->AddParameter(parameter, 1, 0, 1, 0);
    }
  }
  int32_t showAbsents = 0;
  ldf_->get_ShowAbsentValues(&showAbsents);
  if (views_.chanPane) views_.chanPane->SetShowAbsents(showAbsents);

  if (pane) {
    std::string precision;
    ldf_->get_IndexPrecision(&precision);
    if (!precision.empty()) pane->SetIndexFormatDigits(IndexFormatToDigits(precision));
    std::string direction;
    ldf_->get_DesiredDirection(&direction);
    int wanted = 0;
    if (!direction.empty()) {
      // The direction is told by sort order, ignoring case: a name before kIncreasingName gives
      // -1, that name or a later one gives 1, and an empty one stays 0. Reading back what WriteODF
      // stored relies on kDecreasingName sorting before kIncreasingName.
      wanted = platform::formsrt::compare_nocase(direction, texts::kIncreasingName) < 0 ? -1 : 1;
    }
    pane->SetIndexDirection(wanted);
    // A table with rows keeps its own kind of index unit; the file decides it only for an empty
    // table.
    if (!hasRows) kinds.SetIndexUnitKind(units);
    pane->SetStepRate(spacing, units);
  }
  // A single zone is already covered by the step rate set above. With 3 zones, k runs over 0, 1
  // and 2, and a zone whose call fails is left out of the list.
  if (zones > 1) {
    std::vector<StepZone> kept;
    for (int16_t k = 0; k < zones; ++k) {
      StepZone zone;
      std::string zoneUnits;
      int16_t total = 0;
      bool zoneIndex = false;
      if (!failed(ldf_->GetStepRate(&zone.spacing, &zoneUnits, &k, &total, &zoneIndex, &zone.start, &zone.stop, &hr)) &&
          !failed(hr)) {
        kept.push_back(zone);
      }
    }
    kinds.SetZones(kept);
    // Has to follow SetStepRate, since it replaces the step shown for zone 0.
    if (pane) pane->SetStepText(texts::kZoned);
  }
  if (pane) {
    std::string format;
    int32_t wrap = 0;
    int16_t canadian = 0;
    ldf_->get_Format(&format);
    ldf_->get_ODFAllowWrap(&wrap);
    ldf_->get_Canadian(&canadian);
    pane->SetStyle(canadian > 0, format);
    // Wrapping applies to these two LAS styles only; for another style the pane gets 0 whatever
    // the file says.
    const bool wraps =
        format.find(texts::kStyleLas12) != std::string::npos || format.find(texts::kStyleLas20) != std::string::npos;
    pane->SetWrap(wraps ? wrap : 0, !wraps);
  }
  if (views_.las) views_.las->OnChangeAllUnits();
  SetModifiedFlag(false);
  int32_t isLdf = 0;
  ldf_->get_IsLDF(&isLdf);
  odfFormat_ = isLdf;
  return true;
}

bool CD2lDoc::OnSaveDocument(const std::string& path) {
  platform::UnknownList included;
  if (!views_.chan || views_.chan->GetIncludedChannels(included) == 0) {
    window_.Boxes().warn(texts::kNoIncludedChannelToSave);
    return true;
  }
  if (!ldf_ && failed(MakeServerObject(objects_, asciicore::CLSID_LDF, ldf_))) return false;
  // An old-format ODF is not overwritten under its own name, but it may be saved to another path.
  // That save sets the format to 1, so later saves to the new path pass this test.
  if (odfFormat_ == 0 && path == pathName_) {
    window_.Boxes().warn(texts::kOldFormatOdf);
    return false;
  }
  // Must come before the probe and the creation below, so that a DLIS file the table reads from is
  // not touched.
  if (const std::optional<std::string> input = views_.las ? views_.las->DlisInputAt(path) : std::nullopt) {
    window_.Boxes().warn(format_text(texts::kSaveFailed, path.c_str(),
                                     format_text(texts::kNameIsADlisInput, input->c_str()).c_str()));
    return false;
  }
  // An existing file is only tried, never emptied: the LDF class replaces
  // it whole. A new one is made empty, and goes again when nothing could be
  // written into it.
  platform::FileStatus writable = platform::formsrt::probe_append_access(path);
  // Set only for a file created here, so that the cleanup after a failed write cannot remove one
  // that existed before.
  bool made = false;
  if (writable.code == ENOENT) {
    platform::File created;
    writable = created.open(path, platform::OpenMode::create_new);
    made = writable.ok();
    if (made) writable = created.close();
  }
  if (!writable.ok()) {
    window_.Boxes().warn(format_text(texts::kSaveFailed, path.c_str(), writable.text.c_str()));
    return false;
  }
  HRESULT hr = platform::E_FAIL;
  // The tests run left to right, so WriteODF is reached only when the object is open on the new
  // path.
  if (failed(ldf_->Open(path, &hr)) || failed(hr) || failed(WriteODF(*ldf_.get()))) {
    if (made) (void)platform::remove_file(path);
    window_.Boxes().warn(format_text(texts::kSaveFailed, path.c_str(), platform::error_text(EIO).c_str()));
    return false;
  }
  SetModifiedFlag(false);
  // A new document's -1 stays -1, which passes the old-format test just as 1 does.
  if (odfFormat_ == 0) odfFormat_ = 1;
  pathName_ = path;
  lastOdfFolder_ = FolderOf(path);
  return true;
}

// Puts the settings, step rates and lists on the object first and calls Write last, so a failure
// in SetStepRate, SetChannels or SetParameters returns before anything is written.
HRESULT CD2lDoc::WriteODF(asciicore::IasciioutLDF& ldf) {
  if (views_.chanPane) ldf.put_ShowAbsentValues(views_.chanPane->GetShowAbsents());
  LasSettingsPane* pane = views_.lasPane;
  HRESULT hr = platform::S_OK;
  if (pane) {
    // Ends an edit still in progress before the getters below read the pane.
    pane->CommitEdit();
    int canadian = 0;
    ldf.put_Format(pane->GetStyle(canadian));
    ldf.put_Canadian(static_cast<int16_t>(canadian));
    ldf.put_ODFAllowWrap(pane->GetWrap());
    ldf.put_IndexPrecision(DigitsToIndexFormat(pane->GetIndexFormatDigits()));
    const int direction = pane->GetIndexDirection();
    ldf.put_DesiredDirection(direction < 0 ? texts::kDecreasingName : direction > 0 ? texts::kIncreasingName : "");
    const std::string units = pane->GetIndexUnits();
    // Sets zone 0 from the pane's text, where atof gives 0.0 if the text does not begin with a
    // number. When there are zones, the loop sets index 0 again with the first zone's own spacing
    // and start.
    if (failed(ldf.SetStepRate(std::atof(pane->GetStepText().c_str()), units, 0, false, 0.0, 0.0, &hr))) {
      return platform::E_FAIL;
    }
    const std::vector<StepZone>& zones = units_->GetZones();
    for (size_t k = 0; k < zones.size() && !failed(hr); ++k) {
      if (failed(ldf.SetStepRate(zones[k].spacing, units, static_cast<int16_t>(k), false, zones[k].start, 0.0, &hr))) {
        return platform::E_FAIL;
      }
    }
    if (failed(hr)) return hr;
  }
  platform::UnknownList channels;
  platform::UnknownList parameters;
  const int16_t channelCount = views_.chan ? views_.chan->GetIncludedChannels(channels) : 0;
  const int16_t parameterCount = views_.par ? views_.par->GetIncludedParams(parameters) : 0;
  if (failed(ldf.SetChannels(channelCount, channels, &hr)) || failed(hr)) return platform::E_FAIL;
  if (failed(ldf.SetParameters(parameterCount, parameters, &hr)) || failed(hr)) return platform::E_FAIL;
  if (failed(ldf.Write(&hr))) return platform::E_FAIL;
  return hr;
}

// Closes the object before dropping the reference. The path and the modified flag are left to the
// callers, and a repeated call only sets the format to -1 again.
void CD2lDoc::DeleteContents() {
  if (ldf_) {
    HRESULT hr = platform::S_OK;
    ldf_->Close(&hr);
    ldf_.reset();
  }
  odfFormat_ = -1;
}

// The first folder that is not empty wins: the one used in this session, then the one in the
// settings, then the file manager's.
std::string CD2lDoc::DlisStartFolder() const {
  if (!lastDlisFolder_.empty()) return lastDlisFolder_;
  const platform::registry::Profile profile(texts::kProfileApplication);
  const std::string remembered = profile.get_string(texts::kSettingsSection, texts::kLastDlisFolderSetting, "");
  if (!remembered.empty()) return remembered;
  return converters::FileManagerStartFolder();
}

void CD2lDoc::OnOpenDlisFiles() {
  platform::ui::FileRequest request;
  request.title = kDlisTitle;
  request.filter = kDlisFilter;
  request.default_extension = "dlis";
  request.folder = DlisStartFolder();
  request.multiple = true;
  request.must_exist = true;
  const std::vector<std::string> paths = window_.Choosers().open_files(request);
  if (paths.empty()) return;
  window_.SetStatusText(texts::kOpeningDlis);
  window_.SetWaitCursor(true);
  bool first = true;
  for (const std::string& path : paths) {
    if (first) {
      const std::string folder = FolderOf(path);
      // Drops the last slash, so "/logs/a.dlis" is remembered as "/logs". A file directly in "/"
      // gives a folder of size 1 and leaves the remembered one unchanged.
      if (folder.size() > 1) lastDlisFolder_ = folder.substr(0, folder.size() - 1);
      first = false;
    }
    if (!views_.las) continue;
    // The returned text is the reason for a refusal, empty on success. A refused file gets its box
    // and the loop goes on to the next.
    const std::string error = views_.las->AddDlisFile(path, "");
    if (!error.empty()) window_.Boxes().warn(texts::kFilePrefix + path + texts::kNotAddedBecause + error);
  }
  window_.SetWaitCursor(false);
}

}  // namespace asciiout
