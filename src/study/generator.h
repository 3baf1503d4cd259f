// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/placement.h"

#include <cstdint>
#include <span>
#include <vector>

namespace study {

// The version of the study's boards: the generator, its seeding, the schedule
// and the quadrants below. Kept with every study game; a change to any of
// them that moves a single number takes the next version.
constexpr int PlacementVersion = 1;

// SplitMix64 (G. Steele, D. Lea, C. Flood, "Fast splittable pseudorandom
// number generators", OOPSLA 2014): the state advances by the golden gamma
// 0x9e3779b97f4a7c15 and each output is the state through the MurmurHash3-
// style finalizer with the constants of D. Stafford's variant 13. uniform()
// is the top 53 bits of an output scaled into [0, 1).
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t state) : state_(state) {}
    // Inline: a placement pass draws a hundred values and more.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t state_;
};

// h(x): the first output of SplitMix64 started from state x.
inline std::uint64_t mix(std::uint64_t x) {
    return SplitMix64(x).next();
}

// The seeds, all through h: the run's seed R = h(h(form) + run); the schedule
// of the run is drawn from the stream started at R; the pass that follows
// click c of the run (c = 0: the start click) gives number n the stream
// started at h(h(R + c) + n), sums modulo 2^64. So every number of every board
// has a stream of its own: a number that a click point pushes away draws
// again from its own stream and moves no other number.
std::uint64_t runSeed(std::uint32_t form, std::uint32_t run);

// The quadrants of the board, split at its middle.
enum class Quadrant { TopLeft, TopRight, BottomLeft, BottomRight };

// The quadrant of each of `count` numbers of a balanced run, the lowest
// first: every quadrant gets count / 4 numbers or one more, which ones get
// one more and the order both shuffled (Fisher-Yates, j = next() mod (i + 1))
// by the stream of runSeed(form, run).
std::vector<Quadrant> quadrantSchedule(std::uint32_t form, std::uint32_t run, int count);

// Confines `number` to `quadrant` of a board of the given outer size: the
// range of centres [PlacementMargin, size - PlacementMargin] split at
// m = ceil(size / 2), the low part ending at m - 1 and the high part starting
// at m, so a centre lies left (top) exactly when 2 x < width (2 y < height).
void confine(engine::PassOptions& options, int number, Quadrant quadrant, double outerWidth,
             double outerHeight);

// Where a study stands when the board is placed: the form, the run, the
// click of the run that the pass follows, the number due and, with balance,
// the run's schedule (empty without; entry 0 for the range's first number).
struct StudyBoard {
    std::uint32_t form = 0;
    std::uint32_t run = 0;
    std::uint32_t click = 0;
    int due = 0;
    std::span<const Quadrant> schedule;
};

// The placement pass of a study: the ordinary pass over first .. last with
// the streams above and, with a schedule, the number due in its quadrant.
engine::PlacementStats studyPass(std::span<int> posX, std::span<int> posY, int first, int last,
                                 double outerWidth, double outerHeight, int clickX, int clickY,
                                 const StudyBoard& board);

} // namespace study
