// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/game.h"

#include <QList>
#include <QString>

#include <optional>

namespace history {

// The recovery file: games that could still not be written into the database
// when the program ended, kept beside it as `history-unsaved.csv` until a
// later run that can write the database imports them. RFC 4180 (UTF-8, CR LF,
// every text field quoted), a header line, then one record per game with the
// columns of the table `games` without `id` (the database gives one on
// import): finished, name, first_number, count, radius, elapsed_ms, hits,
// clicks, line, uid, study (the study's part of a game as one JSON object,
// empty for an ordinary game; a file of an earlier version has no study
// column, and one older still no uid: its games are given one made from the
// record itself). The clicks of such a game are not kept.

QString unsavedPath(const QString& databasePath);
// Appends the games (the header first when the file is new), never
// overwriting what is there, under the lock beside the database; a file
// whose last record was cut short first gets the line ended, so that the new
// records start on a line of their own. False when they could not be written
// whole.
bool appendUnsaved(const QString& databasePath, const QList<Game>& games);

// What a recovery file holds.
struct UnsavedFile {
    QList<Game> games;     // every whole record, in order
    QByteArray unreadable; // the bytes of every record cut short or unreadable
                           // (the whole file when its header is not known)
};
// The recovery file read; an empty one when there is none, nullopt when it
// cannot be opened. The caller holds the lock beside the database.
std::optional<UnsavedFile> readUnsaved(const QString& databasePath);

} // namespace history
