#pragma once
// A tool bar picture whose disabled look is its normal one faded. The style
// only greys a picture for its disabled look, so a grey or black picture
// (a printer drawn in greys, lines on white) looks the same greyed or not.

#include <QtGui/QIcon>

namespace platform::ui {

QIcon with_faded_disabled_look(const QIcon& icon);

}  // namespace platform::ui
