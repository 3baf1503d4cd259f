// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/clicks.h"

#include <QList>

#include <array>
#include <optional>

namespace history {

// How the detail window's replay steps through a game's clicks, without a
// widget: steps stay within the first and the last click, and playing waits
// before each click as long as the player did, divided by the speed.
class ReplayStepper {
public:
    static constexpr std::array<int, 3> Speeds = {1, 2, 4};

    ReplayStepper() = default;
    // `clicks` in order of seq; only their times are kept.
    explicit ReplayStepper(const QList<engine::ClickRecord>& clicks);

    int clicks() const { return int(times_.size()); }
    // Click `step` held to the first and the last click; -1 without clicks.
    int clamp(int step) const;
    // Where pressing play at `step` starts: there, or at the first click
    // from the last.
    int playFrom(int step) const;
    // How long playing waits at `step` before the next click: the time
    // between the two as played divided by `speed` (none for clicks out of
    // order, at most a day); nullopt at the last click, where playing stops.
    std::optional<int> waitAfter(int step, int speed) const;

private:
    QList<qint64> times_; // each click's time since the start click
};

} // namespace history
