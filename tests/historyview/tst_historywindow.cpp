// SPDX-License-Identifier: GPL-3.0-or-later

// The history window as a player reaches it (成績, then 記録), on games played on the
// board or kept through a store of the test's own, in a scratch home.

#include "history/recorder.h"
#include "history/store.h"
#include "history/trend.h"
#include "historyview/detailwindow.h"
#include "historyview/gamesmodel.h"
#include "historyview/historywindow.h"
#include "results/frm2.h"
#include "support/board.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>
#include <QXYSeries>

using namespace Qt::Literals::StringLiterals;
using history::HistoryWindow;
using testing::TestBoard;

namespace {

// The window's controls, found by their names as tools outside it find them.
struct Controls {
    HistoryWindow& w;
    template <class T> T* get(const QString& name) const { return w.findChild<T*>(name); }
    QComboBox* playerBox = get<QComboBox>(u"playerBox"_s);
    QComboBox* countBox = get<QComboBox>(u"countBox"_s);
    QComboBox* participantBox = get<QComboBox>(u"participantBox"_s);
    QLabel* notice = get<QLabel>(u"notice"_s);
    QTableView* table = get<QTableView>(u"table"_s);
    history::GamesModel* rows = static_cast<history::GamesModel*>(table->model());
    QPushButton* cmdCsv = get<QPushButton>(u"cmdCsv"_s);
    QPushButton* cmdSakujo = get<QPushButton>(u"cmdSakujo"_s);
    QLabel* status = get<QLabel>(u"status"_s);
};

// 成績, then 記録 on the results window.
Controls openHistory(TestBoard& t) {
    QTest::mouseClick(t->cmdHyou.button(), Qt::LeftButton);
    QTest::mouseClick(t->frm2()->cmdKiroku.button(), Qt::LeftButton);
    return {*t->historyWindow()};
}

// While it lives, runs `then` on the first modal dialog of `kind` to come up.
struct WhenShown : QTimer {
    WhenShown(const char* kind, const std::function<void(QWidget*)>& then) {
        connect(this, &QTimer::timeout, [this, kind, then] {
            if (QWidget* m = QApplication::activeModalWidget(); m && m->inherits(kind)) {
                stop();
                then(m);
            }
        });
        start(0);
    }
};

// Presses `b`, answers its message box with the button `answer`; returns the box's text.
QString pressAndAnswer(QPushButton* b, const QString& answer) {
    QString text;
    WhenShown box("QMessageBox", [&](QWidget* m) {
        text = static_cast<QMessageBox*>(m)->text();
        for (QAbstractButton* a : static_cast<QMessageBox*>(m)->buttons())
            if (a->text() == answer)
                a->click();
    });
    QTest::mouseClick(b, Qt::LeftButton);
    return text;
}

QStringList row(const Controls& h, int r) {
    QStringList cells;
    for (int c = 0; c < history::GamesModel::Columns; ++c)
        cells << h.rows->index(r, c).data().toString();
    return cells;
}

void clickRow(const Controls& h, int r, Qt::KeyboardModifiers keys = {}) {
    const QRect cell = h.table->visualRect(h.rows->index(r, 0));
    QTest::mouseClick(h.table->viewport(), Qt::LeftButton, keys, cell.center());
}

// The chart draws trendOf() of the games in the table, its axes holding them all.
void drawsTheTableGames(const Controls& h) {
    const history::Trend t = history::trendOf(h.rows->games());
    const QChart* chart = h.get<QChartView>(u"chart"_s)->chart();
    const auto drawn = [&](const QString& name) {
        return chart->findChild<QXYSeries*>(name);
    };
    for (int i = 0; i < t.Counts; ++i) {
        const QString count = QString::number(t.countOf(i));
        QVERIFY(drawn(u"times"_s + count)->points() == t.times[i] &&
                drawn(u"medians"_s + count)->points() == t.medians[i]);
    }
    QVERIFY(drawn(u"best"_s)->points() == t.best && drawn(u"rate"_s)->points() == t.rate);
    const auto* x = static_cast<QValueAxis*>(drawn(u"best"_s)->attachedAxes()[0]);
    const auto* y = static_cast<QValueAxis*>(drawn(u"best"_s)->attachedAxes()[1]);
    // The last game inside the axis, so that its marker is drawn whole.
    QVERIFY(x->max() > t.lastX && x->tickInterval() == t.xTick && y->max() >= t.timeTop);
}

history::DetailWindow* openDetailWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<history::DetailWindow*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

history::Game game(const QString& name, int count, qint64 ms, int clicks = 0) {
    const QDateTime finished(QDate(2026, 12, 7), QTime(18, 3, 12));
    history::Game g{0,  finished, name, 0, count, 0, ms, count, clicks ? clicks : count,
                    {}, {},       {},   {}};
    for (int seq = 1; seq <= clicks; ++seq)
        g.clickLog.append(
            {seq, 10 * seq, 0, 0, 1, 0, 0, 0, engine::ClickOutcome::Empty, -1, 0, 0, {}, 500});
    return g;
}

} // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir home_; // the data folder lies in it
    QString path_ = home_.filePath(u"junban/history.sqlite"_s);

private slots:
    void init() { QDir(QFileInfo(path_).path()).removeRecursively(); }

    void aGameReachedByTheFifthButtonShowsAndNewGamesFollow() {
        TestBoard t(true, path_);
        t->txt1.lineEdit()->setText(u"花子"_s);
        t.playGame(2, 65);
        QTest::mouseClick(t->cmdHyou.button(), Qt::LeftButton);
        // 記録 comes fifth, on a frame widened for it.
        results::Frm2& r = *t->frm2();
        ui::CommandButton& k = r.cmdKiroku;
        QCOMPARE(r.fra3.width(), 4932.0);
        QCOMPARE(QRectF(k.left(), k.top(), k.width(), k.height()), QRectF(3960, 150, 850, 372));

        Controls h = openHistory(t);
        QTRY_COMPARE(row(h, 0).mid(1), QStringList({u"花子"_s, u"20–29"_s, u"10"_s, u"狭"_s,
                                                    u"1分 05秒"_s, u"83 % (10/12)"_s}));
        // Another game while the window is open: it shows at the top.
        t->opt6[1].radio()->click();
        t.playGame(0, 9.5);
        QTRY_COMPARE(h.rows->rowCount(), 2);
        QCOMPARE(row(h, 0).mid(3), QStringList({u"10"_s, u"中"_s, u"09 秒"_s, u"100 % (10/10)"_s}));
        // Asked for again, behind another window or minimised, it comes to the front.
        t->form().activateWindow();
        QTRY_VERIFY(!h.w.isActiveWindow());
        openHistory(t);
        QTRY_VERIFY(h.w.isActiveWindow());
        h.w.showMinimized();
        openHistory(t);
        QTRY_VERIFY(!h.w.isMinimized() && h.w.isActiveWindow());
        QTest::keyClick(&h.w, Qt::Key_Escape);
        QVERIFY(!h.w.isVisible());
        // The board closed while the window asks what to save: the program ends cleanly.
        WhenShown closer("QMessageBox",
                         [&](QWidget*) { QTest::mouseClick(t->cmdEnd.button(), Qt::LeftButton); });
        QTest::mouseClick(openHistory(t).cmdCsv, Qt::LeftButton);
        QVERIFY(!t->form().isVisible() && !h.w.isVisible());
    }

    void theFiltersChooseAndDeletingAndExportTakeTheRowsShown() {
        history::Store store(path_); // the test's own, open beside the window's
        for (const history::Game& g :
             {game(u"A"_s, 10, 30'000), game(u""_s, 10, 5'000), game(u"A"_s, 10, 10'000),
              game(u"A"_s, 20, 70'000), game(u"A"_s, 10, 20'000), game(u"A"_s, 10, 40'000),
              game(u"A"_s, 10, 35'000), game(u"名,\"前\""_s, 20, 50'000, 2400)})
            QVERIFY(store.record(g));
        TestBoard t(true, path_);
        t->txt1.lineEdit()->setText(u"A"_s);
        Controls h = openHistory(t);
        QCOMPARE(h.playerBox->currentText(), u"A"_s);
        QCOMPARE(h.countBox->currentText(), u"20"_s); // the last game's count
        QVERIFY(!h.participantBox->isVisible());      // no study game to choose from

        h.countBox->setCurrentIndex(h.countBox->findText(u"10"_s));
        QCOMPARE(h.rows->rowCount(), 5);

        // すべて for both, kept after a game though one game has no name.
        h.countBox->setCurrentIndex(0);
        h.playerBox->setCurrentIndex(0);
        h.w.refresh();
        QCOMPARE(h.rows->rowCount(), 8);
        drawsTheTableGames(h);

        // Tab leaves the table for the next control rather than its next cell.
        clickRow(h, 1);
        QTRY_VERIFY(h.table->hasFocus());
        QTest::keyClick(h.table, Qt::Key_Tab);
        QVERIFY(!h.table->hasFocus());
        // Newest first: 50 s, 35 s, 40 s, 20 s, ...; the second and the fourth go.
        clickRow(h, 3, Qt::ControlModifier);
        QVERIFY(pressAndAnswer(h.cmdSakujo, u"やめる"_s).contains(u"2 件"_s));
        QCOMPARE(h.rows->rowCount(), 8);
        pressAndAnswer(h.cmdSakujo, u"削除する"_s);

        QString suggested;
        h.w.chooseFile = [&](const QString& s) {
            suggested = s;
            return home_.filePath(u"out.csv"_s);
        };
        QVERIFY(!pressAndAnswer(h.cmdCsv, u"ゲーム"_s).contains(u"研究データ"_s));
        QCOMPARE(suggested,
                 QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                     .filePath(u"junban-history.csv"_s));
        QFile file(home_.filePath(u"out.csv"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 8); // header, six games, the end of the last line
        QVERIFY(lines[1].contains(",\"名,\"\"前\"\"\","));
        const QByteArray kept[] = {",50.000,", ",40.000,", ",70.000,",
                                   ",10.000,", ",5.000,",  ",30.000,"};
        for (int i = 0; i < 6; ++i) // as the table shows them, the two chosen gone
            QVERIFY(lines[i + 1].contains(kept[i]));

        // A file that cannot be written: the player is told, in Japanese.
        h.w.chooseExport = [] {
            return history::ExportChoice::Games;
        };
        h.w.chooseFile = [&](const QString&) {
            return home_.filePath(u"no/such/folder.csv"_s);
        };
        QCOMPARE(pressAndAnswer(h.cmdCsv, u"OK"_s).count(u"保存できませんでした"_s), 1);

        // クリック: every click of the games shown (one game's here), the sidecar beside
        // them; a game finished meanwhile shows once they are saved.
        h.w.chooseExport = {};
        h.w.chooseFile = [&](const QString& s) {
            suggested = s;
            return home_.filePath(u"clicks.csv"_s);
        };
        h.w.progressDelayMs = 0;
        WhenShown during("QProgressDialog", [&](QWidget*) {
            t.playGame();
            t->recorder().flush();
        });
        pressAndAnswer(h.cmdCsv, u"クリック"_s);
        QVERIFY(suggested.endsWith(u"/junban-clicks.csv"_s) &&
                QFile::exists(home_.filePath(u"clicks.json"_s)));
        QVERIFY(h.status->text().endsWith(
            u" に保存しました。（クリックの記録がない 5 ゲームを除く）"_s));
        QCOMPARE(h.rows->rowCount(), 7);
        // 研究データ (BIDS) once the history has a game of a study: its folder chosen.
        history::Game studied = game(u"P"_s, 10, 4000);
        studied.study.emplace().task = u"search"_s;
        studied.study->participant = u"p1"_s;
        studied.study->run = 2;
        QVERIFY(history::Store(path_).record(studied));
        h.w.chooseFile = [&](const QString&) {
            return home_.filePath(u"bids"_s);
        };
        pressAndAnswer(h.cmdCsv, u"研究データ (BIDS)"_s);
        QVERIFY(
            QFile::exists(home_.filePath(u"bids/sub-p1/beh/sub-p1_task-search_run-2_beh.tsv"_s)));
        QVERIFY(h.status->text().startsWith(u"研究のゲーム 1 件を"_s));
        h.w.chooseFile = [&](const QString&) {
            return home_.filePath(u"clicks.csv"_s);
        };
        // The board closed while they are saved: the program ends cleanly and
        // the earlier file stays whole.
        const QByteArray earlier = testing::readAll(home_.filePath(u"clicks.csv"_s));
        WhenShown closer("QProgressDialog",
                         [&](QWidget*) { QTest::mouseClick(t->cmdEnd.button(), Qt::LeftButton); });
        pressAndAnswer(h.cmdCsv, u"クリック"_s);
        QCOMPARE(testing::readAll(home_.filePath(u"clicks.csv"_s)), earlier);
    }

    // A participant's study games: a practice game or a run that ended before
    // its last number is marked in the table and keeps out of the chart.
    void aParticipantIsChosenAndOnlyTheirFinishedRunsAreDrawn() {
        using enum history::EndReason;
        const auto studied = [](const QString& id, int run, bool practice, history::EndReason end,
                                qint64 ms) {
            history::Game g = game(id, 10, ms);
            history::StudyInfo& s = g.study.emplace();
            std::tie(s.participant, s.run, s.practice, s.endReason) =
                std::tuple(id, run, practice, end);
            return g;
        };
        for (const history::Game& g :
             {game(u"A"_s, 10, 9'000), game(u"P1"_s, 10, 8'000),
              studied(u"P1"_s, 1, true, Completed, 2'000), studied(u"P1"_s, 2, true, Stopped, 900),
              studied(u"P1"_s, 1, false, Completed, 30'000),
              studied(u"P2"_s, 1, false, TimeLimit, 500),
              studied(u"P1"_s, 2, false, WindowResized, 1'000),
              studied(u"P1"_s, 3, false, Completed, 20'000),
              studied(u"P1"_s, 4, false, ProgramClosed, 700)})
            QVERIFY(history::Store(path_).record(g));
        TestBoard t(true, path_);
        t->txt1.lineEdit()->setText(u"A"_s);
        Controls h = openHistory(t);
        QVERIFY(h.participantBox->isVisible());
        QCOMPARE(h.participantBox->count(), 3); // すべて, P1, P2
        h.participantBox->setCurrentIndex(h.participantBox->findText(u"P1"_s));
        h.w.refresh(); // as after a game: the participant stays chosen
        QStringList names;
        for (int r = 0; r < h.rows->rowCount(); ++r)
            names << h.rows->index(r, history::GamesModel::Name).data().toString();
        QCOMPARE(names, QStringList({u"P1（プログラム終了）"_s, u"P1"_s, u"P1（画面変更）"_s,
                                     u"P1"_s, u"P1（練習 2・中止）"_s, u"P1（練習 1）"_s}));
        QCOMPARE(h.rows->index(4, 1).data(Qt::ToolTipRole).toString(), u"P1（練習 2・中止）"_s);
        const QChart* chart = h.get<QChartView>(u"chart"_s)->chart();
        QCOMPARE(chart->findChild<QXYSeries*>(u"times10"_s)->points(),
                 QList<QPointF>({{1, 30}, {2, 20}}));
        // Its heading says where the game stood in the study.
        clickRow(h, 4);
        QTest::mouseDClick(h.table->viewport(), Qt::LeftButton, {},
                           h.table->visualRect(h.rows->index(4, 0)).center());
        QVERIFY(openDetailWindow()
                    ->findChild<QLabel*>(u"title"_s)
                    ->text()
                    .endsWith(u"\n参加者 P1　練習 2　中止"_s));
        // A player chosen shows every game of that name again.
        h.playerBox->setCurrentIndex(h.playerBox->findText(u"A"_s));
        QCOMPARE(h.rows->rowCount(), 1);
        h.participantBox->setCurrentIndex(h.participantBox->findText(u"P2"_s));
        QCOMPARE(h.rows->index(0, 1).data().toString(), u"P2（時間切れ）"_s);
        // Opened anew, it shows the player in the name box again.
        QTest::keyClick(&h.w, Qt::Key_Escape);
        QCOMPARE(openHistory(t).rows->rowCount(), 1);
    }

    void aDoubleClickOrEnterOpensOneDetailWindowThatNoLongNameWidens() {
        const QString longName = u"長"_s.repeated(3000);
        for (const QString& name : {u"A"_s, longName})
            QVERIFY(history::Store(path_).record(game(name, 10, 4000)));
        TestBoard t(true, path_);
        Controls h = openHistory(t);
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        // A click chooses a game; the second click of a double click opens it.
        clickRow(h, 1);
        QVERIFY(!openDetailWindow());
        const QRect row1 = h.table->visualRect(h.rows->index(1, 0)); // the cell clicked
        QTest::mouseDClick(h.table->viewport(), Qt::LeftButton, {}, row1.center());
        history::DetailWindow* d = openDetailWindow();
        QVERIFY(d);
        const auto* title = d->findChild<QLabel*>(u"title"_s);
        QVERIFY(title->text().contains(u"　A　0–9　10　"_s));
        const int width = d->width();
        // Enter opens the game chosen in the same window.
        h.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        h.table->setFocus();
        h.table->setCurrentIndex(h.rows->index(0, 1));
        QTest::keyClick(h.table, Qt::Key_Return);
        QCOMPARE(openDetailWindow(), d);
        // A name of 3000 characters widens no window; the whole of it is in the tooltips.
        QVERIFY(d->minimumSizeHint().width() <= width);
        QCOMPARE(title->toolTip(), longName);
        QCOMPARE(h.rows->index(0, 1).data(Qt::ToolTipRole).toString(), longName);
        QCOMPARE(h.playerBox->itemData(h.playerBox->findData(longName), Qt::ToolTipRole), longName);
        // Deleting the game it shows closes the detail window.
        pressAndAnswer(h.cmdSakujo, u"削除する"_s);
        QVERIFY(!d->isVisible());
    }

    void theWindowSaysWhatBecameOfTheFile() {
        const QString folder = QFileInfo(path_).path();
        QDir().mkpath(folder);
        QFile broken(path_);
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write(QByteArray(4096, 'x')) > 0);
        broken.close();
        {
            TestBoard t(true, path_);
            Controls h = openHistory(t);
            QVERIFY(h.notice->isVisible() && !h.notice->text().isEmpty());
            QTest::keyClick(&h.w, Qt::Key_Escape);
            QVERIFY(!openHistory(t).notice->isVisible()); // said once
        }
        { // Written by a newer version (user_version 99, at byte 60 of the header): shown, kept.
            QVERIFY(history::Store(path_).record(game(u"A"_s, 10, 1000)));
            QFile file(path_);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(60) &&
                    file.write(QByteArray("\0\0\0\x63", 4)) == 4);
            file.close();
            TestBoard t(true, path_);
            Controls h = openHistory(t);
            clickRow(h, 0);
            QVERIFY(h.notice->isVisible() && h.rows->rowCount() == 1 && !h.cmdSakujo->isEnabled());
        }
        // The data folder is a file: nothing can be kept there, yet the game goes on.
        QDir(folder).removeRecursively();
        QVERIFY(QFile(folder).open(QIODevice::WriteOnly));
        TestBoard t(true, path_);
        Controls h = openHistory(t);
        QVERIFY(h.notice->isVisible() && h.notice->text().contains(folder));
        t.playGame();
        QVERIFY(h.rows->rowCount() == 0 && !h.cmdCsv->isEnabled() && !h.cmdSakujo->isEnabled());
    }
};

JUNBAN_TEST_MAIN(HistoryWindowTest)
#include "tst_historywindow.moc"
