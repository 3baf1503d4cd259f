// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/protocol.h"

#include "engine/rules.h"
#include "results/rangeoptions.h"
#include "shell/rangerules.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace study {

namespace {

// Held as a double because whole() compares and returns doubles.
constexpr double MaxInt = std::numeric_limits<int>::max();
// Parallel to Radii: the position of the hit_range name picks its radius.
constexpr std::array<QStringView, 3> HitRanges{u"narrow", u"middle", u"wide"};
constexpr std::array<int, 3> Radii{engine::NarrowRadius, engine::MiddleRadius, engine::WideRadius};

// The value as the participant wrote it, for a message.
QString shown(const QJsonValue& v) {
    // Numbers are shown with 17 significant digits, so a value that is only near a whole number,
    // such as 10.000000000000002, is not shown as 10.
    return v.isString() ? u"\"%1\""_s.arg(v.toString()) : QString::number(v.toDouble(), 'g', 17);
}

QString wrongType(QStringView field, QStringView type) {
    return u"項目「%1」は%2でなければなりません。"_s.arg(field, type);
}

QString outOfRange(QStringView field, const QJsonValue& v, QStringView allowed) {
    return u"項目「%1」の値 %2 は使えません（使えるのは%3）。"_s.arg(field, shown(v), allowed);
}

// Reads the fields one by one into the outputs given; the first mistake becomes `error`.
class Reader {
public:
    explicit Reader(const QJsonObject& o) : o_(o) {}
    // Only the first mistake is kept; every reader skips its field once this is set.
    QString error;

    bool has(QStringView field) {
        if (o_.contains(field))
            return true;
        if (error.isEmpty())
            error = u"項目「%1」がありません。"_s.arg(field);
        return false;
    }
    void text(QStringView field, QString& out) {
        if (!has(field) || !error.isEmpty())
            return;
        if (!o_[field].isString())
            error = wrongType(field, u"文字列");
        // Assigned even after a type error; the caller returns the error, so this value is never
        // used.
        out = o_[field].toString();
    }
    // A whole number within lowest .. highest, `allowed` saying which.
    void whole(QStringView field, double lowest, double highest, QStringView allowed, double& out) {
        if (!has(field) || !error.isEmpty())
            return;
        const QJsonValue v = o_[field];
        // A number with a fraction is a type error, so 12.5 for count is reported as "not a whole
        // number" and 60 as out of range.
        if (!v.isDouble() || v.toDouble() != std::trunc(v.toDouble()))
            error = wrongType(field, u"整数");
        else if (v.toDouble() < lowest || v.toDouble() > highest)
            error = outOfRange(field, v, allowed);
        out = v.toDouble();
    }

private:
    // A reference, so the Reader must not outlive the object it reads.
    const QJsonObject& o_;
};

} // namespace

std::variant<Protocol, QString> readProtocol(const QByteArray& json) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Qt reports a 0-based offset; +1 gives the byte position counted from 1.
    if (parseError.error != QJsonParseError::NoError)
        return u"研究の設定が JSON として読めません（%1 バイト目）。"_s.arg(parseError.offset + 1);
    if (!doc.isObject())
        return u"研究の設定は JSON のオブジェクト { … } でなければなりません。"_s;
    const QJsonObject o = doc.object();
    static const QStringList known{u"task"_s,  u"title"_s,     u"instructions"_s,   u"first"_s,
                                   u"count"_s, u"hit_range"_s, u"practice_games"_s, u"runs"_s,
                                   u"form"_s,  u"balanced"_s,  u"time_limit_s"_s};
    // Unknown keys are checked before any field, so a misspelt name is reported even when other
    // fields are also wrong.
    for (const QString& key : o.keys())
        if (!known.contains(key))
            return u"項目「%1」は研究の設定にはありません。"_s.arg(key);

    Protocol p;
    Reader r(o);
    r.text(u"task", p.task);
    if (r.error.isEmpty() && !isBidsLabel(p.task))
        r.error = outOfRange(u"task", o[u"task"], u"英字と数字だけの 1 文字以上");
    r.text(u"title", p.title);
    r.text(u"instructions", p.instructions);
    double first = 0, count = 0, practice = 0, runs = 0, form = 0, limit = 0;
    // 15 passes the range 0 .. 80 but leaves 5 by fmod, so it is refused with the same list of
    // allowed values.
    r.whole(u"first", 0, 80, u"0・10・20 … 80", first);
    if (r.error.isEmpty() && std::fmod(first, 10) != 0)
        r.error = outOfRange(u"first", o[u"first"], u"0・10・20 … 80");
    r.whole(u"count", 10, 50, u"10・20・30・40・50", count);
    if (r.error.isEmpty() && std::fmod(count, 10) != 0)
        r.error = outOfRange(u"count", o[u"count"], u"10・20・30・40・50");
    QString hitRange;
    r.text(u"hit_range", hitRange);
    // Runs even after an earlier error; the check below is skipped then, so the first mistake
    // stays the one reported.
    const auto range = std::find(HitRanges.begin(), HitRanges.end(), hitRange);
    if (r.error.isEmpty() && range == HitRanges.end())
        r.error = outOfRange(u"hit_range", o[u"hit_range"], u"narrow・middle・wide");
    r.whole(u"practice_games", 0, MaxInt, u"0 以上", practice);
    r.whole(u"runs", 1, MaxInt, u"1 以上", runs);
    r.whole(u"form", 0, std::numeric_limits<std::uint32_t>::max(), u"0 から 4294967295 まで", form);
    if (r.has(u"balanced") && r.error.isEmpty() && !o[u"balanced"].isBool())
        r.error = wrongType(u"balanced", u"true か false");
    // Only checked when present, so has() never reports a missing time limit.
    if (o.contains(u"time_limit_s"))
        r.whole(u"time_limit_s", 1, MaxInt, u"1 以上", limit);
    if (!r.error.isEmpty())
        return r.error;

    p.first = int(first);
    p.count = int(count);
    // The range is checked only after every field is valid: first / 10 and count / 10 offset by
    // FirstCountOption go to rangeFits; first 80 with count 50 would report a last number of 129.
    if (!shell::rangeFits(p.first / 10, results::FirstCountOption + p.count / 10 - 1))
        return u"「first」%1 と「count」%2 の組み合わせは使えません: 最後の数字 %3 が盤面の数字の範囲を超えます。"_s
            .arg(p.first)
            .arg(p.count)
            .arg(p.first + p.count - 1);
    // range is never the end here, because a hit_range that is not found has already returned an
    // error.
    p.radius = Radii[std::size_t(range - HitRanges.begin())];
    p.practiceGames = int(practice);
    p.runs = int(runs);
    p.form = std::uint32_t(form);
    p.balanced = o[u"balanced"].toBool();
    if (o.contains(u"time_limit_s"))
        p.timeLimitS = int(limit);
    return p;
}

std::variant<Protocol, QString> readProtocolFile(const QString& path) {
    QFile file(path);
    // A directory or an unopenable file gets "cannot read" when something exists at the path,
    // "missing" when nothing does.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QFileInfo::exists(path) ? u"研究の設定ファイル %1 を読めません。"_s.arg(path)
                                       : u"研究の設定ファイル %1 がありません。"_s.arg(path);
    auto read = readProtocol(file.readAll());
    if (auto* message = std::get_if<QString>(&read))
        *message = u"%1: %2"_s.arg(path, *message);
    return read;
}

bool isBidsLabel(const QString& label) {
    // ASCII only: accented or full-width letters and digits are refused, and so is the empty
    // string.
    return !label.isEmpty() && std::all_of(label.begin(), label.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

QString labelProblem(const QString& label, LabelOf of) {
    const QString what = of == LabelOf::Participant ? u"参加者 ID"_s : u"セッション名"_s;
    // An empty session is allowed (no session label), an empty participant is not.
    if (label.isEmpty())
        return of == LabelOf::Participant ? u"参加者 ID を入れてください。"_s : QString();
    if (isBidsLabel(label))
        return {};
    return u"%1に使えるのは英字と数字だけです（「%2」は使えません）。"_s.arg(what, label);
}

} // namespace study
