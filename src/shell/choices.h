// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <memory>

class QSettings;
class QWidget;

namespace shell {

// The file that keeps the player's choices from one run to the next:
// junban/junban.conf in the desktop's configuration folder
// ($XDG_CONFIG_HOME, ~/.config unless set). Only the program's own start-up
// opens it (main.cpp); a board or window made without it keeps nothing.
QString choicesPath();
// The choices file at `path`, ready to read and write. A file that cannot be
// read as one (a line that is no key and value) is renamed to
// <path>.broken-<date-time> beside it, never overwritten, and a new one is
// started; null when it cannot be moved: nothing is then read or written.
std::unique_ptr<QSettings> openChoices(const QString& path);

// Gives a top-level window the place `key` holds in `choices` (its frameless
// geometry in screen pixels) when that place lies wholly on a screen that
// exists, and returns true; otherwise leaves the window as it is (the caller
// gives it its default size) and returns false. False without `choices`.
bool restorePlace(QWidget& window, const QSettings* choices, const QString& key);
// Keeps the window's place under `key` (nothing without `choices`), written
// to disk at once.
void keepPlace(const QWidget& window, QSettings* choices, const QString& key);

} // namespace shell
