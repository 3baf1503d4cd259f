// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/game.h"
#include "study/generator.h"
#include "study/protocol.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace study {

// This program's version, as kept with every game of a study.
QString programVersion();

// The run the boards of a game of a study are drawn for (runSeed, the
// schedule): run r draws as r, practice game p as 2^31 + p, so that practice
// boards are the same for everyone and never those of a run.
std::uint32_t seedRun(bool practice, int index);

// One participant's way through a study: the practice games first, then the
// runs, each played once, whatever ended it. Widget-free: the board asks it
// what to announce, how to seed each board and what to keep with each game,
// and tells it when a game has ended.
class Session {
public:
    Session(Protocol protocol, QString participant, QString session);

    const Protocol& protocol() const { return protocol_; }
    const QString& participant() const { return participant_; }

    // Every game of the study has been played.
    bool done() const;
    // The game to play next (or being played): a practice game or a run, and
    // its 1-based index among the practice games or among the runs.
    bool practice() const;
    int index() const;
    // The run the boards of this game are drawn for (study::seedRun).
    std::uint32_t seedRun() const { return study::seedRun(practice(), index()); }
    // The quadrant of each number of this game's range, the first number
    // first; empty without balance.
    const std::vector<Quadrant>& schedule() const { return schedule_; }

    // What the board shows before the game: which game comes (and, before
    // the first run after practice, that practice is over) and that a click
    // starts it; after the last one, the end of the study.
    QString announcement() const;
    // The study's part of this game, ended for `reason`; the screen and the
    // program are the caller's to fill.
    history::StudyInfo info(history::EndReason reason) const;

    // The game has ended: the next one comes.
    void next();

private:
    void drawSchedule();

    Protocol protocol_;
    QString participant_;
    QString session_;
    int played_ = 0; // games of the study played so far, practice included
    std::vector<Quadrant> schedule_;
};

} // namespace study
