// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/breakdown.h"

#include "history/median.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace history {

namespace {

// Adds one to the class of a missed click. A Hit falls through without a count, so passing any
// outcome is harmless and the totals stay misses only.
void count(MissCounts& misses, engine::ClickOutcome outcome) {
    switch (outcome) {
    case engine::ClickOutcome::Early:
        ++misses.early;
        break;
    case engine::ClickOutcome::Again:
        ++misses.again;
        break;
    case engine::ClickOutcome::Empty:
        ++misses.empty;
        break;
    case engine::ClickOutcome::Hit:
        break;
    }
}

} // namespace

// One pass keeps two clocks, both starting at the start click (0). previousClick times the search
// shown per region, from the click just before. previousHit times each number, from the hit before
// it.
Breakdown breakDown(const QList<engine::ClickRecord>& clicks) {
    Breakdown b;
    std::array<QList<qint64>, 2> sideTimes;
    std::array<QList<qint64>, 4> quadrantTimes;
    qint64 previousClick = 0; // the start click is at 0
    qint64 previousHit = 0;
    MissCounts sinceHit;
    for (const engine::ClickRecord& c : clicks) {
        const bool hit = c.outcome == engine::ClickOutcome::Hit;
        // Example: hit at 800, miss at 1200, hit at 1500. This search is 300 ms, while the
        // number's own time below is 1500 − 800 = 700 ms.
        const qint64 search = c.tMs - previousClick;
        previousClick = c.tMs;
        if (hit) {
            // The misses gathered since the last hit go with this number, and resetting sinceHit
            // starts the next number at zero misses.
            b.numbers.append({c.due, c.tMs - previousHit, sinceHit});
            previousHit = c.tMs;
            sinceHit = {};
        } else {
            // Each miss is counted twice: once against the number then due, and once in the game's
            // total.
            count(sinceHit, c.outcome);
            count(b.misses, c.outcome);
        }
        // A size of 0 or less means the board was not kept. The time and misses above are already
        // counted, so only the regions skip this click.
        if (c.boardWidth <= 0 || c.boardHeight <= 0)
            continue;
        // Doubling avoids a division. With width 1000, dueX 500 gives 1000 < 1000, which is false,
        // so the middle line counts as Right.
        const Side side = 2 * c.dueX < c.boardWidth ? Left : Right;
        const bool top = 2 * c.dueY < c.boardHeight;
        const Quadrant quadrant =
            top ? (side == Left ? TopLeft : TopRight) : (side == Left ? BottomLeft : BottomRight);
        // The same click counts once in its half and once in its quadrant.
        for (Region* r : {&b.sides[side], &b.quadrants[quadrant]}) {
            if (hit)
                ++r->hits;
            else
                ++r->misses;
        }
        // Only hits add search times, so each median is over hits alone. A miss shows only in the
        // region's miss count.
        if (hit) {
            sideTimes[side].append(search);
            quadrantTimes[quadrant].append(search);
        }
    }
    // A region without hits passes an empty list here.
    for (int i = 0; i < 2; ++i)
        b.sides[i].medianMs = median(sideTimes[i]);
    for (int i = 0; i < 4; ++i)
        b.quadrants[i].medianMs = median(quadrantTimes[i]);
    const std::optional<double> left = b.sides[Left].medianMs;
    const std::optional<double> right = b.sides[Right].medianMs;
    // Example: left 1500, right 1200 gives 100 × 300 / 1200 = 25. A missing median or a right
    // median of 0 leaves the value unset.
    if (left && right && *right > 0)
        b.leftRightPercent = 100 * (*left - *right) / *right;

    // A copy is sorted, so numbers keeps the order found.
    QList<NumberTime> bySpeed = b.numbers;
    // Longer times come first. Of equal times, the lower number comes first.
    std::stable_sort(bySpeed.begin(), bySpeed.end(), [](const NumberTime& a, const NumberTime& c) {
        return a.ms != c.ms ? a.ms > c.ms : a.number < c.number;
    });
    // Fewer than three when fewer numbers were hit.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, bySpeed.size()); ++i)
        b.slowest.append(bySpeed[i].number);
    return b;
}

QString secondsText(std::optional<double> ms) {
    // Example: 1250 ms gives "1.25 秒", and no value gives the dash.
    return ms ? QString::number(*ms / 1000, 'f', 2) + u" 秒"_s : u"—"_s;
}

QString percentText(std::optional<double> percent) {
    if (!percent)
        return u"—"_s;
    // Only a positive value gets "+" added, since QString::number already writes the minus. 12.5
    // gives "+12.5 %", −3 gives "-3.0 %", and 0 gives "0.0 %".
    return (*percent > 0 ? u"+"_s : QString()) + QString::number(*percent, 'f', 1) + u" %"_s;
}

QString leftRightDefinition() {
    return u"左右の差 = 100 × (左半分の中央値 − 右半分の中央値) ÷ 右半分の中央値。"
           u"正なら左側の数字を探すのに時間がかかっています。"
           u"中央値は、その側に次の数字があった正解クリックの、直前のクリックからの時間です。"_s;
}

// Empty breaks out of the switch, so it and any value not listed end on 空振り.
QString outcomeWord(engine::ClickOutcome outcome) {
    switch (outcome) {
    case engine::ClickOutcome::Hit:
        return u"正解"_s;
    case engine::ClickOutcome::Early:
        return u"早すぎ"_s;
    case engine::ClickOutcome::Again:
        return u"もう見つけた"_s;
    case engine::ClickOutcome::Empty:
        break;
    }
    return u"空振り"_s;
}

QString clickWord(const engine::ClickRecord& click) {
    QString word = outcomeWord(click.outcome);
    // A negative touched means no number lay under the click, as for a hit or an empty click. Only
    // those with one get the number in full-width brackets.
    if (click.touched >= 0)
        word += u"（"_s + QString::number(click.touched) + u"）"_s;
    return word;
}

} // namespace history
