// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/clicks.h"

#include <QColor>
#include <QTransform>
#include <QWidget>

namespace history {

// The colour a click's outcome is shown with in the detail window, beside
// its word (outcomeWord).
QColor outcomeColour(engine::ClickOutcome outcome);

// One click of a kept game drawn on the board as it stood: every number in
// its circle as the board draws it, the number due ringed at the hit radius,
// the click point marked with a cross and its outcome's word in the outcome's
// colour (an early or again click names the number it lay on). The board
// (twips) is scaled into the view keeping its aspect, centred; the view draws
// nothing but its background without a click.
//
// Legible at every scale, as a map draws its labels: the numbers and words
// never shrink below MinTextPixels of digit height, their circles grow with
// them (and may then overlap), and the number due with its ring is drawn over
// the click's cross, so a hit never hides what was hit.
//
// Zoom: 1 fits the whole board; the wheel, zoomIn() and zoomOut() enlarge or
// shrink it by ZoomStep up to MaxZoom around the click shown, which stays in
// view while the replay steps or plays; fitWhole() returns to 1.
class ReplayView final : public QWidget {
public:
    static constexpr double MinTextPixels = 12; // the least height of a digit on screen
    static constexpr double ZoomStep = 1.25;
    static constexpr double MaxZoom = 16;

    explicit ReplayView(QWidget* parent = nullptr);

    // `click` must outlive the view or the next call; `firstNumber` is the
    // number of click->positions[0]; `radius` the game's hit radius (twips).
    void setClick(const engine::ClickRecord* click, int firstNumber, int radius);
    const engine::ClickRecord* click() const { return click_; }
    // Board twips to the view's pixels, for the click shown and the view's size.
    QTransform boardToView() const;

    double zoom() const { return zoom_; }
    void zoomIn();
    void zoomOut();
    void fitWhole();
    // The font the numbers are drawn in at the present scale.
    QFont numberFont() const;
    // Said over the board, and beside it, for a click whose board could not
    // be read: the click and the number due are drawn without the others.
    static QString unreadBoard();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setZoom(double zoom);

    const engine::ClickRecord* click_ = nullptr;
    int firstNumber_ = 0;
    int radius_ = 0;
    double zoom_ = 1;
};

} // namespace history
