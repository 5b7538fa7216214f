#include "platform/ui/picker_format.h"

#include <langinfo.h>

#include <QtCore/QByteArray>
#include <QtCore/QLocale>

namespace platform::ui {

namespace {

// Qt's letters for one strftime conversion; null for one it cannot show.
const char* qt_letters(char conversion) {
  switch (conversion) {
    case 'd':
      return "dd";
    case 'e':
      return "d";
    case 'm':
      return "MM";
    case 'y':
      return "yy";
    case 'Y':
      return "yyyy";
    case 'b':
    case 'h':
      return "MMM";
    case 'B':
      return "MMMM";
    case 'a':
      return "ddd";
    case 'A':
      return "dddd";
    case 'H':
      return "HH";
    case 'k':
      return "H";
    case 'I':
      return "hh";
    case 'l':
      return "h";
    case 'M':
      return "mm";
    case 'S':
      return "ss";
    case 'p':
      return "AP";
    case 'D':
      return "MM/dd/yy";
    case 'F':
      return "yyyy-MM-dd";
    case 'T':
      return "HH:mm:ss";
    case 'R':
      return "HH:mm";
    case 'r':
      return "hh:mm:ss AP";
    default:
      return nullptr;
  }
}

}  // namespace

QString qt_display_format(const char* strftime_format) {
  QString format;
  // Text between conversions, as the locale's bytes; quoted for Qt, a quote
  // within it written twice.
  QByteArray literal;
  const auto end_literal = [&] {
    if (literal.isEmpty()) return;
    format += QLatin1Char('\'') +
              QString::fromLocal8Bit(literal).replace(QLatin1Char('\''), QStringLiteral("''")) +
              QLatin1Char('\'');
    literal.clear();
  };
  for (const char* c = strftime_format; *c != '\0'; ++c) {
    if (*c != '%') {
      literal += *c;
      continue;
    }
    ++c;
    if (*c == '%') {
      literal += '%';
      continue;
    }
    if (*c == 'n' || *c == 't') {
      literal += ' ';
      continue;
    }
    // Flags, widths and the E and O forms have no Qt letters.
    const char* letters = *c == '\0' ? nullptr : qt_letters(*c);
    if (letters == nullptr) return QString();
    end_literal();
    format += QLatin1String(letters);
  }
  end_literal();
  return format;
}

QString picker_display_format(bool time_only) {
  const QString format = qt_display_format(nl_langinfo(time_only ? T_FMT : D_FMT));
  if (!format.isEmpty()) return format;
  return time_only ? QLocale().timeFormat(QLocale::ShortFormat)
                   : QLocale().dateFormat(QLocale::ShortFormat);
}

}  // namespace platform::ui
