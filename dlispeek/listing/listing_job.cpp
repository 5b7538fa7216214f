#include "dlispeek/listing/listing_job.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dlispeek/listing/error_listing_messages.h"
#include "dlispeek/listing/lister_reports.h"
#include "dlispeek/listing/listing_texts.h"
#include "dlispeek/listing/listing_utilities.h"
#include "dlispeek/listing/listing_writer.h"
#include "dlispeek/listing/program_version.h"
#include "dlispeek/op_dlis/logical_unit_io.h"
#include "dlispeek/op_dlis/model_build.h"
#include "dlispeek/op_dlis/odl_lock.h"
#include "dlispeek/op_dlis/odl_messages.h"
#include "dlispeek/op_dlis/step_interface.h"
#include "platform/clock/clock.h"
#include "platform/osshim/processes.h"
#include "platform/utilbase/texts.h"
#include "wellio/foundation/signal.h"

namespace {

namespace texts = listing_texts;

// What an Error Summary shows of a logical file: the lines of its error
// listing, or none and the note that the listing could not be opened.
struct ErrorLines {
  bool opened = false;
  std::vector<std::string> lines;
};

// Whether a line of an error listing is a reader's message of the error
// or failure severity ("%HIO-E-IGNOSF, ILLEGAL REPRESENTATION CODE 99"):
// the reader passed over or could not take what the message names.
bool is_error_message(const std::string& line) {
  if (!line.starts_with('%')) return false;
  const size_t dash = line.find('-');
  return dash != std::string::npos && dash + 2 < line.size() && (line[dash + 1] == 'E' || line[dash + 1] == 'F') &&
         line[dash + 2] == '-';
}

ErrorLines read_error_listing(const std::string& path) {
  ErrorLines read;
  std::FILE* listing = std::fopen(path.c_str(), texts::kErrorListingRead);
  if (listing == nullptr) return read;
  read.opened = true;
  char piece[texts::kErrorLinePiece + 1];
  while (std::fgets(piece, sizeof piece, listing) != nullptr) {
    piece[std::strcspn(piece, "\n")] = '\0';
    if (piece[0] != '\0') read.lines.emplace_back(piece);
  }
  std::fclose(listing);
  return read;
}

time_t now() { return static_cast<time_t>(platform::current_clock().now().seconds); }

std::optional<std::string> optional_text(const char* text) {
  return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

// A tool's or process's name as listings show it: its trademark name when
// it has one.
template <typename Record>
const char* display_name(const Record* record) {
  if (record->trademark_name != nullptr && record->trademark_name[0] != '\0') {
    return record->trademark_name;
  }
  return record->name != nullptr ? record->name : "";
}

// The heading of a tool's or process's parameters and channels.
template <typename Record>
std::string heading(const Record* record) {
  std::string text = display_name(record);
  if (record->description != nullptr && record->description[0] != '\0') {
    text += texts::kDescriptionSeparator;
    text += record->description;
  }
  return text;
}

// The display names of the records joined with ", "; none without any.
template <typename Record>
std::optional<std::string> joined_names(const platform::yx_List_t* records) {
  std::optional<std::string> joined;
  for (const Record* record : odl_Records<Record>(records)) {
    if (joined) {
      *joined += texts::kNameSeparator;
    } else {
      joined.emplace();
    }
    *joined += display_name(record);
  }
  return joined;
}

bool unlisted(int32_t flags) { return (flags & kOdlListedOrHidden) == 0; }

// Lists and tables the job makes for one call; they go when the call
// ends, also when a writer throws.
struct ListDeleter {
  void operator()(platform::yx_List_t* list) const { platform::yx_DeleteList(list); }
};
using OwnedList = std::unique_ptr<platform::yx_List_t, ListDeleter>;
struct TableDeleter {
  void operator()(platform::utl_FastHash* table) const { platform::utl_FastHashDelete(table); }
};
using OwnedTable = std::unique_ptr<platform::utl_FastHash, TableDeleter>;

// The records of the list whose flag words are clear of the listed bits.
template <typename Record>
OwnedList unlisted_records(const platform::yx_List_t* records) {
  OwnedList rest(platform::yx_CreateList(&platform::UInt32L_yx, 10));
  for (Record* record : odl_Records<Record>(records)) {
    if (unlisted(record->listed_flags)) {
      rest.reset(platform::yx_AddToList(rest.release(), platform::yx_ToDatum(record)));
    }
  }
  return rest;
}

std::string origin_label(int32_t origin) { return ListingFormat(texts::kOriginLabel, origin); }

std::string differences_label(int32_t origin, int32_t base) {
  return ListingFormat(texts::kDifferencesLabel, origin, base);
}

// An origin's parameter table, made when it has none yet.
const platform::utl_FastHash* parameter_table(odl_Origin_t* origin) {
  if (origin->parameter_table == nullptr) {
    origin->parameter_table = odl_MakeParameterTable(origin->parameters);
  }
  return origin->parameter_table;
}

// The text of a parameter of the origin; null when it has none, or when
// the parameter's value is no text.
const char* parameter_text(odl_Origin_t* origin, const char* mnemonic) {
  if (origin == nullptr || origin->parameters == nullptr) return nullptr;
  const odl_Parameter_t* parameter = LookupParameter(parameter_table(origin), mnemonic);
  if (parameter == nullptr || parameter->value_kind != kOdlValueText) return nullptr;
  return parameter->value.text;
}

}  // namespace

// The lister's state between runs.
class privDluSekLister {
 public:
  virtual ~privDluSekLister() {
    CloseErrorListing();
    FreeModel();
  }

  void CloseErrorListing() {
    if (error_listing != nullptr) std::fclose(error_listing);
    error_listing = nullptr;
  }

  void FreeModel() {
    if (model != nullptr) odl_CloseAndFree(model, true);
    model = nullptr;
    listed_errors.clear();
    model_built = 0;
  }

  std::string error_list_path;
  int32_t file_index = 0;   // the kept record a later run lists next
  int32_t model_built = 0;  // a run has ended normally
  int8_t job_flag = 1;
  odl_StorageSet_t* model = nullptr;
  std::FILE* error_listing = nullptr;
  uint8_t abort = 0;  // read by the frame scan
  int32_t channels = kChannelsBrief;
  int32_t parameters = kParametersWsd;
  CDluDoc* document = nullptr;
  // The Error Summary of each logical file the first run listed, in order:
  // the error listing is one file, rewritten for every logical file, so a
  // later run shows each file's own lines from here.
  std::vector<ErrorLines> listed_errors;
  // Whether the reader reported an error in the static data of a logical
  // file the first run read, or a frame scan met errors (kept when the
  // model is freed).
  bool read_errors = false;
  NothingListed nothing_listed = NothingListed::no;
};

namespace {

// One run of the job through one writer.
class ListingRun {
 public:
  ListingRun(CListingWriter& writer, privDluSekLister& lister)
      : writer_(writer), lister_(lister), messages_(&lister.error_listing) {}

  // The logical files one by one, then the closing block; a run that
  // throws is ended by Fail instead.
  void List(bool more, bool first_run) {
    if (more) version_ = op_version();
    while (more) {
      if (first_run && !ReadNextFile()) {
        if (!header_written_) lister_.nothing_listed = NothingListed::static_data_not_read;
        StaticReadFailed();
        break;
      }
      odl_LogicalFile_t* file = static_cast<odl_LogicalFile_t*>(platform::yx_NthList(
          lister_.model->logical_files,
          first_run ? platform::yx_LengthList(lister_.model->logical_files) - 1
                    : lister_.file_index));
      more = ListFile(file, first_run);
      if (!header_written_) break;
    }
    if (header_written_) {
      writer_.WriteHeader(closing_, version_, now(), false);
      writer_.Close();
    }
    lister_.model_built = 1;
  }

  // The exception path: what was written gets its error lines and the
  // closing block "Listing Error"; the model goes, so the next run reads
  // the input again.
  void Fail() {
    try {
      lister_.FreeModel();
      lister_.CloseErrorListing();
      if (header_written_) {
        ErrorLinesOnly();
        writer_.WriteHeader(texts::kListingError, version_, now(), false);
        writer_.Close();
      }
    } catch (...) {
      // The writer failed again: the listing stays as far as it got.
    }
    platform::nuq_Send(ODL_DluPLQ);
  }

 private:
  bool ReadNextFile() {
    {
      OdlLockHold hold;
      wellio::ERSTOP(0);
    }
    lister_.CloseErrorListing();
    lister_.error_listing =
        std::fopen(lister_.error_list_path.c_str(), texts::kErrorListingWrite);
    // What wellio said as the file was opened is the file's too.
    messages_.Deliver();
    const bool read = dlu_ReadNextFile(lister_.model, nullptr);
    NoteStaticReadErrors();
    if (read) return true;
    ErrorLine(texts::kStaticReadFailed);
    return false;
  }

  // An error the reader met in the file's static data (a value of a set it
  // cannot take) is the input's: the listing shows the set as it was read.
  void NoteStaticReadErrors() {
    const std::vector<std::string> lines = read_error_listing(lister_.error_list_path).lines;
    if (std::any_of(lines.begin(), lines.end(), is_error_message)) lister_.read_errors = true;
  }

  void ErrorLine(const std::string& line) {
    if (lister_.error_listing == nullptr) return;
    std::fprintf(lister_.error_listing, texts::kErrorListingLine, line.c_str());
    std::fflush(lister_.error_listing);
  }

  // The scan ended a logical file, but the next one did not open (a
  // damaged FILE-HEADER, no ORIGIN after it): the rest of the input is not
  // listed. What the reader said and why the listing ends there follow the
  // last Error Summary, and the input counts as read with errors.
  void NextFileNotOpened() {
    lister_.read_errors = true;
    lister_.CloseErrorListing();
    lister_.error_listing = std::fopen(lister_.error_list_path.c_str(), texts::kErrorListingWrite);
    messages_.Deliver();
    ErrorLine(texts::kNextFileNotOpened);
    lister_.CloseErrorListing();
    if (header_written_) ErrorLinesOnly();
  }

  // A logical file whose static data could not be read: only its error
  // lines, outside any section.
  void StaticReadFailed() {
    lister_.CloseErrorListing();
    if (header_written_) ErrorLinesOnly();
    platform::nuq_Send(ODL_StaticReadErr);
  }

  // Lists one logical file; whether another follows.
  bool ListFile(odl_LogicalFile_t* file, bool first_run) {
    odl_Origin_t* first_origin = static_cast<odl_Origin_t*>(platform::yx_NthList(file->origins, 0));
    if (!header_written_) OpenWriter(first_origin);
    MarkSystemParameters(file);
    if (header_written_) {
      FileHeader(file);
      if (lister_.parameters >= kParametersWsd) WellSiteData(file);
      if (lister_.parameters >= kParametersFull) Parameters(file);
      if (lister_.parameters >= kParametersWsd || lister_.channels >= kChannelsBrief) Xnams(file);
      if (lister_.channels >= kChannelsBrief) Channels(file);
    }
    dlu_PostReport(WM_DLU_FRAME_SCAN, lister_.document, lister_.job_flag);
    int32_t outcome = kOdlScanEndOfFile;
    if (first_run) outcome = Scan(file);
    if (header_written_) {
      FrameSummaries(file);
      ErrorSummary(file, first_run);
    }
    if (lister_.abort != 0) {
      closing_ = outcome == kOdlScanSevere ? texts::kAbortedBySevereError : texts::kAbortedByUser;
      return false;
    }
    if (first_run) {
      if (outcome == kOdlScanSevere) closing_ = texts::kAbortedBySevereError;
      if (outcome >= kOdlScanEndOfSet && outcome <= kOdlScanSevere) return false;
      if (dlu_OpenNextFile(lister_.model)) return true;
      if (lister_.model->next_file_unopened != 0) NextFileNotOpened();
      return false;
    }
    return ++lister_.file_index < static_cast<int32_t>(lister_.listed_errors.size());
  }

  void OpenWriter(odl_Origin_t* first_origin) {
    const auto text = [&](size_t k) {
      return parameter_text(first_origin, texts::kWellTextMnemonics[k]);
    };
    const ListingWellTexts well{text(0), text(1), text(2), text(3), text(4), text(5), text(6)};
    if (!writer_.Open(nullptr, well)) return;
    writer_.WriteHeader(texts::kVerificationListing, version_, start_, true);
    writer_.WriteFileInfo(lister_.model);
    header_written_ = true;
  }

  void MarkSystemParameters(const odl_LogicalFile_t* file) {
    for (const odl_Origin_t* origin : odl_Records<odl_Origin_t>(file->origins)) {
      for (odl_Parameter_t* parameter : odl_Records<odl_Parameter_t>(origin->parameters)) {
        if (parameter->name != nullptr && std::strstr(parameter->name, texts::kSystemParameterMark)) {
          parameter->listed_flags |= kOdlListedOrHidden;
        }
      }
      platform::sek_Dismiss();
    }
  }

  int32_t Scan(odl_LogicalFile_t* file) {
    lister_.abort = 0;
    int32_t errors = 0;
    int32_t outcome = kOdlScanEndOfFile;
    dlu_ScanStep(file, &lister_.abort, &errors, &outcome);
    if (errors > 0) {
      ErrorLine(ListingFormat(texts::kScanErrors, errors));
      // Frames the scan could not read are passed over, as data read
      // with errors are.
      lister_.read_errors = true;
    }
    lister_.CloseErrorListing();
    return outcome;
  }

  void FileHeader(const odl_LogicalFile_t* file) {
    std::vector<OriginSummary> summaries;
    for (const odl_Origin_t* origin : odl_Records<odl_Origin_t>(file->origins)) {
      summaries.push_back({
          .origin = origin->origin,
          .producer_name = optional_text(origin->producer_name),
          .producer_code = origin->producer_code,
          .product = optional_text(origin->product),
          .version = optional_text(origin->version),
          .file_set_number = origin->file_set_number,
          .file_number = origin->file_number,
          .creation_time = optional_text(origin->creation_time),
          .file_identifier = origin->file_identifier != nullptr ? origin->file_identifier : "",
          .file_type = optional_text(origin->file_type),
          .company = optional_text(origin->company),
          .well_name = optional_text(origin->well_name),
          .field_name = optional_text(origin->field_name),
          .tool_string = joined_names<odl_Tool_t>(origin->tools),
          .computations = joined_names<odl_Process_t>(origin->processes),
      });
    }
    platform::sek_Dismiss();
    // The names all origins share are shown in the first only.
    bool shared = summaries.size() >= 2;
    for (size_t k = 1; k < summaries.size(); ++k) {
      shared = shared && summaries[k].company == summaries[0].company &&
               summaries[k].well_name == summaries[0].well_name &&
               summaries[k].field_name == summaries[0].field_name;
    }
    if (shared) {
      for (size_t k = 1; k < summaries.size(); ++k) {
        summaries[k].company.reset();
        summaries[k].well_name.reset();
        summaries[k].field_name.reset();
      }
    }
    platform::sek_Dismiss();
    writer_.WriteFileOrigins(summaries, file);
    platform::sek_Dismiss();
  }

  void WellSiteData(const odl_LogicalFile_t* file) {
    odl_Origin_t* base = nullptr;
    for (odl_Origin_t* origin : odl_Records<odl_Origin_t>(file->origins)) {
      if (origin->parameters == nullptr) continue;
      const platform::utl_FastHash* table = parameter_table(origin);
      if (base == nullptr) {
        base = origin;
        writer_.WriteFileTitle(texts::kWellSiteData, file);
        writer_.WriteWSD(table, origin_label(origin->origin));
        continue;
      }
      const OwnedTable differences(DiffParameterTables(base, origin));
      writer_.WriteWSD(differences.get(), differences_label(origin->origin, base->origin));
    }
    if (base != nullptr) writer_.EndSection();
  }

  void Parameters(const odl_LogicalFile_t* file) {
    const odl_Records<odl_Origin_t> origins(file->origins);
    for (const odl_Origin_t* origin : origins) {
      for (odl_Parameter_t* parameter : odl_Records<odl_Parameter_t>(origin->parameters)) {
        parameter->listed_flags = 0;
      }
    }
    const odl_Origin_t* base = nullptr;
    for (const odl_Origin_t* origin : origins) {
      if (origin->parameters == nullptr) continue;
      if (base == nullptr) {
        base = origin;
        writer_.WriteFileTitle(texts::kParameters, file);
        writer_.WriteLabel(origin_label(origin->origin), 1, false);
      } else {
        writer_.WriteLabel(differences_label(origin->origin, base->origin), 1, false);
      }
      for (const odl_Tool_t* tool : odl_Records<odl_Tool_t>(origin->tools)) {
        ListedParameters(tool->parameters, heading(tool));
      }
      for (const odl_Process_t* process : odl_Records<odl_Process_t>(origin->processes)) {
        ListedParameters(process->parameters, heading(process));
      }
      const OwnedList rest = unlisted_records<odl_Parameter_t>(origin->parameters);
      if (platform::yx_LengthList(rest.get()) == 0) {
        writer_.WriteLabel(texts::kNoParameterDifferences, 3, false);
      } else {
        SortByName<odl_Parameter_t>(rest.get());
        writer_.WriteLabel(texts::kSystemAndMiscellaneous, 2, true);
        writer_.WriteParameters(rest.get());
      }
    }
    if (base != nullptr) writer_.EndSection();
  }

  void ListedParameters(platform::yx_List_t* parameters, const std::string& title) {
    if (parameters == nullptr) return;
    SortByName<odl_Parameter_t>(parameters);
    writer_.WriteLabel(title, 2, true);
    writer_.WriteParameters(parameters);
  }

  void Xnams(const odl_LogicalFile_t* file) {
    bool any = false;
    for (const odl_Origin_t* origin : odl_Records<odl_Origin_t>(file->origins)) {
      if (origin->xnams == nullptr) continue;
      if (!any) writer_.WriteFileTitle(texts::kXnamTables, file);
      any = true;
      writer_.WriteLabel(origin_label(origin->origin), 1, false);
      writer_.WriteLabel(texts::kSystemAndMiscellaneous, 2, true);
      writer_.WriteXNAMs(origin->xnams);
    }
    if (any) writer_.EndSection();
  }

  void Channels(const odl_LogicalFile_t* file) {
    const odl_Records<odl_Origin_t> origins(file->origins);
    bool any = false;
    for (const odl_Origin_t* origin : origins) {
      if (platform::yx_LengthList(origin->frames) == 0) continue;
      any = true;
      for (const odl_Frame_t* frame : odl_Records<odl_Frame_t>(origin->frames)) {
        for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(frame->channels)) {
          channel->listed_flags = 0;
        }
      }
    }
    if (!any) return;
    writer_.WriteFileTitle(texts::kChannels, file);
    for (const odl_Origin_t* origin : origins) {
      if (origin->frames == nullptr) continue;
      writer_.WriteLabel(origin_label(origin->origin), 1, false);
      for (const odl_Tool_t* tool : odl_Records<odl_Tool_t>(origin->tools)) {
        ChannelsOf(tool->channels, heading(tool), origin);
      }
      for (const odl_Process_t* process : odl_Records<odl_Process_t>(origin->processes)) {
        ChannelsOf(process->output_channels, heading(process), origin);
      }
      bool headed = false;
      for (const odl_Frame_t* frame : odl_Records<odl_Frame_t>(origin->frames)) {
        const OwnedList rest = unlisted_records<odl_Channel_t>(frame->channels);
        if (platform::yx_LengthList(rest.get()) > 0) {
          if (!headed) writer_.WriteLabel(texts::kSystemAndMiscellaneous, 2, true);
          headed = true;
          FrameChannels(frame, rest.get());
        }
      }
    }
    writer_.EndSection();
  }

  // The channels of a tool or process, frame by frame, under its heading.
  void ChannelsOf(const platform::yx_List_t* channels, const std::string& title,
                  const odl_Origin_t* origin) {
    if (channels == nullptr) return;
    bool headed = false;
    for (const odl_Frame_t* frame : odl_Records<odl_Frame_t>(origin->frames)) {
      int32_t count = 0;
      const OwnedList shared(platform::yx_IntersectLists(channels, frame->channels, &count));
      if (count > 0) {
        if (!headed) writer_.WriteLabel(title, 2, true);
        headed = true;
        FrameChannels(frame, shared.get());
      }
    }
  }

  void FrameChannels(const odl_Frame_t* frame, platform::yx_List_t* channels) {
    SortByName<odl_Channel_t>(channels);
    writer_.WriteSpacing(frame, platform::yx_LengthList(channels));
    writer_.WriteChannels(channels, lister_.channels);
  }

  void FrameSummaries(const odl_LogicalFile_t* file) {
    writer_.WriteFileTitle(texts::kFrameSummary, file);
    const bool upper_case = lister_.model->format == kOdlFormatLis;
    bool any = false;
    for (const odl_Origin_t* origin : odl_Records<odl_Origin_t>(file->origins)) {
      std::vector<FrameSummary> summaries;
      for (const odl_Frame_t* frame : odl_Records<odl_Frame_t>(origin->frames)) {
        if (std::optional<FrameSummary> summary = MakeFrameSummary(frame, upper_case)) {
          summaries.push_back(std::move(*summary));
        }
      }
      if (summaries.empty()) continue;
      any = true;
      writer_.WriteLabel(origin_label(origin->origin), 0, false);
      writer_.WriteFrameSummary(summaries);
    }
    if (!any) writer_.WriteLabel(texts::kNoFrameDataInFile, 1, false);
    writer_.EndSection();
  }

  void ErrorSummary(const odl_LogicalFile_t* file, bool first_run) {
    writer_.WriteFileTitle(texts::kErrorSummary, file);
    if (first_run) lister_.listed_errors.push_back(read_error_listing(lister_.error_list_path));
    const ErrorLines& errors = first_run ? lister_.listed_errors.back()
                                         : lister_.listed_errors[static_cast<size_t>(lister_.file_index)];
    for (const std::string& line : errors.lines) writer_.WriteLine(line);
    if (errors.lines.empty()) writer_.WriteLine(errors.opened ? texts::kNoErrors : texts::kNoErrorListing);
    writer_.EndSection();
  }

  // The Error Summary without a file: the error listing's lines alone.
  void ErrorLinesOnly() {
    for (const std::string& line : read_error_listing(lister_.error_list_path).lines) {
      writer_.WriteLine(line);
    }
  }

  CListingWriter& writer_;
  privDluSekLister& lister_;
  // wellio's warnings of the run's reads, into each file's error listing.
  ErrorListingMessages messages_;
  const time_t start_ = now();
  std::string version_;
  bool header_written_ = false;
  const char* closing_ = texts::kVerificationListing;
};

}  // namespace

DluSekLister::DluSekLister() : private_(std::make_unique<privDluSekLister>()) {}

DluSekLister::DluSekLister(const char* input_path) : DluSekLister() {
  if (input_path != nullptr) input_path_ = input_path;
}

DluSekLister::~DluSekLister() = default;

void DluSekLister::SetWriter(CListingWriter* writer) { writer_ = writer; }

void DluSekLister::SetErrorListPath(const char* path) {
  private_->error_list_path = path != nullptr ? path : "";
}

void DluSekLister::SetDocument(CDluDoc* document) { private_->document = document; }

void DluSekLister::SetLevels(int32_t channels, int32_t parameters, int8_t job_flag) {
  private_->channels = channels;
  private_->parameters = parameters;
  private_->job_flag = job_flag;
}

void DluSekLister::Abort() { private_->abort = 1; }

bool DluSekLister::ReadErrorsMet() const { return private_->read_errors; }

NothingListed DluSekLister::WhyNothingListed() const { return private_->nothing_listed; }

bool DluSekLister::Open(odl_StorageSet_t& model) {
  NothingListed& why = private_->nothing_listed;
  if (!odl_OpenStorageSet(&model)) {
    why = model.neither_format != 0 ? NothingListed::neither_dlis_nor_lis : NothingListed::unit_not_opened;
    return false;
  }
  if (!odl_OpenNextFile(&model)) {
    why = model.format == kOdlFormatLis ? NothingListed::no_lis_file_opened : NothingListed::no_dlis_file_opened;
    return false;
  }
  return true;
}

void DluSekLister::Run() {
  privDluSekLister& lister = *private_;
  ListingRun run(*writer_, lister);
  // A stop asked of an earlier run does not end this one.
  lister.abort = 0;
  dlu_PostReport(WM_DLU_STATIC_SCAN, lister.document, lister.job_flag);
  try {
    const bool first_run = lister.model_built == 0;
    bool more = false;
    if (first_run) {
      lister.read_errors = false;
      lister.nothing_listed = NothingListed::no;
      lister.model = dlu_NewStorageSet();
      lister.model->path = platform::utl_Save_(input_path_.c_str(), __FILE__, __LINE__);
      more = Open(*lister.model);
    } else {
      lister.file_index = 0;
      more = !lister.listed_errors.empty();
    }
    run.List(more, first_run);
  } catch (...) {
    // Whatever failed may have held the lock.
    odl_SemReset(odl_Lock);
    run.Fail();
  }
  if (release_input_) lister.FreeModel();
  dlu_PostReport(WM_DLU_LIST_DONE, lister.document, lister.job_flag);
}
