// SPDX-License-Identifier: GPL-3.0-or-later

// CSV保存 of the history window: the games shown, their clicks, or the study
// games as a BIDS dataset.

#include "historyview/historywindow.h"

#include "history/csv.h"
#include "historyview/clickexport.h"
#include "historyview/gamesmodel.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace history {

// Where to save a CSV file, `fileName` in the documents folder offered;
// empty for cancel.
QString HistoryWindow::askPath(const QString& fileName) {
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(fileName);
    return chooseFile ? chooseFile(suggested)
                      : QFileDialog::getSaveFileName(this, u"CSV保存"_s, suggested,
                                                     u"CSV ファイル (*.csv)"_s);
}

void HistoryWindow::exportCsv() {
    const bool studies = !store_->participants().isEmpty();
    const ExportChoice choice = chooseExport ? chooseExport() : askExportChoice(this, studies);
    if (choice == ExportChoice::Clicks)
        return exportClicks();
    if (choice == ExportChoice::Bids || choice == ExportChoice::BidsWithPractice)
        return exportBids(choice == ExportChoice::BidsWithPractice);
    if (choice != ExportChoice::Games)
        return;
    const QString path = askPath(u"junban-history.csv"_s);
    if (path.isEmpty())
        return;
    // The rows as the table shows them, newest first.
    QList<Game> shown = rows->games();
    std::reverse(shown.begin(), shown.end());
    QString error;
    if (!writeCsv(path, shown, &error)) {
        status->clear();
        QMessageBox::warning(this, u"記録"_s, error);
        return;
    }
    status->setText(QString::number(shown.size()) + u" 件を "_s + QDir::toNativeSeparators(path) +
                    u" に保存しました。"_s);
}

// Every click of the games shown, one row each, with the sidecar beside it.
void HistoryWindow::exportClicks() {
    const QString path = askPath(u"junban-clicks.csv"_s);
    if (path.isEmpty())
        return;
    exporting_ = true;
    const QString said =
        saveClicks(this, *store_, filter(), rows->rowCount(), path, progressDelayMs);
    exporting_ = false;
    if (recordedLate_)
        gameRecorded();
    status->setText(said);
}

// The study games of the history into a folder the player chooses.
void HistoryWindow::exportBids(bool withPractice) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder =
        chooseFile ? chooseFile(documents)
                   : QFileDialog::getExistingDirectory(this, u"研究データの保存先"_s, documents);
    if (folder.isEmpty())
        return;
    status->setText(saveBids(this, *store_, folder, withPractice));
}

} // namespace history
