// SPDX-License-Identifier: GPL-3.0-or-later

// The tables of each version of the history file and the one transaction that
// brings an older file to this version.

#include "history/storeprivate.h"

#include <QSqlQuery>
#include <QVariant>

namespace history {

namespace {

// The statements that bring the tables of `version` (below 3) to version 3.
QStringList stepsToVersion3(int version) {
    const QString games =
        QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY AUTOINCREMENT, finished TEXT, "
                       "name TEXT, first_number INTEGER, count INTEGER, radius INTEGER, "
                       "elapsed_ms INTEGER, hits INTEGER, clicks INTEGER, line TEXT, uid TEXT)");
    const QString gameColumns = QStringLiteral(
        "id, finished, name, first_number, count, radius, elapsed_ms, hits, clicks, line");
    QStringList steps;
    if (version < 1)
        steps << games.arg(QStringLiteral("games"));
    else
        steps << games.arg(QStringLiteral("games_new"))
              << QStringLiteral("INSERT INTO games_new (%1, uid) SELECT %1, "
                                "lower(hex(randomblob(16))) FROM games")
                     .arg(gameColumns)
              << QStringLiteral("DROP TABLE games")
              << QStringLiteral("ALTER TABLE games_new RENAME TO games");
    steps << QStringLiteral("CREATE INDEX games_by_name ON games (name, count)")
          << QStringLiteral("CREATE INDEX games_by_count ON games (count)")
          << QStringLiteral("CREATE UNIQUE INDEX games_by_uid ON games (uid)");
    if (version < 2)
        steps << QStringLiteral(
                     "CREATE TABLE clicks ("
                     "game_id INTEGER REFERENCES games(id) ON DELETE CASCADE, seq INTEGER, "
                     "t_ms INTEGER, x INTEGER, y INTEGER, due INTEGER, due_x INTEGER, "
                     "due_y INTEGER, distance INTEGER, outcome TEXT, touched INTEGER, "
                     "radius INTEGER, board_width INTEGER, board_height INTEGER, "
                     "PRIMARY KEY (game_id, seq))")
              << QStringLiteral("CREATE TABLE boards ("
                                "game_id INTEGER REFERENCES games(id) ON DELETE CASCADE, "
                                "seq INTEGER, width INTEGER, height INTEGER, positions BLOB, "
                                "PRIMARY KEY (game_id, seq))");
    else
        steps << QStringLiteral("DELETE FROM clicks WHERE game_id NOT IN (SELECT id FROM games)")
              << QStringLiteral("DELETE FROM boards WHERE game_id NOT IN (SELECT id FROM games)")
              << QStringLiteral("ALTER TABLE clicks ADD COLUMN radius INTEGER")
              << QStringLiteral("ALTER TABLE clicks ADD COLUMN board_width INTEGER")
              << QStringLiteral("ALTER TABLE clicks ADD COLUMN board_height INTEGER")
              << QStringLiteral(
                     "UPDATE clicks SET radius = (SELECT radius FROM games g "
                     "WHERE g.id = clicks.game_id), board_width = (SELECT width FROM boards b "
                     "WHERE b.game_id = clicks.game_id AND b.seq = clicks.seq), board_height = "
                     "(SELECT height FROM boards b WHERE b.game_id = clicks.game_id AND "
                     "b.seq = clicks.seq)");
    return steps;
}

// The statements that bring the tables of `version` to SchemaVersion.
QStringList migrationSteps(int version) {
    QStringList steps = version < 3 ? stepsToVersion3(version) : QStringList();
    // Version 4: a game of a study keeps its study's part in a row of its own.
    steps << QStringLiteral(
                 "CREATE TABLE study (game_id INTEGER PRIMARY KEY REFERENCES games(id) ON DELETE "
                 "CASCADE, "
                 "task TEXT, title TEXT, instructions TEXT, participant TEXT, session TEXT, run "
                 "INTEGER, "
                 "practice INTEGER, form INTEGER, placement_version INTEGER, balanced INTEGER, "
                 "time_limit_s INTEGER, end_reason TEXT, screen_width_px INTEGER, "
                 "screen_height_px INTEGER, screen_width_mm REAL, screen_height_mm REAL, "
                 "logical_dpi REAL, os TEXT, program_version TEXT)")
          << QStringLiteral("CREATE INDEX study_by_participant ON study (participant)")
          << QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion);
    return steps;
}

} // namespace

// Brings a file of an older version (0: a new file) to this one in one
// transaction, keeping every row: a second copy starting at the same moment
// waits and then finds the tables made, and a run killed part way leaves the
// file as it was. Version 3 never reuses a game's id (AUTOINCREMENT: the table
// is rebuilt with its rows), gives each game an identity, keeps each click's
// radius and board size (filled from its game and its board), and drops the
// clicks and boards of games deleted by a connection without foreign keys.
// Version 4 adds the table `study`: a row for each game of a study.
bool Store::Private::migrate(QSqlError* error) {
    // Off for the rebuild, so that dropping the old table deletes no click;
    // it takes effect only outside a transaction.
    exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    const bool migrated = [&] {
        if (!exec(QStringLiteral("BEGIN IMMEDIATE"), error))
            return false;
        // Read again under the lock: another copy may have migrated meanwhile.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
            *error = q.lastError();
            exec(QStringLiteral("ROLLBACK"));
            return false;
        }
        const int version = q.value(0).toInt();
        q.finish();
        if (version >= SchemaVersion)
            return exec(QStringLiteral("ROLLBACK"), error);
        for (const QString& step : migrationSteps(version))
            if (!exec(step, error)) {
                exec(QStringLiteral("ROLLBACK"));
                return false;
            }
        if (exec(QStringLiteral("COMMIT"), error))
            return true;
        exec(QStringLiteral("ROLLBACK"));
        return false;
    }();
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    return migrated;
}

} // namespace history
