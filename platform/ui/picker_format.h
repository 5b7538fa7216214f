#pragma once
// The display format of a date-time cell's editor: the C library's date or
// time format of the process locale (`%x`, `%X`), which the cell's text is
// drawn in, written in Qt's format letters, so that the open editor shows
// what the cell showed (Qt's own short formats differ, "7 Mar 2024" for
// "03/07/24", and were cut by the cell's width).

#include <QtCore/QString>

namespace platform::ui {

// Qt's display format for `strftime_format` (as nl_langinfo's D_FMT or
// T_FMT give it); empty when it holds a conversion Qt cannot show.
QString qt_display_format(const char* strftime_format);

// The format of a date cell's editor (`time_only`: a time cell's), in the
// process locale; Qt's short format of the locale where the C library's
// cannot be shown.
QString picker_display_format(bool time_only);

}  // namespace platform::ui
