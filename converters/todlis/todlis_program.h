#pragma once
// todlis's window without widgets: its view, frame commands and start.

#include <iosfwd>

#include "converters/todlis/command_line.h"
#include "converters/todlis/todlis_view.h"
#include "converters/view/converter_program.h"

namespace todlis {

const converters::ProgramTraits& TodlisWindowTraits();

class TodlisWindow : public converters::ConverterProgram {
 public:
  // `wellio` must outlive the program.
  TodlisWindow(converters::ViewHost& host, std::ostream& console, WellioRoutines& wellio,
               const CTodlisCommandLineInfo& commandLine = {});

  CTodlisGridView& View() override { return view_; }

  // Once the window shows: with items (and /interactive) the command
  // line's mode, tapes and input row; without, the Startup dialog.
  void Start() override;

 private:
  CTodlisCommandLineInfo commandLine_;
  CTodlisGridView view_;
};

}  // namespace todlis
