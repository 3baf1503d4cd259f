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

// The one table both lookups read, so endReasonName and endReasonOf stay inverse. The names are
// the ones stored in end_reason.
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
    // A reason absent from the table gives an empty name.
    return {};
}

std::optional<EndReason> endReasonOf(const QString& name) {
    for (const auto& [r, n] : EndReasons)
        if (name == QLatin1String(n))
            return r;
    // An unknown name gives nullopt, and studyFrom then rejects the whole record.
    return std::nullopt;
}

// The order here is the index order studyValues writes and studyFrom reads. A column added here
// must be added at the same place in both.
const QStringList& studyColumns() {
    static const QStringList columns{u"task"_s,
                                     u"title"_s,
                                     u"instructions"_s,
                                     u"participant"_s,
                                     u"session"_s,
                                     u"run"_s,
                                     u"practice"_s,
                                     u"form"_s,
                                     u"placement_version"_s,
                                     u"balanced"_s,
                                     u"time_limit_s"_s,
                                     u"end_reason"_s,
                                     u"screen_width_px"_s,
                                     u"screen_height_px"_s,
                                     u"screen_width_mm"_s,
                                     u"screen_height_mm"_s,
                                     u"logical_dpi"_s,
                                     u"os"_s,
                                     u"program_version"_s};
    return columns;
}

QVariantList studyValues(const StudyInfo& s) {
    // A missing time limit becomes a null QVariant, which studyToJson leaves out. form is widened
    // to qint64 so that every quint32 value fits and reads back unchanged.
    return {s.task,
            s.title,
            s.instructions,
            s.participant,
            s.session,
            s.run,
            s.practice,
            qint64(s.form),
            s.placementVersion,
            s.balanced,
            s.timeLimitS ? QVariant(*s.timeLimitS) : QVariant(),
            endReasonName(s.endReason),
            s.screenWidthPx,
            s.screenHeightPx,
            s.screenWidthMm,
            s.screenHeightMm,
            s.logicalDpi,
            s.os,
            s.programVersion};
}

std::optional<StudyInfo> studyFrom(const QVariantList& v) {
    // Index 11 is end_reason. value() instead of [] gives an empty QVariant on a short list rather
    // than reading past its end. The size check then rejects such a list.
    const std::optional<EndReason> reason = endReasonOf(v.value(11).toString());
    // A record with the wrong number of values or an unknown end reason is rejected as a whole,
    // never filled in part.
    if (v.size() != studyColumns().size() || !reason)
        return std::nullopt;
    StudyInfo s;
    s.task = v[0].toString();
    s.title = v[1].toString();
    s.instructions = v[2].toString();
    s.participant = v[3].toString();
    s.session = v[4].toString();
    s.run = v[5].toInt();
    s.practice = v[6].toBool();
    s.form = quint32(v[7].toLongLong());
    s.placementVersion = v[8].toInt();
    s.balanced = v[9].toBool();
    // A null at index 10 leaves timeLimitS unset, matching how studyValues writes a missing limit.
    if (!v[10].isNull())
        s.timeLimitS = v[10].toInt();
    s.endReason = *reason;
    s.screenWidthPx = v[12].toInt();
    s.screenHeightPx = v[13].toInt();
    s.screenWidthMm = v[14].toDouble();
    s.screenHeightMm = v[15].toDouble();
    s.logicalDpi = v[16].toDouble();
    s.os = v[17].toString();
    s.programVersion = v[18].toString();
    return s;
}

QString studyToJson(const StudyInfo& study) {
    const QVariantList values = studyValues(study);
    QJsonObject o;
    // Null values are omitted from the JSON. studyFromJson reads an absent key back as a null
    // variant, so the round trip keeps the limit unset.
    for (qsizetype i = 0; i < values.size(); ++i)
        if (!values[i].isNull())
            o.insert(studyColumns()[i], QJsonValue::fromVariant(values[i]));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<StudyInfo> studyFromJson(const QString& json) {
    // Text that does not parse to a JSON object gives nullopt.
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    QVariantList values;
    for (const QString& column : studyColumns())
        values.append(doc.object().value(column).toVariant());
    return studyFrom(values);
}

QString isoWithOffset(const QDateTime& t) {
    // offsetFromUtc is in seconds. Example: 32400 gives 540 minutes, "+09:00"; −16200 gives
    // "-04:30"; UTC gives "+00:00", never "Z".
    const int offset = t.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString newGameUid() {
    // A random UUID as bare hex groups, without the braces Qt adds by default.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace history
