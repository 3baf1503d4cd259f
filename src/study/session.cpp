// SPDX-License-Identifier: GPL-3.0-or-later

#include "study/session.h"

using namespace Qt::Literals::StringLiterals;

namespace study {

QString programVersion() {
    return QStringLiteral(JUNBAN_VERSION);
}

std::uint32_t seedRun(bool practice, int index) {
    // Runs use their 1-based index, which is below 2^31 because it is an int; practice game 1
    // becomes 0x80000001, so the two never share a seed.
    return practice ? 0x80000000u + std::uint32_t(index) : std::uint32_t(index);
}

Session::Session(Protocol protocol, QString participant, QString session)
    : protocol_(std::move(protocol)), participant_(std::move(participant)),
      session_(std::move(session)) {
    // The schedule is drawn for the first game at once; next() redraws it for each later one.
    drawSchedule();
}

bool Session::done() const {
    return played_ >= protocol_.practiceGames + protocol_.runs;
}

bool Session::practice() const {
    return played_ < protocol_.practiceGames;
}

int Session::index() const {
    // Example: with 2 practice games and played_ 3, this is run 2.
    return practice() ? played_ + 1 : played_ - protocol_.practiceGames + 1;
}

QString Session::announcement() const {
    if (done())
        return u"これで終わりです。\r\nありがとうございました。"_s;
    QString text = practice() ? u"練習 %1 / %2"_s.arg(index()).arg(protocol_.practiceGames)
                              : u"本番 %1 / %2"_s.arg(index()).arg(protocol_.runs);
    // Shown only before run 1, and only when the study had practice games.
    if (!practice() && index() == 1 && protocol_.practiceGames > 0)
        text.prepend(u"練習はここまでです。\r\n"_s);
    if (protocol_.timeLimitS)
        text += u"（制限時間 %1 秒）"_s.arg(*protocol_.timeLimitS);
    return text + u"\r\nクリックすると始まります。"_s;
}

// Must be called before next(), so that run and practice describe the game that has just ended.
history::StudyInfo Session::info(history::EndReason reason) const {
    history::StudyInfo s;
    s.task = protocol_.task;
    s.title = protocol_.title;
    s.instructions = protocol_.instructions;
    s.participant = participant_;
    s.session = session_;
    s.run = index();
    s.practice = practice();
    s.form = protocol_.form;
    s.placementVersion = PlacementVersion;
    s.balanced = protocol_.balanced;
    s.timeLimitS = protocol_.timeLimitS;
    s.endReason = reason;
    return s;
}

void Session::next() {
    ++played_;
    drawSchedule();
}

void Session::drawSchedule() {
    schedule_.clear();
    // Cleared when done, so schedule() is empty after the last game.
    if (protocol_.balanced && !done())
        schedule_ = quadrantSchedule(protocol_.form, seedRun(), protocol_.count);
}

} // namespace study
