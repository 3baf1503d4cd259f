// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/bids.h"

#include "history/clickcsv.h"
#include "history/csv.h"
#include "history/store.h"
#include "study/generator.h"
#include "study/session.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace study {

namespace {

// Written wherever a value is unknown: click fields, sidecar figures and the sessions column of
// participants.tsv.
const QByteArray None = "n/a";
// A participant with a ses- level keeps its label-less games under this session name, so every
// path still has a ses- part.
const QString NoLabel = u"none"_s; // the session of a label-less game beside labelled ones
const QString Program = u"junban"_s;
// runTsv and runSidecar drop this many leading columns with mid().
constexpr int GameColumns = 5; // of clickColumns(): kept in the sidecar, not in each row

// Everything the folder holds of ours, from the names and sidecars of its run files.
struct Folder {
    // Both the .tsv and the .json of a run put its number here, so a run with only one of its two
    // files still counts as taken.
    QHash<QString, QSet<int>> taken; // "sub/ses/task" -> the run numbers with a file
    QSet<QString> uids;              // the games in the folder
    QSet<QString> flat;              // participants without a ses- level
    QMap<QString, QSet<QString>> sessions;
    QMap<QString, int> runs, practice; // per participant
    QMap<QString, QString> titles;     // task -> the study's title
};

// Joins participant, session and task with slashes; an empty session gives "sub//task", which is
// distinct from any labelled session.
QString key(const QString& sub, const QString& ses, const QString& task) {
    return sub + u'/' + ses + u'/' + task;
}

// Gives an empty object when the file cannot be opened or does not hold a JSON object, so callers
// read missing keys as empty or false.
QJsonObject readJson(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object()
                                       : QJsonObject();
}

// What a run's sidecar says of its game.
struct RunOf {
    QString uid;
    bool practice = false;
    QString title;
};

void note(Folder& f, const QString& sub, const QString& ses, const QString& task, int run,
          const std::optional<RunOf>& game) {
    f.taken[key(sub, ses, task)].insert(run);
    if (ses.isEmpty())
        f.flat.insert(sub);
    else
        f.sessions[sub].insert(ses);
    // Touching the map creates an empty set, so a flat participant still gets a row in
    // participants.tsv and is counted in the README.
    f.sessions[sub]; // every participant has an entry
    if (!game)
        return;
    f.uids.insert(game->uid);
    // A practice game is counted in `practice`, any other in `runs`, for the participant.
    ++(game->practice ? f.practice : f.runs)[sub];
    // QMap::insert replaces any earlier value, so a task's title is the one from the last scored
    // run noted.
    if (!game->practice)
        f.titles.insert(task, game->title);
}

// Walks the folder and all its subfolders for our run files and rebuilds what they say.
Folder scan(const QString& folder) {
    // Groups: 1 participant, 2 session (empty when there is no ses- part), 3 task, 4 run, 5
    // extension.
    static const QRegularExpression name(
        u"^sub-([A-Za-z0-9]+)(?:_ses-([A-Za-z0-9]+))?_task-([A-Za-z0-9]+)_run-([0-9]+)_beh\\.(tsv|json)$"_s);
    Folder f;
    QDirIterator it(folder, {u"sub-*_beh.tsv"_s, u"sub-*_beh.json"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QRegularExpressionMatch m = name.match(it.fileName());
        // Files that pass the wildcard but not the full pattern are left out of every count.
        if (!m.hasMatch())
            continue;
        std::optional<RunOf> game;
        if (m.captured(5) == u"json"_s) {
            const QJsonObject sidecar = readJson(path);
            game =
                RunOf{sidecar.value(u"GameUid"_s).toString(), sidecar.value(u"Practice"_s).toBool(),
                      sidecar.value(u"StudyTitle"_s).toString()};
        }
        note(f, m.captured(1), m.captured(2), m.captured(3), m.captured(4).toInt(), game);
    }
    return f;
}

// Why `folder` cannot take the dataset, or empty: a folder with anything in
// it must hold our own dataset_description.json.
QString refusal(const QString& folder) {
    // A missing folder is created; an empty one is accepted. Otherwise it must hold a description
    // whose first GeneratedBy entry is named junban.
    const QDir dir(folder);
    if (!dir.exists())
        return dir.mkpath(u"."_s)
                   ? QString()
                   : u"フォルダー %1 を作れませんでした。"_s.arg(QDir::toNativeSeparators(folder));
    if (dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return {};
    const QJsonObject description = readJson(dir.filePath(u"dataset_description.json"_s));
    const QJsonArray by = description.value(u"GeneratedBy"_s).toArray();
    if (!by.isEmpty() && by.first().toObject().value(u"Name"_s).toString() == Program)
        return {};
    return u"フォルダー %1 には junban が書き出したものではないファイルがあります。"
           u"研究者のファイルを上書きしないよう、空のフォルダーか、junban が前に書き出した"
           u"フォルダーを選んでください。"_s.arg(QDir::toNativeSeparators(folder));
}

// QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
// leaves any old file whole. With onlyWhenChanged, identical content is skipped and is not listed
// in `written`.
bool save(const QString& folder, const QString& relative, const QByteArray& bytes,
          BidsExport& result, bool onlyWhenChanged = false) {
    const QString path = QDir(folder).filePath(relative);
    if (onlyWhenChanged) {
        QFile old(path);
        if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
            return true;
    }
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    const bool opened = file.open(QIODevice::WriteOnly);
    const bool whole = opened && file.write(bytes) == qint64(bytes.size());
    if (!whole || !file.commit()) {
        result.error = u"%1 を保存できませんでした。%2。"_s.arg(
            QDir::toNativeSeparators(path), history::saveFailureReason(path, file, opened, whole));
        return false;
    }
    // `written` lists only files actually replaced, relative to the folder.
    result.written.append(relative);
    return true;
}

// The first line names the columns; each click follows as one row. With clicks at 1200 and 1900
// ms, the dt column reads 1200 and then 700.
QByteArray runTsv(const QList<engine::ClickRecord>& clicks) {
    QByteArray out = history::clickColumns().mid(GameColumns).join(u'\t').toLatin1() + '\n';
    qint64 previousMs = 0; // dt_ms of the first click counts from the start click
    for (const engine::ClickRecord& c : clicks) {
        out += history::clickFields(c, c.tMs - previousMs, '\t', None) + '\n';
        previousMs = c.tMs;
    }
    return out;
}

// Stands the string n/a in for a value that is not known.
QJsonValue orNone(bool known, const QJsonValue& value) {
    return known ? value : QJsonValue(QString::fromLatin1(None));
}

QByteArray runSidecar(const history::Game& g, const QString& task,
                      const QList<engine::ClickRecord>& clicks) {
    const history::StudyInfo& s = *g.study;
    QJsonObject o = history::describeClickColumns(history::clickColumns().mid(GameColumns));
    o.insert(u"TaskName"_s, task);
    o.insert(u"Instructions"_s, s.instructions);
    QJsonObject screen{
        {u"OperatingSystem"_s, s.os},
        {u"SoftwareName"_s, Program},
        {u"SoftwareVersion"_s, s.programVersion},
        {u"ScreenResolution"_s, u"%1x%2"_s.arg(s.screenWidthPx).arg(s.screenHeightPx)}};
    // Sizes go in metres: 527 mm by 296 mm becomes [0.527, 0.296]. The key is left out when either
    // dimension is 0 or less.
    if (s.screenWidthMm > 0 && s.screenHeightMm > 0)
        screen.insert(u"ScreenSize"_s,
                      QJsonArray{s.screenWidthMm / 1000.0, s.screenHeightMm / 1000.0});
    o.insert(u"StimulusPresentation"_s, screen);
    o.insert(u"StudyTitle"_s, s.title);
    o.insert(u"Practice"_s, s.practice);
    o.insert(u"StudySession"_s, orNone(!s.session.isEmpty(), s.session));
    o.insert(u"StudyRun"_s, s.run);
    o.insert(u"Form"_s, qint64(s.form));
    // A 64-bit seed as decimal digits: a JSON number would lose its low bits.
    o.insert(u"Seed"_s, QString::number(runSeed(s.form, seedRun(s.practice, s.run))));
    o.insert(u"PlacementVersion"_s, s.placementVersion);
    o.insert(u"Balanced"_s, s.balanced);
    o.insert(u"FirstNumber"_s, g.firstNumber);
    o.insert(u"Count"_s, g.count);
    o.insert(u"HitRadius"_s, g.radius);
    o.insert(u"TimeLimitSeconds"_s, orNone(s.timeLimitS.has_value(), s.timeLimitS.value_or(0)));
    o.insert(u"EndReason"_s, history::endReasonName(s.endReason));
    o.insert(u"Hits"_s, g.hits);
    o.insert(u"Clicks"_s, g.clicks);
    o.insert(u"ElapsedMs"_s, g.elapsedMs);
    o.insert(u"Finished"_s, history::isoWithOffset(g.finished));
    o.insert(u"GameUid"_s, g.uid);
    // The board size comes from the last click. It is n/a when the game has no clicks or that
    // click recorded no width.
    const bool board = !clicks.isEmpty() && clicks.last().boardWidth > 0;
    o.insert(u"BoardWidth"_s, orNone(board, board ? clicks.last().boardWidth : 0));
    o.insert(u"BoardHeight"_s, orNone(board, board ? clicks.last().boardHeight : 0));
    o.insert(u"LogicalDpi"_s, s.logicalDpi);
    o.insert(u"GameFigures"_s,
             u"Form, Seed (decimal digits, the seed R of the game's boards), "
             u"PlacementVersion, Balanced, FirstNumber and Count (the range), HitRadius (twips), "
             u"TimeLimitSeconds, EndReason, Hits, Clicks, ElapsedMs, Finished (ISO 8601 with its "
             u"UTC offset), GameUid, BoardWidth and BoardHeight (twips, at the last click) are "
             u"the game's own; StudyRun and StudySession are the run and session it was played "
             u"as."_s);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// QMap iterates in key order, so rows are sorted by participant. The sessions column counts ses-
// labels, none included.
QByteArray participantsTsv(const Folder& f) {
    QByteArray out = "participant_id\tsessions\truns\tpractice_games\n";
    for (auto it = f.sessions.cbegin(); it != f.sessions.cend(); ++it) {
        const QString& sub = it.key();
        out += "sub-" + sub.toLatin1() + '\t' +
               (it->isEmpty() ? None : QByteArray::number(it->size())) + '\t' +
               QByteArray::number(f.runs.value(sub)) + '\t' +
               QByteArray::number(f.practice.value(sub)) + '\n';
    }
    return out;
}

QByteArray participantsJson() {
    const auto column = [](const char* description) {
        return QJsonObject{{u"Description"_s, QLatin1String(description)}};
    };
    const QJsonObject o{
        {u"participant_id"_s, column("The participant's label as entered for the study.")},
        {u"sessions"_s, column("How many sessions of the participant the dataset holds; n/a "
                               "when the participant has no session level.")},
        {u"runs"_s, column("How many scored runs (games) of the participant the dataset holds.")},
        {u"practice_games"_s, column("How many practice games of the participant it holds.")}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Titles of scored runs, with empty and repeated ones removed and sorted, joined by "; "; the
// fixed name is used when no title remains.
QByteArray description(const Folder& f) {
    QStringList titles = f.titles.values();
    titles.removeAll(QString());
    titles.removeDuplicates();
    std::sort(titles.begin(), titles.end());
    const QJsonObject by{{u"Name"_s, Program},
                         {u"Version"_s, programVersion()},
                         {u"Description"_s,
                          u"A game in which the participant clicks the numbers of a range in "
                          u"ascending order on a board that places them anew after every click; "
                          u"every game of a study and every click kept in its history."_s}};
    const QJsonObject o{
        {u"Name"_s, titles.isEmpty() ? u"junban study data"_s : titles.join(u"; "_s)},
        {u"BIDSVersion"_s, u"1.8.0"_s},
        {u"DatasetType"_s, u"raw"_s},
        {u"GeneratedBy"_s, QJsonArray{by}}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

QByteArray readme(const Folder& f) {
    QByteArray out =
        "junban study data\n\n"
        "A BIDS dataset of behavioural data written by junban " +
        programVersion().toUtf8() +
        ", a game in which the participant clicks the numbers of a range in ascending order on a "
        "board that places them anew after every click.\n\n"
        "Each run is one game. sub-<participant>/[ses-<session>/]beh/"
        "sub-<participant>[_ses-<session>]_task-<task>_run-<n>_beh.tsv holds one row per click "
        "after the start click (n/a where a click has no value), and the _beh.json beside it "
        "describes every column and holds the screen, the program and the game's own figures: "
        "form and seed, range, hit radius, time limit, why the game ended, hits, elapsed time, "
        "when it finished, its identity (GameUid) and the board size. Positions and distances are "
        "in twips of the board (1/1440 inch, 15 to a pixel at 96 DPI) from its top-left corner.\n\n"
        "Practice games, when exported, are runs of the task <task>practice, numbered by "
        "practice game. A participant with games both with and without a session label has the "
        "label-less ones under ses-none. A game whose run number was already taken in this "
        "folder by another game was given the next free number; StudyRun in its sidecar keeps "
        "the run it was played as. Exporting again adds the new games and leaves every run "
        "file already here as it was.\n\nTasks:\n";
    for (auto it = f.titles.cbegin(); it != f.titles.cend(); ++it)
        out += "  " + it.key().toUtf8() + ": " + it.value().toUtf8() + '\n';
    // Only scored runs are summed; practice games are not counted.
    int runs = 0;
    for (const int n : f.runs)
        runs += n;
    out += "\nParticipants: " + QByteArray::number(f.sessions.size()) +
           "; scored runs: " + QByteArray::number(runs) + ".\n";
    return out;
}

} // namespace

// Steps in order: pick the games, vet the folder, read what it holds, refuse a session clash, read
// the clicks, write each new run, then the summary files. Any failure returns at once with `error`
// set, and `written` lists what was replaced up to then.
BidsExport writeBids(const history::Store& store, const QString& folder, bool withPractice) {
    BidsExport result;
    QList<history::Game> games = store.games({});
    // Games without study information never go out; practice games go out only when asked for.
    games.removeIf(
        [&](const history::Game& g) { return !g.study || (g.study->practice && !withPractice); });
    if (games.isEmpty()) {
        result.error = store.state() == history::Store::State::Unavailable
                           ? u"記録を開けませんでした。"_s + store.notice()
                           : u"書き出す研究のゲームが記録にありません。"_s;
        return result;
    }
    // refusal() may create the folder as it checks it.
    if (result.error = refusal(folder); !result.error.isEmpty())
        return result;
    Folder f = scan(folder);

    // The participants with a ses- level: a labelled game here or a session there.
    QSet<QString> sessioned;
    for (auto it = f.sessions.cbegin(); it != f.sessions.cend(); ++it)
        if (!it->isEmpty())
            sessioned.insert(it.key());
    for (const history::Game& g : games)
        if (!g.study->session.isEmpty())
            sessioned.insert(g.study->participant);
    // Refused before anything is written: a participant already stored flat here cannot gain a
    // ses- level in the same folder.
    for (const QString& sub : sessioned)
        if (f.flat.contains(sub)) {
            result.error =
                u"参加者 %1 のゲームはこのフォルダーにセッションなしで書き出してあります。"
                u"セッションのあるゲームを加えるには、別のフォルダーに書き出してください。"_s.arg(
                    sub);
            return result;
        }

    QHash<qint64, QList<engine::ClickRecord>> clicks;
    QSet<QString> participants;
    for (const history::Game& g : games)
        participants.insert(g.study->participant);
    // Clicks are read once per participant and grouped by game id, so each game finds its own
    // below.
    for (const QString& p : participants) {
        history::Filter filter;
        filter.participant = p;
        if (!store.forEachClick(filter, [&](const history::Game& g, const engine::ClickRecord& c) {
                clicks[g.id].append(c);
                return true;
            })) {
            result.error = u"クリックの記録を読めませんでした。"_s;
            return result;
        }
    }

    for (const history::Game& g : games) {
        const history::StudyInfo& s = *g.study;
        // A game already in the folder, found by uid, is counted as kept and its files are not
        // touched, so exporting again only adds games.
        if (f.uids.contains(g.uid)) {
            ++result.runsKept;
            continue;
        }
        // Only a label-less game of a participant who has a ses- level goes under ses-none.
        const QString ses =
            sessioned.contains(s.participant) && s.session.isEmpty() ? NoLabel : s.session;
        const QString task = s.practice ? s.task + u"practice"_s : s.task;
        const QSet<int>& taken = f.taken[key(s.participant, ses, task)];
        int run = s.run;
        // The next free number: run 2 with 2 and 3 taken becomes run 4. The sidecar's StudyRun
        // still says 2.
        while (taken.contains(run))
            ++run;
        QString name = u"sub-"_s + s.participant;
        QString dir = name + u'/';
        if (!ses.isEmpty()) {
            name += u"_ses-"_s + ses;
            dir += u"ses-"_s + ses + u'/';
        }
        const QString stem = dir + u"beh/"_s + name + u"_task-%1_run-%2_beh"_s.arg(task).arg(run);
        const QList<engine::ClickRecord>& own = clicks[g.id];
        if (!save(folder, stem + u".tsv"_s, runTsv(own), result) ||
            !save(folder, stem + u".json"_s, runSidecar(g, task, own), result))
            return result;
        // Noting the new run marks its number taken for later games of this export and counts it
        // in the summary files.
        note(f, s.participant, ses, task, run, RunOf{g.uid, s.practice, s.title});
        ++result.runsAdded;
    }

    // The summary files describe the whole folder, old runs included. Each is rewritten only when
    // its bytes change, and the chain stops at the first failed save.
    save(folder, u"participants.tsv"_s, participantsTsv(f), result, true) &&
        save(folder, u"participants.json"_s, participantsJson(), result, true) &&
        save(folder, u"README"_s, readme(f), result, true) &&
        save(folder, u"dataset_description.json"_s, description(f), result, true);
    return result;
}

} // namespace study
