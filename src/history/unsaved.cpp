// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/unsaved.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

#include <algorithm>

namespace history {

namespace {

const QByteArray Header =
    "finished,name,first_number,count,radius,elapsed_ms,hits,clicks,line,uid,study\r\n";
// The header of a file written before games of a study were kept.
const QByteArray HeaderWithoutStudy =
    "finished,name,first_number,count,radius,elapsed_ms,hits,clicks,line,uid\r\n";
// The header of a file written before games had an identity.
const QByteArray HeaderWithoutUid =
    "finished,name,first_number,count,radius,elapsed_ms,hits,clicks,line\r\n";
// The namespace of the identities made for games of such a file.
const QUuid UnsavedNamespace(QStringLiteral("5f0c3c7e-8d4e-4a1b-9a57-3b3c2d1e0f61"));

QString quoted(QString text) {
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

struct Record {
    QStringList fields;
    qsizetype end = 0; // just after its CR LF
};

// The RFC 4180 record that starts at `i`; nullopt when it is not whole: a
// quote left open, anything but a comma or CR LF after a field, or the end of
// the text before its CR LF (a write cut short).
std::optional<Record> recordAt(const QByteArray& text, qsizetype i) {
    Record r;
    for (;;) {
        QByteArray field;
        if (i < text.size() && text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] != '"')
                    field += text[i];
                else if (i + 1 < text.size() && text[i + 1] == '"')
                    field += text[++i];
                else
                    break;
            }
            ++i; // the closing quote
        } else {
            while (i < text.size() && !QByteArrayView(",\r\n\"").contains(text[i]))
                field += text[i++];
        }
        r.fields.append(QString::fromUtf8(field));
        if (i < text.size() && text[i] == ',') {
            ++i;
        } else if (text.mid(i, 2) == "\r\n") {
            r.end = i + 2;
            return r;
        } else {
            return std::nullopt;
        }
    }
}

// The game of a whole record (`bytes`); nullopt when its fields are not those
// of a game.
std::optional<Game> gameOf(const QStringList& r, const QByteArray& bytes) {
    if (r.size() < 9 || r.size() > 11)
        return std::nullopt;
    Game g;
    g.finished = QDateTime::fromString(r[0], Qt::ISODate);
    g.name = r[1];
    bool ok[6] = {};
    g.firstNumber = r[2].toInt(&ok[0]);
    g.count = r[3].toInt(&ok[1]);
    g.radius = r[4].toInt(&ok[2]);
    g.elapsedMs = r[5].toLongLong(&ok[3]);
    g.hits = r[6].toInt(&ok[4]);
    g.clicks = r[7].toInt(&ok[5]);
    g.line = r[8];
    g.uid = r.size() >= 10
                ? r[9]
                : QUuid::createUuidV5(UnsavedNamespace, bytes).toString(QUuid::WithoutBraces);
    if (r.size() == 11 && !r[10].isEmpty()) {
        g.study = studyFromJson(r[10]);
        if (!g.study)
            return std::nullopt;
    }
    if (!g.finished.isValid() || g.uid.isEmpty() || std::find(ok, ok + 6, false) != ok + 6)
        return std::nullopt;
    return g;
}

} // namespace

QString unsavedPath(const QString& databasePath) {
    return QFileInfo(databasePath).absolutePath() + QStringLiteral("/history-unsaved.csv");
}

bool appendUnsaved(const QString& databasePath, const QList<Game>& games) {
    QLockFile lock(databasePath + QStringLiteral(".lock"));
    if (!lock.tryLock(5000))
        return false;
    QFile file(unsavedPath(databasePath));
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly) && file.size() > 0) {
        // A record cut short is ended here, so that it spoils no record after it.
        if (!file.seek(file.size() - 2) || file.read(2) != "\r\n")
            bytes = "\r\n";
    } else {
        bytes = Header;
    }
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    for (const Game& g : games)
        bytes += QStringList{quoted(isoWithOffset(g.finished)),
                             quoted(g.name),
                             QString::number(g.firstNumber),
                             QString::number(g.count),
                             QString::number(g.radius),
                             QString::number(g.elapsedMs),
                             QString::number(g.hits),
                             QString::number(g.clicks),
                             quoted(g.line),
                             quoted(g.uid.isEmpty() ? newGameUid() : g.uid),
                             quoted(g.study ? studyToJson(*g.study) : QString())}
                     .join(u',')
                     .toUtf8() +
                 "\r\n";
    return file.write(bytes) == bytes.size() && file.flush();
}

std::optional<UnsavedFile> readUnsaved(const QString& databasePath) {
    QFile file(unsavedPath(databasePath));
    if (!file.exists())
        return UnsavedFile();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    UnsavedFile read;
    if (text.isEmpty()) // made, but nothing written into it
        return read;
    const std::optional<Record> header = recordAt(text, 0);
    if (!header || !QList<QByteArray>{Header, HeaderWithoutStudy, HeaderWithoutUid}.contains(
                       text.left(header->end))) {
        read.unreadable = text;
        return read;
    }
    // After a record that is not whole, reading goes on at the next line.
    qsizetype brokenFrom = -1;
    for (qsizetype at = header->end; at < text.size();) {
        const std::optional<Record> r = recordAt(text, at);
        const std::optional<Game> g =
            r ? gameOf(r->fields, text.mid(at, r->end - at)) : std::nullopt;
        if (g) {
            if (brokenFrom >= 0)
                read.unreadable += text.mid(brokenFrom, at - brokenFrom);
            brokenFrom = -1;
            read.games.append(*g);
            at = r->end;
            continue;
        }
        if (brokenFrom < 0)
            brokenFrom = at;
        const qsizetype lineEnd = text.indexOf("\r\n", at);
        at = lineEnd < 0 ? text.size() : lineEnd + 2;
    }
    if (brokenFrom >= 0)
        read.unreadable += text.mid(brokenFrom);
    return read;
}

} // namespace history
