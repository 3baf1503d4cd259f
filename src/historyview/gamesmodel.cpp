// SPDX-License-Identifier: GPL-3.0-or-later

#include "historyview/gamesmodel.h"

#include "results/gametext.h"

using namespace Qt::Literals::StringLiterals;

namespace history {

namespace {

// How a study game ended before its last number; empty for one that did not.
QString endWord(EndReason reason) {
    // Every reason is listed. Completed breaks out to the empty text, which callers test with
    // isEmpty() to add no mark.
    switch (reason) {
    case EndReason::Stopped:
        return u"中止"_s;
    case EndReason::TimeLimit:
        return u"時間切れ"_s;
    case EndReason::WindowResized:
        return u"画面変更"_s;
    case EndReason::ProgramClosed:
        return u"プログラム終了"_s;
    case EndReason::Completed:
        break;
    }
    return {};
}

// For example, "A" played as practice run 2 and ended by the time limit reads "A（練習 2・時間切れ）". An
// ordinary game keeps its bare name.
QString nameText(const Game& game) {
    QStringList marks;
    if (game.study && game.study->practice)
        marks << u"練習 "_s + QString::number(game.study->run);
    if (game.study && !endWord(game.study->endReason).isEmpty())
        marks << endWord(game.study->endReason);
    return marks.isEmpty() ? game.name : game.name + u"（"_s + marks.join(u'・') + u"）"_s;
}

} // namespace

void GamesModel::setGames(QList<Game> games) {
    beginResetModel();
    games_ = std::move(games);
    endResetModel();
}

int GamesModel::rowCount(const QModelIndex& parent) const {
    // The model is a flat table: an item under a valid parent has no rows and no columns.
    return parent.isValid() ? 0 : static_cast<int>(games_.size());
}

int GamesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant GamesModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the list, so an index left over from before a reset yields
    // nothing.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return text(gameAt(index.row()), index.column());
    if (role == Qt::ToolTipRole && index.column() == Name) // the whole of a name cut short
        return nameText(gameAt(index.row()));
    // Every column but the name is centred; the name keeps the view's default alignment.
    if (role == Qt::TextAlignmentRole && index.column() != Name)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

QVariant GamesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles must follow the order of the column enumerators, because a section number indexes
    // this array.
    static const QString titles[Columns] = {u"日時"_s,     u"名前"_s,     u"範囲"_s,  u"個数"_s,
                                            u"的中範囲"_s, u"所要時間"_s, u"正解率"_s};
    return section >= 0 && section < Columns ? titles[section] : QVariant();
}

// This is static so the detail window's title can show a game exactly as its row here does.
QString GamesModel::text(const Game& game, int column) {
    switch (column) {
    case Finished:
        return results::finishedText(game.finished);
    case Name:
        return nameText(game);
    case Range:
        return results::rangeText(game.firstNumber, game.count);
    case Count:
        return QString::number(game.count);
    case Radius:
        return results::radiusWord(game.radius);
    case Time:
        return results::gameTimeText(game.elapsedMs);
    case Rate:
        // The rate is followed by its two counts, e.g. "… % (18/20)" for 18 hits in 20 clicks.
        return QString::number(results::correctRate(game.hits, game.clicks)) + u" % ("_s +
               QString::number(game.hits) + u'/' + QString::number(game.clicks) + u')';
    default:
        return {};
    }
}

// The session is left out when empty. Practice and real runs are labelled differently, and an
// early end is added the same way nameText adds it.
QString GamesModel::studyLine(const StudyInfo& study) {
    QStringList parts{u"参加者 "_s + study.participant};
    if (!study.session.isEmpty())
        parts << u"セッション "_s + study.session;
    parts << (study.practice ? u"練習 "_s : u"ラン "_s) + QString::number(study.run);
    if (!endWord(study.endReason).isEmpty())
        parts << endWord(study.endReason);
    return parts.join(u"　"_s);
}

} // namespace history
