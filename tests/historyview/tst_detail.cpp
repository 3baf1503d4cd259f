// SPDX-License-Identifier: GPL-3.0-or-later

// The detail window of one kept game, driven by the keys, the slider and the
// buttons, on a fixed game of ten numbers with three misses (tst_historywindow
// opens it from the history table).

#include "historyview/detailwindow.h"
#include "historyview/historywindow.h"
#include "historyview/replayview.h"
#include "support/board.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QBarSet>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using engine::ClickOutcome;
using history::DetailWindow;
using history::GameDetail;

namespace {

// Numbers 0 .. 9 on a board of 12 000 × 7 000 twips; number i stands at
// x = 1 000 + 1 100 i, its height changing with every click. Misses: an empty
// click while 1 is due, 5 while 2 is due, 1 again while 4 is due.
GameDetail fixedGame(GameDetail::Clicks kept = GameDetail::Clicks::Whole) {
    const int due[] = {0, 1, 1, 2, 2, 3, 4, 4, 5, 6, 7, 8, 9};
    const int tMs[] = {400, 700, 1000, 1400, 1600, 2000, 2500, 2700, 2900, 3100, 3400, 3600, 4000};
    GameDetail d;
    d.kept = kept;
    d.game.name = u"花子"_s;
    d.game.count = 10;
    d.game.radius = 500;
    d.game.hits = 10;
    d.game.clicks = 13;
    d.game.elapsedMs = 4000;
    for (int i = 0; i < 13; ++i) {
        engine::ClickRecord r;
        r.seq = i + 1;
        r.tMs = tMs[i];
        r.due = due[i];
        r.outcome = i == 1   ? ClickOutcome::Empty
                    : i == 3 ? ClickOutcome::Early
                    : i == 6 ? ClickOutcome::Again
                             : ClickOutcome::Hit;
        r.touched = i == 3 ? 5 : i == 6 ? 1 : -1;
        r.boardWidth = 12000;
        r.boardHeight = 7000;
        r.radius = i < 5 ? 700 : 500; // the range narrowed after the fifth click
        const auto at = [&](int n) {
            return QPoint(1000 + 1100 * n, 1000 + 500 * ((3 * n + r.seq) % 11));
        };
        if (kept == GameDetail::Clicks::Whole)
            for (int n = 0; n < 10; ++n)
                r.positions << at(n);
        r.dueX = at(r.due).x();
        r.dueY = at(r.due).y();
        const QPoint point = i == 1 ? QPoint(11500, 6500) : at(r.touched >= 0 ? r.touched : r.due);
        r.x = point.x();
        r.y = point.y();
        d.game.clickLog << r;
    }
    return d;
}

// A control of the window, found by its name as tools outside it find it.
template <class T = QWidget> T* part(const QObject* w, const QString& name) {
    return w->findChild<T*>(name);
}

} // namespace

class DetailTest : public QObject {
    Q_OBJECT

private slots:
    void aReplayStepsWithTheKeysAndTheSliderAndPlaysAtThePacePlayed() {
        DetailWindow w;
        w.open(fixedGame());
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(part(&w, u"replayPart"_s)->isVisible() && part(&w, u"chartsPart"_s)->isVisible() &&
                !part(&w, u"notice"_s)->isVisible());
        auto* replay = part<history::ReplayView>(&w, u"replay"_s);
        auto* slider = part<QSlider>(&w, u"slider"_s);
        auto* play = part<QPushButton>(&w, u"cmdPlay"_s);
        const auto* timer = part<QTimer>(&w, u"playTimer"_s);
        QCOMPARE(replay->click()->seq, 1);
        const auto key = [&](Qt::Key k) {
            QTest::keyClick(QApplication::focusWidget(), k);
            return replay->click()->seq;
        };
        QCOMPARE(key(Qt::Key_Right), 2);
        QCOMPARE(key(Qt::Key_End), 13);
        QCOMPARE(key(Qt::Key_Left), 12);
        QCOMPARE(key(Qt::Key_Home), 1);
        slider->setValue(3);
        QCOMPARE(replay->click()->seq, 4);
        QCOMPARE(part<QLabel>(&w, u"stepLabel"_s)->text(),
                 u"クリック 4 / 13　1.40 秒　次の数字 2　早すぎ（5）"_s);

        // The early click's cross lies on 5 in its colour; 2 is ringed in red at its radius.
        const QImage image = replay->grab().toImage();
        const QTransform t = replay->boardToView();
        QCOMPARE(image.pixelColor(t.map(QPointF(6500, 5000)).toPoint()),
                 history::outcomeColour(ClickOutcome::Early));
        const QPointF ringLeft = t.map(QPointF(3200 - 700, 6000)) - QPointF(2, 0);
        QCOMPARE(image.pixelColor(ringLeft.toPoint()), QColor(255, 0, 0));

        // The wheel and + zoom around the click shown, which the zoom follows
        // to the next click (2 at x 3 200, out of view around 5 at 6 500);
        // − zooms out and 0 shows the whole board again.
        const auto clickInView = [&] {
            return replay->boardToView().map(QPointF(replay->click()->x, replay->click()->y));
        };
        QWheelEvent wheel(QPointF(5, 5), replay->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(replay, &wheel);
        QCOMPARE(replay->zoom(), 1.25 * 1.25);
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus);
        QVERIFY((clickInView() - QRectF(replay->rect()).center()).manhattanLength() < 1);
        QCOMPARE(key(Qt::Key_Right), 5);
        QVERIFY(replay->rect().contains(clickInView().toPoint()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus);
        QCOMPARE(replay->zoom(), std::pow(1.25, 7));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        QVERIFY(QRectF(replay->rect()).contains(t.mapRect(QRectF(0, 0, 12000, 7000))));
        QCOMPARE(replay->boardToView(), t);
        slider->setValue(3);

        // Played at ×2: each wait is half the player's; it stops at the last click.
        part<QRadioButton>(&w, u"speed2"_s)->click();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(play->text(), u"停止"_s);
        QCOMPARE(timer->interval(), (1600 - 1400) / 2);
        QTRY_COMPARE(play->text(), u"再生"_s);
        QCOMPARE(slider->value(), 12);
        // From the last click it plays from the first; Space stops it there.
        QTest::mouseClick(play, Qt::LeftButton);
        QCOMPARE(slider->value(), 0);
        QVERIFY(timer->isActive());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(play->text() == u"再生"_s && !timer->isActive());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    void theWindowShowsOnlyWhatWasKept_data() {
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("replay");
        QTest::addColumn<bool>("charts");
        QTest::addColumn<QString>("notice");
        QTest::newRow("a game without clicks says so")
            << int(GameDetail::Clicks::None) << false << false << u"クリックの記録がありません"_s;
        QTest::newRow("a game without boards shows its charts but no replay")
            << int(GameDetail::Clicks::NoBoards) << false << true
            << u"盤面の配置を読み込めなかった"_s;
    }
    void theWindowShowsOnlyWhatWasKept() {
        QFETCH(int, kept);
        QFETCH(bool, replay);
        QFETCH(bool, charts);
        QFETCH(QString, notice);
        DetailWindow w;
        w.open(fixedGame(GameDetail::Clicks(kept)));
        QCOMPARE(part(&w, u"replayPart"_s)->isVisible(), replay);
        QCOMPARE(part(&w, u"chartsPart"_s)->isVisible(), charts);
        const auto* line = part<QLabel>(&w, u"notice"_s);
        QVERIFY(line->isVisible() && line->text().contains(notice));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Space);
        QVERIFY(!part<QTimer>(&w, u"playTimer"_s)->isActive());
        // The same window then shows a whole game in its place, on most of
        // the screen again and wholly on it.
        w.open(fixedGame());
        QVERIFY(part(&w, u"replayPart"_s)->isVisible() && !line->isVisible());
        QCOMPARE(part<history::ReplayView>(&w, u"replay"_s)->click()->seq, 1);
        const QRect screen = w.screen()->availableGeometry();
        QVERIFY(screen.contains(w.frameGeometry()));
        QVERIFY(w.width() >= screen.width() * 8 / 10 && w.height() >= screen.height() * 8 / 10);
        QVERIFY(part(&w, u"replayPart"_s)->width() > part(&w, u"chartsPart"_s)->width());
        // A board that could not be read drops only its own click's picture.
        GameDetail oneUnread = fixedGame();
        oneUnread.game.clickLog[2].positions.clear();
        w.open(oneUnread);
        part<QSlider>(&w, u"slider"_s)->setValue(2);
        QVERIFY(part(&w, u"replayPart"_s)->isVisible());
        QVERIFY(part<QLabel>(&w, u"stepLabel"_s)->text().endsWith(u"読み込めませんでした"_s));
    }

    void theChartsShowTheSlowestNumbersAndTheMissesByClass() {
        DetailWindow w;
        w.open(fixedGame(GameDetail::Clicks::NoBoards));
        // 0.4, 0.6, 0.6, 0.4, 0.7, 0.2, 0.2, 0.3, 0.2, 0.4 s: 4, then 1 and 2.
        const QChart* chart = part<QChartView>(&w, u"chart"_s)->chart();
        const auto* times = part<QBarSet>(chart, u"times"_s);
        const auto* slowest = part<QBarSet>(chart, u"slowest"_s);
        QCOMPARE(slowest->at(4) + times->at(4), 0.7);
        QCOMPARE(times->at(4) + slowest->at(3), 0.0);
        // 0 .. 4 stand on the left half: a median search of 0.3 s against 0.2 s.
        QCOMPARE(part<QLabel>(&w, u"leftRight"_s)->text().section(u'（', 0, 0),
                 u"左右の差：+50.0 %"_s);
        QVERIFY(part<QLabel>(&w, u"misses"_s)->text().contains(u"早すぎ（先の数字）：<b>1</b>"_s));
        // A quarter where no number was due is hatched, unlike any time.
        const auto hatched = [&] {
            const QImage map = part(&w, u"map"_s)->grab().toImage();
            for (int y = 0; y < map.height(); ++y)
                for (int x = 0; x < map.width(); ++x)
                    if (map.pixelColor(x, y) == QColor(150, 150, 150))
                        return true;
            return false;
        };
        QVERIFY(!hatched());
        GameDetail top = fixedGame(GameDetail::Clicks::NoBoards);
        for (engine::ClickRecord& c : top.game.clickLog)
            c.dueY = 1000;
        w.open(top);
        QVERIFY(hatched());
    }

    void theNumbersStayLegibleOnABoardOfAHighResolutionScreen() {
        GameDetail big = fixedGame();
        for (engine::ClickRecord& c : big.game.clickLog) {
            c.boardWidth = 57600;
            c.boardHeight = 32115;
        }
        DetailWindow w;
        w.open(big);
        const auto* view = part<history::ReplayView>(&w, u"replay"_s);
        QVERIFY(view->boardToView().m11() < 0.02);
        const QFontMetricsF digits(view->numberFont());
        QVERIFY(digits.tightBoundingRect(u"0123456789"_s).height() >= 12);
    }

    // Closed, a window keeps its place; the next run opens it there, or at
    // the default size where that place is no longer wholly on the screen.
    void theWindowsReopenWhereThePlayerLeftThem() {
        QTemporaryDir home;
        QSettings choices(home.filePath(u"junban.conf"_s), QSettings::IniFormat);
        testing::TestBoard t(true, home.filePath(u"junban/history.sqlite"_s));
        t->restoreChoices(choices);
        t->showHistory();
        history::HistoryWindow& h = *t->historyWindow();
        const QRect place(30, 40, 500, 400);
        h.setGeometry(place);
        h.close();
        QVERIFY(testing::readAll(home.filePath(u"junban.conf"_s)).contains("historyWindow"));
        choices.setValue(u"historyWindow"_s, place.translated(-31, 0));
        QCOMPARE(history::HistoryWindow(t->recorder(), {}, &choices).size(),
                 history::HistoryWindow(t->recorder(), {}).size());
        choices.setValue(u"detailWindow"_s, place);
        DetailWindow fresh(&choices);
        fresh.open(fixedGame(GameDetail::Clicks::None));
        QCOMPARE(fresh.geometry(), place);
    }
};

JUNBAN_TEST_MAIN(DetailTest)
#include "tst_detail.moc"
