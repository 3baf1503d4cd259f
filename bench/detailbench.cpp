// SPDX-License-Identifier: GPL-3.0-or-later

// The detail window of a game of 30 numbers and its clicks (a few misses),
// read from a generated history of 10 000 such games: from the game chosen
// to the window drawn, and from one step (or zoom step) of the replay to its
// view repainted; in a 1920 x 1000 window, and in a 3840 x 2100 one on the
// same game played on a 3840 x 2160 screen.

#include "detailbench.h"

#include "historyfile.h"

#include "history/median.h"
#include "history/store.h"
#include "historyview/detailwindow.h"
#include "historyview/replayview.h"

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

// The game's clicks as if played on a board of `width` x `height` twips.
void scaleBoards(history::GameDetail& d, int width, int height) {
    for (engine::ClickRecord& k : d.game.clickLog) {
        const double sx = double(width) / k.boardWidth, sy = double(height) / k.boardHeight;
        const auto scaled = [&](QPoint p) {
            return QPoint(int(p.x() * sx), int(p.y() * sy));
        };
        const QPoint at = scaled({k.x, k.y}), due = scaled({k.dueX, k.dueY});
        k.x = at.x(), k.y = at.y(), k.dueX = due.x(), k.dueY = due.y();
        for (QPoint& p : k.positions)
            p = scaled(p);
        k.boardWidth = width;
        k.boardHeight = height;
    }
}

// One game's detail in a window of `window` pixels, its board `board` twips
// (the file's own when empty): from the game chosen to the window drawn,
// again in the open window, one replay step and one zoom step redrawn.
void measure(history::Store& store, qint64 id, QSize window, QSize board) {
    std::vector<double> reads, opens, reopens, steps, zooms;
    int clicks = 0;
    for (int run = 0; run < 7; ++run) {
        const Clock::time_point start = Clock::now();
        std::optional<history::GameDetail> d = store.detail(id);
        reads.push_back(msSince(start));
        if (!board.isEmpty())
            scaleBoards(*d, board.width(), board.height());
        clicks = int(d->game.clickLog.size());
        history::DetailWindow w;
        w.open(*d);
        w.setGeometry(QRect(QPoint(), window)); // as a player maximises it
        w.grab();
        opens.push_back(msSince(start));

        const Clock::time_point again = Clock::now();
        w.open(*d);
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
        // Zoomed in step by step to the most, then back to the whole board.
        auto* replay = w.findChild<history::ReplayView*>(QStringLiteral("replay"));
        for (int i = 0; i < 14; ++i) {
            const Clock::time_point zoom = Clock::now();
            i < 13 ? replay->zoomIn() : replay->fitWhole();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            zooms.push_back(msSince(zoom));
        }
    }
    std::printf("detail window %d x %d, 30 numbers on a board of %d x %d twips, %d clicks read "
                "from a file of 10 000 games: game to drawn median %.1f ms (the store's read "
                "%.1f ms), in the open window %.1f ms; one replay step redrawn median %.2f ms, "
                "worst %.2f ms; one zoom step median %.2f ms, worst %.2f ms\n",
                window.width(), window.height(), board.isEmpty() ? 12000 : board.width(),
                board.isEmpty() ? 8000 : board.height(), clicks, *history::median(opens),
                *history::median(reads), *history::median(reopens), *history::median(steps),
                *std::max_element(steps.begin(), steps.end()), *history::median(zooms),
                *std::max_element(zooms.begin(), zooms.end()));
}

} // namespace

void benchDetailWindow(const QString& path) {
    history::Store store(path);
    const QList<history::Game> games = store.games({});
    const qint64 id = games[games.size() / 2].id;
    measure(store, id, {1920, 1000}, {});
    // A game played on a 3840 x 2160 screen, looked at on it.
    measure(store, id, {3840, 2100}, {57600, 32115});
}

int showDetailWindow() {
    history::DetailWindow w;
    w.open({bench::generatedGame(30, 10, 21), history::GameDetail::Clicks::Whole});
    w.showMaximized();
    return QApplication::exec();
}
