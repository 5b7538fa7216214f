/*
 * Each routine override builds a text from its name and some of its arguments and hands it to
 * note(), which appends it to `calls` and sets the status from `statuses`. With forwarding on, the
 * base class routine then runs on the same status variable, so whatever it writes there replaces
 * the noted one. Arguments are noted before forwarding, so in-out values show what the caller
 * passed in. Tests read the record back through count() or look at `calls` directly.
 */
#pragma once
// wellio's routines as tolis's tests see them: every call is noted with its
// arguments, then passed on to wellio (`forward`) or answered from the
// statuses the test set.

#include <map>
#include <string>
#include <vector>

#include "converters/tolis/wellio_routines.h"

namespace tolis::test {

class RecordingWellio : public WellioRoutines {
 public:
  explicit RecordingWellio(bool forward) : forward_(forward) {}

  std::vector<std::string> calls;
  // The status a routine answers when not forwarded (0 when not set).
  std::map<std::string, int32_t> statuses;

  // `routine` may carry leading arguments as well as a name. A call matches when it equals the
  // text or goes on with a space after it, so "CLSSU 134217728" finds that close option, while
  // "CLSSU 1" does not match it.
  int count(const std::string& routine) const {
    int n = 0;
    // rfind with position 0 looks at the start of the call alone; the comparison adds 1 or 0.
    for (const std::string& call : calls) n += call == routine || call.rfind(routine + " ", 0) == 0;
    return n;
  }

  void DLINIT(wellio::FixedText log_name, std::string_view alias_name, int32_t& status) override {
    // Empty names still leave their separating spaces in the text, so count("DLINIT") finds the
    // call whatever the names are.
    note("DLINIT " + std::string(log_name.data(), log_name.length()) + " " + std::string(alias_name), status);
    if (forward_) WellioRoutines::DLINIT(log_name, alias_name, status);
  }
  void WRTLOG(const int32_t& destination, const int32_t& level, int32_t& status) override {
    note("WRTLOG " + std::to_string(destination) + " " + std::to_string(level), status);
    if (forward_) WellioRoutines::WRTLOG(destination, level, status);
  }
  void OPNLISO(std::string_view output_name, const int32_t& block_size, const int32_t& tif_flag,
               int32_t& status) override {
    note("OPNLISO " + std::string(output_name) + " " + std::to_string(block_size) + " " + std::to_string(tif_flag),
         status);
    if (forward_) WellioRoutines::OPNLISO(output_name, block_size, tif_flag, status);
  }
  void CNVDLIS(std::string_view input_name, const int32_t& block_size, const int32_t& first_input,
               int32_t& status) override {
    note("CNVDLIS " + std::string(input_name) + " " + std::to_string(block_size) + " " + std::to_string(first_input),
         status);
    if (forward_) WellioRoutines::CNVDLIS(input_name, block_size, first_input, status);
  }
  void DLSTOP(int32_t& status) override {
    note("DLSTOP", status);
    if (forward_) WellioRoutines::DLSTOP(status);
  }
  void CLOSLISO(int32_t& status) override {
    note("CLOSLISO", status);
    if (forward_) WellioRoutines::CLOSLISO(status);
  }
  void DLEND(int32_t& status) override {
    note("DLEND", status);
    if (forward_) WellioRoutines::DLEND(status);
  }
  void LISINI(const int32_t& quiet, int32_t& status) override {
    note("LISINI " + std::to_string(quiet), status);
    if (forward_) WellioRoutines::LISINI(quiet, status);
  }
  void GETDLU(int32_t& lu, const int32_t& mode, int32_t& status) override {
    // `lu` is noted as it came in; a unit number that the forwarded call puts there does not
    // appear in the record.
    note("GETDLU " + std::to_string(lu) + " " + std::to_string(mode), status);
    if (forward_) WellioRoutines::GETDLU(lu, mode, status);
  }
  void OPENSU(const int32_t& lu, int32_t* parameters, std::string_view unit_name, std::string_view device_text,
              int32_t& format, int32_t& status) override {
    // The unit name alone is noted, so a count cannot tell calls apart by unit number or device
    // text.
    note("OPENSU " + std::string(unit_name), status);
    if (forward_) WellioRoutines::OPENSU(lu, parameters, unit_name, device_text, format, status);
  }
  void CLSSU(const int32_t& lu, const int32_t& close_option, int32_t& status) override {
    note("CLSSU " + std::to_string(close_option), status);
    if (forward_) WellioRoutines::CLSSU(lu, close_option, status);
  }
  void RETDLU(const int32_t& lu, int32_t& status) override {
    note("RETDLU", status);
    if (forward_) WellioRoutines::RETDLU(lu, status);
  }
  void CLRGDB(int32_t& status) override {
    note("CLRGDB", status);
    if (forward_) WellioRoutines::CLRGDB(status);
  }
  void OPNFIL(const int32_t& context, const int32_t& lu, std::string_view file_number, std::string_view file_name,
              int32_t& sequence, wellio::FixedText name, int32_t& status) override {
    note("OPNFIL", status);
    if (forward_) WellioRoutines::OPNFIL(context, lu, file_number, file_name, sequence, name, status);
  }

 private:
  void note(const std::string& call, int32_t& status) {
    calls.push_back(call);
    // A call without arguments has no space: find gives npos and substr returns the whole text, so
    // "DLSTOP" is its own key. "CLSSU 0" is looked up as "CLSSU".
    const std::string routine = call.substr(0, call.find(' '));
    const auto found = statuses.find(routine);
    status = found == statuses.end() ? 0 : found->second;
  }

  bool forward_;
};

}  // namespace tolis::test
