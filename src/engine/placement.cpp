// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/placement.h"

#include "ui/values.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

// Distance is the larger of |dx| and |dy|, so a result of at least MinimumGap means a gap that
// wide on at least one axis: (0,0) to (300,600) gives 600 and passes.
int chebyshev(int x1, int y1, int x2, int y2) {
    return std::max(std::abs(x1 - x2), std::abs(y1 - y2));
}

} // namespace

PlacementStats placementPass(std::span<int> posX, std::span<int> posY, int first, int last,
                             double outerWidth, double outerHeight, int clickX, int clickY,
                             const RandomSource& random, int maxDraws, const PassOptions& options) {
    PlacementStats stats;
    // At least one draw per number, so every number either is accepted or sets bestNearest, since
    // any distance of 0 or more beats -1.
    maxDraws = std::max(1, maxDraws);
    // The width over which centres may fall: an outer width of 12528 gives 11028, so x runs from
    // 750 to 11778.
    const double rangeX = outerWidth - 2 * PlacementMargin;
    const double rangeY = outerHeight - 2 * PlacementMargin;
    for (int i = first; i <= last; ++i) {
        // The best rejected candidate so far and the distance of its nearest
        // tested point; any accepted candidate is at least MinimumGap away.
        int bestX = 0, bestY = 0;
        int bestNearest = -1;
        int drawsForNumber = 0;
        bool placed = false;
        // A negative regionNumber matches no number, because first is never below 0.
        const bool inRegion = i == options.regionNumber;
        const double spanX = inRegion ? options.right - options.left : rangeX;
        const double spanY = inRegion ? options.bottom - options.top : rangeY;
        const double leftX = inRegion ? options.left : PlacementMargin;
        const double topY = inRegion ? options.top : PlacementMargin;
        if (options.numberStarts)
            options.numberStarts(i);
        while (!placed && drawsForNumber < maxDraws) {
            const int x = ui::toInteger(spanX * random() + leftX);
            const int y = ui::toInteger(spanY * random() + topY);
            ++drawsForNumber;
            // Nearest tested point, stopping as soon as this candidate can
            // neither be accepted nor beat the best one.
            int nearest = chebyshev(x, y, clickX, clickY);
            // bestNearest stays below MinimumGap, so once nearest drops to it or below, the
            // candidate can neither be accepted nor become the best.
            for (int j = i - 1; j >= first && nearest > bestNearest; --j)
                nearest = std::min(nearest, chebyshev(x, y, posX[j], posY[j]));
            if (nearest >= MinimumGap) {
                posX[i] = x;
                posY[i] = y;
                placed = true;
            } else if (nearest > bestNearest) {
                bestNearest = nearest;
                bestX = x;
                bestY = y;
            }
        }
        if (!placed) {
            posX[i] = bestX;
            posY[i] = bestY;
            ++stats.boundReached;
        }
        stats.draws += drawsForNumber;
    }
    return stats;
}

} // namespace engine
