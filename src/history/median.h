// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <iterator>
#include <optional>

namespace history {

// The median of `values` (any list of numbers, taken by copy to be sorted):
// the middle one, or the mean of the two middle ones for an even number;
// nullopt for none. The breakdown of a game, the chart's running median and
// the benchmarks all take their medians from here.
template <typename List> std::optional<double> median(List values) {
    const auto size = std::ssize(values);
    if (size == 0)
        return std::nullopt;
    std::sort(std::begin(values), std::end(values));
    const auto mid = std::next(std::begin(values), size / 2);
    if (size % 2 == 1)
        return double(*mid);
    return (double(*std::prev(mid)) + double(*mid)) / 2;
}

} // namespace history
