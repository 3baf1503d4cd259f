// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/commandline.h"

#include "history/store.h"
#include "study/bids.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace study {

// Checks run in a fixed order and the first that applies decides: a parse failure, extra
// positional arguments, help, version, --with-practice without --export-bids, then export, then
// --study, else Play. So `--help --study x.json` prints the help without reading x.json, but
// `--help extra` is refused.
CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"この説明を表示して終わります。"_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"版を表示して終わります。"_s);
    const QCommandLineOption studyFile(
        u"study"_s,
        u"研究の設定ファイル（JSON）の研究を始めます。使えない設定なら理由を示して何も始めません。"_s,
        u"FILE"_s);
    const QCommandLineOption bids(
        u"export-bids"_s,
        u"記録にある研究のゲームを BIDS のデータセットとしてフォルダーに書き出して終わります。"_s,
        u"DIR"_s);
    const QCommandLineOption practice(u"with-practice"_s,
                                      u"--export-bids で練習のゲームも書き出します。"_s);
    parser.addOptions({help, version, studyFile, bids, practice});
    CommandLine line;
    // Every early return below that does not set the outcome reports a refusal; only Help,
    // Version, ExportBids and Play are set explicitly.
    line.outcome = CommandLine::Outcome::Refused;
    const QString more = u"（使い方は junban --help）"_s;
    // With no unknown option, the failure is taken to be an option missing its value. Only
    // --export-bids and --study take one, so the message names --export-bids when it is the last
    // argument and --study otherwise.
    if (!parser.parse(arguments)) {
        line.text = parser.unknownOptionNames().isEmpty()
                        ? (arguments.constLast() == u"--export-bids"_s
                               ? u"--export-bids には書き出すフォルダーの名前が要ります。"_s
                               : u"--study には研究の設定ファイルの名前が要ります。"_s) +
                              more
                        : u"オプション「%1」はありません。"_s.arg(
                              parser.unknownOptionNames().constFirst()) +
                              more;
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        line.text =
            u"余分な引数「%1」があります。"_s.arg(parser.positionalArguments().constFirst()) + more;
        return line;
    }
    // The help is built from the options themselves: one-letter names get "-", longer ones "--",
    // the value name follows, and the names are padded to 20 characters, e.g. "  -h, --help"
    // followed by spaces, then the description.
    if (parser.isSet(help)) {
        line.outcome = CommandLine::Outcome::Help;
        line.text =
            u"使い方: junban [オプション]\n数字を順にクリックするゲームです。\n\nオプション:\n"_s;
        for (const QCommandLineOption& o : {help, version, studyFile, bids, practice}) {
            QString names;
            for (const QString& name : o.names())
                names += (names.isEmpty() ? u"  "_s : u", "_s) +
                         (name.size() == 1 ? u"-"_s : u"--"_s) + name;
            if (!o.valueName().isEmpty())
                names += u' ' + o.valueName();
            line.text += names.leftJustified(20) + o.description() + u'\n';
        }
        return line;
    }
    if (parser.isSet(version)) {
        line.outcome = CommandLine::Outcome::Version;
        // JUNBAN_VERSION must expand to a string literal, since it is joined to the literals
        // beside it at compile time.
        line.text = u"junban " JUNBAN_VERSION "\n"_s;
        return line;
    }
    if (parser.isSet(practice) && !parser.isSet(bids)) {
        line.text = u"--with-practice は --export-bids と一緒に使います。"_s + more;
        return line;
    }
    if (parser.isSet(bids)) {
        if (parser.isSet(studyFile)) {
            line.text = u"--study と --export-bids は一緒に使えません。"_s + more;
            return line;
        }
        line.outcome = CommandLine::Outcome::ExportBids;
        line.bidsFolder = parser.value(bids);
        line.withPractice = parser.isSet(practice);
        return line;
    }
    // The protocol is read here, so an unusable file refuses before any window opens; without
    // --study the outcome is Play with no protocol.
    if (parser.isSet(studyFile)) {
        auto read = readProtocolFile(parser.value(studyFile));
        if (const auto* message = std::get_if<QString>(&read)) {
            line.text = *message;
            return line;
        }
        line.protocol = std::get<Protocol>(read);
    }
    line.outcome = CommandLine::Outcome::Play;
    return line;
}

namespace {

// The export of --export-bids: the line to print and whether it succeeded.
std::pair<QString, bool> exportBids(const CommandLine& line) {
    const QString path = history::Store::defaultPath();
    // Checked before the store is built, so a missing history is reported rather than created.
    if (!QFileInfo::exists(path))
        return {u"記録がありません（%1）。"_s.arg(QDir::toNativeSeparators(path)), false};
    const history::Store store(path);
    const BidsExport done = writeBids(store, line.bidsFolder, line.withPractice);
    if (!done.ok())
        return {done.error, false};
    return {u"%1 に %2 ゲームを新しく書き出しました（前からあった %3 ゲームはそのまま）。"_s
                .arg(QDir::toNativeSeparators(line.bidsFolder))
                .arg(done.runsAdded)
                .arg(done.runsKept),
            true};
}

} // namespace

std::optional<int> answer(const CommandLine& line) {
    if (line.outcome == CommandLine::Outcome::Play)
        return std::nullopt;
    if (line.outcome == CommandLine::Outcome::ExportBids) {
        const auto [text, done] = exportBids(line);
        std::fputs((text + u'\n').toLocal8Bit().constData(), done ? stdout : stderr);
        return done ? 0 : 1;
    }
    // Refusal texts carry no trailing newline, while help and version texts already end in one;
    // refusals go to stderr with exit status 2, the others to stdout with 0.
    const bool refused = line.outcome == CommandLine::Outcome::Refused;
    std::fputs(line.text.toLocal8Bit().constData(), refused ? stderr : stdout);
    if (refused)
        std::fputs("\n", stderr);
    return refused ? 2 : 0;
}

} // namespace study
