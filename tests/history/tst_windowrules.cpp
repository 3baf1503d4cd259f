// SPDX-License-Identifier: GPL-3.0-or-later

// The rules the history's windows follow, without the windows: how the
// detail window's replay steps and waits, and which notice about the file
// the history window shows.

#include "history/noticeorder.h"
#include "history/replaystep.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using history::Store;

class WindowRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Clicks at `times` (ms since the start click); a step to click `asked`
    // at `speed` shows click `shown`, waits `wait` ms there before the next
    // (-1: playing stops there), and play pressed there starts at `playFrom`.
    void aReplayStepsWithinTheClicksAndWaitsAsPlayed_data() {
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QList<int>>("askedSpeed");
        QTest::addColumn<QList<int>>("shownWaitPlayFrom");
        const QList<qint64> game = {400, 700, 1100, 1100, 1900};
        QTest::newRow("before the first click it shows the first and waits the 300 ms played")
            << game << QList<int>{-1, 1} << QList<int>{0, 300, 0};
        QTest::newRow("at x2 it waits half the time played")
            << game << QList<int>{1, 2} << QList<int>{1, 200, 1};
        QTest::newRow("at x4 a quarter") << game << QList<int>{3, 4} << QList<int>{3, 200, 3};
        QTest::newRow("two clicks at one time follow at once")
            << game << QList<int>{2, 1} << QList<int>{2, 0, 2};
        QTest::newRow("past the last it shows the last, where playing stops and starts anew")
            << game << QList<int>{9, 1} << QList<int>{4, -1, 0};
        QTest::newRow("a pause longer than a day waits a day")
            << QList<qint64>{0, 100'000'000'000} << QList<int>{0, 1}
            << QList<int>{0, 86'400'000, 0};
        QTest::newRow("clicks out of order follow at once")
            << QList<qint64>{500, 400, 900} << QList<int>{0, 1} << QList<int>{0, 0, 0};
        QTest::newRow("a game without clicks shows none")
            << QList<qint64>{} << QList<int>{0, 1} << QList<int>{-1, -1, 0};
    }
    void aReplayStepsWithinTheClicksAndWaitsAsPlayed() {
        QFETCH(QList<qint64>, times);
        QFETCH(QList<int>, askedSpeed);
        QList<engine::ClickRecord> clicks(times.size());
        for (qsizetype i = 0; i < times.size(); ++i)
            clicks[i].tMs = times[i];
        const history::ReplayStepper stepper(clicks);
        const int shown = stepper.clamp(askedSpeed[0]);
        QTEST((QList<int>{shown, stepper.waitAfter(shown, askedSpeed[1]).value_or(-1),
                          stepper.playFrom(shown)}),
              "shownWaitPlayFrom");
    }

    // What the store and the recorder say, and whether a file set aside has
    // been said before: the notice shown, and whether it has been said after.
    void theHistoryWindowShowsOneNoticeInOrder_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("heldBack");
        QTest::addColumn<QString>("recorder");
        QTest::addColumn<bool>("said");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("saidAfter");
        const int ready = int(Store::State::Ready), readOnly = int(Store::State::ReadOnly);
        QTest::newRow("a file that cannot be written comes before games held back, always")
            << int(Store::State::Unavailable) << u"S"_s << 2 << u"R"_s << true << u"S"_s << true;
        QTest::newRow("a read-only file too")
            << readOnly << u"S"_s << 0 << u""_s << false << u"S"_s << false;
        QTest::newRow("games held back are said as long as they wait")
            << ready << u"S"_s << 1 << u"R"_s << true << u"R"_s << true;
        QTest::newRow("the recorder's file set aside comes before the store's")
            << ready << u"S"_s << 0 << u"R"_s << false << u"R"_s << true;
        QTest::newRow("the store's is said")
            << ready << u"S"_s << 0 << u""_s << false << u"S"_s << true;
        QTest::newRow("but once") << ready << u"S"_s << 0 << u"R"_s << true << u""_s << true;
        QTest::newRow("nothing said leaves a file set aside later to be said")
            << ready << u""_s << 0 << u""_s << false << u""_s << false;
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
