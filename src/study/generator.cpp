// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/generator.h"

#include <array>
#include <cmath>
#include <utility>

namespace study {

namespace {

// Fisher-Yates from the back: for i = size down to 2, slot i - 1 swaps with a slot drawn from 0 ..
// i - 1; four items take three draws.
template <typename Items> void shuffle(Items& items, SplitMix64& stream) {
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[stream.next() % i]);
}

} // namespace

std::uint64_t runSeed(std::uint32_t form, std::uint32_t run) {
    return mix(mix(form) + run);
}

// The four quadrants are shuffled, then cycled through count times, so the first count % 4 of the
// shuffled order get one number more; with count 10 two quadrants get 3 and two get 2. The whole
// list is then shuffled by the same stream, continuing where the first shuffle stopped.
std::vector<Quadrant> quadrantSchedule(std::uint32_t form, std::uint32_t run, int count) {
    SplitMix64 stream(runSeed(form, run));
    std::array<Quadrant, 4> order{Quadrant::TopLeft, Quadrant::TopRight, Quadrant::BottomLeft,
                                  Quadrant::BottomRight};
    shuffle(order, stream);
    std::vector<Quadrant> schedule;
    for (int i = 0; i < count; ++i)
        schedule.push_back(order[std::size_t(i % 4)]);
    shuffle(schedule, stream);
    return schedule;
}

void confine(engine::PassOptions& options, int number, Quadrant quadrant, double outerWidth,
             double outerHeight) {
    const bool right = quadrant == Quadrant::TopRight || quadrant == Quadrant::BottomRight;
    const bool bottom = quadrant == Quadrant::BottomLeft || quadrant == Quadrant::BottomRight;
    // Example: width 1001 gives m = 501, so the left part ends at 500 and the right starts at 501.
    const double midX = std::ceil(outerWidth / 2);
    const double midY = std::ceil(outerHeight / 2);
    options.regionNumber = number;
    options.left = right ? midX : engine::PlacementMargin;
    options.right = right ? outerWidth - engine::PlacementMargin : midX - 1;
    options.top = bottom ? midY : engine::PlacementMargin;
    options.bottom = bottom ? outerHeight - engine::PlacementMargin : midY - 1;
}

engine::PlacementStats studyPass(std::span<int> posX, std::span<int> posY, int first, int last,
                                 double outerWidth, double outerHeight, int clickX, int clickY,
                                 const StudyBoard& board) {
    // The pass seed is h(R + click); numberStarts reseeds the stream to h(pass + n) for each
    // number n, so a number that is redrawn consumes only its own stream.
    const std::uint64_t pass = mix(runSeed(board.form, board.run) + board.click);
    SplitMix64 stream(0);
    engine::PassOptions options;
    options.numberStarts = [&stream, pass](int n) {
        stream = SplitMix64(mix(pass + n));
    };
    // Only the number due is confined; the schedule is indexed from the range's first number, so
    // due 23 with first 20 reads entry 3.
    if (!board.schedule.empty())
        confine(options, board.due, board.schedule[std::size_t(board.due - first)], outerWidth,
                outerHeight);
    return engine::placementPass(
        posX, posY, first, last, outerWidth, outerHeight, clickX, clickY,
        [&stream] { return stream.uniform(); }, engine::MaxDrawsPerNumber, options);
}

} // namespace study
