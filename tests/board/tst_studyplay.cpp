// SPDX-License-Identifier: GPL-3.0-or-later

// A study played on the board as a participant plays it: the dialog, the
// practice game and the runs announced one after another with the range
// fixed, every game kept with its study whatever ended it, and the same
// boards for everyone who clicks alike.

#include "history/recorder.h"
#include "history/store.h"
#include "results/frm2.h"
#include "shell/studydialog.h"
#include "study/session.h"
#include "support/board.h"
#include "support/testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using history::EndReason;
using testing::TestBoard;

namespace {

study::Protocol protocol(int practice, int runs, bool balanced) {
    return {u"search"_s,
            u"数字探し"_s,
            u"順にクリックしてください。"_s,
            20,
            10,
            500,
            practice,
            runs,
            7,
            balanced,
            60};
}

QPushButton* button(QWidget* dialog, const QString& text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class StudyPlayTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void aStudyRunsFromItsDialogToItsEndKeepingEveryGame() {
        const QString path = dir.filePath(u"history.sqlite"_s);
        TestBoard t(true, path);
        QSettings choices(dir.filePath(u"junban.conf"_s), QSettings::IniFormat);
        t->restoreChoices(choices);
        t->askParticipant(protocol(1, 4, false));
        auto* dialog = t->form().findChild<shell::StudyDialog*>();
        QCOMPARE(dialog->findChild<QLabel*>(u"instructions"_s)->text(),
                 u"順にクリックしてください。"_s);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(u"participant"_s), u"P-1"_s);
        QVERIFY(!button(dialog, u"始める"_s)->isEnabled());
        QVERIFY(dialog->findChild<QLabel*>(u"problem"_s)->text().contains(u"「P-1」"_s));
        dialog->findChild<QLineEdit*>(u"participant"_s)->setText(u"P01"_s);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(u"session"_s), u"p re"_s);
        QVERIFY(!button(dialog, u"始める"_s)->isEnabled());
        dialog->findChild<QLineEdit*>(u"session"_s)->setText(u"pre"_s);
        QTest::mouseClick(button(dialog, u"始める"_s), Qt::LeftButton);

        // The range, count and hit range of the protocol, fixed; the ID shown.
        QCOMPARE(t->s1, 20);
        QCOMPARE(t->s2, 9);
        QVERIFY(t->opt6[1].value());
        QVERIFY(!t->opt1[0].radio()->isEnabledTo(&t->form()) &&
                !t->opt6[0].radio()->isEnabledTo(&t->form()));
        QCOMPARE(t->txt1.text(), u"P01"_s);
        QVERIFY(t->txt1.lineEdit()->isReadOnly());
        QVERIFY(t->lbl4.visible());
        QVERIFY(!t->lbl5.visible()); // the usage hint, which speaks of choices now closed
        QTest::mouseClick(t->cmdHyou.button(), Qt::LeftButton);
        QVERIFY(!t->frm2()->cmdKiroku.enabled()); // nobody else's games for a participant
        QCOMPARE(t->lbl4.caption(),
                 u"練習 1 / 1（制限時間 60 秒）\r\nクリックすると始まります。"_s);

        t.playGame(1, 5); // practice, completed
        QVERIFY(t->lbl4.caption().endsWith(
            u"\r\n\r\n練習はここまでです。\r\n本番 1 / 4（制限時間 60 秒）\r\nクリックすると始まります。"_s));
        t.clickStart(); // run 1: stopped after one hit
        t.clickDue();
        QTest::mouseClick(t->cmdStp.button(), Qt::LeftButton);
        QVERIFY(t->lbl4.caption().startsWith(u"中止しました。\r\n\r\n本番 2 / 4"_s));
        QTest::mouseClick(t->cmdStp.button(), Qt::LeftButton); // between games: nothing
        QVERIFY(t->lbl4.caption().startsWith(u"中止しました。\r\n\r\n本番 2 / 4"_s));
        t.clickStart(); // run 2: the window changes size
        t->form().setOuterWidth(t->form().outerWidth() + 600);
        QVERIFY(t->lbl4.caption().contains(u"本番 3 / 4"_s));
        t.clickStart(); // run 3: a click after the time limit ends it
        t.clickDue();
        t.fakes.clock.advanceSeconds(60);
        t.clickDue();
        QVERIFY(t->lbl4.caption().startsWith(u"時間切れです。\r\n\r\n本番 4 / 4"_s));
        t.clickStart(); // run 4: the timer finds the limit
        t.fakes.clock.advanceSeconds(61);
        t->tmr1_Timer();
        QVERIFY(t->lbl4.caption().contains(u"これで終わりです。"_s));
        t.clickStart(); // the study is over: no game starts
        QVERIFY(!t->swthT);
        QCOMPARE(choices.value(u"name"_s), QVariant()); // the ID is nobody's name
        t->recorder().flush();

        const QList<history::Game> games = history::Store(path).games({});
        QCOMPARE(games.size(), 5);
        const QList<EndReason> reasons{EndReason::Completed, EndReason::Stopped,
                                       EndReason::WindowResized, EndReason::TimeLimit,
                                       EndReason::TimeLimit};
        for (int i = 0; i < 5; ++i) {
            const history::StudyInfo& s = *games[i].study;
            QCOMPARE(s.endReason, reasons[i]);
            QCOMPARE(s.practice, i == 0);
            QCOMPARE(s.run, i == 0 ? 1 : i);
            QCOMPARE(games[i].name, u"P01"_s);
        }
        const history::StudyInfo& s = *games[3].study;
        QCOMPARE(s.session, u"pre"_s);
        QCOMPARE(s.task, u"search"_s);
        QCOMPARE(s.form, 7u);
        QCOMPARE(s.timeLimitS, 60);
        QCOMPARE(s.placementVersion, study::PlacementVersion);
        QCOMPARE(s.programVersion, study::programVersion());
        QCOMPARE(s.screenWidthPx, t->form().screen()->size().width());
        QCOMPARE(s.screenWidthMm, t->form().screen()->physicalSize().width());
        QVERIFY(s.logicalDpi > 0);
        QCOMPARE(games[0].hits, 10);
        QCOMPARE(games[1].hits, 1);
        QCOMPARE(games[1].clicks, 1);
        QCOMPARE(games[3].hits, 1);
        QCOMPARE(games[3].clicks, 1); // the click after the limit is not kept
        QCOMPARE(games[3].elapsedMs, 60000);
        QCOMPARE(history::Store(path).detail(games[1].id)->game.clickLog.size(), 1);
    }

    // Two participants who click alike see the same boards, drawn from the
    // study's seeds and not from the board's generator; with balance every
    // number due lies in its scheduled quadrant; a game running when the
    // program closes is kept too.
    void theSameClicksGiveTheSameBoards() {
        const QString path = dir.filePath(u"same.sqlite"_s);
        std::vector<std::unique_ptr<TestBoard>> boards;
        for (int i = 0; i < 2; ++i) {
            boards.push_back(std::make_unique<TestBoard>(true, i == 0 ? path : QString()));
            boards.back()->fakes.random.engine.seed(i + 1);
            (*boards.back())->startStudy(protocol(0, 1, true), u"P%1"_s.arg(i), {});
        }
        const study::Session& session = *(*boards[0])->study();
        QCOMPARE((*boards[0])->lbl4.caption(),
                 u"本番 1 / 1（制限時間 60 秒）\r\nクリックすると始まります。"_s);
        for (int click = 0; click < 6; ++click) {
            const auto before = (*boards[0])->posX;
            for (auto& t : boards)
                click == 0 ? t->clickStart() : t->clickDue();
            Frm1& a = **boards[0];
            int moved = 0; // each click draws a board of its own, not the last one again
            for (int n = 20; n < 30; ++n)
                moved += a.posX[n] != before[n];
            QVERIFY(moved > 5);
            QCOMPARE(a.posX, (*boards[1])->posX);
            QCOMPARE(a.posY, (*boards[1])->posY);
            const int due = a.s1 + a.c;
            const study::Quadrant q = session.schedule()[std::size_t(due - a.s1)];
            const bool right = q == study::Quadrant::TopRight || q == study::Quadrant::BottomRight;
            const bool bottom =
                q == study::Quadrant::BottomLeft || q == study::Quadrant::BottomRight;
            QCOMPARE(2 * a.posX[due] >= a.form().outerWidth(), right);
            QCOMPARE(2 * a.posY[due] >= a.form().outerHeight(), bottom);
        }
        QTest::mouseClick((*boards[0])->cmdEnd.button(), Qt::LeftButton);
        const QList<history::Game> games = history::Store(path).games({});
        QCOMPARE(games.size(), 1);
        QCOMPARE(games[0].study->endReason, EndReason::ProgramClosed);
        QCOMPARE(games[0].hits, 5);
    }
};

JUNBAN_TEST_MAIN(StudyPlayTest)
#include "tst_studyplay.moc"
