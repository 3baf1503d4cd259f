// SPDX-License-Identifier: GPL-3.0-or-later

// The board window as a player finds and handles it: start-up, the layout
// after every resize, the range options, and the colour and sound commands.

#include "results/frm2.h"
#include "shell/choices.h"
#include "support/board.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using testing::TestBoard;

// What a board shows of the choices a player can make, control by control.
static QStringList choicesShown(Frm1& f) {
    // Lists, in a fixed order, the name box, the sound button's tooltip, each radio button's
    // checked and enabled flags, then the range, colours and both switches, so two boards compare
    // as one list and any differing choice makes the lists unequal.
    QStringList shown{f.txt1.text(), f.cmdOto.toolTipText()};
    for (const QRadioButton* o : f.form().findChildren<QRadioButton*>())
        shown << u"%1 %2"_s.arg(o->isChecked()).arg(o->isEnabled());
    // Colours go in as ints and the two switches as 0 or 1, so one loop prints them all.
    for (const int v : {f.s1, f.s2, f.Mojicolr, f.Haicolr, f.Tugicolr, f.lbl2[13].foreColor(),
                        f.opt6[2].backColor(), f.cmndlg1.color(), int(f.swthOto), int(f.swthTugi)})
        shown << QString::number(v);
    return shown;
}

// Each slot builds its own board or window, so nothing chosen in one test carries into the next.
class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void startsMaximisedWithTheDesignedChoices() {
        TestBoard t(false);
        QCOMPARE(t->form().windowStateCode(), 2);
        // Before any game the usage hint is shown and the announcement label is hidden, the
        // reverse of what a study sets up.
        QVERIFY(t->lbl5.visible() && !t->lbl4.visible());
        QVERIFY(t->form().backColor() == design::Pale && t->form().foreColor() == design::Ink);
        QCOMPARE(t->lbl4.foreColor(), ui::RGB(0, 64, 0));
        QCOMPARE(t->cmdOto.toolTipText(), u"正解の時の音を止めます"_s);
    }

    // A designed place that reaches past the screen's free area (less the
    // frame a window manager adds: before the first show, a title bar of 40
    // pixels and borders of 8) is moved in whole, and only a size larger than
    // that area is shrunk to it.
    void aWindowNeverOpensPartlyOffTheScreen() {
        ui::FormWindow w;
        // The free area less a frame of 8 pixels left, right and bottom and 40 at the top, so
        // every expected rectangle is in client pixels.
        const QRect free = w.screen()->availableGeometry().marginsRemoved({8, 40, 8, 8});
        // Client geometry is set in twips, so each pixel value is multiplied by this factor.
        const double tpp = ui::twipsPerPixel();
        w.setClientGeometry(15 * tpp, 50 * tpp, 100 * tpp, 50 * tpp);
        QCOMPARE(w.geometry(), QRect(15, 50, 100, 50));
        w.setClientGeometry((free.right() - 99) * tpp, (free.bottom() - 49) * tpp, 300 * tpp,
                            200 * tpp);
        // Asked to start 99 pixels from the right edge with a width of 300, the window is moved
        // left in whole to free.right() − 299, so it ends at the edge; its size stays 300 × 200.
        QCOMPARE(w.geometry(), QRect(free.right() - 299, free.bottom() - 199, 300, 200));
        w.setClientGeometry(-50 * tpp, 10 * tpp, (free.width() + 40) * tpp, 100 * tpp);
        // Starting 50 pixels left of the screen and 40 wider than the free area, it is moved to
        // the left edge and shrunk to the free width, while its height of 100 fits and is kept.
        QCOMPARE(w.geometry(), QRect(free.left(), free.top(), free.width(), 100));
    }

    void everyResizeLaysOutTheStartScreenAndAbandonsTheGame() {
        TestBoard t;
        // Each drawn item as its text and first point, so the start screen can be compared after a
        // restore.
        const auto startScreen = [&t] {
            QStringList texts;
            for (const ui::DrawItem& i : t->board().items())
                texts << u"%1 at %2, %3"_s.arg(i.text).arg(i.x1).arg(i.y1);
            return texts;
        };
        t.clickStart();
        t->form().resize(1200, 700); // outer 18060 twips wide, wider than the screen
        // The resize during a game ended it: the game flag is off and the timer is stopped.
        QVERIFY(!t->swthT && !t->tmr1.running());
        QCOMPARE(t->fra0.left(), 3196.0);
        QCOMPARE(t->lbl4.left(), 6630.0);
        QCOMPARE(QPointF(t->lbl5.left(), t->lbl5.top()), QPointF(5424, 1000));
        QCOMPARE(t->lbl5.widget()->geometry(), QRect(362, 67, 480, 96));
        QCOMPARE(t->lbl5.caption(),
                 u"正解のときの音を止めるには、\r\n上右の［音］ボタンをクリックして"
                 u"下さい。\r\n的中の範囲は上の［狭・中・広］で調節できます。"_s);
        const QStringList expected = {u"クリックでスタート！ at 7430, 3700"_s,
                                      u"20から21・22‥と順にクリックしてください at 6630, 4300"_s};
        QCOMPARE(startScreen(), expected);
        // Minimised during a game: the game ends; restored: the start screen again.
        t.clickStart();
        t->form().setWindowStateCode(1);
        QVERIFY(!t->swthT && !t->tmr1.running());
        // Clearing the board first means the expected items can only come from the restore
        // redrawing the start screen.
        t->board().cls();
        t->form().setWindowStateCode(0);
        QCOMPARE(startScreen(), expected);
        // Too small: raised to the minimum size, one dimension per run.
        t->form().resize(300, 200);
        // The bounds leave a slack of under 15 twips above each minimum, for a size reached in
        // whole pixels.
        QVERIFY(t->form().outerWidth() >= 11000 && t->form().outerWidth() < 11015);
        QVERIFY(t->form().outerHeight() >= 6000 && t->form().outerHeight() < 6015);
    }

    void aClickOnTheHintReachesTheBoardAtItsExactPoint() {
        TestBoard t;
        t->form().resize(1200, 700);
        const int x = ui::toInteger(t->lbl5.left()) + 3007; // not a whole pixel
        // The point lies inside the hint label, yet it must start a game and be stored in ClikX
        // and ClikY as the same twips, unrounded.
        t.click(x, 1307);
        QVERIFY(t->swthT);
        QCOMPARE(QPoint(t->ClikX, t->ClikY), QPoint(x, 1307));
    }

    // Each row clicks option buttons in turn; afterwards the range and the
    // enabled buttons must be as listed.
    void rangeOptionsStayCompatible_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("s1");
        QTest::addColumn<int>("s2");
        QTest::addColumn<QList<int>>("disabled");
        QTest::newRow("count 50 disables the starts 60 to 80")
            << QList<int>{13} << 20 << 49 << QList<int>{6, 7, 8};
        QTest::newRow("start 80 disables the counts 30 to 50")
            << QList<int>{8} << 80 << 9 << QList<int>{11, 12, 13};
        QTest::newRow("start 50, count 50") << QList<int>{5, 13} << 50 << 49 << QList<int>{6, 7, 8};
        QTest::newRow("back to start 0 enables every count")
            << QList<int>{7, 11, 0} << 0 << 29 << QList<int>{8};
        QTest::newRow("count 30 after start 70")
            << QList<int>{7, 11} << 70 << 29 << QList<int>{8, 12, 13};
        QTest::newRow("start 60 after start 80 enables the counts 30 and 40 again")
            << QList<int>{8, 6} << 60 << 9 << QList<int>{13};
        QTest::newRow("count 40 after count 50 enables the start 60 again")
            << QList<int>{13, 12} << 20 << 39 << QList<int>{7, 8};
        QTest::newRow("count 10 after count 50 enables every start")
            << QList<int>{13, 9} << 20 << 9 << QList<int>{};
        QTest::newRow("start 0 keeps what count 50 disabled, count 30 enables 60 and 70")
            << QList<int>{13, 0, 11} << 0 << 29 << QList<int>{8};
    }
    void rangeOptionsStayCompatible() {
        QFETCH(QList<int>, clicks);
        QFETCH(int, s1);
        QFETCH(int, s2);
        QFETCH(QList<int>, disabled);
        TestBoard t;
        for (int i : clicks)
            QTest::mouseClick(t->opt1[i].radio(), Qt::LeftButton);
        QCOMPARE(QList<int>({t->s1, t->s2}), QList<int>({s1, s2}));
        QList<int> off;
        // All 14 buttons are scanned in index order, the order in which each row lists the
        // disabled ones.
        for (int i = 0; i < 14; ++i)
            if (!t->opt1[i].enabled())
                off << i;
        QCOMPARE(off, disabled);
    }

    void aRangeChangeAbandonsTheGameAndNamesTheNewRange() {
        TestBoard t;
        t.clickStart();
        QTest::mouseClick(t->opt1[3].radio(), Qt::LeftButton);
        QVERIFY(!t->swthT && t->lbl4.visible());
        // The last drawn item names 30 as the first number after button 3.
        QCOMPARE(t->board().items().back().text, u"30から31・32‥と順にクリックしてください"_s);
    }

    void theNextNumberLabelsToggleTheirColour() {
        TestBoard t;
        t.clickStart();
        t.clickDue(); // MJcolr is now the ink
        // Each click on the second label flips Tugicolr, red first because the first hit left the
        // ink; the hit that follows must paint both next-number labels in the chosen colour, not
        // reset it.
        for (const ui::Colour expected : {design::Red, design::Ink, design::Red}) {
            QTest::mouseClick(t->lbl1[1].widget(), Qt::LeftButton);
            QCOMPARE(t->Tugicolr, expected);
            t.clickDue(); // a hit keeps the colour chosen
            QVERIFY(t->lbl1[0].foreColor() == expected && t->lbl1[1].foreColor() == expected);
        }
    }

    void theColourCommandsRecolourTheirControls() {
        TestBoard t;
        constexpr ui::Colour text = ui::RGB(1, 2, 3), back = ui::RGB(40, 50, 60);
        auto& picker = t.fakes.colorPicker;
        // Answers are taken in order, one per picker call; nullopt stands for a cancelled dialog.
        picker.answers = {std::nullopt, text, std::nullopt, back};
        QTest::mouseClick(t->cmdCol1.button(), Qt::LeftButton); // cancelled
        // The text picker opened with white, and the cancel left the label's colour as it was.
        QCOMPARE(picker.lastInitial, design::White);
        QCOMPARE(t->lbl2[0].foreColor(), 0);
        QTest::mouseClick(t->cmdCol1.button(), Qt::LeftButton);
        for (const ui::Control* c : std::initializer_list<const ui::Control*>{
                 &t->fra0, &t->fra1[0], &t->fra1[1], &t->fra1[2], &t->lbl1[0], &t->lbl1[1],
                 &t->lbl3[0], &t->lbl3[1], &t->lbl4, &t->lbl2[0], &t->lbl2[13], &t->lbl6[0],
                 &t->lbl6[2]})
            QCOMPARE(c->foreColor(), text);
        QCOMPARE(t->form().foreColor(), text);
        QCOMPARE(t->lblT.foreColor(), ui::RGB(0, 192, 192));
        // The elapsed time is drawn clear of the stop button that overlaps its label's end.
        const QFontMetricsF clock(t->lblT.widget()->font());
        QVERIFY(t->lblT.widget()->x() + clock.horizontalAdvance(u"0:00:00"_s) <=
                t->cmdStp.widget()->x());

        t.clickStart();
        QTest::mouseClick(t->cmdCol2.button(), Qt::LeftButton); // cancelled
        // The back-colour picker opens with the last colour chosen, even by the other command.
        QCOMPARE(picker.lastInitial, text);
        QVERIFY(!t->board().items().empty());
        QTest::mouseClick(t->cmdCol2.button(), Qt::LeftButton);
        for (const ui::Control* c : std::initializer_list<const ui::Control*>{
                 &t->fra0, &t->fra1[0], &t->fra1[2], &t->opt1[0], &t->opt1[13], &t->opt6[0],
                 &t->opt6[2]})
            QCOMPARE(c->backColor(), back);
        // A chosen back colour clears the board yet leaves the game running, and the name box
        // keeps its own pale back colour.
        QVERIFY(t->form().backColor() == back && t->board().items().empty() && t->swthT);
        QCOMPARE(t->txt1.backColor(), design::Pale);
        QTest::mouseClick(t->cmdCol1.button(), Qt::LeftButton); // cancelled
        QCOMPARE(picker.lastInitial, back);
    }

    void theSoundButtonSwitchesTheHitBeep() {
        TestBoard t;
        t.clickStart();
        // The first press silences the hit beep, so that hit adds none; the second turns it back
        // on, so the count reaches 1.
        for (int beeps : {0, 1}) {
            QTest::mouseClick(t->cmdOto.button(), Qt::LeftButton);
            t.clickDue();
            QCOMPARE(t.fakes.beeper.beeps, beeps);
        }
        // After the first press the tooltip changes from stopping the sound to switching it on and
        // off.
        QCOMPARE(t->cmdOto.toolTipText(), u"音の出･消を切替えます"_s);
    }

    // Kept as chosen, all shown by the next board; an unreadable value as if missing.
    void aSecondRunStartsWithTheChoicesOfTheFirst_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("unreadable");
        QTest::newRow("every choice read, an unknown key beside") << u"other"_s << QVariant(1);
        QTest::newRow("a name that is a list")
            << u"name"_s << QVariant(QStringList{u"a"_s, u"b"_s});
        QTest::newRow("a first number that is no number") << u"start"_s << QVariant(u"x"_s);
        QTest::newRow("a first number between two buttons") << u"start"_s << QVariant(15);
        // The first board saves start 60, with which a count of 50 would pass 100.
        QTest::newRow("a count the first number rules out") << u"count"_s << QVariant(50);
        QTest::newRow("a colour of seven digits") << u"backColour"_s << QVariant(u"#ff00001"_s);
        QTest::newRow("a switch neither on nor off") << u"sound"_s << QVariant(u"1"_s);
    }
    void aSecondRunStartsWithTheChoicesOfTheFirst() {
        QFETCH(QString, key);
        QFETCH(QVariant, unreadable);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"junban.conf"_s);
        testing::writeAll(file, "[General\n"); // unreadable: set aside, a new one started
        // Opening an unreadable file sets it aside as a broken copy and starts a new one, as
        // checked below.
        const std::unique_ptr<QSettings> choices = shell::openChoices(file);
        TestBoard first;
        first->restoreChoices(*choices);
        QTest::keyClicks(first->txt1.widget(), u"Hana, ko"_s);
        first.clickStart();
        first.clickDue(); // the labels' second click takes the board's ink
        first.fakes.colorPicker.answers = {ui::RGB(230, 0, 0), ui::RGB(1, 2, 3)};
        // In turn: start 60, count 40, hit range button 1, back colour, text colour, the
        // next-number label twice, and sound off; the picker's two answers go to the two colour
        // commands in that order.
        for (QWidget* w :
             {first->opt1[6].widget(), first->opt1[12].widget(), first->opt6[1].widget(),
              first->cmdCol2.widget(), first->cmdCol1.widget(), first->lbl1[0].widget(),
              first->lbl1[0].widget(), first->cmdOto.widget()})
            QTest::mouseClick(w, Qt::LeftButton);
        // The count is already in the file with no save called, so a choice is written when it is
        // made.
        QVERIFY(testing::readAll(file).contains("count=40"));
        QCOMPARE(
            testing::readAll(dir.filePath(QDir(dir.path()).entryList({u"*.broken-*"_s}).value(0))),
            "[General\n");
        choices->setValue(key, unreadable);
        TestBoard second, without;
        second->restoreChoices(*choices);
        // Restoring choices leaves a new board at its start: no announcement, an empty next-number
        // label and MJcolr off.
        QVERIFY(!second->lbl4.visible() && second->lbl1[0].caption().isEmpty() && !second->MJcolr);
        choices->remove(key);
        without->restoreChoices(*choices);
        QCOMPARE(choicesShown(*second), choicesShown(key == u"other"_s ? *first : *without));
    }

    void theEndButtonClosesBothWindows() {
        TestBoard t;
        t->cmdHyou.click();
        QPointer<QWidget> results = &t->frm2()->form();
        t.clickStart();
        QTest::mouseClick(t->cmdEnd.button(), Qt::LeftButton);
        QVERIFY(!t->form().isVisible() && t->frm2() == nullptr);
        // The window behind frm2 may go only once events run, so the pointer is polled until it
        // turns null.
        QTRY_VERIFY(results.isNull());
    }
};

JUNBAN_TEST_MAIN(WindowTest)
#include "tst_window.moc"
