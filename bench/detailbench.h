// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Prints the detail window's timings on a game of the generated file at
// `path` (bench::writeGeneratedHistoryWithClicks, 10 000 games): from the game
// chosen to its detail drawn, and one step of the replay redrawn.
void benchDetailWindow(const QString& path);
// Shows the benchmark's game in the detail window, maximised, until it is
// closed (junban_bench --show-detail, for a look at the window in a real X).
int showDetailWindow();
