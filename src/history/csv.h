// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/game.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QSaveFile;

namespace history {

// The games as a spreadsheet reads them on any desktop: UTF-8 with a
// byte-order mark, CRLF line ends, one header row, RFC 4180 quoting. Each row
// begins with the game's id (game_id of the click export) and ends with its
// time as ISO 8601 with the UTC offset, so that the two exports join.
QByteArray toCsv(const QList<Game>& games);

// Writes toCsv(games) to `path` through QSaveFile, so that a failed write
// leaves an earlier file whole. On failure returns false and sets `error` to
// the reason in the player's language.
bool writeCsv(const QString& path, const QList<Game>& games, QString* error);

// One field as toCsv writes it (RFC 4180 quoting), for the other exports.
QString csvField(const QString& text);
// What an export says when its CSV at `path` could not be saved, `reason`
// being why (saveFailureReason's, or another in the player's language).
QString csvSaveFailure(const QString& path, const QString& reason);
// Why a write of `file` to `path` through QSaveFile failed, in the player's
// language: `opened` is whether it opened, `whole` whether every byte went out.
QString saveFailureReason(const QString& path, const QSaveFile& file, bool opened, bool whole);

} // namespace history
