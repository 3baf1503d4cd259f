// SPDX-License-Identifier: GPL-3.0-or-later

#include "historyview/windowlook.h"

#include "design.h"
#include "ui/fonts.h"

#include <QFontMetrics>
#include <QWidget>

namespace history {

void setWindowLook(QWidget& window, const QString& title) {
    window.setWindowTitle(title);
    window.setFont(ui::makeFont(design::pGothic(10.8)));
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, ui::toQColor(design::Pale));
    window.setPalette(pal);
    // Without autoFillBackground the palette's Window colour set above may not be painted behind
    // the window's children.
    window.setAutoFillBackground(true);
}

void makeButton(ui::CommandButton& button, QWidget* parent, const QString& caption,
                const QString& tip) {
    button.create(parent);
    button.setCaption(caption);
    button.setFont(design::pGothic(10.8));
    button.setBackColor(design::ButtonFace);
    button.setToolTipText(tip);
}

QString shownName(const QString& name, const QFontMetrics& metrics) {
    // The limit scales with the font: if 名 advances 14 pixels in `metrics`, any name wider than
    // 224 pixels is cut at the right to fit that width, the ellipsis included.
    return metrics.elidedText(name, Qt::ElideRight, 16 * metrics.horizontalAdvance(QChar(u'名')));
}

} // namespace history
