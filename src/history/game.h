// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/clicks.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace history {

// Why a game of a study ended. Every game of a study is kept, whether it ran
// to its last number or not.
enum class EndReason {
    Completed,     // the last number was hit
    Stopped,       // the stop button
    TimeLimit,     // the run's time limit passed
    WindowResized, // the board changed size under it
    ProgramClosed, // the program ended while it ran
};
// The reason's name in the file and in exports: completed, stopped,
// time_limit, window_resized, program_closed.
QString endReasonName(EndReason reason);
std::optional<EndReason> endReasonOf(const QString& name);

// What a game of a study keeps beyond an ordinary game: who played it and
// where it stood in the study, how its boards were made, why it ended and on
// what screen and program.
struct StudyInfo {
    QString task;         // the BIDS task label of the protocol
    QString title;        // the protocol's title
    QString instructions; // as shown to the participant
    QString participant;  // letters and digits
    QString session;      // letters and digits, or empty
    int run = 0;          // 1-based: the run, or the practice game when practice
    bool practice = false;
    quint32 form = 0;         // the protocol's form: seeds every board
    int placementVersion = 0; // of the seeded boards
    bool balanced = false;
    std::optional<int> timeLimitS; // per run; nullopt: none
    EndReason endReason = EndReason::Completed;
    int screenWidthPx = 0; // the board's screen, in device pixels
    int screenHeightPx = 0;
    double screenWidthMm = 0; // its physical size as the system reports it
    double screenHeightMm = 0;
    double logicalDpi = 0;
    QString os;             // the operating system, pretty name
    QString programVersion; // of this program
    bool operator==(const StudyInfo&) const = default;
};

// A study's part of a game as values in a fixed order, under the names of
// the history file's columns (table `study`, after its game_id): the one
// list the file, the recovery file and every reader share. studyFrom gives
// nullopt for values that are not a study's (too few, an unknown end reason).
const QStringList& studyColumns();
QVariantList studyValues(const StudyInfo& study);
std::optional<StudyInfo> studyFrom(const QVariantList& values);

// The same as one compact JSON object (the recovery file's study column), and
// back; nullopt when the text is not such an object.
QString studyToJson(const StudyInfo& study);
std::optional<StudyInfo> studyFromJson(const QString& json);

// One finished game as the history keeps it: the figures of its results line,
// the range and radius it was played with, and the line itself.
struct Game {
    qint64 id = 0;        // given by the store; 0 before the game is kept
    QDateTime finished;   // local date and time with its UTC offset
    QString name;         // the name box as typed
    int firstNumber = 0;  // first number of the range (0, 10, ... 80)
    int count = 0;        // numbers in the game (10 .. 50)
    int radius = 0;       // hit radius in twips (350, 500 or 700)
    qint64 elapsedMs = 0; // from the monotonic clock
    int hits = 0;
    int clicks = 0;
    QString line; // the results line as appended to the list, without its line break
    // Every click after the start click in order of seq, with the board as
    // it stood: filled by the board's mouse-down while the game is played and
    // written by Store::record; Store::detail reads it back, Store::games
    // leaves it empty.
    QList<engine::ClickRecord> clickLog;
    // The game's own identity, made once when the board hands it over
    // (newGameUid), so that a game written twice (a retry, a recovery file
    // imported again) is kept once. Empty: the store gives it one.
    QString uid;
    // A game of a study: its participant, run and the rest; nullopt for an
    // ordinary game.
    std::optional<StudyInfo> study;
};

// The date and time a game is kept with, in the history file, the recovery
// file and both exports alike: local time with its UTC offset,
// 2026-12-07T18:03:12+09:00.
QString isoWithOffset(const QDateTime& t);
// A new identity for a finished game: a random UUID without braces.
QString newGameUid();

} // namespace history
