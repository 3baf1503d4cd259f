// SPDX-License-Identifier: GPL-3.0-or-later

#include "historyview/detailwindow.h"

#include "design.h"
#include "historyview/boardmap.h"
#include "historyview/gamesmodel.h"
#include "historyview/numberchart.h"
#include "historyview/replayview.h"
#include "historyview/windowlook.h"
#include "shell/choices.h"
#include "ui/fonts.h"
#include "ui/formwindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace history {

namespace {

// Where the window's place is kept among the player's choices.
const QString PlaceKey = u"detailWindow"_s;

// Builds rich text for the label: one row per miss class with its count, then each of b.slowest in
// its own order. Each time is found by scanning b.numbers for that number, so a number missing
// there adds no row.
QString missesText(const Breakdown& b) {
    QString text = u"<b>ミス（種類別）</b><br>"_s;
    const auto row = [&](const QString& what, int n) {
        text += what + u"：<b>"_s + QString::number(n) + u"</b><br>"_s;
    };
    row(outcomeWord(engine::ClickOutcome::Early) + u"（先の数字）"_s, b.misses.early);
    row(outcomeWord(engine::ClickOutcome::Again) + u"数字"_s, b.misses.again);
    row(outcomeWord(engine::ClickOutcome::Empty) + u"（数字のない所）"_s, b.misses.empty);
    row(u"合計"_s, b.misses.total());
    text += u"<br><b>遅かった数字</b><br>"_s;
    for (const int number : b.slowest)
        for (const NumberTime& n : b.numbers)
            if (n.number == number)
                text += QString::number(number) + u"：<font color=\"#e60000\">"_s +
                        secondsText(double(n.ms)) + u"</font><br>"_s;
    return text;
}

} // namespace

// `places` may be null; placeOrSize and the destructor hand it on to the shell helpers as it is.
DetailWindow::DetailWindow(QSettings* places) : places_(places) {
    buildControls();
}

// Only a visible window needs its place kept here, because hideEvent already kept it when the
// window was hidden.
DetailWindow::~DetailWindow() {
    if (isVisible())
        shell::keepPlace(*this, places_, PlaceKey);
}

void DetailWindow::buildControls() {
    setWindowLook(*this, u"記録の詳細"_s);

    title = new QLabel;
    title->setFont(ui::makeFont(design::pGothic(12)));
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice = new QLabel;
    notice->setWordWrap(true);
    notice->setStyleSheet(u"QLabel { background: #ffffe0; color: #800000; padding: 6px; "
                          u"border: 1px solid #c08080; }"_s);
    replayPart = buildReplay();
    chartsPart = buildCharts();
    makeButton(cmdTojir, this, u"閉じる"_s, u"この画面を閉じます (Esc)"_s);
    cmdTojir.onClick = [this] {
        close();
    };
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdTojir.button());

    // The replay takes the larger part, the charts a column beside it.
    auto* parts = new QHBoxLayout;
    // Stretch 3 to 1: the replay gets three quarters of the spare width and the charts column one
    // quarter.
    parts->addWidget(replayPart, 3);
    parts->addWidget(chartsPart, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(notice);
    layout->addLayout(parts, 1);
    layout->addStretch(0);
    layout->addLayout(bottom);

    // Each shortcut is a child of the window, so it acts while this window has focus, whatever
    // control inside it holds the focus.
    const auto key = [this](QKeySequence sequence, auto action) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, action);
    };
    key(Qt::Key_Escape, [this] { close(); });
    key(Qt::Key_Left, [this] { setStep(step_ - 1); });
    key(Qt::Key_Right, [this] { setStep(step_ + 1); });
    key(Qt::Key_Home, [this] { setStep(0); });
    // For a game without replay this does nothing, because setStep returns at once when
    // hasReplay() is false.
    key(Qt::Key_End, [this] { setStep(int(detail_.game.clickLog.size()) - 1); });
    key(Qt::Key_Space, [this] { playing_ ? stop() : play(); });
    // Both + and = zoom in, so the key works with or without Shift on keyboards where + shares the
    // = key.
    for (const QKeySequence& zoomIn : {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)})
        key(zoomIn, [this] { replay->zoomIn(); });
    key(Qt::Key_Minus, [this] { replay->zoomOut(); });
    key(Qt::Key_0, [this] { replay->fitWhole(); });

    const std::pair<QObject*, const char*> names[] = {{title, "title"},
                                                      {notice, "notice"},
                                                      {replayPart, "replayPart"},
                                                      {replay, "replay"},
                                                      {slider, "slider"},
                                                      {stepLabel, "stepLabel"},
                                                      {cmdPrev.button(), "cmdPrev"},
                                                      {cmdPlay.button(), "cmdPlay"},
                                                      {cmdNext.button(), "cmdNext"},
                                                      {playTimer, "playTimer"},
                                                      {chartsPart, "chartsPart"},
                                                      {chart, "chart"},
                                                      {misses, "misses"},
                                                      {map, "map"},
                                                      {leftRight, "leftRight"},
                                                      {cmdTojir.button(), "cmdTojir"}};
    for (const auto& [object, name] : names)
        object->setObjectName(QLatin1String(name));
    // The names come from Speeds, e.g. speed1, speed2 and speed4, matching the note on the member.
    for (std::size_t i = 0; i < speedButtons.size(); ++i)
        speedButtons[i]->setObjectName(u"speed"_s + QString::number(ReplayStepper::Speeds[i]));
}

QWidget* DetailWindow::buildReplay() {
    auto* box = new QGroupBox(u"再生（盤面はクリックしたときのまま）"_s);
    replay = new ReplayView;
    slider = new QSlider(Qt::Horizontal);
    slider->setToolTip(u"クリックを選びます (← → Home End)"_s);
    slider->setPageStep(5);
    // Moving the slider steps the replay. setStep sets the slider back with its signals blocked,
    // so this does not loop.
    connect(slider, &QSlider::valueChanged, this, [this](int value) { setStep(value); });
    stepLabel = new QLabel;
    makeButton(cmdPrev, box, u"◀ 前"_s, u"前のクリック (←)"_s);
    makeButton(cmdPlay, box, u"再生"_s, u"クリックした間隔で再生します (Space)"_s);
    makeButton(cmdNext, box, u"次 ▶"_s, u"次のクリック (→)"_s);
    cmdPrev.onClick = [this] {
        setStep(step_ - 1);
    };
    cmdNext.onClick = [this] {
        setStep(step_ + 1);
    };
    cmdPlay.onClick = [this] {
        playing_ ? stop() : play();
    };
    // The id of each button in the group is its index into ReplayStepper::Speeds, which
    // scheduleNext uses to read the speed.
    speedGroup = new QButtonGroup(box);
    playTimer = new QTimer(this);
    // The timer is single-shot because each wait is set anew by scheduleNext from the gap between
    // the two clicks and the current speed.
    playTimer->setSingleShot(true);
    // Each timeout moves one click on. While playing, setStep then schedules the next timeout.
    connect(playTimer, &QTimer::timeout, this, [this] { setStep(step_ + 1); });
    auto* controls = new QHBoxLayout;
    for (ui::CommandButton* b : {&cmdPrev, &cmdPlay, &cmdNext})
        controls->addWidget(b->button());
    controls->addWidget(slider, 1);
    for (std::size_t i = 0; i < speedButtons.size(); ++i) {
        // The & makes the digit the button's Alt mnemonic.
        speedButtons[i] = new QRadioButton(u"×&"_s + QString::number(ReplayStepper::Speeds[i]));
        speedButtons[i]->setToolTip(u"再生の速さ"_s);
        speedGroup->addButton(speedButtons[i], int(i));
        controls->addWidget(speedButtons[i]);
    }
    // The first speed starts checked, so checkedId() normally names a button.
    speedButtons[0]->setChecked(true);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(replay, 1);
    layout->addLayout(controls);
    layout->addWidget(stepLabel);
    return box;
}

QWidget* DetailWindow::buildCharts() {
    auto* part = new QWidget;
    auto* times = new QGroupBox(u"数字ごとの時間（前の正解から）"_s);
    chart = new NumberChart;
    chart->setMinimumSize(240, 200);
    misses = new QLabel;
    misses->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* timesLayout = new QVBoxLayout(times);
    timesLayout->addWidget(chart, 1);
    timesLayout->addWidget(misses);

    auto* where = new QGroupBox(u"盤面の場所（次の数字があった所）"_s);
    map = new BoardMap;
    leftRight = new QLabel;
    leftRight->setWordWrap(true);
    leftRight->setToolTip(leftRightDefinition());
    auto* whereLayout = new QVBoxLayout(where);
    whereLayout->addWidget(map, 1);
    whereLayout->addWidget(leftRight);

    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(times, 3);
    layout->addWidget(where, 2);
    // On a low screen the column scrolls rather than pushing the window past it.
    auto* scroll = new QScrollArea;
    scroll->setWidget(part);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The horizontal bar is always off, so the column is kept at its content's minimum width plus
    // the vertical bar's width. This way the vertical bar never covers the charts.
    scroll->setMinimumWidth(part->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    return scroll;
}

bool DetailWindow::hasReplay() const {
    // A replay needs every click kept and at least one click. A partial log can still feed the
    // charts (see `clicks` in open) but cannot be stepped through.
    return detail_.kept == GameDetail::Clicks::Whole && !detail_.game.clickLog.isEmpty();
}

void DetailWindow::open(GameDetail detail, const QScreen* on) {
    // Playing stops first, so the timer cannot step into the clicks of the game about to be shown.
    stop();
    const QScreen& screen = on ? *on : *QGuiApplication::primaryScreen();
    // A window showing a game's clicks keeps the size the player gave it;
    // otherwise it takes most of the screen, whatever it showed before.
    const bool keepSize = isVisible() && !notice->isVisible();
    detail_ = std::move(detail);
    // The stepper is rebuilt from the new log, so its clamp and waits apply to this game's clicks.
    stepper_ = ReplayStepper(detail_.game.clickLog);
    const Game& g = detail_.game;
    QStringList figures;
    // Each column's text is taken as the table shows it. The name is shortened to the title's
    // font, and the whole name goes into the tooltip.
    for (int c = 0; c < GamesModel::Columns; ++c)
        figures << (c == GamesModel::Name ? shownName(g.name, title->fontMetrics())
                                          : GamesModel::text(g, c));
    // A study game: where it stood in its study, on a line of its own.
    title->setText(figures.join(u"　"_s) +
                   (g.study ? u"\n"_s + GamesModel::studyLine(*g.study) : QString()));
    title->setToolTip(g.name);

    // There are three cases. With no clicks, the first notice shows and the charts are hidden.
    // With clicks but no whole log, the second notice shows beside the charts. With a whole log,
    // there is no notice and both parts show.
    const bool clicks = detail_.kept != GameDetail::Clicks::None && !g.clickLog.isEmpty();
    if (!clicks)
        notice->setText(u"このゲームにはクリックの記録がありません（クリックを記録する前に遊んだ"
                        u"ゲームか、記録を書き込めなかったゲームです）。"_s);
    else if (!hasReplay())
        notice->setText(u"盤面の配置を読み込めなかったため、このゲームは再生できません。"_s);
    notice->setVisible(!hasReplay());
    replayPart->setVisible(hasReplay());
    chartsPart->setVisible(clicks);
    if (clicks)
        showBreakdown(breakDown(g.clickLog));
    placeOrSize(clicks, screen, keepSize);

    // The step is reset so that a game without replay leaves -1, as the member's comment says.
    step_ = -1;
    if (hasReplay()) {
        // setRange can move the slider and emit valueChanged. With its signals blocked, the only
        // step taken is setStep(0).
        const QSignalBlocker block(slider);
        slider->setRange(0, int(g.clickLog.size()) - 1);
        setStep(0);
    } else {
        // A null click clears the view, so no board from the previous game is left on screen.
        replay->setClick(nullptr, 0, 0);
    }
    replay->fitWhole();
    ui::showInFront(*this);
}

void DetailWindow::showBreakdown(const Breakdown& breakdown) {
    chart->setBreakdown(breakdown);
    misses->setText(missesText(breakdown));
    map->setBreakdown(breakdown);
    leftRight->setText(u"左右の差："_s + percentText(breakdown.leftRightPercent) +
                       u"（正なら左側が遅い）<br><small>"_s + leftRightDefinition() +
                       u"</small>"_s);
}

void DetailWindow::setStep(int step) {
    if (!hasReplay())
        return;
    const QList<engine::ClickRecord>& clicks = detail_.game.clickLog;
    // The stepper holds the step within the clicks. For example, → on the last click stays on the
    // last click.
    step_ = stepper_.clamp(step);
    const engine::ClickRecord& c = clicks[step_];
    replay->setClick(&c, detail_.game.firstNumber, detail_.game.radius);
    {
        // The signals are blocked so that setting the slider does not call back into setStep.
        const QSignalBlocker block(slider);
        slider->setValue(step_);
    }
    const QString text = u"クリック "_s + QString::number(c.seq) + u" / "_s +
                         QString::number(clicks.size()) + u"　"_s + secondsText(double(c.tMs)) +
                         u"　次の数字 "_s + QString::number(c.due) + u"　"_s + clickWord(c);
    // A click whose board positions are empty shows ReplayView's note that its board could not be
    // read.
    stepLabel->setText(c.positions.isEmpty() ? text + u"　"_s + ReplayView::unreadBoard() : text);
    // Every step taken while playing reschedules, whether it came from the timer, a key or the
    // slider. So the replay goes on from the click shown.
    if (playing_)
        scheduleNext();
}

void DetailWindow::play() {
    if (!hasReplay() || playing_)
        return;
    // playing_ is set before setStep, so that the setStep call below schedules the next click
    // itself.
    playing_ = true;
    cmdPlay.setCaption(u"停止"_s);
    if (stepper_.playFrom(step_) != step_)
        setStep(stepper_.playFrom(step_)); // schedules the next click
    else
        scheduleNext();
}

void DetailWindow::stop() {
    // The timer is stopped even when not playing, so no pending step can fire after this.
    playTimer->stop();
    if (!playing_)
        return;
    playing_ = false;
    cmdPlay.setCaption(u"再生"_s);
}

// The wait before the click after the one shown; past the last click the replay stops.
void DetailWindow::scheduleNext() {
    // checkedId() is -1 when no button is checked; std::max falls back to the first speed.
    const int speed = ReplayStepper::Speeds[std::max(0, speedGroup->checkedId())];
    // waitAfter gives nothing past the last click, and then the replay stops rather than waiting.
    if (const std::optional<int> wait = stepper_.waitAfter(step_, speed))
        playTimer->start(*wait);
    else
        stop();
}

// Opened from hidden: where the player left it, when that is still on a
// screen. Otherwise a line alone is small, and a game with clicks takes most
// of `screen` unless it replaces one the player already sized.
void DetailWindow::placeOrSize(bool clicks, const QScreen& screen, bool keepSize) {
    // A saved place is used only when opening from hidden. A window already open stays where it
    // is.
    if (!isVisible() && shell::restorePlace(*this, places_, PlaceKey))
        return;
    if (!clicks)
        ui::fitOnScreen(*this, screen, {760, sizeHint().height()});
    else if (!keepSize)
        ui::fitOnScreen(*this, screen, screen.availableSize() * 9 / 10);
}

void DetailWindow::hideEvent(QHideEvent* event) {
    // The place is kept on every hide, and playing stops so the timer does not step a hidden
    // window.
    shell::keepPlace(*this, places_, PlaceKey);
    stop();
    QWidget::hideEvent(event);
}

} // namespace history
