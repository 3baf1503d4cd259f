// SPDX-License-Identifier: GPL-3.0-or-later

#include "historyview/replayview.h"

#include "design.h"
#include "engine/placement.h"
#include "history/breakdown.h"
#include "ui/fonts.h"
#include "ui/twips.h"

#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace history {

namespace {

constexpr int Margin = 8;            // pixels around the board
constexpr double TwipsPerPoint = 20; // a font's size in points to board twips

} // namespace

QColor outcomeColour(engine::ClickOutcome outcome) {
    switch (outcome) {
    case engine::ClickOutcome::Hit:
        return QColor(0, 128, 0);
    case engine::ClickOutcome::Early:
        return QColor(224, 96, 0);
    case engine::ClickOutcome::Again:
        return QColor(144, 0, 176);
    case engine::ClickOutcome::Empty:
        break;
    }
    return QColor(230, 0, 0);
}

ReplayView::ReplayView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 200);
    setToolTip(u"ホイール、＋ −：クリックの周りを拡大・縮小　0：盤面全体"_s);
}

QSize ReplayView::sizeHint() const {
    return {800, 480};
}

void ReplayView::setClick(const engine::ClickRecord* click, int firstNumber, int radius) {
    click_ = click;
    firstNumber_ = firstNumber;
    radius_ = radius;
    update();
}

void ReplayView::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 1.0, MaxZoom);
    update();
}

void ReplayView::zoomIn() {
    setZoom(zoom_ * ZoomStep);
}

void ReplayView::zoomOut() {
    setZoom(zoom_ / ZoomStep);
}

void ReplayView::fitWhole() {
    setZoom(1);
}

void ReplayView::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        event->ignore();
        return;
    }
    setZoom(zoom_ * std::pow(ZoomStep, notches));
    event->accept();
}

// Fitted, the board is centred; zoomed, the click shown is, as far as the
// board still covers the view (a board smaller than the view stays centred
// on that axis).
QTransform ReplayView::boardToView() const {
    if (!click_ || click_->boardWidth <= 0 || click_->boardHeight <= 0)
        return {};
    const double w = click_->boardWidth;
    const double h = click_->boardHeight;
    const double fit =
        std::max(0.0, std::min((width() - 2.0 * Margin) / w, (height() - 2.0 * Margin) / h));
    const double scale = fit * zoom_;
    const auto offset = [&](double viewSize, double boardSize, double at) {
        const double drawn = boardSize * scale;
        if (drawn <= viewSize - 2.0 * Margin)
            return (viewSize - drawn) / 2;
        return std::clamp(viewSize / 2 - at * scale, viewSize - Margin - drawn, double(Margin));
    };
    QTransform t;
    t.translate(offset(width(), w, click_->x), offset(height(), h, click_->y));
    t.scale(scale, scale);
    return t;
}

QString ReplayView::unreadBoard() {
    return u"このクリックの盤面は読み込めませんでした"_s;
}

QFont ReplayView::numberFont() const {
    const double scale = boardToView().m11();
    QFont font = ui::makeFont(design::uiGothic(engine::NumberFontSize));
    int pixels = std::max(int(MinTextPixels), int(engine::NumberFontSize * TwipsPerPoint * scale));
    font.setPixelSize(pixels);
    while (QFontMetricsF(font).tightBoundingRect(u"0123456789"_s).height() < MinTextPixels)
        font.setPixelSize(++pixels);
    return font;
}

void ReplayView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QTransform t = boardToView();
    if (!click_ || t.isIdentity())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    const double scale = t.m11();
    const QColor ink = ui::toQColor(design::Ink);
    const QColor pale = ui::toQColor(design::Pale);
    const QRectF board = t.mapRect(QRectF(0, 0, click_->boardWidth, click_->boardHeight));
    p.fillRect(board, pale);
    p.setPen(QPen(QColor(96, 160, 96), 1));
    p.drawRect(board);

    // The numbers as the board draws them: the digits centred in a thin
    // circle, which grows with text that may not shrink further.
    const QFont font = numberFont();
    p.setFont(font);
    const QFontMetricsF numberMetrics(font);
    const double r = std::max(engine::NumberCircleRadius * scale,
                              numberMetrics.horizontalAdvance(u"88"_s) / 2 + 3);
    const auto numberBox = [&](QPointF c) {
        return QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
    };
    for (qsizetype i = 0; i < click_->positions.size(); ++i) {
        const QPointF c = t.map(QPointF(click_->positions[i]));
        p.setPen(QPen(ink, 1));
        p.drawEllipse(c, r, r);
        p.drawText(numberBox(c), Qt::AlignCenter, QString::number(firstNumber_ + int(i)));
    }
    if (click_->positions.isEmpty()) {
        p.setPen(ink);
        p.drawText(board.adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop, unreadBoard());
    }

    // The click: for a miss a dashed line from the ring of the number due, a
    // cross, the word.
    // The number due is ringed at the hit radius the click was judged at (the
    // game's for a click kept without its own).
    const QPointF due = t.map(QPointF(click_->dueX, click_->dueY));
    const int radius = click_->radius > 0 ? click_->radius : radius_;
    const double ring = std::max(std::max(radius, engine::NumberCircleRadius) * scale, r) + 2;
    const QColor colour = outcomeColour(click_->outcome);
    const QPointF at = t.map(QPointF(click_->x, click_->y));
    const QLineF toDue(at, due);
    if (click_->outcome != engine::ClickOutcome::Hit && toDue.length() > ring) {
        p.setPen(QPen(colour, 1.5, Qt::DashLine));
        p.drawLine(toDue.pointAt(1 - ring / toDue.length()), at); // up to the ring
    }
    constexpr double Arm = 9;
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at + QPointF(-Arm, -Arm), at + QPointF(Arm, Arm));
    p.drawLine(at + QPointF(-Arm, Arm), at + QPointF(Arm, -Arm));

    // The number due over the cross: its digits with a halo of the board's
    // colour, then its ring at the hit radius.
    const QString dueText = QString::number(click_->due);
    QPainterPath digits;
    const QRectF dueBox = numberBox(due);
    digits.addText(dueBox.center().x() - numberMetrics.horizontalAdvance(dueText) / 2,
                   dueBox.center().y() + (numberMetrics.ascent() - numberMetrics.descent()) / 2,
                   font, dueText);
    p.strokePath(digits, QPen(pale, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(digits, ink);
    p.setPen(QPen(ui::toQColor(design::Red), 3));
    p.drawEllipse(due, ring, ring);

    QFont wordFont = ui::makeFont(design::pGothic(12));
    wordFont.setBold(true);
    p.setFont(wordFont);
    const QString word = clickWord(*click_);
    const QFontMetricsF fm(wordFont);
    QRectF box(0, 0, fm.horizontalAdvance(word) + 8, fm.height() + 2);
    box.moveBottomLeft(at + QPointF(Arm + 2, -Arm));
    // Kept inside the view, on the other side of the cross where it would leave it.
    const QRectF inside = board.intersected(QRectF(rect()));
    if (box.right() > inside.right())
        box.moveRight(at.x() - Arm - 2);
    if (box.top() < inside.top())
        box.moveTop(at.y() + Arm);
    QPainterPath back;
    back.addRoundedRect(box, 4, 4);
    p.fillPath(back, QColor(255, 255, 255, 220));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, word);
}

} // namespace history
