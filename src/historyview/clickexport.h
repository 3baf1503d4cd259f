// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/store.h"

#include <QString>

class QWidget;

namespace history {

// What CSV保存 saves: one row per game shown, one row per click of them, the
// study games of the history as a BIDS dataset (without or with their
// practice games), or nothing.
enum class ExportChoice { Games, Clicks, Bids, BidsWithPractice, None };

// Asks over `parent` which the player wants: ゲーム, クリック or やめる, and
// with `offerBids` also 研究データ (BIDS) with a check box for the practice games.
ExportChoice askExportChoice(QWidget* parent, bool offerBids);

// Writes every click of the games that pass `filter` (`shown` of them in the
// window) to `path` with its sidecar, and shows a progress dialog over
// `parent` once that has taken `showAfterMs`; cancelling it leaves no file.
// Returns what the status line should say: how many clicks of how many games
// were saved, or nothing when cancelled or failed (a failure is said in a
// message box).
QString saveClicks(QWidget* parent, const Store& store, const Filter& filter, int shown,
                   const QString& path, int showAfterMs = 1000);

// Writes the study games of `store` into `folder` as a BIDS dataset (see
// study/bids.h) with a wait cursor. Returns what the status line should say,
// or nothing when it failed (said in a message box over `parent`).
QString saveBids(QWidget* parent, const Store& store, const QString& folder, bool withPractice);

} // namespace history
