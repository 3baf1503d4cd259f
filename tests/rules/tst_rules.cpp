// SPDX-License-Identifier: GPL-3.0-or-later

// The pure rules, without a window system: one named row per boundary that matters.

#include "design.h"
#include "engine/clicks.h"
#include "engine/placement.h"
#include "engine/rules.h"
#include "results/gametext.h"
#include "shell/layout.h"

#include <QPoint>
#include <QTest>

#include <array>
#include <deque>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {
// One placement pass: numbers first .. last around a click, the candidates
// drawn in turn, and where the last number lands.
struct PassRow {
    // The pass places the numbers first through last and writes each one's centre into x[n] and
    // y[n]; the test reads back only the entry for last.
    int first, last;
    // Candidates are judged against this click. In the rows, a candidate 499 off on both axes is
    // too near, and one 500 off on a single axis is far enough.
    QPoint click;
    // Each point is fed to the pass as two draws, an x fraction and then a y fraction. They are
    // inverted from x = 750 + 9500 u and y = 750 + 4500 v, so the pass turns them back into this
    // point.
    QList<QPoint> candidates;
    // The draw limit for a number. Once it is used up, the farthest candidate so far is kept. With
    // 3 here, all three candidates in the last row are drawn and the farthest of them wins.
    int maxDraws;
    QPoint lastPlaced;
    // Expected stats.boundReached: 1 when one number ran out of draws, 0 when every number found a
    // free place.
    int boundReached;
};
} // namespace

// Qt Test slots. Each *_data slot adds named rows, and the slot of the same name without _data
// reads them with QFETCH or QTEST.
class RulesTest : public QObject {
    Q_OBJECT
private slots:
    // Ties go to the even neighbour in both signs. So 1.5 and 2.5 both give 2 and -0.5 gives 0,
    // where rounding away from zero would give 3 for 2.5.
    void roundingIsHalfToEven() {
        for (auto [value, expected] :
             {std::pair{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}})
            QCOMPARE(ui::toInteger(value), expected);
    }

    // The rows show the radii narrow 350, middle 500 and wide 700. Each radius gets one click 0.1
    // short of it and one exactly on it, so a hit needs a distance strictly below the radius. The
    // diagonal row is 250 × √2 ≈ 353.6 away, which is outside 350 though each axis alone is
    // inside.
    void aClickHitsStrictlyInsideTheChosenRadius_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("middle");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<bool>("hit");
        QTest::newRow("narrow, just inside") << false << false << 349.9 << 0.0 << true;
        QTest::newRow("narrow, on the radius") << false << false << 0.0 << 350.0 << false;
        QTest::newRow("narrow, diagonal outside") << false << false << 250.0 << 250.0 << false;
        QTest::newRow("middle, just inside") << false << true << 499.9 << 0.0 << true;
        QTest::newRow("middle, on the radius") << false << true << 0.0 << 500.0 << false;
        QTest::newRow("wide, just inside") << true << false << 0.0 << 699.9 << true;
        QTest::newRow("wide, on the radius") << true << false << 700.0 << 0.0 << false;
    }
    void aClickHitsStrictlyInsideTheChosenRadius() {
        QFETCH(bool, wide);
        QFETCH(bool, middle);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(bool, hit);
        const int radius = engine::hitRadius(wide, middle);
        // The click is offset by (dx, -dy) from the first point.
        QCOMPARE(engine::isHit(3000, 2000, 3000 + dx, 2000 - dy, radius), hit);
        // Swapped centre, with the offset rotated to (-dy, dx). It has the same length, so the
        // outcome must not depend on the axis or the direction.
        QCOMPARE(engine::isHit(2000, 3000, 2000 - dy, 3000 + dx, radius), hit);
    }

    // Numbers 10 .. 15 with 12 due: 10 and 11 found, 13 .. 15 to come.
    void aMissIsJudgedByTheNearestNumberWithinTheRadius_data() {
        QTest::addColumn<int>("radius");
        QTest::addColumn<QPointF>("click");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("touched");
        // touched defaults to -1 for the hit and empty outcomes, where no other number is named.
        const auto row = [](const char* name, int radius, QPointF click, const char* outcome,
                            int touched = -1) {
            QTest::newRow(name) << radius << click << QString::fromLatin1(outcome) << touched;
        };
        // Number 12 sits at (5000, 1000). A click at y = 500 is exactly 500 away, which is no hit;
        // at y = 500.1 it is 499.9 away, which is a hit.
        row("exactly at the radius of the due number is empty", 500, {5000, 500}, "empty");
        row("a little closer is a hit", 500, {5000, 500.1}, "hit");
        // Number 10 at (1000, 1000) is already found. 500 away is empty and 499.9 away is "again".
        row("exactly at the radius of a found number is empty", 500, {1500, 1000}, "empty");
        row("a little closer to a found number is again", 500, {1499.9, 1000}, "again", 10);
        // Number 14 at (8000, 1000) is still to come. 700 away is empty and 699.9 away is "early".
        row("exactly at the radius of a number to come is empty", 700, {8000, 300}, "empty");
        row("a little closer to a number to come is early", 700, {8000, 300.1}, "early", 14);
        // (5400, 1000) is 400 from 12 and 200 from 15. With radius 700 the due 12 is in reach and
        // wins. With 350 only 15 is in reach, so the click is early.
        row("the due number wins over a nearer one", 700, {5400, 1000}, "hit");
        row("out of the due number's radius the nearer one counts", 350, {5400, 1000}, "early", 15);
        // (3300, 3000) is 300 from both 11 at 3000 and 13 at 3600. The tie goes to the lower,
        // already-found 11.
        row("of two at the same distance the lower one counts", 350, {3300, 3000}, "again", 11);
        // 13 is 200 away and 11 is 400 away; both are inside 500, so the nearer 13 counts.
        row("the nearer of two counts though it is higher", 500, {3400, 3000}, "early", 13);
        // Mirror case: 11 at 200 beats 13 at 400.
        row("the nearer of two counts though it is lower", 500, {3200, 3000}, "again", 11);
    }
    void aMissIsJudgedByTheNearestNumberWithinTheRadius() {
        QFETCH(int, radius);
        QFETCH(QPointF, click);
        // Indices 0 .. 15, of which only 10 .. 15 are set. Numbers below the due 12 count as found
        // and those above as to come.
        std::array<int, 16> x{}, y{};
        for (auto [n, cx, cy] : {std::tuple{10, 1000, 1000},
                                 {11, 3000, 3000},
                                 {12, 5000, 1000},
                                 {13, 3600, 3000},
                                 {14, 8000, 1000},
                                 {15, 5600, 1000}})
            std::tie(x[n], y[n]) = std::pair(cx, cy);
        // The arguments after the arrays are first 10, last 15 and due 12, then the click and the
        // radius.
        const engine::ClickClass c =
            engine::classifyClick(x, y, 10, 15, 12, click.x(), click.y(), radius);
        QTEST(engine::outcomeName(c.outcome), "outcome");
        QTEST(c.touched, "touched");
    }

    // Colour values are plain integers in the first four rows. Of them, 201 and 255 give white
    // while 200 and 256 give red. The mixed colours show a single step in the last RGB argument,
    // 64 to 65, turning apricot from white to red.
    void theAlertColourIsWhiteOnReddishBackgroundsOnly_data() {
        QTest::addColumn<ui::Colour>("background");
        QTest::addColumn<ui::Colour>("expected");
        QTest::newRow("200 is red") << 200 << design::Red;
        QTest::newRow("201 is white") << 201 << design::White;
        QTest::newRow("255 is white") << 255 << design::White;
        QTest::newRow("256 is red") << 256 << design::Red;
        QTest::newRow("pink") << ui::RGB(255, 0, 128) << design::White;
        QTest::newRow("salmon") << ui::RGB(255, 128, 128) << design::White;
        QTest::newRow("apricot") << ui::RGB(255, 128, 64) << design::White;
        QTest::newRow("next to apricot") << ui::RGB(255, 128, 65) << design::Red;
        QTest::newRow("orange") << ui::RGB(255, 128, 0) << design::White;
    }
    void theAlertColourIsWhiteOnReddishBackgroundsOnly() {
        QFETCH(ui::Colour, background);
        QFETCH(ui::Colour, expected);
        QCOMPARE(engine::alertColour(background), expected);
    }

    // An 11000 x 6000 window: x = 750 + 9500 u, y = 750 + 4500 v.
    void aPlacementPassKeepsItsGapsAndMargins_data() {
        QTest::addColumn<PassRow>("row");
        // The click lies off the window's centre of 5500. The rows place candidates relative to
        // it.
        const QPoint click(5000, 3000);
        // clang-format off
        QTest::newRow("499 on both axes from the click is too near") << PassRow{0, 0, click, {{5499, 3499}, {8000, 5000}}, 100, {8000, 5000}, 0};
        // An x difference of 500 with y equal is enough, so the gap is measured as the larger axis
        // difference.
        QTest::newRow("500 on one axis is far enough") << PassRow{7, 7, click, {{5500, 3000}}, 100, {5500, 3000}, 0};
        // Number 3 takes (2000, 3000). (2100, 3300) is within 500 of it on both axes and is
        // rejected, so number 4 goes to (8000, 1000).
        QTest::newRow("the first of the pass is tested") << PassRow{3, 4, {9000, 5000}, {{2000, 3000}, {2100, 3300}, {8000, 1000}}, 100, {8000, 1000}, 0};
        // Draws of 0 and 1 give 750 and 750 + 9500 = 10250 on x, and 750 + 4500 = 5250 on y.
        // Centres may touch the 750 margins.
        QTest::newRow("centres reach the margins") << PassRow{0, 1, click, {{750, 750}, {10250, 5250}}, 100, {10250, 5250}, 0};
        // All three candidates are too near the click: 100, 300 and 200 away on x. With the bound
        // at 3 the pass keeps (5300, 3100), the farthest.
        QTest::newRow("past the bound the farthest is taken") << PassRow{0, 0, click, {{5100, 3000}, {5300, 3100}, {5200, 3000}}, 3, {5300, 3100}, 1};
        // clang-format on
    }
    void aPlacementPassKeepsItsGapsAndMargins() {
        QFETCH(PassRow, row);
        std::deque<double> draws;
        for (const QPoint& p : row.candidates)
            draws.insert(draws.end(), {(p.x() - 750) / 9500.0, (p.y() - 750) / 4500.0});
        // Once the queue is empty it returns 0.5, so extra draws do not crash. The empty check
        // after the pass confirms that every supplied draw was used.
        const auto next = [&draws] {
            const double v = draws.empty() ? 0.5 : draws.front();
            if (!draws.empty())
                draws.pop_front();
            return v;
        };
        // 101 entries, so any number 0 .. 100 can be indexed.
        std::array<int, 101> x{}, y{};
        const auto stats = engine::placementPass(x, y, row.first, row.last, 11000, 6000,
                                                 row.click.x(), row.click.y(), next, row.maxDraws);
        QCOMPARE(QPoint(x[row.last], y[row.last]), row.lastPlaced);
        QVERIFY(draws.empty());
        QCOMPARE(stats.boundReached, row.boundReached);
    }

    // Every draw is 0.5 and the click sits at the 1600 × 1600 board's centre, so a number with no
    // free place can be built. The default bound stops after exactly 10000 draws and the number
    // stays at (800, 800).
    void aNumberWithNoFreePlaceIsGivenUpAfterTenThousandDraws() {
        std::array<int, 101> x{}, y{};
        const auto stats =
            engine::placementPass(x, y, 0, 0, 1600, 1600, 800, 800, [] { return 0.5; });
        QCOMPARE(stats.draws, 10'000);
        QCOMPARE(QPoint(x[0], y[0]), QPoint(800, 800));
    }

    // From 10 on, the text starts 380 left of the centre instead of 250.
    void twoDigitNumbersStartFurtherLeft() {
        QCOMPARE(engine::textLeftOfCentre(9), 250);
        QCOMPARE(engine::textLeftOfCentre(10), 380);
        QCOMPARE(engine::textLeftOfCentre(12), 380);
    }

    // The label counts hours without bound (36000 s gives 10:00:00). The summary counts minutes
    // without bound (600分). Below a minute it shows only two-digit seconds.
    void theClockShowsHoursAndTheSummaryShowsMinutes_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("summary");
        QTest::newRow("none") << 0 << u"0:00:00"_s << u"00 秒"_s;
        QTest::newRow("59 seconds") << 59 << u"0:00:59"_s << u"59 秒"_s;
        QTest::newRow("a minute") << 60 << u"0:01:00"_s << u"1分 00秒"_s;
        QTest::newRow("65 seconds") << 65 << u"0:01:05"_s << u"1分 05秒"_s;
        QTest::newRow("an hour less a second") << 3599 << u"0:59:59"_s << u"59分 59秒"_s;
        QTest::newRow("an hour and more") << 3723 << u"1:02:03"_s << u"62分 03秒"_s;
        QTest::newRow("ten hours") << 36000 << u"10:00:00"_s << u"600分 00秒"_s;
    }
    void theClockShowsHoursAndTheSummaryShowsMinutes() {
        QFETCH(int, seconds);
        QFETCH(QString, label);
        QFETCH(QString, summary);
        QCOMPARE(results::elapsedText(seconds), label);
        QCOMPARE(results::summaryTimeText(seconds), summary);
    }

    // 1999 ms truncate to 1 second. An end before the start gives 0, not a negative time.
    void elapsedSecondsAreTruncated() {
        QCOMPARE(results::elapsedSeconds(10'000, 11'999), 1);
        QCOMPARE(results::elapsedSeconds(10'000, 9'000), 0);
    }

    // Halves round up: 23/40 = 57.5 gives 58 and 1/8 = 12.5 gives 13. Zero clicks give 0 rather
    // than dividing by zero. 10^9 × 100 would not fit in an int, yet the result is 50.
    void theRateRoundsHalvesUp_data() {
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("rate");
        QTest::newRow("57.5 gives 58") << 23 << 40 << 58;
        QTest::newRow("12.5 gives 13") << 1 << 8 << 13;
        QTest::newRow("a third gives 33") << 1 << 3 << 33;
        QTest::newRow("two thirds give 67") << 2 << 3 << 67;
        QTest::newRow("no clicks give 0") << 0 << 0 << 0;
        QTest::newRow("huge counts do not overflow") << 1'000'000'000 << 2'000'000'000 << 50;
    }
    void theRateRoundsHalvesUp() {
        QFETCH(int, hits);
        QFETCH(int, clicks);
        QFETCH(int, rate);
        QCOMPARE(results::correctRate(hits, clicks), rate);
    }

    // Both texts give 75 s as 1分 15秒 and 10 of 12 as 83 (83.3 truncated). The caption joins its
    // lines with \r\n and uses a full-width ％; the results line uses commas and a plain %.
    void theSummaryAndTheResultsLineShowTheSameFigures() {
        const results::GameFigures g{10, 10, 12, 75};
        QCOMPARE(results::summaryCaption(g),
                 u"数字 ＝ 10 個\r\n所要時間 ＝ 1分 15秒\r\n正解率 ＝ 83 ％ (10/12)"_s);
        QCOMPARE(results::resultsLine(3, u"太郎"_s, g),
                 u"3,(太郎),‥,10 個,／,1分 15秒,‥,正解率＝,83 %, (10/12)"_s);
    }

    void theStartScreenIsLaidOutFromTheOuterWidth() {
        using K = shell::SizeCorrection::Kind;
        // 11000 × 6000 needs no correction. 10000 × 5000 is short on both sides, and the width is
        // reported first. 12000 × 5999 is short only in height.
        QCOMPARE(shell::sizeCorrection(11000, 6000), shell::SizeCorrection{});
        QCOMPARE(shell::sizeCorrection(10000, 5000), (shell::SizeCorrection{K::Width, 11000}));
        QCOMPARE(shell::sizeCorrection(12000, 5999), (shell::SizeCorrection{K::Height, 6000}));
        // A half-unit result stays unrounded. Here it is 50 left of the centred position (20001 −
        // 11568) / 2 = 4216.5.
        QCOMPARE(shell::commandBarLeft(20001, 11568), 4166.5);
        // (20000 − 7212) / 2 = 6394.
        QCOMPARE(shell::centredLeft(20000, 7212), 6394.0);
        const shell::BoardText start = shell::startPrompt(20000, 19000);
        QCOMPARE(start.text, u"クリックでスタート！"_s);
        QCOMPARE(QPointF(start.x, start.y), QPointF(7900, 3700));
        // A second argument of 19000 gives the start prompt, while 18990 asks for a larger window
        // at another position.
        const shell::BoardText widen = shell::startPrompt(20000, 18990);
        QCOMPARE(widen.text, u"大きく広げてください。"_s);
        QCOMPARE(QPointF(widen.x, widen.y), QPointF(7595, 1800));
        QCOMPARE(start.fontSize, 24.0);
        // The instruction names the first number and the two after it.
        const shell::BoardText range = shell::rangeInstruction(20000, 80);
        QCOMPARE(range.text, u"80から81・82‥と順にクリックしてください"_s);
        QCOMPARE(QPointF(range.x, range.y), QPointF(7600, 4300));
        QCOMPARE(range.fontSize, 16.0);
    }
};

// No QApplication is created, so every slot must work without GUI objects.
QTEST_APPLESS_MAIN(RulesTest)
#include "tst_rules.moc"
