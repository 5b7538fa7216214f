// dlispeek's listing of an input as its batch run makes one: the lister
// reads the input (DLIS or LIS, as the reader finds it), builds each
// logical file's model, scans its frames and writes the full HTML listing
// (every parameter, every channel) with its error listing, into a folder
// emptied for each input. The libraries start as the lister thread starts
// them, and the job runs as a process of a process layer this thread
// hosts, as the lister thread runs it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "dlispeek/listing/html_file.h"
#include "dlispeek/listing/listing_job.h"
#include "dlispeek/lister_thread.h"
#include "fuzz/input_file.h"
#include "platform/osshim/processes.h"

namespace {

constexpr int32_t kListerPriority = 4;
// The job flag of an HTML listing (a QVF file's is 0).
constexpr int8_t kHtmlListingJob = 1;

int32_t run_job(void* lister) {
  static_cast<DluSekLister*>(lister)->Run();
  return 1;
}

int32_t start_job(void* lister) {
  platform::sek_CreateProcessWithStack(run_job, "List DLIS", lister, kListerPriority,
                                       platform::sek_DefaultStackSize);
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  StartListingLibraries();
  const std::string folder = fuzz::empty_folder("listing");
  const std::string input = fuzz::write_input(data, size, "listing/input.dlis");
  DluHtmlFile writer(folder + "/input.html");
  DluSekLister lister(input.c_str());
  lister.SetWriter(&writer);
  lister.SetErrorListPath((folder + "/input.log").c_str());
  lister.SetLevels(kChannelsFull, kParametersFull, kHtmlListingJob);
  lister.SetReleaseInput(true);
  platform::sek_InitProcesses(start_job, &lister);
  return 0;
}
