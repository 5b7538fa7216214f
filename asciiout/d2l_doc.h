#pragma once
// CD2lDoc: asciiout's one document. Its file is an output description (ODF
// file): the channels and parameters that go into the ASCII output and the
// output's settings. The document never parses or writes the file itself:
// it holds an object of the server's LDF class for it, reads its content
// into the views when an ODF is opened and gathers the views' content into
// it when the ODF is saved. It also keeps what the views share: the units
// and step zones (UnitsAndZones) and the last DLIS folder.

#include <cstdint>
#include <memory>
#include <string>

#include "asciicore/ldf_interface.h"
#include "asciiout/selection_panes.h"
#include "asciiout/server_objects.h"
#include "asciiout/units_and_zones.h"
#include "asciiout/window_services.h"

namespace asciiout {

class CLasView;
class CParView;

// The views of the document; any may be null while it is not made.
struct DocumentViews {
  CLasView* las = nullptr;
  LasSettingsPane* lasPane = nullptr;
  CParView* par = nullptr;
  SelectionPane* parPane = nullptr;
  ChannelSelection* chan = nullptr;
  SelectionPane* chanPane = nullptr;
};

class CD2lDoc {
 public:
  CD2lDoc(WindowServices& window, ServerObjectMaker objects);
  ~CD2lDoc();
  CD2lDoc(const CD2lDoc&) = delete;
  CD2lDoc& operator=(const CD2lDoc&) = delete;

  void SetViews(const DocumentViews& views) { views_ = views; }
  CLasView* GetLasView() const { return views_.las; }
  LasSettingsPane* GetLasControlView() const { return views_.lasPane; }
  CParView* GetParView() const { return views_.par; }
  SelectionPane* GetParControlView() const { return views_.parPane; }
  ChannelSelection* GetChanView() const { return views_.chan; }
  SelectionPane* GetChanControlView() const { return views_.chanPane; }

  WindowServices& Window() { return window_; }
  const ServerObjectMaker& Objects() const { return objects_; }
  UnitsAndZones& Units() { return *units_; }

  // ---- the document's file
  const std::string& GetPathName() const { return pathName_; }
  void SetPathName(const std::string& path) { pathName_ = path; }
  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  // -1 no ODF read; 0 the one read was of the old format; 1 otherwise.
  int OdfFormat() const { return odfFormat_; }
  // The LDF object of the ODF that is open (null for a new document).
  platform::ComPtr<asciicore::IasciioutLDF> GetLdfObject() const { return ldf_; }

  bool OnNewDocument();
  // Opens the file through a new LDF object; the content is read later by
  // ReadODF, once the views exist.
  bool OnOpenDocument(const std::string& path);
  // Reads the ODF into the views; false (after its box) on a problem.
  bool ReadODF();
  // Saves into `path`: false when nothing could be written.
  bool OnSaveDocument(const std::string& path);
  // Writes the views' content through `ldf`, which is open on the target.
  platform::HRESULT WriteODF(asciicore::IasciioutLDF& ldf);
  // Forgets the LDF object and the ODF format.
  void DeleteContents();

  // The Open DLIS files command.
  void OnOpenDlisFiles();
  const std::string& LastDlisFolder() const { return lastDlisFolder_; }
  // The folder of the last ODF saved or opened; "" when none.
  const std::string& LastOdfFolder() const { return lastOdfFolder_; }
  void SetLastOdfFolder(const std::string& folder) { lastOdfFolder_ = folder; }

 private:
  bool ReadProblem();
  std::string DlisStartFolder() const;

  WindowServices& window_;
  ServerObjectMaker objects_;
  std::unique_ptr<UnitsAndZones> units_;
  DocumentViews views_;
  platform::ComPtr<asciicore::IasciioutLDF> ldf_;
  int odfFormat_ = -1;
  std::string pathName_;
  bool modified_ = false;
  std::string lastDlisFolder_;
  std::string lastOdfFolder_;
};

// The folder part of a path, its last "/" included; "" without one.
std::string FolderOf(const std::string& path);
// A folder where the old programs would have started in "C:\TEMP" or
// "C:\": the user's home.
std::string HomeFolder();

}  // namespace asciiout
