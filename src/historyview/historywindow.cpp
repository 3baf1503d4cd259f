// SPDX-License-Identifier: GPL-3.0-or-later

#include "historyview/historywindow.h"

#include "history/noticeorder.h"
#include "history/recorder.h"
#include "history/trend.h"
#include "historyview/detailwindow.h"
#include "historyview/gamesmodel.h"
#include "historyview/progresschart.h"
#include "historyview/windowlook.h"
#include "shell/choices.h"
#include "ui/fonts.h"
#include "ui/formwindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace history {

namespace {

// Where the window's place is kept among the player's choices.
const QString PlaceKey = u"historyWindow"_s;

const QString All = u"すべて"_s;

} // namespace

HistoryWindow::HistoryWindow(Recorder& recorder, std::function<QString()> currentName,
                             QSettings* places)
    : recorder_(recorder), currentName_(std::move(currentName)),
      store_(std::make_unique<Store>(recorder.path())), places_(places) {
    buildControls();
    shell::restorePlace(*this, places_, PlaceKey);
    connect(&recorder_, &Recorder::recorded, this, &HistoryWindow::gameRecorded);
}

// Open when the program ends: its place is kept all the same.
HistoryWindow::~HistoryWindow() {
    if (isVisible())
        shell::keepPlace(*this, places_, PlaceKey);
}

void HistoryWindow::hideEvent(QHideEvent* event) {
    shell::keepPlace(*this, places_, PlaceKey);
    QWidget::hideEvent(event);
}

void HistoryWindow::buildControls() {
    setWindowLook(*this, u"記録"_s);
    ui::fitOnScreen(*this, *screen(), {1000, 720});

    auto* filters = new QHBoxLayout;
    playerBox = new QComboBox;
    playerBox->setToolTip(u"表示する人"_s);
    playerBox->setMinimumContentsLength(12);
    countBox = new QComboBox;
    countBox->setToolTip(u"表示する数字の個数"_s);
    countBox->addItem(All);
    for (int slot = 0; slot < Trend::Counts; ++slot)
        countBox->addItem(QString::number(Trend::countOf(slot)), Trend::countOf(slot));
    auto* nameLabel = new QLabel(u"名前(&N)"_s);
    nameLabel->setBuddy(playerBox);
    auto* countLabel = new QLabel(u"個数(&C)"_s);
    countLabel->setBuddy(countBox);
    participantBox = new QComboBox;
    participantBox->setToolTip(u"表示する研究の参加者"_s);
    participantBox->setMinimumContentsLength(8); // a participant added later fits too
    participantLabel = new QLabel(u"参加者(&P)"_s);
    participantLabel->setBuddy(participantBox);
    filters->addWidget(nameLabel);
    filters->addWidget(playerBox);
    filters->addSpacing(24);
    filters->addWidget(participantLabel);
    filters->addWidget(participantBox);
    filters->addSpacing(24);
    filters->addWidget(countLabel);
    filters->addWidget(countBox);
    filters->addStretch();

    notice = new QLabel;
    notice->setWordWrap(true);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice->setStyleSheet(u"QLabel { background: #ffffe0; color: #800000; padding: 6px; "
                          u"border: 1px solid #c08080; }"_s);
    notice->hide();

    chart = new ProgressChart;
    chart->setMinimumHeight(240);
    rows = new GamesModel(this);
    table = new QTableView;
    table->setModel(rows);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->setTabKeyNavigation(false); // Tab leaves the table; arrows move within it
    table->verticalHeader()->hide();
    // Fixed row heights and column widths: nothing measures ten thousand rows.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    const int widths[GamesModel::Columns] = {170, 140, 80, 50, 80, 90, 130};
    for (int c = 0; c < GamesModel::Columns; ++c)
        table->setColumnWidth(c, widths[c]);
    table->horizontalHeader()->setStretchLastSection(true);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(chart);
    split->addWidget(table);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    auto* buttons = new QHBoxLayout;
    status = new QLabel;
    buttons->addWidget(status, 1);
    makeButton(cmdCsv, this, u"CSV保存"_s, u"表示している記録をCSVファイルに保存します"_s);
    makeButton(cmdSakujo, this, u"削除"_s, u"選んだ記録を削除します"_s);
    makeButton(cmdTojir, this, u"閉じる"_s, u"この画面を閉じます"_s);
    for (ui::CommandButton* b : {&cmdCsv, &cmdSakujo, &cmdTojir})
        buttons->addWidget(b->button());

    // Tests and accessibility tools find the controls by these names.
    playerBox->setObjectName(u"playerBox"_s);
    countBox->setObjectName(u"countBox"_s);
    participantBox->setObjectName(u"participantBox"_s);
    notice->setObjectName(u"notice"_s);
    chart->setObjectName(u"chart"_s);
    table->setObjectName(u"table"_s);
    status->setObjectName(u"status"_s);
    cmdCsv.button()->setObjectName(u"cmdCsv"_s);
    cmdSakujo.button()->setObjectName(u"cmdSakujo"_s);
    cmdTojir.button()->setObjectName(u"cmdTojir"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(notice);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    QWidget* const order[] = {playerBox,       participantBox,     countBox,         table,
                              cmdCsv.button(), cmdSakujo.button(), cmdTojir.button()};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (QComboBox* box : {playerBox, participantBox, countBox})
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] { filterChanged(box); });
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HistoryWindow::updateButtons);
    // A double click or Enter on a game opens its detail.
    connect(table, &QAbstractItemView::doubleClicked, this, &HistoryWindow::openDetail);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), table);
        enter->setContext(Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, [this] { openDetail(table->currentIndex()); });
    }
    cmdCsv.onClick = std::bind_front(&HistoryWindow::exportCsv, this);
    cmdSakujo.onClick = std::bind_front(&HistoryWindow::deleteSelected, this);
    cmdTojir.onClick = std::bind_front(&HistoryWindow::close, this);
}

// A player and a participant name the same games two ways (a study game's
// name is its participant): choosing one sets the other to すべて, so that
// the two never leave the table empty between them.
void HistoryWindow::filterChanged(QComboBox* chosen) {
    if (filling_)
        return;
    QComboBox* other = chosen == playerBox        ? participantBox
                       : chosen == participantBox ? playerBox
                                                  : nullptr;
    if (other && chosen->currentIndex() > 0) {
        filling_ = true;
        other->setCurrentIndex(0);
        filling_ = false;
    }
    showGames();
}

// A game written, or held back: the games and what the file's state now says.
// A click export holds a read of the file open, which would not show the new
// game: it is shown once the export ends.
void HistoryWindow::gameRecorded() {
    recordedLate_ = exporting_;
    if (!isVisible() || exporting_)
        return;
    refresh();
    showNotice();
}

void HistoryWindow::open() {
    if (!isVisible()) {
        status->clear();
        fillNames(QVariant(currentName_()));
        fillParticipants({});
        const std::optional<int> last = store_->lastCount();
        filling_ = true;
        countBox->setCurrentIndex(std::max(0, last ? countBox->findData(*last) : 0));
        filling_ = false;
        showGames();
        showNotice();
    }
    ui::showInFront(*this);
}

// Esc closes the window, from whichever control leaves the key unused.
void HistoryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

void HistoryWindow::refresh() {
    fillNames(playerBox->currentData()); // none for すべて
    fillParticipants(participantBox->currentData());
    showGames();
}

Filter HistoryWindow::filter() const {
    Filter f;
    if (playerBox->currentIndex() > 0)
        f.name = playerBox->currentData().toString();
    if (countBox->currentIndex() > 0)
        f.count = countBox->currentData().toInt();
    if (participantBox->currentIndex() > 0)
        f.participant = participantBox->currentData().toString();
    return f;
}

// Lists every name of the history after すべて and chooses `wanted` (a name,
// or nothing for すべて), or すべて when it has no game.
void HistoryWindow::fillNames(const QVariant& wanted) {
    filling_ = true;
    playerBox->clear();
    playerBox->addItem(All);
    for (const QString& name : store_->names()) {
        playerBox->addItem(
            name.isEmpty() ? u"（名前なし）"_s : shownName(name, playerBox->fontMetrics()), name);
        playerBox->setItemData(playerBox->count() - 1, name, Qt::ToolTipRole);
    }
    playerBox->setCurrentIndex(std::max(0, playerBox->findData(wanted)));
    filling_ = false;
}

// Lists every participant after すべて and chooses `wanted`, or すべて when
// it has no game; the box shows only when there is a participant to choose.
void HistoryWindow::fillParticipants(const QVariant& wanted) {
    filling_ = true;
    participantBox->clear();
    participantBox->addItem(All);
    const QStringList participants = store_->participants();
    for (const QString& id : participants)
        participantBox->addItem(id, id);
    participantBox->setCurrentIndex(std::max(0, participantBox->findData(wanted)));
    for (QWidget* w : std::initializer_list<QWidget*>{participantLabel, participantBox})
        w->setVisible(!participants.isEmpty());
    filling_ = false;
}

void HistoryWindow::showGames() {
    QList<Game> games = store_->games(filter());
    chart->setGames(games);
    rows->setGames(std::move(games));
    updateButtons();
}

void HistoryWindow::showNotice() {
    const QString text =
        noticeToShow({store_->state(), store_->notice(), recorder_.heldBack(), recorder_.notice()},
                     setAsideSaid_);
    notice->setText(text);
    notice->setVisible(!text.isEmpty());
}

void HistoryWindow::updateButtons() {
    cmdCsv.setEnabled(rows->rowCount() > 0);
    cmdSakujo.setEnabled(store_->state() == Store::State::Ready &&
                         table->selectionModel()->hasSelection());
}

void HistoryWindow::abandon() {
    for (QProgressDialog* progress : findChildren<QProgressDialog*>())
        progress->cancel();
    for (QDialog* dialog : findChildren<QDialog*>())
        dialog->reject();
    hide();
}

void HistoryWindow::deleteSelected() {
    QList<qint64> ids;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        ids.append(rows->gameAt(index.row()).id);
    if (ids.isEmpty())
        return;
    QMessageBox ask(QMessageBox::Question, u"記録"_s,
                    u"選んだ "_s + QString::number(ids.size()) +
                        u" 件の記録を削除します。\n削除した記録は元に戻せません。"_s,
                    QMessageBox::NoButton, this);
    QPushButton* yes = ask.addButton(u"削除する"_s, QMessageBox::AcceptRole);
    ask.setDefaultButton(ask.addButton(u"やめる"_s, QMessageBox::RejectRole));
    ask.exec();
    if (ask.clickedButton() != yes)
        return;
    if (!store_->remove(ids))
        QMessageBox::warning(this, u"記録"_s, u"記録を削除できませんでした。"_s);
    else if (detail_ && ids.contains(detail_->gameId()))
        detail_->close(); // it showed a game that is gone
    status->clear();
    refresh();
}

void HistoryWindow::openDetail(const QModelIndex& index) {
    if (!index.isValid())
        return;
    std::optional<GameDetail> d = store_->detail(rows->gameAt(index.row()).id);
    if (!d)
        return;
    if (!detail_)
        detail_ = std::make_unique<DetailWindow>(places_);
    detail_->open(std::move(*d), screen());
}

} // namespace history
