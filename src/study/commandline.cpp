// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/commandline.h"

#include <QCommandLineParser>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace study {

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"この説明を表示して終わります。"_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"版を表示して終わります。"_s);
    const QCommandLineOption studyFile(
        u"study"_s,
        u"研究の設定ファイル（JSON）を確かめます。使えない設定なら理由を示して何も始めません。"_s,
        u"FILE"_s);
    parser.addOptions({help, version, studyFile});
    CommandLine line;
    line.outcome = CommandLine::Outcome::Refused;
    const QString more = u"（使い方は junban --help）"_s;
    if (!parser.parse(arguments)) {
        line.text = parser.unknownOptionNames().isEmpty()
                        ? u"--study には研究の設定ファイルの名前が要ります。"_s + more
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
    if (parser.isSet(help)) {
        line.outcome = CommandLine::Outcome::Help;
        line.text =
            u"使い方: junban [オプション]\n数字を順にクリックするゲームです。\n\nオプション:\n"_s;
        for (const QCommandLineOption& o : {help, version, studyFile}) {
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
        line.text = u"junban " JUNBAN_VERSION "\n"_s;
        return line;
    }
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

std::optional<int> answer(const CommandLine& line) {
    if (line.outcome == CommandLine::Outcome::Play)
        return std::nullopt;
    const bool refused = line.outcome == CommandLine::Outcome::Refused;
    std::fputs(line.text.toLocal8Bit().constData(), refused ? stderr : stdout);
    if (refused)
        std::fputs("\n", stderr);
    return refused ? 2 : 0;
}

} // namespace study
