// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/breakdown.h"
#include "history/replaystep.h"
#include "history/store.h"
#include "ui/controls.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QScreen;
class QSettings;
class QSlider;
class QTimer;

namespace history {

class BoardMap;
class NumberChart;
class ReplayView;

// The detail of one kept game (caption 記録の詳細), drawn from its kept
// clicks alone: the replay of the board as it stood at each click, the time
// to find each number with the misses by class, and the median time and the
// misses by where the number due stood. A game without clicks shows only a
// line that says so; one whose boards could not be read shows no replay.
//
// Keys: ← → step the replay, Home and End go to its first and last click,
// Space plays or stops, + and − (or the wheel) zoom the replay around the
// click, 0 shows the whole board again, Esc closes. Playing waits between
// two clicks as long as the player did, divided by the speed chosen (×1, ×2,
// ×4), and stops at the last click (ReplayStepper).
class DetailWindow final : public QWidget {
public:
    // With `places`, opened from hidden where the player left it last (when
    // that is still on a screen), and its place kept there when it closes.
    explicit DetailWindow(QSettings* places = nullptr);
    ~DetailWindow() override;

    // Shows `detail` in place of what the window showed (stopped, at its
    // first click, the whole board), and brings the window to the front; on
    // `screen` (the primary one unless given) at most of its size unless the
    // window is open on a game with clicks, whose size the player chose.
    void open(GameDetail detail, const QScreen* screen = nullptr);
    // The id of the game shown (0 before any).
    qint64 gameId() const { return detail_.game.id; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // Each control's object name is its member's name: tests and
    // accessibility tools find the controls by it.
    QLabel* title = nullptr;  // the game's figures, as the history table shows them
    QLabel* notice = nullptr; // why part of the detail cannot be shown
    QWidget* replayPart = nullptr;
    ReplayView* replay = nullptr;
    QSlider* slider = nullptr;
    QLabel* stepLabel = nullptr;
    ui::CommandButton cmdPrev;
    ui::CommandButton cmdPlay; // 再生, 停止 while playing
    ui::CommandButton cmdNext;
    std::array<QRadioButton*, ReplayStepper::Speeds.size()> speedButtons{}; // speed1, speed2 ...
    QButtonGroup* speedGroup = nullptr;
    QTimer* playTimer = nullptr; // runs while playing: the wait before the next click
    QWidget* chartsPart = nullptr;
    NumberChart* chart = nullptr;
    QLabel* misses = nullptr; // the misses by class and the slowest numbers
    BoardMap* map = nullptr;
    QLabel* leftRight = nullptr; // the left/right difference with its definition
    ui::CommandButton cmdTojir;

    void buildControls();
    QWidget* buildReplay();
    QWidget* buildCharts();
    void showBreakdown(const Breakdown& breakdown);
    bool hasReplay() const;
    // Shows click `step` (held to the clicks); a replay playing goes on from there.
    void setStep(int step);
    void play();
    void stop();
    void scheduleNext();
    void placeOrSize(bool clicks, const QScreen& screen, bool keepSize);

    GameDetail detail_;
    ReplayStepper stepper_;
    int step_ = -1; // the click the replay shows; -1 without replay
    bool playing_ = false;
    QSettings* places_;
};

} // namespace history
