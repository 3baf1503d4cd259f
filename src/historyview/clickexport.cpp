// SPDX-License-Identifier: GPL-3.0-or-later

#include "historyview/clickexport.h"

#include "history/clickcsv.h"
#include "study/bids.h"

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace history {

// Only the buttons added here appear in the box, and the choice is read back from clickedButton().
// The やめる button has RejectRole, and any button not matched below, including none at all, comes
// back as None.
ExportChoice askExportChoice(QWidget* parent, bool offerBids) {
    QMessageBox ask(QMessageBox::Question, u"CSV保存"_s,
                    u"何を保存しますか。\n\nゲーム：表示している記録を 1 ゲーム 1 行で\n"
                    u"クリック：そのゲームのクリックを 1 クリック 1 行で"
                    u"（列の説明を JSON ファイルで添えます）"_s,
                    QMessageBox::NoButton, parent);
    QPushButton* games = ask.addButton(u"ゲーム"_s, QMessageBox::AcceptRole);
    QPushButton* clicks = ask.addButton(u"クリック"_s, QMessageBox::AcceptRole);
    // This stays null unless BIDS is offered. The `bids &&` test further down keeps a null
    // clickedButton() from matching it, in which case checkBox() would be null as well.
    QPushButton* bids = nullptr;
    if (offerBids) {
        ask.setText(ask.text() + u"\n研究データ：記録にある研究のゲームを BIDS のデータセットとして"
                                 u"フォルダーに"_s);
        bids = ask.addButton(u"研究データ (BIDS)"_s, QMessageBox::AcceptRole);
        // The message box takes ownership of the check box, so it is deleted along with the
        // dialog.
        ask.setCheckBox(new QCheckBox(u"研究データに練習のゲームも含める"_s));
    }
    ask.addButton(u"やめる"_s, QMessageBox::RejectRole);
    // Enter picks ゲーム, the choice that saves the table as shown.
    ask.setDefaultButton(games);
    ask.exec();
    if (bids && ask.clickedButton() == bids)
        return ask.checkBox()->isChecked() ? ExportChoice::BidsWithPractice : ExportChoice::Bids;
    if (ask.clickedButton() == games)
        return ExportChoice::Games;
    return ask.clickedButton() == clicks ? ExportChoice::Clicks : ExportChoice::None;
}

QString saveClicks(QWidget* parent, const Store& store, const Filter& filter, int shown,
                   const QString& path, int showAfterMs) {
    // The clicks are counted once, before writing, to set the dialog's range. The range is capped
    // at INT_MAX because QProgressDialog counts in int.
    const qint64 total = store.clickCount(filter);
    // Shown only once the export has taken a while (and only then are events
    // served); modal to the history window alone, so the board plays on.
    QProgressDialog progress(u"クリックを保存しています…"_s, u"やめる"_s, 0,
                             int(std::min<qint64>(total, INT_MAX)), parent);
    progress.setWindowTitle(u"CSV保存"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(showAfterMs);
    const ClickExport result = writeClickCsv(
        path, [&](const ClickSink& each) { return store.forEachClick(filter, each); }, total,
        [&](qint64 done, qint64 all) {
            // The value is held to `all`, so a count past the first estimate cannot overrun the
            // range. Returning false is how a cancel in the dialog reaches the writer.
            progress.setValue(int(std::min<qint64>(done, all)));
            return !progress.wasCanceled();
        });
    // A cancel says nothing and returns empty text. A failure shows the writer's own error text
    // and then returns empty text too.
    if (result.cancelled)
        return {};
    if (!result.saved()) {
        QMessageBox::warning(parent, u"記録"_s, result.error);
        return {};
    }
    QString text = u"%1 ゲームの %2 クリックを %3 に保存しました。"_s.arg(result.games)
                       .arg(result.clicks)
                       .arg(QDir::toNativeSeparators(path));
    // A game without kept clicks adds no rows, so result.games can fall short of shown. For
    // example, 10 shown and 7 with clicks adds a note about 3 games left out.
    if (result.games < shown)
        text += u"（クリックの記録がない %1 ゲームを除く）"_s.arg(shown - result.games);
    return text;
}

QString saveBids(QWidget* parent, const Store& store, const QString& folder, bool withPractice) {
    // The write runs on this thread without serving events, so the wait cursor is set before it
    // and restored right after.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const study::BidsExport done = study::writeBids(store, folder, withPractice);
    QGuiApplication::restoreOverrideCursor();
    if (!done.ok()) {
        QMessageBox::warning(parent, u"記録"_s, done.error);
        return {};
    }
    // Runs already in the folder are counted apart from those added, since writeBids leaves them
    // as they are.
    return u"研究のゲーム %1 件を %2 に書き出しました（前からあった %3 件はそのまま）。"_s
        .arg(done.runsAdded)
        .arg(QDir::toNativeSeparators(folder))
        .arg(done.runsKept);
}

} // namespace history
