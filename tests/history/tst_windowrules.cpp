// SPDX-License-Identifier: GPL-3.0-or-later

// The rules the history's windows follow, without the windows: how the
// detail window's replay steps and waits, and which notice about the file
// the history window shows.

#include "history/noticeorder.h"
#include "history/replaystep.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using history::Store;
using L = QList<int>;

class WindowRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Clicks at `times` (ms since the start click): a step to click `asked`
    // at `speed` shows click `shown`, waits `wait` ms there before the next
    // (-1: playing stops there), and play pressed there starts at `playFrom`.
    void aReplayStepsWithinTheClicksAndWaitsAsPlayed_data() {
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<L>("askedSpeed");
        QTest::addColumn<L>("shownWaitPlayFrom");
        const QList<qint64> game = {400, 700, 1100, 1100, 1900};
        QTest::newRow("before the first it shows the first") << game << L{-1, 1} << L{0, 300, 0};
        QTest::newRow("at x2 it waits half the time played") << game << L{1, 2} << L{1, 200, 1};
        QTest::newRow("at x4 a quarter") << game << L{3, 4} << L{3, 200, 3};
        QTest::newRow("clicks at one time follow at once") << game << L{2, 1} << L{2, 0, 2};
        QTest::newRow("past the last the last, which plays anew") << game << L{9, 1} << L{4, -1, 0};
        QTest::newRow("a pause of days waits a day")
            << QList<qint64>{0, 100'000'000'000} << L{0, 1} << L{0, 86'400'000, 0};
        QTest::newRow("clicks out of order follow at once")
            << QList<qint64>{500, 400, 900} << L{0, 1} << L{0, 0, 0};
        QTest::newRow("a game without clicks shows none")
            << QList<qint64>{} << L{0, 1} << L{-1, -1, 0};
    }
    void aReplayStepsWithinTheClicksAndWaitsAsPlayed() {
        QFETCH(QList<qint64>, times);
        QFETCH(L, askedSpeed);
        QList<engine::ClickRecord> clicks(times.size());
        for (qsizetype i = 0; i < times.size(); ++i)
            clicks[i].tMs = times[i];
        const history::ReplayStepper stepper(clicks);
        const int shown = stepper.clamp(askedSpeed[0]);
        QTEST((L{shown, stepper.waitAfter(shown, askedSpeed[1]).value_or(-1),
                 stepper.playFrom(shown)}),
              "shownWaitPlayFrom");
    }

    // What the store and the recorder say (S, R), and whether a file set
    // aside has been said before: the notice shown, and whether it has been
    // said after.
    void theHistoryWindowShowsOneNoticeInOrder_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("heldBack");
        QTest::addColumn<QString>("recorder");
        QTest::addColumn<bool>("said");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("saidAfter");
        const int ready = int(Store::State::Ready), readOnly = int(Store::State::ReadOnly);
        const int unavailable = int(Store::State::Unavailable);
        const QString s = u"S"_s, r = u"R"_s, none;
        const bool T = true, F = false;
        QTest::newRow("a file that cannot be kept comes first")
            << unavailable << s << 2 << r << T << s << T;
        QTest::newRow("a read-only file too") << readOnly << s << 0 << none << F << s << F;
        QTest::newRow("then games held back, always") << ready << s << 1 << r << T << r << T;
        QTest::newRow("then the recorder's file set aside") << ready << s << 0 << r << F << r << T;
        QTest::newRow("or the store's") << ready << s << 0 << none << F << s << T;
        QTest::newRow("but once") << ready << s << 0 << r << T << none << T;
        QTest::newRow("nothing said is nothing") << ready << none << 0 << none << F << none << F;
    }
    void theHistoryWindowShowsOneNoticeInOrder() {
        QFETCH(int, state);
        QFETCH(QString, store);
        QFETCH(int, heldBack);
        QFETCH(QString, recorder);
        QFETCH(bool, said);
        QTEST(history::noticeToShow({Store::State(state), store, heldBack, recorder}, said),
              "shown");
        QTEST(said, "saidAfter");
    }
};

QTEST_GUILESS_MAIN(WindowRulesTest)
#include "tst_windowrules.moc"
