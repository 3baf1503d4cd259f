// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/game.h"

#include <QUuid>

#include <cstdlib>

namespace history {

QString isoWithOffset(const QDateTime& t) {
    const int offset = t.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString newGameUid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace history
