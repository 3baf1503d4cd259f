// SPDX-License-Identifier: GPL-3.0-or-later

// Timings of the history with 10 000 games in the file, printed one figure a
// line (make bench). The file lives in a temporary data folder: never the
// player's own.

#include "history/clickcsv.h"
#include "history/csv.h"
#include "history/median.h"
#include "history/recorder.h"
#include "history/store.h"
#include "historyfile.h"
#include "study/bids.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The median of `runs` runs of `work`, in milliseconds.
double medianMs(int runs, const std::function<void()>& work) {
    // Each run is timed alone, from just before `work` to just after it, and the median drops the
    // slow runs a busy machine adds; `runs` should be at least 1 so that there is a time to take
    // the median of.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return *history::median(times);
}

// A fixed game whose figures agree with each other (30 hits of 33 clicks) and which sets no
// clicks; the finish time is taken anew on each call.
history::Game oneGame() {
    history::Game g;
    g.finished = QDateTime::currentDateTime();
    g.name = QStringLiteral("花子");
    g.firstNumber = 20;
    g.count = 30;
    g.radius = 500;
    g.elapsedMs = 41234;
    g.hits = 30;
    g.clicks = 33;
    g.line = QStringLiteral("1,(花子),‥,30 個,／,41 秒,‥,正解率＝,91 %, (30/33)");
    return g;
}

// Every click of `games` games of 30 numbers with two misses each (32 rows a
// game), made as they are asked for, so that the figure is the writer's own.
history::ClickSource generatedClicks(int games) {
    // The source calls the sink once per row. A sink that returns false stops it at once, and the
    // source then returns false; it returns true once every row has gone through. Each call makes
    // the rows again from the start, so every timed run pays for making them.
    return [games](const history::ClickSink& each) {
        history::Game g = oneGame();
        engine::ClickRecord c;
        // One record is reused and overwritten field by field; any field not set here keeps its
        // default on every row.
        c.boardWidth = 14400;
        c.boardHeight = 9600;
        for (int game = 1; game <= games; ++game) {
            g.id = game;
            // 32 rows a game, with the misses at seq 16 and 32 (seq % 16 == 0).
            for (c.seq = 1; c.seq <= 32; ++c.seq) {
                // The times vary with the game, e.g. game 301 at seq 2 gives 2 * 1234 + 1 = 2469
                // ms; x and y wrap to stay inside the 14 400 x 9 600 board.
                c.tMs = c.seq * 1234 + game % 300;
                c.x = (c.seq * 977 + game) % 14400;
                c.y = (c.seq * 631 + game) % 9600;
                // due climbs from 20 at seq 1 to 49 at seq 30, then stays 49 for seq 31 and 32.
                c.due = 20 + std::min(c.seq - 1, 29);
                c.outcome =
                    c.seq % 16 == 0 ? engine::ClickOutcome::Early : engine::ClickOutcome::Hit;
                // A miss records the number one past the due as touched; a hit records -1.
                c.touched = c.seq % 16 == 0 ? c.due + 1 : -1;
                if (!each(g, c))
                    return false;
            }
        }
        return true;
    };
}

// 40 participants, each with 2 sessions of 5 runs of 30 numbers with every
// click, kept one game at a time through Store::record; then the study games
// written as a BIDS dataset into a new folder each time.
void benchBids(const QTemporaryDir& data) {
    // The study file is kept apart from the history file that the later timings read.
    const QString path = data.filePath(QStringLiteral("junban/study.sqlite"));
    {
        // This store is scoped so that it is gone before the const store below opens the same
        // file.
        history::Store store(path);
        for (int p = 0; p < 40; ++p)
            for (int s = 0; s < 2; ++s)
                for (int run = 1; run <= 5; ++run) {
                    // The seed p*10 + s*5 + run takes each value from 1 to 400 exactly once, e.g.
                    // participant 0, session 1, run 5 gives 10, and participant 1, session 0, run
                    // 1 gives 11.
                    history::Game g = bench::generatedGame(30, 3, unsigned(p * 10 + s * 5 + run));
                    history::StudyInfo& study = g.study.emplace();
                    study.task = QStringLiteral("search");
                    study.title = QStringLiteral("Visual search");
                    // Two-digit participant labels, P01 to P40.
                    study.participant = QStringLiteral("P%1").arg(p + 1, 2, 10, QLatin1Char('0'));
                    study.session = s == 0 ? QStringLiteral("pre") : QStringLiteral("post");
                    study.run = run;
                    study.form = 7;
                    store.record(g);
                }
    }
    const history::Store store(path);
    std::vector<double> times;
    int runs = 0;
    for (int i = 0; i < 7; ++i) {
        // Each run writes into its own folder, bids-0 to bids-6, so no run meets an earlier
        // export.
        const QString folder = data.filePath(QStringLiteral("bids-%1").arg(i));
        const Clock::time_point start = Clock::now();
        // runs keeps the count from the last export for the printed line.
        runs = study::writeBids(store, folder).runsAdded;
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("history: BIDS export of %d runs (40 participants x 2 sessions x 5 runs of 30 "
                "numbers, every click) into a new folder: median %.0f ms, worst %.0f ms\n",
                runs, *history::median(times), *std::max_element(times.begin(), times.end()));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir data;
    // The path stays valid for the whole of main; QTemporaryDir removes the folder when `data` is
    // destroyed at the end.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    const QString path = data.filePath(QStringLiteral("junban/history.sqlite"));
    const int games = 10000;

    const Clock::time_point made = Clock::now();
    benchBids(data);
    // Games without clicks, each committed on its own; this is the file the queries below read.
    bench::writeGeneratedHistory(path, games);
    std::printf("history: %d generated games written in %.0f ms\n", games,
                std::chrono::duration<double, std::milli>(Clock::now() - made).count());

    // Every record below adds one game to this file, so 10 000 is its size at the start of the
    // timings, not at their end.
    history::Store store(path);
    std::printf("history: one game written and committed, %d in the file: median %.3f ms\n", games,
                medianMs(200, [&] { store.record(oneGame()); }));
    {
        // The first record is flushed before the timing starts, so the timed calls leave out the
        // opening of the thread and the file, as the trailing comment says.
        history::Recorder recorder(path);
        recorder.record(oneGame()); // the thread and the file opened once
        recorder.flush();
        const double handed = medianMs(200, [&] { recorder.record(oneGame()); });
        recorder.flush();
        std::printf("history: one game handed to the recorder (what the final hit waits): "
                    "median %.4f ms\n",
                    handed);
    }
    QList<history::Game> all;
    // Paired by index with `names`, going from the narrowest query to every game.
    const history::Filter filters[] = {{QStringLiteral("花子"), 30, {}},
                                       {QStringLiteral("花子"), {}, {}},
                                       {{}, 30, {}},
                                       {{}, {}, {}}};
    const char* names[] = {"one player, one count", "one player, every count",
                           "every player, one count", "every game"};
    for (int i = 0; i < 4; ++i) {
        qsizetype rows = 0;
        // rows is set inside the timed work, so the printed count comes from the last of the 21
        // runs.
        const double t = medianMs(21, [&] { rows = store.games(filters[i]).size(); });
        std::printf("history: query of %s (%lld rows): median %.2f ms\n", names[i],
                    static_cast<long long>(rows), t);
    }
    std::printf("history: the names of the players: median %.2f ms\n",
                medianMs(21, [&] { store.names(); }));
    // Every game is read once, untimed, so the CSV timing covers the writing alone.
    all = store.games({});
    const QString csv = data.filePath(QStringLiteral("games.csv"));
    std::printf("history: export of %lld games to CSV: median %.1f ms\n",
                static_cast<long long>(all.size()),
                medianMs(7, [&] { history::writeCsv(csv, all, nullptr); }));

    // The clicks: what a 50-number game adds to the file, what its final
    // write costs, and one pass over every click of a file of 10 000 games of
    // 30 numbers.
    const QString grown = data.filePath(QStringLiteral("junban/grown.sqlite"));
    // The size is taken after one game, so the file's first set-up is not counted. The growth from
    // the next 100 games, divided by 100, is the figure: a growth of 1 024 000 bytes prints 10.0
    // KB.
    const int added = 100;
    { history::Store(grown).record(bench::generatedGame(50, 5, 0)); }
    const qint64 before = QFileInfo(grown).size();
    {
        history::Store s(grown);
        for (int i = 1; i <= added; ++i)
            s.record(bench::generatedGame(50, 5, unsigned(i)));
    } // closed: every page is in the file, none in the journal
    std::printf("history: a 50-number game with its 55 clicks adds %.1f KB to the file "
                "(target <= 20 KB)\n",
                double(QFileInfo(grown).size() - before) / added / 1024);
    // With no misses the game has 50 clicks, all hits. The same game is written 51 times into the
    // file of 10 000 and more.
    const history::Game fifty = bench::generatedGame(50, 0, 7);
    std::printf("history: one game with 50 clicks written and committed, %d in the file: "
                "median %.3f ms\n",
                games, medianMs(51, [&] { store.record(fifty); }));
    const QString clicks = data.filePath(QStringLiteral("junban/clicks.sqlite"));
    const Clock::time_point generated = Clock::now();
    // The generator's store is destroyed when it returns, so the size read next is that of the
    // finished file.
    bench::writeGeneratedHistoryWithClicks(clicks, games, 30);
    std::printf("history: %d generated games of 30 numbers with their clicks written in %.0f ms "
                "(%.0f MB)\n",
                games, std::chrono::duration<double, std::milli>(Clock::now() - generated).count(),
                double(QFileInfo(clicks).size()) / (1024 * 1024));
    history::Store withClicks(clicks);
    qint64 seen = 0;
    // seen is reset on each run. The callback's ++seen > 0 is true for every click, so the walk
    // never stops early and seen ends as the total number of clicks.
    const double pass = medianMs(3, [&] {
        seen = 0;
        withClicks.forEachClick(
            {}, [&](const history::Game&, const engine::ClickRecord&) { return ++seen > 0; });
    });
    std::printf("history: forEachClick over every click (%lld clicks): median %.0f ms\n",
                static_cast<long long>(seen), pass);
    const QString clickCsv = data.filePath(QStringLiteral("clicks.csv"));
    qint64 rows = 0;
    // The rows come from generatedClicks and never from the store, so this times the writer alone;
    // games * 32 = 320 000 is passed as the total, and the last argument answers true to every
    // call.
    const double inMemory = medianMs(3, [&] {
        rows = history::writeClickCsv(clickCsv, generatedClicks(games), qint64(games) * 32,
                                      [](qint64, qint64) { return true; })
                   .clicks;
    });
    std::printf("history: click export of %d games of 30 numbers, %lld rows made in memory, "
                "with the sidecar: median %.0f ms\n",
                games, static_cast<long long>(rows), inMemory);
    const history::Filter every;
    // The same writer, fed by forEachClick over every game with clickCount as the total; the gap
    // to the figure above is what reading the rows from the store costs.
    const double kept = medianMs(3, [&] {
        rows = history::writeClickCsv(
                   clickCsv,
                   [&](const history::ClickSink& each) {
                       return withClicks.forEachClick(every, each);
                   },
                   withClicks.clickCount(every), [](qint64, qint64) { return true; })
                   .clicks;
    });
    std::printf("history: click export of every game in the file (%lld rows read from the "
                "store): median %.0f ms\n",
                static_cast<long long>(rows), kept);
    return 0;
}
