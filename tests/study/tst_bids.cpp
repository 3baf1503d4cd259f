// SPDX-License-Identifier: GPL-3.0-or-later

// The BIDS dataset of a study as a researcher reads it: games kept in a
// scratch history, exported, and every file read back.

#include "history/store.h"
#include "study/bids.h"
#include "study/commandline.h"
#include "study/generator.h"
#include "support/files.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;
using engine::ClickOutcome;
using testing::readAll;

namespace {

// A game of a study with three clicks: an empty click kept without its
// radius, an early one on 22, the hit.
history::Game played(const QString& participant, const QString& session, int run,
                     bool practice = false) {
    // The clock time's seconds equal the run number, so run 1 finishes at 18:03:01 at a fixed
    // +09:00 offset. The sidecar checks below read FirstNumber 20, Count 10, HitRadius 500,
    // ElapsedMs 4321 and Hits 1 from these values.
    history::Game g{0,      QDateTime(QDate(2026, 12, 7), QTime(18, 3, run), QTimeZone(9 * 3600)),
                    u"n"_s, 20,
                    10,     500,
                    4321,   1,
                    3,      u"line"_s,
                    {},     {},
                    {}};
    // The uid joins participant, session, run and a "p" for practice, so p1's first run is "p11"
    // and the six games recorded in initTestCase all differ. A second game with the same arguments
    // would repeat a uid, which is why the replay later sets its own.
    g.uid = participant + session + QString::number(run) + (practice ? u"p"_s : u""_s);
    // Form 77 feeds both the Form field and runSeed. The screen size 531.4 x 298.9 comes back in
    // the sidecar divided by 1000, as 0.5314 and 0.2989, and TimeLimit comes back as "time_limit".
    g.study = history::StudyInfo{u"search"_s,
                                 u"Visual search"_s,
                                 u"Click in order."_s,
                                 participant,
                                 session,
                                 run,
                                 practice,
                                 77,
                                 1,
                                 true,
                                 60,
                                 history::EndReason::TimeLimit,
                                 1920,
                                 1080,
                                 531.4,
                                 298.9,
                                 96,
                                 u"Debian 12"_s,
                                 u"1.0.0"_s};
    // The last field is the radius and the tenth is the number touched. In the TSV a radius of 0
    // and a touched value of -1 both become "n/a". dt_ms is derived from successive times: 800 - 0
    // = 800, then 1500 - 800 = 700.
    g.clickLog = {
        {1, 800, 100, 200, 20, 110, 230, 32, ClickOutcome::Empty, -1, 9600, 7200, {}, 0},
        {2, 1500, 300, 400, 20, 110, 230, 250, ClickOutcome::Early, 22, 9600, 7200, {}, 500},
        {3, 2250, 111, 232, 20, 110, 230, 2, ClickOutcome::Hit, -1, 9600, 7200, {}, 500}};
    return g;
}

// Lists every file under the folder, recursively and relative to it, sorted so the comparison
// ignores the order of the walk. QDir::Files without QDir::Hidden skips hidden files such as
// .bidsignore.
QStringList files(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(folder).relativeFilePath(it.next()));
    found.sort();
    return found;
}

// A file that is missing or does not parse gives an empty object, so the field checks fail instead
// of crashing.
QJsonObject json(const QString& path) {
    return QJsonDocument::fromJson(readAll(path)).object();
}

// The path stem without its extension, shared by run 1's .json sidecar and its .tsv data.
const QString P1Run1 = u"sub-p1/beh/sub-p1_task-search_run-1_beh"_s;

} // namespace

// Slots run in declaration order and share one history file in a temporary folder that lives as
// long as the object. The first test's counts hold only because it runs before the second test
// records more games.
class BidsTest : public QObject {
    Q_OBJECT
    QTemporaryDir scratch;
    QString storePath;

private slots:
    void initTestCase() {
        // Keeps any standard-path lookups made by the store or the export inside Qt's test
        // folders.
        QStandardPaths::setTestModeEnabled(true);
        storePath = scratch.filePath(u"history.sqlite"_s);
        history::Store store(storePath);
        // p2 has a labelled session and one game without a label.
        for (const history::Game& g :
             {played(u"p1"_s, {}, 1), played(u"p1"_s, {}, 2), played(u"p1"_s, {}, 1, true),
              played(u"p2"_s, u"a"_s, 1), played(u"p2"_s, {}, 1)})
            QVERIFY(store.record(g));
        // A game without study info, which the dataset must leave out: no sub-p3 appears in the
        // listing.
        history::Game ordinary = played(u"p3"_s, {}, 1);
        ordinary.study.reset();
        QVERIFY(store.record(ordinary));
    }

    // Four runs go in: p1 runs 1 and 2, and p2's labelled and unlabelled games. p1's practice game
    // stays out without the practice flag. Because p2 has a labelled session, the game without a
    // label goes under ses-none, while p1 has no session folder at all.
    void theDatasetHoldsEveryScoredRunOfEveryParticipant() {
        const QString out = scratch.filePath(u"first"_s);
        const study::BidsExport done = study::writeBids(history::Store(storePath), out);
        QCOMPARE(done.error, QString());
        QCOMPARE(done.runsAdded, 4);
        QCOMPARE(files(out),
                 (QStringList{u"README"_s, u"dataset_description.json"_s, u"participants.json"_s,
                              u"participants.tsv"_s, P1Run1 + u".json"_s, P1Run1 + u".tsv"_s,
                              u"sub-p1/beh/sub-p1_task-search_run-2_beh.json"_s,
                              u"sub-p1/beh/sub-p1_task-search_run-2_beh.tsv"_s,
                              u"sub-p2/ses-a/beh/sub-p2_ses-a_task-search_run-1_beh.json"_s,
                              u"sub-p2/ses-a/beh/sub-p2_ses-a_task-search_run-1_beh.tsv"_s,
                              u"sub-p2/ses-none/beh/sub-p2_ses-none_task-search_run-1_beh.json"_s,
                              u"sub-p2/ses-none/beh/sub-p2_ses-none_task-search_run-1_beh.tsv"_s}));
        const QList<QByteArray> rows = readAll(out + u'/' + P1Run1 + u".tsv"_s).split('\n');
        QCOMPARE(rows.size(), 5); // the header, three clicks, the last line's end
        QCOMPARE(rows[0], "radius\tseq\tt_ms\tdt_ms\tx\ty\tdue\tdue_x\tdue_y\tdistance\toutcome\t"
                          "touched\tboard_width\tboard_height");
        QCOMPARE(rows[1], "n/a\t1\t800\t800\t100\t200\t20\t110\t230\t32\tempty\tn/a\t9600\t7200");
        QCOMPARE(rows[2], "500\t2\t1500\t700\t300\t400\t20\t110\t230\t250\tearly\t22\t9600\t7200");

        const QJsonObject s = json(out + u'/' + P1Run1 + u".json"_s);
        QCOMPARE(s[u"TaskName"_s].toString(), u"search"_s);
        QCOMPARE(s[u"Instructions"_s].toString(), u"Click in order."_s);
        const QJsonObject screen = s[u"StimulusPresentation"_s].toObject();
        QCOMPARE(screen[u"ScreenResolution"_s].toString(), u"1920x1080"_s);
        QCOMPARE(screen[u"ScreenSize"_s].toArray(), (QJsonArray{0.5314, 0.2989}));
        QCOMPARE(screen[u"OperatingSystem"_s].toString(), u"Debian 12"_s);
        QCOMPARE(screen[u"SoftwareVersion"_s].toString(), u"1.0.0"_s);
        // Run 2's seed is recomputed from the form and the run number, so each run's sidecar
        // carries its own seed.
        QCOMPARE(
            json(out + u"/sub-p1/beh/sub-p1_task-search_run-2_beh.json"_s)[u"Seed"_s].toString(),
            QString::number(study::runSeed(77, 2)));
        QCOMPARE(s[u"Form"_s].toInt(), 77);
        QCOMPARE(s[u"Balanced"_s].toBool(), true);
        QCOMPARE(s[u"FirstNumber"_s].toInt(), 20);
        QCOMPARE(s[u"Count"_s].toInt(), 10);
        QCOMPARE(s[u"HitRadius"_s].toInt(), 500);
        QCOMPARE(s[u"TimeLimitSeconds"_s].toInt(), 60);
        QCOMPARE(s[u"EndReason"_s].toString(), u"time_limit"_s);
        QCOMPARE(s[u"Hits"_s].toInt(), 1);
        QCOMPARE(s[u"ElapsedMs"_s].toInt(), 4321);
        QCOMPARE(s[u"Finished"_s].toString(), u"2026-12-07T18:03:01+09:00"_s);
        QCOMPARE(s[u"GameUid"_s].toString(), u"p11"_s);
        QCOMPARE(s[u"BoardWidth"_s].toInt(), 9600);
        // QJsonObject::keys() returns keys in sorted order, so the expected list is alphabetical,
        // not the order in which levels are declared.
        QCOMPARE(s[u"outcome"_s][u"Levels"_s].toObject().keys(),
                 (QStringList{u"again"_s, u"early"_s, u"empty"_s, u"hit"_s}));
        QCOMPARE(s[u"touched"_s][u"LongName"_s].toString(), u"Number touched"_s);
        QVERIFY(!s.contains(u"game_id"_s)); // a column of the click export only
        // The game without a session label is filed as ses-none, yet its StudySession field reads
        // n/a.
        QCOMPARE(json(out + u"/sub-p2/ses-none/beh/sub-p2_ses-none_task-search_run-1_beh.json"_s)
                     [u"StudySession"_s]
                         .toString(),
                 u"n/a"_s);
        // practice_games is 0 for p1 even though a practice game is stored, because this export
        // leaves practice out. p2's two sessions are counted, while p1's sessions read n/a.
        QCOMPARE(readAll(out + u"/participants.tsv"_s),
                 "participant_id\tsessions\truns\tpractice_games\nsub-p1\tn/a\t2\t0\n"
                 "sub-p2\t2\t2\t0\n");
        QCOMPARE(json(out + u"/dataset_description.json"_s)[u"Name"_s].toString(),
                 u"Visual search"_s);
    }

    // Practice and a second game played as p1's first run come into a folder
    // written before: each a new run, every file of the first export as it was.
    void aSecondExportAddsTheNewGamesAndLeavesEveryRunFile() {
        const QString out = scratch.filePath(u"again"_s);
        QVERIFY(study::writeBids(history::Store(storePath), out).ok());
        const QString tsv = out + u'/' + P1Run1 + u".tsv"_s;
        const QByteArray before = readAll(tsv);
        const QDateTime modified = QFileInfo(tsv).lastModified();
        history::Store store(storePath);
        history::Game replayed = played(u"p1"_s, {}, 1);
        replayed.uid = u"another"_s;
        replayed.elapsedMs = 9999;
        QVERIFY(store.record(replayed));

        // Exports again into the same folder, this time with practice games. Only the replay and
        // the practice game are new; the four earlier runs are counted as kept.
        const study::BidsExport done = study::writeBids(store, out, true);
        QCOMPARE(done.runsAdded, 2);
        QCOMPARE(done.runsKept, 4);
        QCOMPARE(readAll(tsv), before);
        // The unchanged modification time shows that the file was never rewritten, which a byte
        // comparison alone could not show.
        QCOMPARE(QFileInfo(tsv).lastModified(), modified);
        // The replay played as run 1 takes the next free number, run 3, while its sidecar keeps
        // StudyRun 1.
        const QJsonObject moved = json(out + u"/sub-p1/beh/sub-p1_task-search_run-3_beh.json"_s);
        QCOMPARE(moved[u"ElapsedMs"_s].toInt(), 9999);
        QCOMPARE(moved[u"StudyRun"_s].toInt(), 1);
        const QJsonObject practice =
            json(out + u"/sub-p1/beh/sub-p1_task-searchpractice_run-1_beh.json"_s);
        QCOMPARE(practice[u"TaskName"_s].toString(), u"searchpractice"_s);
        QCOMPARE(practice[u"Seed"_s].toString(), QString::number(study::runSeed(77, 0x80000001u)));
        // Row 1 is p1, which now has three runs and one practice game.
        QCOMPARE(readAll(out + u"/participants.tsv"_s).split('\n')[1], "sub-p1\tn/a\t3\t1");

        // A labelled game of p1, who is in the folder without sessions, is refused.
        QVERIFY(store.record(played(u"p1"_s, u"b"_s, 1)));
        // Called without the practice flag on the same folder, the export is refused, and the
        // check matches only a fragment of the error text.
        QVERIFY(
            study::writeBids(store, out).error.contains(u"セッションなしで書き出してあります"_s));
    }

    void aFolderOfSomeoneElsesFilesIsRefused() {
        const QString out = scratch.filePath(u"theirs"_s);
        QVERIFY(QDir().mkpath(out));
        // A hidden file that the export did not write, so files() below still reports the folder
        // as empty.
        testing::writeAll(out + u"/.bidsignore"_s, "mine");
        const study::BidsExport done = study::writeBids(history::Store(storePath), out);
        QVERIFY(done.error.contains(u"junban が書き出したものではないファイルがあります"_s));
        QCOMPARE(files(out), QStringList());
        // The refusal leaves the stranger's file untouched.
        QCOMPARE(readAll(out + u"/.bidsignore"_s), "mine");
    }

    void theCommandLineAsksForTheExportWithItsPracticeGames() {
        // The list begins with the program name, as argv does.
        const auto line = study::readCommandLine(
            {u"junban"_s, u"--export-bids"_s, u"out"_s, u"--with-practice"_s});
        QCOMPARE(int(line.outcome), int(study::CommandLine::Outcome::ExportBids));
        QCOMPARE(line.bidsFolder, u"out"_s);
        QVERIFY(line.withPractice);
    }
};

QTEST_GUILESS_MAIN(BidsTest)
#include "tst_bids.moc"
