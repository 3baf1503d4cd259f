// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/store.h"
#include "historyview/clickexport.h"
#include "ui/controls.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QModelIndex;
class QSettings;
class QTableView;

namespace history {

class DetailWindow;
class GamesModel;
class ProgressChart;
class Recorder;

// The history window (caption 記録): the kept games of one player (or one
// participant of a study) and one count, each filter also offering すべて, as
// a chart of their times and a table newest first, with CSV export and
// deletion. Modeless and without
// owner; the board window creates it on first use and keeps it until the
// program ends, so closing it (閉じる, Esc, the title bar) only hides it.
//
// It reads through a store of its own on the recorder's file, opened when the
// window is created (never before), and reads again whenever the recorder
// has written a game while the window is open. What the store or the
// recorder says about the file is shown above the chart: that games cannot
// be kept, or are read-only, as long as that holds; that a damaged file was
// set aside, the first time the window opens.
class HistoryWindow final : public QWidget {
public:
    // `currentName` gives the name box's text when the window is opened.
    // With `places`, the window and its detail window open where the player
    // left them last (when that is still on a screen) and keep their places
    // there whenever they close.
    HistoryWindow(Recorder& recorder, std::function<QString()> currentName,
                  QSettings* places = nullptr);
    ~HistoryWindow() override;

    // Shows the window, or brings it to the front when it is open. Opened
    // from hidden, it reads the history anew and chooses the player in the
    // name box (すべて when that name has no game), every participant and the
    // count of the last game finished (すべて before any).
    void open();
    // Reads the names, the participants and the games of the chosen filters anew.
    void refresh();
    // The program is ending: a click export that runs is cancelled (it
    // leaves no file), a question of the window is answered with its cancel
    // and the window hides. What was on the stack unwinds once the event
    // loop comes back; destroy the window only after that.
    void abandon();

    // Asks where to export, offering `suggested`; empty for cancel. The file
    // dialog (the folder dialog for a BIDS dataset) unless set (tests answer
    // it themselves).
    std::function<QString(const QString& suggested)> chooseFile;
    // Asks what CSV保存 saves; the message box unless set (tests answer it).
    std::function<ExportChoice()> chooseExport;
    // How long a click export runs before its progress dialog shows, and
    // with it the events of the other windows are served again.
    int progressDelayMs = 1000;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Each control's object name is its member's name: tests and
    // accessibility tools find the controls by it.
    QComboBox* playerBox = nullptr; // すべて, then every name of the history
    QComboBox* countBox = nullptr;  // すべて, 10 .. 50
    // すべて, then every participant of a study; shown with its label only
    // when the history holds a study game.
    QComboBox* participantBox = nullptr;
    QLabel* participantLabel = nullptr;
    QLabel* notice = nullptr;
    ProgressChart* chart = nullptr;
    QTableView* table = nullptr;
    GamesModel* rows = nullptr;
    QLabel* status = nullptr;
    ui::CommandButton cmdCsv;
    ui::CommandButton cmdSakujo;
    ui::CommandButton cmdTojir;

    void buildControls();
    void filterChanged(QComboBox* chosen);
    void gameRecorded();
    Filter filter() const;
    void fillNames(const QVariant& wanted);
    void fillParticipants(const QVariant& wanted);
    void showGames();
    void showNotice();
    void updateButtons();
    QString askPath(const QString& fileName);
    void exportCsv();
    void exportClicks();
    void exportBids(bool withPractice);
    void deleteSelected();
    // Shows the detail of the game in the index's row in the one detail window.
    void openDetail(const QModelIndex& index);

    Recorder& recorder_;
    std::function<QString()> currentName_;
    std::unique_ptr<Store> store_;
    bool setAsideSaid_ = false;            // the notice of a file set aside is said once
    bool filling_ = false;                 // the filters are being refilled: no query yet
    std::unique_ptr<DetailWindow> detail_; // created when a game's detail is first opened

    // A click export holds a read of the file open: a game recorded meanwhile
    // is shown once it ends.
    bool exporting_ = false;
    bool recordedLate_ = false;
    QSettings* places_;
};

} // namespace history
