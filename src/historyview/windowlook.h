// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/controls.h"

#include <QString>

class QFontMetrics;
class QWidget;

namespace history {

// The look the history's windows share with the game: the pale board colour
// behind everything, the design's gothic font, and `title`.
void setWindowLook(QWidget& window, const QString& title);

// A command button of the history's windows in the design's face and font,
// sized by the layout it goes into.
void makeButton(ui::CommandButton& button, QWidget* parent, const QString& caption,
                const QString& tip);

// A player's name as the history's windows show it in `metrics`: whole up to
// the width of sixteen full-width characters, cut short with … beyond (the
// whole name then goes in a tooltip), so that no name widens a window.
QString shownName(const QString& name, const QFontMetrics& metrics);

} // namespace history
