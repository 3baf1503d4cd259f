// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/trend.h"

#include "history/median.h"

#include "results/gametext.h"

#include <algorithm>
#include <cmath>

namespace history {

namespace {

// Counts of 10, 20 and so on fall in slots 0, 1 and up; anything under 20 goes to slot 0 and
// anything past the last option's count goes to the last slot, so every game finds a slot.
int countSlot(int count) {
    return std::clamp(count / 10 - 1, 0, Trend::Counts - 1);
}

// `v` rounded up to a half or a whole power of ten (2.3 to 2.5, 6 to 10).
double niceCeiling(double v) {
    if (v <= 0)
        return 10;
    // Rounds up to a multiple of half the power of ten at or below `v`. For example, 73 gives a
    // step of 10 and ceil(14.6) = 15, so the result is 75.
    const double step = std::pow(10.0, std::floor(std::log10(v)));
    return std::ceil(v / step * 2) * step / 2;
}

} // namespace

QList<QPointF> runningMedian(const QList<QPointF>& points) {
    QList<QPointF> out;
    out.reserve(points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        QList<double> lastFive;
        // The window always includes point i itself, so it is never empty and the median can be
        // dereferenced; the first points use a window of only one to four values.
        for (qsizetype j = std::max<qsizetype>(0, i - 4); j <= i; ++j)
            lastFive.append(points[j].y());
        out.append(QPointF(points[i].x(), *median(lastFive)));
    }
    return out;
}

QList<QPointF> thinned(const QList<QPointF>& points) {
    if (points.size() <= 2 * MaxRuns)
        return points;
    QList<QPointF> out;
    out.reserve(2 * MaxRuns);
    for (int run = 0; run < MaxRuns; ++run) {
        // Integer division spreads the remainder over the runs. With 1001 points every run gets
        // four or five points, and no run is empty because there are more than 2 * MaxRuns points.
        const qsizetype from = points.size() * run / MaxRuns;
        const qsizetype to = points.size() * (run + 1) / MaxRuns;
        qsizetype low = from, high = from;
        for (qsizetype i = from + 1; i < to; ++i) {
            if (points[i].y() < points[low].y())
                low = i;
            if (points[i].y() > points[high].y())
                high = i;
        }
        // The two are appended in x order, not in low-then-high order.
        out.append(points[std::min(low, high)]);
        if (low != high)
            out.append(points[std::max(low, high)]);
    }
    return out;
}

bool showsInTrend(const Game& game) {
    return !game.study || (!game.study->practice && game.study->endReason == EndReason::Completed);
}

Trend trendOf(const QList<Game>& games) {
    std::array<QList<QPointF>, Trend::Counts> timePoints;
    std::array<int, Trend::Counts> bestAt;
    bestAt.fill(-1);
    QList<QPointF> ratePoints;
    ratePoints.reserve(games.size());
    double slowest = 0;
    qsizetype shown = 0;
    for (const Game& g : games) {
        if (!showsInTrend(g))
            continue;
        // x counts only the games that are shown, so passed-over games leave no gap.
        const double x = static_cast<double>(++shown);
        const double seconds = static_cast<double>(g.elapsedMs) / 1000.0;
        const int slot = countSlot(g.count);
        QList<QPointF>& points = timePoints[slot];
        // `points.size()` is the index the new point is about to take. The strict `<` keeps the
        // first of equal times.
        if (bestAt[slot] < 0 || seconds < points[bestAt[slot]].y())
            bestAt[slot] = static_cast<int>(points.size());
        points.append(QPointF(x, seconds));
        ratePoints.append(QPointF(x, results::correctRate(g.hits, g.clicks)));
        slowest = std::max(slowest, seconds);
    }

    Trend t;
    for (int i = 0; i < Trend::Counts; ++i) {
        t.times[i] = thinned(timePoints[i]);
        t.medians[i] = thinned(runningMedian(timePoints[i]));
        if (bestAt[i] >= 0)
            t.best.append(timePoints[i][bestAt[i]]);
    }
    t.rate = thinned(ratePoints);
    t.lastX = std::max<double>(static_cast<double>(shown), 5);
    // With 37 games, 3.7 rounds up to 4, so ticks fall every 4 games; a lastX of 5 gives 0.5,
    // which is raised to 1.
    t.xTick = std::max(1.0, std::ceil(niceCeiling(t.lastX / 10)));
    t.timeTop = std::max(slowest * 1.05, 1.0);
    return t;
}

} // namespace history
