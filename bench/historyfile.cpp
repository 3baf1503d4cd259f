// SPDX-License-Identifier: GPL-3.0-or-later

#include "historyfile.h"

#include "history/store.h"
#include "results/gametext.h"

#include <QDateTime>
#include <QTimeZone>

#include <random>

using namespace Qt::Literals::StringLiterals;

namespace bench {

namespace {

// count == 0: every count, no clicks; otherwise every game of `count` numbers
// with its clicks. Each game goes through the store as the recorder writes it.
void generate(const QString& path, int games, int count) {
    // One store records every game in turn. The fixed seed makes the same arguments produce the
    // same games.
    history::Store store(path);
    const QStringList players{u"無名"_s,  u"花子"_s, u"太郎"_s,   u"Ann, B."_s,
                              u"\"Q\""_s, u"次郎"_s, u"さくら"_s, u"Lee"_s};
    const int radii[] = {350, 500, 700};
    std::mt19937 random(2026);
    QDateTime when(QDate(2025, 1, 1), QTime(9, 0), QTimeZone(9 * 3600));
    for (int i = 0; i < games; ++i) {
        // Without a count the numbers are 10 to 50 in tens, e.g. random() % 5 == 2 gives 30.
        const int n = count ? count : 10 * (1 + int(random() % 5));
        const int misses = int(random() % 6);
        history::Game g = generatedGame(n, misses, unsigned(i));
        // A game without a count drops its clicks and gets a first number of 0, 10 .. 80.
        if (!count) {
            g.clickLog.clear();
            g.firstNumber = 10 * int(random() % 9);
        }
        // Each game finishes 600 to 20 599 seconds after the one before it.
        when = when.addSecs(600 + random() % 20000);
        g.finished = when;
        g.name = players[int(random() % players.size())];
        g.radius = radii[random() % 3];
        const results::GameFigures figures{n, n, n + misses, int(g.elapsedMs / 1000)};
        // The rank in the line cycles through 1 to 50.
        g.line = results::resultsLine(i % 50 + 1, g.name, figures);
        store.record(g);
    }
}

} // namespace

void writeGeneratedHistory(const QString& path, int games) {
    generate(path, games, 0);
}

void writeGeneratedHistoryWithClicks(const QString& path, int games, int count) {
    generate(path, games, count);
}

history::Game generatedGame(int count, int misses, unsigned seed) {
    // The generator is seeded per call, so a seed always gives the same places and times.
    std::mt19937 random(seed);
    history::Game g;
    g.finished = QDateTime::currentDateTime();
    g.name = QStringLiteral("花子");
    g.firstNumber = 20;
    g.count = count;
    g.radius = 500;
    g.hits = count;
    g.clicks = count + misses;
    const auto place = [&] {
        return QPoint(int(random() % 12000), int(random() % 8000));
    };
    qint64 t = 0;
    int due = 20;
    for (int seq = 1; seq <= g.clicks; ++seq) {
        engine::ClickRecord k;
        k.seq = seq;
        // Each click comes 300 to 1 799 ms after the one before; the last click's time becomes
        // elapsedMs.
        k.tMs = t += 300 + random() % 1500;
        // Every click stores the places of all `count` numbers, drawn anew for that click.
        for (int i = 0; i < count; ++i)
            k.positions.append(place());
        k.boardWidth = 12000;
        k.boardHeight = 8000;
        k.radius = g.radius;
        k.due = due;
        // The places are indexed from the first number, 20, so due 20 is index 0. Since due rises
        // only on a hit, its largest value, 19 + count, is the last index.
        const QPoint centre = k.positions[due - 20];
        k.dueX = centre.x();
        k.dueY = centre.y();
        // The misses come first, one of each kind in turn, then every hit.
        const bool hit = seq > misses;
        // A hit lands 0 to 199 twips right of and below the due centre; a miss lands anywhere on
        // the board.
        const QPoint at = hit ? centre + QPoint(int(random() % 200), int(random() % 200)) : place();
        k.x = at.x();
        k.y = at.y();
        // Rounded to the nearest twip, e.g. offsets of 3 and 4 give 5.
        k.distance = int(std::hypot(k.x - k.dueX, k.y - k.dueY) + 0.5);
        // The misses at seq 1, 2 and 3 get outcomes 2, 3 and 1 (1 + seq % 3).
        k.outcome = hit ? engine::ClickOutcome::Hit : engine::ClickOutcome(1 + seq % 3);
        if (k.outcome == engine::ClickOutcome::Early || k.outcome == engine::ClickOutcome::Again)
            k.touched = 20 + int(random() % count);
        due += hit;
        g.clickLog.append(std::move(k));
    }
    g.elapsedMs = t;
    g.line = QStringLiteral("1,(花子),‥,%1 個").arg(count);
    return g;
}

} // namespace bench
