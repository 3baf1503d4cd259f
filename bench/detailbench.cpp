// SPDX-License-Identifier: GPL-3.0-or-later

// The detail window of a game of 30 numbers and its clicks (a few misses),
// read from a generated history of 10 000 such games: from the game chosen
// to the window drawn, and from one step of the replay to its view repainted.

#include "detailbench.h"

#include "historyfile.h"

#include "history/median.h"
#include "history/store.h"
#include "historyview/detailwindow.h"

#include <QApplication>
#include <QSlider>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

void benchDetailWindow(const QString& path) {
    history::Store store(path);
    const QList<history::Game> games = store.games({});
    const qint64 id = games[games.size() / 2].id;

    std::vector<double> reads, opens, reopens, steps;
    int clicks = 0;
    for (int run = 0; run < 7; ++run) {
        const Clock::time_point start = Clock::now();
        std::optional<history::GameDetail> d = store.detail(id);
        reads.push_back(msSince(start));
        clicks = int(d->game.clickLog.size());
        history::DetailWindow w;
        w.resize(1920, 1000);
        w.open(std::move(*d));
        w.grab();
        opens.push_back(msSince(start));

        const Clock::time_point again = Clock::now();
        w.open(*store.detail(id));
        w.grab();
        reopens.push_back(msSince(again));

        // The slider steps as → does: one click on, back to the first after the last.
        auto* slider = w.findChild<QSlider*>(QStringLiteral("slider"));
        QCoreApplication::processEvents();
        for (int i = 0; i < 2 * clicks; ++i) {
            const Clock::time_point step = Clock::now();
            slider->setValue(i % clicks == 0 ? 0 : slider->value() + 1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            steps.push_back(msSince(step));
        }
    }
    std::printf("detail window, 30 numbers, %d clicks read from the file, 10 000 games in the "
                "file: game to drawn median %.1f ms (of which the store's read %.1f ms), in the "
                "open window %.1f ms; one replay step redrawn at 1920 x 1000 median %.2f ms, "
                "worst %.2f ms\n",
                clicks, *history::median(opens), *history::median(reads), *history::median(reopens),
                *history::median(steps), *std::max_element(steps.begin(), steps.end()));
}

int showDetailWindow() {
    history::DetailWindow w;
    w.open({bench::generatedGame(30, 10, 21), history::GameDetail::Clicks::Whole});
    w.showMaximized();
    return QApplication::exec();
}
