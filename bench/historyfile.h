// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/game.h"

#include <QString>

namespace bench {

// Writes a history file of `games` generated games at `path` (a new file, or
// one the store has made) through history::Store::record, one game at a time
// as the recorder writes them: eight players, every count, a game every few
// hours from the start of 2025, times and misses that vary as a player's do;
// no clicks. 10 000 games take 10 to 30 seconds (each is committed).
void writeGeneratedHistory(const QString& path, int games = 10000);

// As writeGeneratedHistory, but every game has `count` numbers (range 20 ..)
// with every click and board of generatedGame: every hit and up to five
// misses, a board of 12 000 x 8 000 twips per click. The file for the
// benchmarks of the history and detail windows and the click export:
// 10 000 games of 30 numbers take about 40 seconds and 68 MB.
void writeGeneratedHistoryWithClicks(const QString& path, int games = 10000, int count = 30);

// One finished game of `count` numbers and `misses` misses with every click
// and board, as the board hands it to the recorder; `seed` chooses the places.
history::Game generatedGame(int count, int misses, unsigned seed);

} // namespace bench
