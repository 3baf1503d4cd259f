// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/game.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <array>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace history {

namespace {

constexpr std::array<std::pair<EndReason, const char*>, 5> EndReasons{{
    {EndReason::Completed, "completed"},
    {EndReason::Stopped, "stopped"},
    {EndReason::TimeLimit, "time_limit"},
    {EndReason::WindowResized, "window_resized"},
    {EndReason::ProgramClosed, "program_closed"},
}};

} // namespace

QString endReasonName(EndReason reason) {
    for (const auto& [r, name] : EndReasons)
        if (r == reason)
            return QLatin1String(name);
    return {};
}

std::optional<EndReason> endReasonOf(const QString& name) {
    for (const auto& [r, n] : EndReasons)
        if (name == QLatin1String(n))
            return r;
    return std::nullopt;
}

QString studyToJson(const StudyInfo& s) {
    QJsonObject o{{u"task"_s, s.task},
                  {u"title"_s, s.title},
                  {u"instructions"_s, s.instructions},
                  {u"participant"_s, s.participant},
                  {u"session"_s, s.session},
                  {u"run"_s, s.run},
                  {u"practice"_s, s.practice},
                  {u"form"_s, qint64(s.form)},
                  {u"placement_version"_s, s.placementVersion},
                  {u"balanced"_s, s.balanced},
                  {u"end_reason"_s, endReasonName(s.endReason)},
                  {u"screen_width_px"_s, s.screenWidthPx},
                  {u"screen_height_px"_s, s.screenHeightPx},
                  {u"screen_width_mm"_s, s.screenWidthMm},
                  {u"screen_height_mm"_s, s.screenHeightMm},
                  {u"logical_dpi"_s, s.logicalDpi},
                  {u"os"_s, s.os},
                  {u"program_version"_s, s.programVersion}};
    if (s.timeLimitS)
        o.insert(u"time_limit_s"_s, *s.timeLimitS);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<StudyInfo> studyFromJson(const QString& json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    const std::optional<EndReason> reason =
        endReasonOf(doc.object().value(u"end_reason"_s).toString());
    if (!doc.isObject() || !reason)
        return std::nullopt;
    const QJsonObject o = doc.object();
    StudyInfo s;
    s.task = o.value(u"task"_s).toString();
    s.title = o.value(u"title"_s).toString();
    s.instructions = o.value(u"instructions"_s).toString();
    s.participant = o.value(u"participant"_s).toString();
    s.session = o.value(u"session"_s).toString();
    s.run = o.value(u"run"_s).toInt();
    s.practice = o.value(u"practice"_s).toBool();
    s.form = quint32(o.value(u"form"_s).toInteger());
    s.placementVersion = o.value(u"placement_version"_s).toInt();
    s.balanced = o.value(u"balanced"_s).toBool();
    if (o.contains(u"time_limit_s"_s))
        s.timeLimitS = o.value(u"time_limit_s"_s).toInt();
    s.endReason = *reason;
    s.screenWidthPx = o.value(u"screen_width_px"_s).toInt();
    s.screenHeightPx = o.value(u"screen_height_px"_s).toInt();
    s.screenWidthMm = o.value(u"screen_width_mm"_s).toDouble();
    s.screenHeightMm = o.value(u"screen_height_mm"_s).toDouble();
    s.logicalDpi = o.value(u"logical_dpi"_s).toDouble();
    s.os = o.value(u"os"_s).toString();
    s.programVersion = o.value(u"program_version"_s).toString();
    return s;
}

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
