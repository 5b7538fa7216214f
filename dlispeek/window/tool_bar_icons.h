#pragma once
// The pictures of dlispeek's tool bar buttons: the style's standard icons
// where one fits (Open, Save As, Options, Refresh, About), small drawn ones
// where the style has none (Open Tape's cassette, Refresh All's two arrows
// of refresh, Print's printer).

#include <QtGui/QIcon>

class QStyle;

// The icon of the tool bar command `id` (dlispeek_commands); a null icon
// for any other command.
QIcon ToolBarIcon(const QStyle& style, int id);
