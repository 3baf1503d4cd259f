// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/replaystep.h"

#include <algorithm>

namespace history {

ReplayStepper::ReplayStepper(const QList<engine::ClickRecord>& clicks) {
    times_.reserve(clicks.size());
    for (const engine::ClickRecord& c : clicks)
        times_.append(c.tMs);
}

int ReplayStepper::clamp(int step) const {
    return clicks() == 0 ? -1 : std::clamp(step, 0, clicks() - 1);
}

int ReplayStepper::playFrom(int step) const {
    // At the last click or beyond, play restarts from the first; with no clicks, the -1 that clamp
    // gives also maps to 0.
    return step >= clicks() - 1 ? 0 : step;
}

std::optional<int> ReplayStepper::waitAfter(int step, int speed) const {
    if (step < 0 || step + 1 >= clicks())
        return std::nullopt;
    constexpr qint64 Day = 24 * 3600 * 1000;
    const qint64 gap = std::max<qint64>(0, times_[step + 1] - times_[step]);
    // Times out of order wait 0; clicks at 1200 and 2000 ms at speed 2 wait 400 ms, and the day
    // cap keeps the int in range.
    return int(std::min(gap / speed, Day));
}

} // namespace history
