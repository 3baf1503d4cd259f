// SPDX-License-Identifier: GPL-3.0-or-later

// The store's queries and writes; every one goes through Private::ready(),
// which opens and prepares the file (storefile.cpp) until that succeeds.

#include "history/boardpack.h"
#include "history/storeprivate.h"
#include "history/unsaved.h"

#include <QAtomicInteger>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace history {

namespace {

// How long a write waits for another running copy before the row is kept back.
QAtomicInteger<int> busyTimeoutMs = 5000;

// A game's columns, then its study's game_id and columns (all null for an
// ordinary game), from `games g LEFT JOIN study s` (GamesTable).
const QString GameColumns =
    QStringLiteral("g.id, g.finished, g.name, g.first_number, g.count, g.radius, g.elapsed_ms, "
                   "g.hits, g.clicks, g.line, g.uid, s.game_id, s.") +
    studyColumns().join(u", s."_s);
// Twelve leading columns: the eleven g. columns from g.id to g.uid, then s.game_id at index 11;
// the study's values fill index 12 onward, and forEachClick's click columns start right after
// them.
const int GameColumnCount = 12 + int(studyColumns().size());
const QString GamesTable = QStringLiteral("games g LEFT JOIN study s ON s.game_id = g.id");
const QString ClickColumns =
    QStringLiteral("c.seq, c.t_ms, c.x, c.y, c.due, c.due_x, c.due_y, c.distance, c.outcome, "
                   "c.touched, c.board_width, c.board_height, c.radius");

Game gameAt(const QSqlQuery& q) {
    Game g;
    g.id = q.value(0).toLongLong();
    g.finished = QDateTime::fromString(q.value(1).toString(), Qt::ISODate);
    g.name = q.value(2).toString();
    g.firstNumber = q.value(3).toInt();
    g.count = q.value(4).toInt();
    g.radius = q.value(5).toInt();
    g.elapsedMs = q.value(6).toLongLong();
    g.hits = q.value(7).toInt();
    g.clicks = q.value(8).toInt();
    g.line = q.value(9).toString();
    g.uid = q.value(10).toString();
    // A null s.game_id means the LEFT JOIN found no study row: an ordinary game, whose study stays
    // nullopt.
    if (q.value(11).isNull())
        return g;
    QVariantList study;
    for (int i = 12; i < GameColumnCount; ++i)
        study.append(q.value(i));
    // studyFrom gives nullopt for values it cannot read, such as an unknown end reason, so such a
    // game reads back as ordinary.
    g.study = studyFrom(study);
    return g;
}

// The three listed outcome names map back to their outcomes; any other text, a missing one
// included, falls back to Empty.
engine::ClickOutcome outcomeOf(const QString& name) {
    using engine::ClickOutcome;
    for (ClickOutcome o : {ClickOutcome::Hit, ClickOutcome::Early, ClickOutcome::Again})
        if (engine::outcomeName(o) == name)
            return o;
    return ClickOutcome::Empty;
}

// The click of the row from column `at` on, in the order of ClickColumns.
engine::ClickRecord clickAt(const QSqlQuery& q, int at) {
    // Offsets follow ClickColumns, where board size comes before radius, unlike the INSERT's
    // column list; both name their columns, so only these offsets must match ClickColumns.
    engine::ClickRecord k;
    k.seq = q.value(at).toInt();
    k.tMs = q.value(at + 1).toLongLong();
    k.x = q.value(at + 2).toInt();
    k.y = q.value(at + 3).toInt();
    k.due = q.value(at + 4).toInt();
    k.dueX = q.value(at + 5).toInt();
    k.dueY = q.value(at + 6).toInt();
    k.distance = q.value(at + 7).toInt();
    k.outcome = outcomeOf(q.value(at + 8).toString());
    // A null touched reads as -1; insertClicks stores null for every outcome but Early and Again.
    k.touched = q.value(at + 9).isNull() ? -1 : q.value(at + 9).toInt();
    k.boardWidth = q.value(at + 10).toInt();
    k.boardHeight = q.value(at + 11).toInt();
    k.radius = q.value(at + 12).toInt();
    return k;
}

// " WHERE ..." for the filter, with its values bound in order by `bind`.
QString where(const Filter& filter, const QString& table = {}) {
    // Only name and count take the table prefix; participant always refers to s., so a query using
    // it needs the study join, and a game without a study row fails the test.
    QStringList terms;
    if (filter.name)
        terms.append(table + QStringLiteral("name = ?"));
    if (filter.count)
        terms.append(table + QStringLiteral("count = ?"));
    if (filter.participant)
        terms.append(QStringLiteral("s.participant = ?"));
    return terms.isEmpty() ? QString()
                           : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

// Binds in the order where() adds its terms (name, count, participant); the placeholders are
// positional, so the two must change together.
void bind(QSqlQuery& q, const Filter& filter) {
    if (filter.name)
        q.addBindValue(*filter.name);
    if (filter.count)
        q.addBindValue(*filter.count);
    if (filter.participant)
        q.addBindValue(*filter.participant);
}

// The first column of every row of `select`, in order.
QStringList texts(const QSqlDatabase& db, const QString& select) {
    QStringList result;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.exec(select);
    while (q.next())
        result.append(q.value(0).toString());
    return result;
}

} // namespace

int busyTimeout() {
    return busyTimeoutMs.loadRelaxed();
}

// Runs inside the caller's transaction; false leaves the reason in `error` for the caller, which
// rolls the whole game back.
bool Store::Private::insert(const Game& game, QSqlError* error) {
    QSqlQuery q(db);
    // Kept already (a retry, an import run again): the caller's transaction
    // holds the write lock, so no other copy can add it in between.
    q.prepare(QStringLiteral("SELECT 1 FROM games WHERE uid = ?"));
    q.addBindValue(game.uid);
    if (!q.exec()) {
        *error = q.lastError();
        return false;
    }
    // A game already kept counts as written, so the recorder drops it and the caller's COMMIT ends
    // a transaction with no change.
    if (q.next())
        return true;
    q.prepare(QStringLiteral("INSERT INTO games (finished, name, first_number, count, radius, "
                             "elapsed_ms, hits, clicks, line, uid) VALUES (?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?)"));
    q.addBindValue(isoWithOffset(game.finished));
    q.addBindValue(game.name);
    q.addBindValue(game.firstNumber);
    q.addBindValue(game.count);
    q.addBindValue(game.radius);
    q.addBindValue(game.elapsedMs);
    q.addBindValue(game.hits);
    q.addBindValue(game.clicks);
    q.addBindValue(game.line);
    // An empty uid is replaced with a fresh one, so this insert never writes an empty uid.
    q.addBindValue(game.uid.isEmpty() ? newGameUid() : game.uid);
    if (!q.exec()) {
        *error = q.lastError();
        return false;
    }
    const QVariant gameId = q.lastInsertId();
    // A study row that cannot be written fails the whole game; clicks, below, do not.
    if (game.study && !insertStudy(gameId, *game.study, error))
        return false;
    // Clicks go under a savepoint so that losing them loses only them: a game whose savepoint
    // cannot be opened is still kept, without clicks.
    if (game.clickLog.isEmpty() || !exec(QStringLiteral("SAVEPOINT clicks")))
        return true;
    // ROLLBACK TO undoes every click and board row of this game but leaves the savepoint open,
    // hence the RELEASE after it on both paths.
    if (!insertClicks(gameId, game))
        exec(QStringLiteral("ROLLBACK TO clicks"));
    exec(QStringLiteral("RELEASE clicks"));
    return true;
}

bool Store::Private::insertStudy(const QVariant& gameId, const StudyInfo& s, QSqlError* error) {
    QSqlQuery q(db);
    // With n study columns this reads INSERT INTO study (game_id, <columns>) VALUES (? followed by
    // n more placeholders; game_id binds first, then studyValues in the same order.
    q.prepare(QStringLiteral("INSERT INTO study (game_id, %1) VALUES (?%2)")
                  .arg(studyColumns().join(u", "_s), u", ?"_s.repeated(studyColumns().size())));
    q.addBindValue(gameId);
    for (const QVariant& v : studyValues(s))
        q.addBindValue(v);
    if (q.exec())
        return true;
    *error = q.lastError();
    return false;
}

bool Store::Private::insertClicks(const QVariant& gameId, const Game& game) {
    using engine::ClickOutcome;
    // Rows of a game deleted without foreign keys that once had this id are
    // not this game's.
    for (const char* table : {"clicks", "boards"}) {
        QSqlQuery orphans(db);
        orphans.prepare(
            QStringLiteral("DELETE FROM %1 WHERE game_id = ?").arg(QLatin1String(table)));
        orphans.addBindValue(gameId);
        // A failure anywhere here returns false, and the caller's ROLLBACK TO drops every click of
        // this game, not only the one that failed.
        if (!orphans.exec())
            return false;
    }
    QSqlQuery c(db);
    QSqlQuery b(db);
    c.prepare(QStringLiteral(
        "INSERT INTO clicks (game_id, seq, t_ms, x, y, due, due_x, due_y, distance, outcome, "
        "touched, radius, board_width, board_height) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)"));
    b.prepare(QStringLiteral(
        "INSERT INTO boards (game_id, seq, width, height, positions) VALUES (?, ?, ?, ?, ?)"));
    for (const engine::ClickRecord& k : game.clickLog) {
        // touched is written only for Early and Again clicks with a non-negative value; every
        // other click stores null, which clickAt reads back as -1.
        const bool touches = k.outcome == ClickOutcome::Early || k.outcome == ClickOutcome::Again;
        for (const QVariant& v :
             {gameId, QVariant(k.seq), QVariant(qint64(k.tMs)), QVariant(k.x), QVariant(k.y),
              QVariant(k.due), QVariant(k.dueX), QVariant(k.dueY), QVariant(k.distance),
              QVariant(engine::outcomeName(k.outcome)),
              touches && k.touched >= 0 ? QVariant(k.touched) : QVariant(), QVariant(k.radius),
              QVariant(k.boardWidth), QVariant(k.boardHeight)})
            c.addBindValue(v);
        if (!c.exec())
            return false;
        // Such a click has no boards row, so detail's LEFT JOIN yields a null positions value for
        // it.
        if (k.positions.isEmpty())
            continue; // no board kept for this click
        for (const QVariant& v : {gameId, QVariant(k.seq), QVariant(k.boardWidth),
                                  QVariant(k.boardHeight), QVariant(packPositions(k.positions))})
            b.addBindValue(v);
        if (!b.exec())
            return false;
    }
    return true;
}

Store::Store(const QString& path) : d(std::make_unique<Private>()) {
    static QAtomicInteger<int> stores;
    d->path = path;
    // Qt keys connections by name and addDatabase replaces one of the same name, so each Store
    // takes its own (junban-history-0, -1, ...); the counter is atomic because stores are made on
    // different threads.
    d->connection = QStringLiteral("junban-history-%1").arg(stores.fetchAndAddRelaxed(1));
    d->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connection);
    d->ready();
}

Store::~Store() {
    d->db.close();
    // Every handle to the connection, d->db included, must be gone before removeDatabase, which
    // otherwise warns that it is still in use.
    d->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(d->connection);
}

QString Store::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/junban/history.sqlite");
}

void Store::setBusyTimeout(int ms) {
    busyTimeoutMs.storeRelaxed(ms);
}

Store::State Store::state() const {
    return d->state;
}

QString Store::notice() const {
    return d->notice;
}

bool Store::record(const Game& game, QString* why) {
    const bool written = [&] {
        if (d->state == State::ReadOnly) {
            // A read-only file is never tried; its notice becomes the reason the recorder shows.
            d->failure = d->notice;
            return false;
        }
        if (!d->ready(true))
            return false;
        QSqlError error;
        // IMMEDIATE takes SQLite's write lock at once, waiting up to the busy timeout, so the uid
        // check and the insert cannot interleave with another running copy.
        if (!d->exec(QStringLiteral("BEGIN IMMEDIATE"), &error))
            return d->failed(error);
        if (d->insert(game, &error) && d->exec(QStringLiteral("COMMIT"), &error))
            return true;
        d->exec(QStringLiteral("ROLLBACK"));
        return d->failed(error);
    }();
    if (!written && why)
        *why = d->failure;
    return written;
}

QStringList Store::names() const {
    // Each reader returns its empty value while the file cannot be opened; ready() tries again on
    // the next call.
    return d->ready()
               ? texts(d->db, QStringLiteral("SELECT DISTINCT name FROM games ORDER BY name"))
               : QStringList();
}

QStringList Store::participants() const {
    return d->ready() ? texts(d->db, QStringLiteral("SELECT DISTINCT participant FROM study "
                                                    "ORDER BY participant"))
                      : QStringList();
}

std::optional<int> Store::lastCount() const {
    if (!d->ready())
        return std::nullopt;
    QSqlQuery q(d->db);
    // The row with the highest id stands for the game finished last; no row, or a failed query,
    // gives nullopt.
    if (q.exec(QStringLiteral("SELECT count FROM games ORDER BY id DESC LIMIT 1")) && q.next())
        return q.value(0).toInt();
    return std::nullopt;
}

QList<Game> Store::games(const Filter& filter) const {
    QList<Game> result;
    if (!d->ready())
        return result;
    QSqlQuery q(d->db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM %2").arg(GameColumns, GamesTable) +
              where(filter, u"g."_s) + QStringLiteral(" ORDER BY g.id"));
    bind(q, filter);
    if (!q.exec())
        return result;
    while (q.next())
        result.append(gameAt(q));
    return result;
}

bool Store::remove(const QList<qint64>& ids) {
    // Only a Ready file is changed, so read-only and unavailable ones refuse here; an empty list
    // returns false before any SQL.
    if (!d->ready() || d->state != State::Ready || ids.isEmpty())
        return false;
    QStringList list;
    for (qint64 id : ids)
        list.append(QString::number(id));
    QSqlQuery q(d->db);
    if (!q.exec(QStringLiteral("DELETE FROM games WHERE id IN (%1)").arg(list.join(u','))))
        return d->failed(q.lastError());
    return q.numRowsAffected() > 0;
}

std::optional<GameDetail> Store::detail(qint64 id) const {
    if (!d->ready())
        return std::nullopt;
    QSqlQuery q(d->db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE g.id = ?").arg(GameColumns, GamesTable));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return std::nullopt;
    GameDetail detail{gameAt(q), GameDetail::Clicks::None};
    QList<engine::ClickRecord>& clicks = detail.game.clickLog;
    // The LEFT JOIN on boards keeps clicks whose board was not stored; b.positions lands at index
    // 13, right after the thirteen click columns.
    q.prepare(QStringLiteral("SELECT %1, b.positions FROM games g JOIN clicks c ON c.game_id = g.id"
                             " LEFT JOIN boards b ON b.game_id = c.game_id AND b.seq = c.seq"
                             " WHERE g.id = ? ORDER BY c.seq")
                  .arg(ClickColumns));
    q.addBindValue(id);
    // A board that does not fit the game drops only its own click's picture.
    bool anyBoard = false;
    if (q.exec())
        while (q.next()) {
            clicks.append(clickAt(q, 0));
            std::optional<QList<QPoint>> p =
                unpackPositions(q.value(13).toByteArray(), detail.game.count);
            if (p)
                clicks.last().positions = std::move(*p);
            anyBoard = anyBoard || p;
        }
    // No click rows, or a failed query, keep None; 30 clicks with 29 readable boards give Whole,
    // and clicks with none give NoBoards.
    if (!clicks.isEmpty())
        detail.kept = anyBoard ? GameDetail::Clicks::Whole : GameDetail::Clicks::NoBoards;
    return detail;
}

bool Store::forEachClick(
    const Filter& filter,
    const std::function<bool(const Game&, const engine::ClickRecord&)>& each) const {
    if (!d->ready())
        return false;
    QSqlQuery q(d->db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, %2 FROM %3 JOIN clicks c ON c.game_id = g.id")
                  .arg(GameColumns, ClickColumns, GamesTable) +
              where(filter, u"g."_s) + QStringLiteral(" ORDER BY g.id DESC, c.seq"));
    bind(q, filter);
    if (!q.exec())
        return false;
    Game game;
    while (q.next()) {
        // Rows come grouped by game, newest first, so gameAt runs once per game and each of its
        // clicks shares that Game.
        if (q.value(0).toLongLong() != game.id)
            game = gameAt(q);
        // The click's columns start at GameColumnCount, right after the game's; no board is
        // selected, so positions stay empty.
        if (!each(game, clickAt(q, GameColumnCount)))
            return false;
    }
    // next() returns false both after the last row and on a read error; only the error state tells
    // them apart.
    return q.lastError().type() == QSqlError::NoError;
}

qint64 Store::clickCount(const Filter& filter) const {
    if (!d->ready())
        return 0;
    QSqlQuery q(d->db);
    q.prepare(QStringLiteral("SELECT count(*) FROM %1 JOIN clicks c ON c.game_id = g.id")
                  .arg(GamesTable) +
              where(filter, u"g."_s));
    bind(q, filter);
    // The same join and filter as forEachClick, so the count matches the clicks it would give; a
    // failed query counts as 0.
    return q.exec() && q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace history
