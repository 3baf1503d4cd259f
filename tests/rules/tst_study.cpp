// SPDX-License-Identifier: GPL-3.0-or-later

// A study's protocol and command line as a participant's files meet them, and its boards.

#include "study/commandline.h"
#include "study/generator.h"
#include "study/session.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QTest>

#include <array>

using namespace Qt::Literals::StringLiterals;
using Q = study::Quadrant;

namespace {
// QFINDTESTDATA yields an empty string if the example is not found. The open in the command-line
// test then fails its QVERIFY.
const QString Example = QFINDTESTDATA("../../docs/study-example.json");

// Centres of numbers 0 .. 100 as the study pass leaves them; at(n) reads number n back as a point.
struct Placed {
    std::array<int, 101> x{}, y{};
    QPoint at(int n) const { return {x[std::size_t(n)], y[std::size_t(n)]}; }
};
// Places count numbers from first onward on a board w × h, by default the 11000 × 6000 minimum.
// Each call starts from zeroed arrays, so calls never see one another's numbers.
Placed place(int count, QPoint click, const study::StudyBoard& board, int first = 0,
             double w = 11000, double h = 6000) {
    Placed p;
    study::studyPass(p.x, p.y, first, first + count - 1, w, h, click.x(), click.y(), board);
    return p;
}
// Too near means both axis differences are below engine::MinimumGap. This is the larger-axis
// measure the placement rows in the rules test pin down.
bool tooNear(QPoint a, QPoint b) {
    return std::max(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())) < engine::MinimumGap;
}
} // namespace

class StudyTest : public QObject {
    Q_OBJECT
private slots:
    // The file column holds either a JSON object of fields to merge into the example, with null
    // removing a field, or raw bytes written as they are.
    void theCommandLineSaysWhatIsWrongWithAProtocol_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("file"); // fields to change in the example, or a file
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        using O = study::CommandLine::Outcome;
        // FILE is replaced by the temporary file's path before parsing. In the expected text the
        // path is turned back into FILE, so rows do not depend on it.
        const QStringList s{u"junban"_s, u"--study"_s, u"FILE"_s};
        // clang-format off
        QTest::newRow("a file that is not JSON") << s << QByteArray("{\"task\": ") << int(O::Refused) << u"FILE: 研究の設定が JSON として読めません（10 バイト目）。"_s;
        QTest::newRow("a list, not an object") << s << QByteArray("[1]") << int(O::Refused) << u"FILE: 研究の設定は JSON のオブジェクト { … } でなければなりません。"_s;
        QTest::newRow("an unknown field") << s << QByteArray("{\"colour\": 1}") << int(O::Refused) << u"FILE: 項目「colour」は研究の設定にはありません。"_s;
        QTest::newRow("a missing field") << s << QByteArray("{\"form\": null}") << int(O::Refused) << u"FILE: 項目「form」がありません。"_s;
        QTest::newRow("a text where a number is due") << s << QByteArray("{\"runs\": \"2\"}") << int(O::Refused) << u"FILE: 項目「runs」は整数でなければなりません。"_s;
        QTest::newRow("a fraction where a whole number is due") << s << QByteArray("{\"practice_games\": 1.5}") << int(O::Refused) << u"FILE: 項目「practice_games」は整数でなければなりません。"_s;
        QTest::newRow("a number where a text is due") << s << QByteArray("{\"title\": 3}") << int(O::Refused) << u"FILE: 項目「title」は文字列でなければなりません。"_s;
        QTest::newRow("a text where true or false is due") << s << QByteArray("{\"balanced\": \"yes\"}") << int(O::Refused) << u"FILE: 項目「balanced」はtrue か falseでなければなりません。"_s;
        QTest::newRow("a task label with a hyphen") << s << QByteArray("{\"task\": \"n-back\"}") << int(O::Refused) << u"FILE: 項目「task」の値 \"n-back\" は使えません（使えるのは英字と数字だけの 1 文字以上）。"_s;
        QTest::newRow("a first number between the tens") << s << QByteArray("{\"first\": 15}") << int(O::Refused) << u"FILE: 項目「first」の値 15 は使えません（使えるのは0・10・20 … 80）。"_s;
        // first must be one of 0, 10, ..., 80. Both a value between the tens and one past 80 are
        // refused with the same list.
        QTest::newRow("a first number past 80") << s << QByteArray("{\"first\": 90}") << int(O::Refused) << u"FILE: 項目「first」の値 90 は使えません（使えるのは0・10・20 … 80）。"_s;
        QTest::newRow("a count of 25") << s << QByteArray("{\"count\": 25}") << int(O::Refused) << u"FILE: 項目「count」の値 25 は使えません（使えるのは10・20・30・40・50）。"_s;
        QTest::newRow("an unknown hit range") << s << QByteArray("{\"hit_range\": \"huge\"}") << int(O::Refused) << u"FILE: 項目「hit_range」の値 \"huge\" は使えません（使えるのはnarrow・middle・wide）。"_s;
        QTest::newRow("negative practice games") << s << QByteArray("{\"practice_games\": -1}") << int(O::Refused) << u"FILE: 項目「practice_games」の値 -1 は使えません（使えるのは0 以上）。"_s;
        QTest::newRow("no runs") << s << QByteArray("{\"runs\": 0}") << int(O::Refused) << u"FILE: 項目「runs」の値 0 は使えません（使えるのは1 以上）。"_s;
        QTest::newRow("a form past 32 bits") << s << QByteArray("{\"form\": 4294967296}") << int(O::Refused) << u"FILE: 項目「form」の値 4294967296 は使えません（使えるのは0 から 4294967295 まで）。"_s;
        QTest::newRow("no time for a run") << s << QByteArray("{\"time_limit_s\": 0}") << int(O::Refused) << u"FILE: 項目「time_limit_s」の値 0 は使えません（使えるのは1 以上）。"_s;
        // 50 + 50 − 1 = 99 is the last number and is allowed. 60 + 50 − 1 = 109 is refused as a
        // combination of the two fields.
        QTest::newRow("50 to 99 starts the game") << s << QByteArray("{\"first\": 50, \"count\": 50}") << int(O::Play) << QString();
        QTest::newRow("a range past 99") << s << QByteArray("{\"first\": 60, \"count\": 50}") << int(O::Refused) << u"FILE: 「first」60 と「count」50 の組み合わせは使えません: 最後の数字 109 が盤面の数字の範囲を超えます。"_s;
        // replaceInStrings also rewrites the FILE inside FILE.missing, so the path becomes the
        // temporary file's name plus .missing, which does not exist.
        QTest::newRow("a file that is not there") << QStringList{u"junban"_s, u"--study"_s, u"FILE.missing"_s} << QByteArray("{}") << int(O::Refused) << u"研究の設定ファイル FILE.missing がありません。"_s;
        QTest::newRow("no file after --study") << QStringList{u"junban"_s, u"--study"_s} << QByteArray("{}") << int(O::Refused) << u"--study には研究の設定ファイルの名前が要ります。（使い方は junban --help）"_s;
        QTest::newRow("no folder after --export-bids") << QStringList{u"junban"_s, u"--export-bids"_s} << QByteArray("{}") << int(O::Refused) << u"--export-bids には書き出すフォルダーの名前が要ります。（使い方は junban --help）"_s;
        QTest::newRow("practice games without an export") << QStringList{u"junban"_s, u"--with-practice"_s} << QByteArray("{}") << int(O::Refused) << u"--with-practice は --export-bids と一緒に使います。（使い方は junban --help）"_s;
        QTest::newRow("an export while a study starts") << QStringList{u"junban"_s, u"--study"_s, u"FILE"_s, u"--export-bids"_s, u"d"_s} << QByteArray("{}") << int(O::Refused) << u"--study と --export-bids は一緒に使えません。（使い方は junban --help）"_s;
        QTest::newRow("an unknown option") << QStringList{u"junban"_s, u"--export"_s} << QByteArray("{}") << int(O::Refused) << u"オプション「export」はありません。（使い方は junban --help）"_s;
        QTest::newRow("an argument without option") << QStringList{u"junban"_s, u"more"_s} << QByteArray("{}") << int(O::Refused) << u"余分な引数「more」があります。（使い方は junban --help）"_s;
        QTest::newRow("the help") << QStringList{u"junban"_s, u"-h"_s} << QByteArray("{}") << int(O::Help) << u"使い方: junban [オプション]\n数字を順にクリックするゲームです。\n\nオプション:\n  -h, --help        この説明を表示して終わります。\n  -v, --version     版を表示して終わります。\n  --study FILE      研究の設定ファイル（JSON）の研究を始めます。使えない設定なら理由を示して何も始めません。\n  --export-bids DIR 記録にある研究のゲームを BIDS のデータセットとしてフォルダーに書き出して終わります。\n  --with-practice   --export-bids で練習のゲームも書き出します。\n"_s;
        // JUNBAN_VERSION is a string literal macro pasted between the two literal parts.
        QTest::newRow("the version") << QStringList{u"junban"_s, u"-v"_s} << QByteArray("{}") << int(O::Version) << u"junban " JUNBAN_VERSION "\n"_s;
        // clang-format on
    }
    void theCommandLineSaysWhatIsWrongWithAProtocol() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, file);
        QFETCH(int, outcome);
        QFile example(Example);
        QVERIFY(example.open(QIODevice::ReadOnly));
        QJsonObject fields = QJsonDocument::fromJson(example.readAll()).object();
        // For bytes that are not a JSON object, change.object() is empty and the loop changes
        // nothing.
        const QJsonDocument change = QJsonDocument::fromJson(file);
        for (const QString& key : change.object().keys())
            change[key].isNull() ? fields.remove(key) : void(fields[key] = change[key]);
        QTemporaryFile out;
        QVERIFY(out.open());
        // Object rows write the merged example; other rows write their raw bytes, so parse errors
        // come from exactly those bytes.
        out.write(change.isObject() ? QJsonDocument(fields).toJson() : file);
        out.flush();
        const auto line =
            study::readCommandLine(arguments.replaceInStrings(u"FILE"_s, out.fileName()));
        QCOMPARE(int(line.outcome), outcome);
        QTEST(QString(line.text).replace(out.fileName(), u"FILE"_s), "text");
        // Only outcome 0, the Play row, carries a protocol.
        QCOMPARE(line.protocol.has_value(), outcome == 0);
        // study::answer gives nothing for outcome 0, 0 for outcomes 1 and 2, and 2 for outcome 3.
        QCOMPARE(study::answer(line).value_or(-1), (std::array{-1, 0, 0, 2}[outcome]));
    }

    void theExampleIsAUsableProtocol() {
        // std::get throws std::bad_variant_access if the file is read as anything but a Protocol.
        auto p = std::get<study::Protocol>(study::readProtocolFile(Example));
        // Only the first six characters of the instructions are compared, so the example's longer
        // text can change freely.
        p.instructions.truncate(6);
        QVERIFY(p == (study::Protocol{u"numbersearch"_s, u"数字探しの研究"_s, u"画面の数字を"_s, 20,
                                      30, 500, 1, 3, 1, true, 300}));
    }

    // Practice games draw boards of their own, never a run's; each game its
    // own schedule; the study is done after the last run.
    void aSessionSeedsEachGameOfItsOwn() {
        // For this protocol the expected tuples are two practice games and then one run. Practice
        // seeds carry the top bit, 0x80000001 and 0x80000002, so they differ from the run's seed
        // 1.
        study::Session s({u"t"_s, {}, {}, 0, 10, 350, 2, 1, 9, true, {}}, u"P1"_s, {});
        for (const auto& [run, index, practice] :
             {std::tuple{0x80000001u, 1, true}, {0x80000002u, 2, true}, {1u, 1, false}}) {
            QVERIFY(!s.done());
            QCOMPARE(s.seedRun(), run);
            // Each game's schedule is the one quadrantSchedule gives for form 9, that game's seed
            // and 10 numbers.
            QCOMPARE(s.schedule(), study::quadrantSchedule(9, run, 10));
            QCOMPARE(s.info(history::EndReason::Stopped).run, index);
            QCOMPARE(s.info(history::EndReason::Stopped).practice, practice);
            // Advancing after the third game must end the study.
            s.next();
        }
        QVERIFY(s.done());
    }

    // Fixed outputs for seed 0 and a fixed schedule and placement. Any change to the generator or
    // its seeding fails here, which matters because boards of a form must be reproducible.
    void theGeneratorAndItsSeedingGiveFixedValues() {
        study::SplitMix64 zero(0);
        QCOMPARE(zero.next(), 0xe220a8397b1dcdafu);
        QCOMPARE(zero.next(), 0x6e789e6aa1b965f4u);
        QCOMPARE(study::quadrantSchedule(1, 1, 5), (std::vector<Q>{Q(0), Q(2), Q(3), Q(3), Q(1)}));
        // A board of form 7, run 2 and click 5 puts number 2 at (8095, 1063) after a click at
        // (5000, 3000).
        QCOMPARE(place(3, {5000, 3000}, {7, 2, 5, 0, {}}).at(2), QPoint(8095, 1063));
    }

    // A click on number `pushed`'s first candidate (where it lands alone) moves only
    // the numbers whose first candidate lies near a click or an earlier number.
    void aFormGivesEveryoneTheSameBoards_data() {
        QTest::addColumn<study::StudyBoard>("at");
        QTest::addColumn<int>("pushed");
        using B = study::StudyBoard;
        // StudyBoard fields as this row name reads them: form, run, then the click, then the due
        // number and an empty schedule.
        QTest::newRow("form 0, run 1, the start click, 3 pushed") << B{0, 1, 0, 0, {}} << 3;
        // The largest 32-bit form still has to give a stable board.
        QTest::newRow("form 2^32 - 1, run 3, click 17, 0 pushed")
            << B{4294967295, 3, 17, 0, {}} << 0;
        QTest::newRow("form 12, run 2, click 40, 31 pushed") << B{12, 2, 40, 0, {}} << 31;
    }
    void aFormGivesEveryoneTheSameBoards() {
        QFETCH(study::StudyBoard, at);
        QFETCH(int, pushed);
        std::array<QPoint, 50> firsts;
        for (int n = 0; n < 50; ++n)
            firsts[std::size_t(n)] = place(1, {-9000, -9000}, at, n).at(n);
        // The second click sits on where pushed lands alone.
        const QPoint clicks[2] = {{5000, 3000}, firsts[std::size_t(pushed)]};
        const Placed a = place(50, clicks[0], at), b = place(50, clicks[1], at);
        // The same inputs give the same board again.
        QCOMPARE(place(50, clicks[0], at).x, a.x);
        // With the centre click, pushed lands on its first candidate, so the second click hits it
        // there.
        QCOMPARE(a.at(pushed), clicks[1]);
        for (int n = 0; n < 50; ++n) {
            const QPoint f = firsts[std::size_t(n)];
            // A number is checked only if its first candidate clears both clicks and every earlier
            // number on both boards. Every such number must land in the same place on both boards,
            // so one collision moves only the numbers near it.
            bool near = tooNear(f, clicks[0]) || tooNear(f, clicks[1]);
            for (int j = 0; j < n; ++j)
                near = near || tooNear(f, a.at(j)) || tooNear(f, b.at(j));
            if (!near)
                QCOMPARE(b.at(n), a.at(n));
        }
    }

    void aBalancedRunSpreadsTheNumbersDueOverTheQuadrants_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QSizeF>("board");
        QTest::newRow("0 to 49, the smallest board") << 0 << 50 << QSizeF(11000, 6000);
        // 3840 × 2160 pixels at 15 units a pixel.
        QTest::newRow("50 to 99, a 3840 x 2160-pixel board") << 50 << 50 << QSizeF(57600, 32400);
        // Odd sizes put the middle lines between whole units (5500.5 and 3000.5).
        QTest::newRow("80 to 89, an odd board") << 80 << 10 << QSizeF(11001, 6001);
    }
    void aBalancedRunSpreadsTheNumbersDueOverTheQuadrants() {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QSizeF, board);
        const std::vector<Q> schedule = study::quadrantSchedule(9, 1, count);
        for (int q = 0; q < 4; ++q) // due count / 4 times, rounded down or up
            QVERIFY(std::abs(4 * std::count(schedule.begin(), schedule.end(), Q(q)) - count) < 4);
        for (int due = first; due < first + count; ++due) {
            // One board per due number, with the click index equal to the due number.
            const study::StudyBoard at{9, 1, quint32(due), due, schedule};
            const QPoint c =
                place(count, {999, 999}, at, first, board.width(), board.height()).at(due);
            const int q = int(schedule[std::size_t(due - first)]);
            // Even quadrants lie in the left half and quadrants 0 and 1 in the top half. So 0 is
            // top-left, 1 top-right, 2 bottom-left and 3 bottom-right.
            QCOMPARE(2 * c.x() < board.width(), q % 2 == 0);
            QCOMPARE(2 * c.y() < board.height(), q < 2);
        }
    }

    // The top-left quadrant stops short of the middle lines, the bottom-right starts on them.
    void aQuadrantEndsAtTheMiddleLine() {
        // 1 − 2^−53 is the largest double below 1. On 11001 × 6001 the top-left quadrant's largest
        // draw ends at (5500, 3000) and the bottom-right's smallest starts at (5501, 3001), just
        // past the middle lines at 5500.5 and 3000.5.
        for (const auto& [q, u, corner] : {std::tuple{Q(0), 1 - 0x1.0p-53, QPoint(5500, 3000)},
                                           {Q(3), 0.0, QPoint(5501, 3001)}}) {
            engine::PassOptions options;
            // Confines number 1 to quadrant q on this board.
            study::confine(options, 1, q, 11001, 6001);
            Placed p;
            engine::placementPass(
                p.x, p.y, 1, 1, 11001, 6001, -9000, -9000, [u] { return u; }, 1, options);
            QCOMPARE(p.at(1), corner);
        }
    }

    // Only ASCII letters and digits pass. Hyphens and full-width digits are refused, quoted in the
    // message after the field's name. An empty participant ID is refused, but an empty session
    // name is allowed.
    void aParticipantNeedsALabelOfLettersAndDigits() {
        using L = study::LabelOf;
        const QString only = u"に使えるのは英字と数字だけです（「%1」は使えません）。"_s;
        // clang-format off
        for (const auto& [label, of, problem] : {std::tuple{u"sub01"_s, L::Participant, QString()},
             {QString(), L::Participant, u"参加者 ID を入れてください。"_s}, {QString(), L::Session, QString()},
             {u"s-1"_s, L::Session, u"セッション名"_s + only.arg(u"s-1")}, {u"１２"_s, L::Participant, u"参加者 ID"_s + only.arg(u"１２")}})
            QCOMPARE(study::labelProblem(label, of), problem);
        // clang-format on
    }
};

QTEST_APPLESS_MAIN(StudyTest)
#include "tst_study.moc"
