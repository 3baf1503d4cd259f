// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/clickcsv.h"

#include "history/csv.h"
#include "history/unsaved.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace history {

namespace {

// One column of the click export. The CSV header takes name, and the sidecar takes longName,
// description and units. A null units leaves the Units key out.
struct Column {
    const char* name;
    const char* longName;
    const char* description;
    const char* units; // nullptr: a count, a number of the game or a text
};

// Every column of the click CSV in the order written; the header and the
// sidecar are both read from here.
constexpr Column Columns[] = {
    {"game_id", "Game id", "The game's number in the history file; every click of a game has it.",
     nullptr},
    {"finished", "Finished",
     "When the game ended: local date and time, ISO 8601 with its UTC offset.", nullptr},
    {"name", "Player name", "The name box as typed when the game was played.", nullptr},
    {"first_number", "First number", "The lowest number of the game's range (0, 10, ... 80).",
     nullptr},
    {"count", "Count",
     "How many numbers the game had (10 .. 50): the range is first_number .. first_number + count "
     "- 1.",
     nullptr},
    {"radius", "Hit radius",
     "The hit radius the click was judged at (it may change during a game): how far from a "
     "number's centre a click still lies on the number.",
     "twips"},
    {"seq", "Click number", "1, 2, ... in the order of the game's clicks after the start click.",
     nullptr},
    {"t_ms", "Time", "When the click was made, since the start click, on the monotonic clock.",
     "ms"},
    {"dt_ms", "Time since previous click",
     "Since the game's previous click; for seq 1 since the start click.", "ms"},
    {"x", "Click x",
     "The click point from the board's left edge (twips: 1/1440 inch, 15 to a pixel at 96 DPI).",
     "twips"},
    {"y", "Click y", "The click point from the board's top edge.", "twips"},
    {"due", "Number due", "The number to be clicked next when the click was made.", nullptr},
    {"due_x", "Due x", "The centre of the number due from the board's left edge.", "twips"},
    {"due_y", "Due y", "The centre of the number due from the board's top edge.", "twips"},
    {"distance", "Distance", "From the click point to the centre of the number due, rounded.",
     "twips"},
    {"outcome", "Outcome", "What the click met, judged at the click's hit radius.", nullptr},
    {"touched", "Number touched",
     "The number an early or again click lay on; no value for a hit or an empty click.", nullptr},
    {"board_width", "Board width",
     "The board's width (the window's client area, where the numbers lie) when the click was made.",
     "twips"},
    {"board_height", "Board height",
     "The board's height when the click was made; both sizes have no value when not known.",
     "twips"},
};

// Progress is asked only when the row count reaches a multiple of this: 500, 1000, and so on.
constexpr qint64 ProgressRows = 500;    // rows between two progress reports
// Rows gather in memory and go to the file once the buffer reaches this size. The remainder is
// flushed after the source ends.
constexpr qsizetype ChunkBytes = 65536; // bytes gathered before one write

// The columns of a game, the same on each of its rows, each followed by a
// comma; `finished` as the store keeps it (+00:00, never Z).
QByteArray gameFields(const Game& game) {
    // Built once per game and put before each of its rows. The trailing comma lets the click's
    // fields follow directly, and the name goes through csvField for quoting.
    return QByteArray::number(game.id) + ',' + isoWithOffset(game.finished).toUtf8() + ',' +
           csvField(game.name).toUtf8() + ',' + QByteArray::number(game.firstNumber) + ',' +
           QByteArray::number(game.count) + ',';
}

void appendClick(QByteArray& out, const engine::ClickRecord& c, qint64 sincePrevious) {
    // An empty `none` leaves an unknown value as an empty field between commas.
    out += clickFields(c, sincePrevious, ',', {});
    out += "\r\n";
}

} // namespace

// The field order here must match Columns from radius on, or the header names the wrong figures.
QByteArray clickFields(const engine::ClickRecord& c, qint64 sincePrevious, char separator,
                       const QByteArray& none) {
    // A radius or board size the click was kept without (an earlier version
    // wrote it) is unknown, never 0.
    const auto known = [&](int v) {
        // 0 or less is written as `none`, so a size that was never kept reads as missing, not as
        // zero.
        return v > 0 ? QByteArray::number(v) : none;
    };
    QByteArray out = known(c.radius) + separator;
    // seq, t_ms, dt_ms, x, y, due, due_x, due_y and distance, in column order, each followed by
    // the separator.
    for (const qint64 n : {qint64(c.seq), qint64(c.tMs), sincePrevious, qint64(c.x), qint64(c.y),
                           qint64(c.due), qint64(c.dueX), qint64(c.dueY), qint64(c.distance)})
        out += QByteArray::number(n) + separator;
    out += engine::outcomeName(c.outcome).toLatin1() + separator;
    out += c.touched >= 0 ? QByteArray::number(c.touched) : none;
    // No separator after board_height, so the row ends on its last field. appendClick adds the
    // line end.
    out += separator + known(c.boardWidth) + separator + known(c.boardHeight);
    return out;
}

QStringList clickColumns() {
    QStringList names;
    for (const Column& c : Columns)
        names.append(QLatin1String(c.name));
    return names;
}

// The four outcome meanings are built once, and only the outcome column receives them as Levels. A
// column not in `names` is left out. QJsonObject keeps its keys sorted, so the sidecar lists
// columns by name, not in CSV order.
QJsonObject describeClickColumns(const QStringList& names) {
    QJsonObject levels;
    const std::pair<engine::ClickOutcome, const char*> meanings[] = {
        {engine::ClickOutcome::Hit, "Within the hit radius of the number due."},
        {engine::ClickOutcome::Early,
         "Not a hit, but within the hit radius of a number still to come (clicked too early)."},
        {engine::ClickOutcome::Again,
         "Not a hit, but within the hit radius of a number already found."},
        {engine::ClickOutcome::Empty, "Within the hit radius of no number of the game."},
    };
    for (const auto& [outcome, meaning] : meanings)
        levels.insert(engine::outcomeName(outcome), QLatin1String(meaning));
    QJsonObject sidecar;
    for (const Column& c : Columns) {
        if (!names.contains(QLatin1String(c.name)))
            continue;
        QJsonObject column{{QStringLiteral("LongName"), QLatin1String(c.longName)},
                           {QStringLiteral("Description"), QLatin1String(c.description)}};
        if (c.units)
            column.insert(QStringLiteral("Units"), QLatin1String(c.units));
        if (qstrcmp(c.name, "outcome") == 0)
            column.insert(QStringLiteral("Levels"), levels);
        sidecar.insert(QLatin1String(c.name), column);
    }
    return sidecar;
}

QByteArray clickSidecar() {
    return QJsonDocument(describeClickColumns(clickColumns())).toJson(QJsonDocument::Indented);
}

// Example: "clicks.CSV" becomes "clicks.json", and "clicks.txt" becomes "clicks.txt.json".
QString sidecarPath(const QString& csvPath) {
    if (csvPath.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return csvPath.chopped(4) + QStringLiteral(".json");
    return csvPath + QStringLiteral(".json");
}

ClickExport writeClickCsv(const QString& path, const ClickSource& source, qint64 total,
                          const ExportProgress& progress) {
    ClickExport result;
    QSaveFile csv(path);
    // On a failed open, no click is read and the counts stay 0.
    if (!csv.open(QIODevice::WriteOnly)) {
        result.error = csvSaveFailure(path, saveFailureReason(path, csv, false, false));
        return result;
    }
    // The byte-order mark and header open the buffer, so they go out with the first chunk.
    QByteArray buffer = "\xEF\xBB\xBF" + clickColumns().join(u',').toLatin1() + "\r\n";
    bool writeFailed = false;
    // Returns false after a short write. The sink then returns false, which stops the source.
    const auto flush = [&] {
        // A short write (a full disk) is no error of its own: only the count tells.
        writeFailed = csv.write(buffer) != buffer.size();
        buffer.clear();
        return !writeFailed;
    };
    // Since no game has -1, the first click always opens a game.
    qint64 gameId = -1; // the store gives no game this id
    qint64 previousMs = 0;
    QByteArray game;
    const bool read = source([&](const Game& g, const engine::ClickRecord& click) {
        // The source gives a game's clicks together, so a new id marks a new game. Resetting
        // previousMs times seq 1 from the start click; clicks at 400 and 900 give dt_ms 400 and
        // 500.
        if (g.id != gameId) {
            gameId = g.id;
            ++result.games;
            previousMs = 0; // the start click
            game = gameFields(g);
        }
        buffer += game;
        appendClick(buffer, click, click.tMs - previousMs);
        previousMs = click.tMs;
        if (buffer.size() >= ChunkBytes && !flush())
            return false;
        // The short-circuit asks progress only on each 500th row, when one was given. A false
        // answer marks the export cancelled and stops the source.
        result.cancelled =
            ++result.clicks % ProgressRows == 0 && progress && !progress(result.clicks, total);
        return !result.cancelled;
    });
    // After a full read, the last partial chunk is flushed and progress is told the final count
    // once. A cancel there still discards the file.
    if (read && flush() && progress)
        result.cancelled = !progress(result.clicks, total);
    // cancelWriting drops the temporary file, so any earlier file at `path` stays as it was.
    if (!read || writeFailed || result.cancelled || !csv.commit()) {
        csv.cancelWriting();
        // A cancel carries no error text; saved() is false through cancelled.
        if (result.cancelled)
            return result;
        // If the source stopped without a failed write, the reading itself failed. Otherwise
        // saveFailureReason tells a short write from a failed commit.
        result.error = csvSaveFailure(
            path, read || writeFailed ? saveFailureReason(path, csv, true, !writeFailed)
                                      : QStringLiteral("クリックの記録を読めませんでした"));
        return result;
    }

    // The sidecar is written only after the CSV is committed. If it fails, the CSV stays saved,
    // but error is set, so saved() is false while the counts remain.
    const QString jsonPath = sidecarPath(path);
    const QByteArray json = clickSidecar();
    QSaveFile sidecar(jsonPath);
    const bool opened = sidecar.open(QIODevice::WriteOnly);
    const bool whole = opened && sidecar.write(json) == json.size();
    if (!whole || !sidecar.commit())
        result.error =
            QStringLiteral("CSV は保存しましたが、列の説明を保存できませんでした（%1）。%2。")
                .arg(QDir::toNativeSeparators(jsonPath),
                     saveFailureReason(jsonPath, sidecar, opened, whole));
    return result;
}

} // namespace history
