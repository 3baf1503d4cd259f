// SPDX-License-Identifier: GPL-3.0-or-later

#include "board.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>
#include <tuple>

namespace testing {

TestBoard::TestBoard(bool showWindow, const QString& historyFile) {
    // Set before services() is called, so the services handed to Frm1 carry the history file.
    fakes.historyFile = historyFile;
    frm = std::make_unique<Frm1>(fakes.services());
    if (!showWindow)
        return;
    frm->show();
    frm->form().setWindowStateCode(0);
    // At 96 DPI a pixel is 15 twips, so 734 x 400 pixels is the 11010 x 6000 twips the tests
    // assume.
    frm->form().resize(734, 400);
    // Lets the show and the resize take effect before a test clicks.
    QCoreApplication::processEvents();
}

void TestBoard::click(double xTwips, double yTwips, Qt::MouseButton button) {
    // Real mouse events at the exact sub-pixel point, so the board receives
    // the twips the test means.
    QWidget* window = &frm->form();
    const QPointF at(ui::twipsToPixels(xTwips), ui::twipsToPixels(yTwips));
    // childAt needs a whole-pixel point, but the event positions below keep the sub-pixel value.
    QWidget* target = window->childAt(at.toPoint());
    if (!target)
        target = window;
    const QPointF local = target->mapFrom(window, at);
    const QPointF global = window->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

QPointF TestBoard::missPoint() const {
    double bestX = 0, bestY = 0, bestD = -1;
    // Scans a 150-twip grid inside fixed margins and keeps the point whose nearest number, from s1
    // to s1 + s2 inclusive, is farthest away. Because the comparison is strict, the first of
    // equally good points wins. If the grid is empty, (0, 0) is returned.
    for (double y = 1000; y < frm->form().outerHeight() - 900; y += 150)
        for (double x = 800; x < frm->form().outerWidth() - 800; x += 150) {
            double nearest = 1e18;
            for (int n = frm->s1; n <= frm->s1 + frm->s2; ++n)
                nearest = std::min(nearest, std::hypot(frm->posX[n] - x, frm->posY[n] - y));
            if (nearest > bestD)
                std::tie(bestD, bestX, bestY) = std::tuple(nearest, x, y);
        }
    return {bestX, bestY};
}

void TestBoard::playGame(int misses, double seconds) {
    clickStart();
    for (int m = 0; m < misses; ++m)
        clickMiss();
    // The loop runs s2 + 1 times, and the clock moves only before the last click, so all `seconds`
    // fall between the previous hit and the final one.
    for (int hit = 0; hit <= frm->s2; ++hit) {
        if (hit == frm->s2)
            fakes.clock.advanceSeconds(seconds);
        clickDue();
    }
}

std::vector<ui::DrawItem> TestBoard::items(ui::DrawItem::Kind kind) const {
    std::vector<ui::DrawItem> out;
    // Keeps the board's draw order among the items of the requested kind.
    for (const ui::DrawItem& i : frm->board().items())
        if (i.kind == kind)
            out.push_back(i);
    return out;
}

} // namespace testing
