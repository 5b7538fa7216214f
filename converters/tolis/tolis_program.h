#pragma once
// tolis's window without widgets: its view, frame commands and start.

#include <iosfwd>

#include "converters/tolis/command_line.h"
#include "converters/tolis/tolis_view.h"
#include "converters/view/converter_program.h"

namespace tolis {

const converters::ProgramTraits& TolisWindowTraits();

class TolisWindow : public converters::ConverterProgram {
 public:
  // `wellio` must outlive the program.
  TolisWindow(converters::ViewHost& host, std::ostream& console, WellioRoutines& wellio,
              const CTolisCommandLineInfo& commandLine = {});

  CTolisView& View() override { return view_; }

  // Once the window shows: with parameters (and /interactive) the command
  // line's options, tapes and input row; without, the Startup dialog.
  void Start() override;

 private:
  CTolisCommandLineInfo commandLine_;
  CTolisView view_;
};

}  // namespace tolis
