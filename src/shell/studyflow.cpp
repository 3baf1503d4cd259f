// SPDX-License-Identifier: GPL-3.0-or-later

// A study on the board: the participant asked for, then every game of the
// study announced on the board and played with the protocol's range, count
// and hit range, each kept with its study's part whatever ended it.

#include "frm1.h"

#include "engine/rules.h"
#include "results/rangeoptions.h"
#include "shell/studydialog.h"
#include "study/session.h"

#include <QLineEdit>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

void Frm1::askParticipant(const study::Protocol& protocol) {
    auto* dialog = new shell::StudyDialog(protocol, &form());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // In the middle of the screen, where the board will stand once maximised
    // (the window manager may not have maximised it yet), whatever the
    // window manager would choose.
    dialog->adjustSize();
    dialog->move(form().screen()->availableGeometry().center() - dialog->rect().center());
    QObject::connect(dialog, &QDialog::finished, &form(), [this, dialog, protocol](int result) {
        if (result == QDialog::Accepted)
            startStudy(protocol, dialog->participant(), dialog->session());
        else // nothing played, nothing kept: the program ends as 終り ends it
            QTimer::singleShot(0, &form(), [this] { endProgram(); });
    });
    dialog->open();
}

void Frm1::startStudy(const study::Protocol& protocol, const QString& participant,
                      const QString& session) {
    study_ = std::make_unique<study::Session>(protocol, participant, session);
    // The protocol's range and hit range, which nobody can change while the
    // study runs; none of it is kept as the player's own choice.
    opt1[results::FirstStartOption + protocol.first / 10].setValue(true);
    opt1[results::FirstCountOption + protocol.count / 10 - 1].setValue(true);
    opt6[protocol.radius == engine::WideRadius     ? 2
         : protocol.radius == engine::MiddleRadius ? 1
                                                   : 0]
        .setValue(true);
    for (ui::Frame& f : fra1)
        f.setEnabled(false);
    txt1.setText(participant);
    txt1.lineEdit()->setReadOnly(true);
    txt1.setToolTipText(u"参加者 ID"_s);
    ReadRangeOptions();
    Form_Resize();
}

const study::Session* Frm1::study() const {
    return study_.get();
}

bool Frm1::studyTimeIsUp() const {
    const std::optional<int> limit = study_ ? study_->protocol().timeLimitS : std::nullopt;
    return swthT && limit && services_.clock->monotonicMs() - startMs >= *limit * 1000LL;
}

void Frm1::keepStudyGame(history::Game& game, history::EndReason reason) const {
    history::StudyInfo info = study_->info(reason);
    if (const QScreen* screen = form_->screen()) {
        const QSize pixels = screen->size() * screen->devicePixelRatio();
        info.screenWidthPx = pixels.width();
        info.screenHeightPx = pixels.height();
        info.screenWidthMm = screen->physicalSize().width();
        info.screenHeightMm = screen->physicalSize().height();
        info.logicalDpi = screen->logicalDotsPerInch();
    }
    info.os = QSysInfo::prettyProductName();
    info.programVersion = study::programVersion();
    game.study = std::move(info);
}

// A study game that did not reach its last number is kept all the same, with
// the numbers hit and every click so far, and the study goes on to its next
// game.
void Frm1::endStudyGame(history::EndReason reason) {
    if (!study_ || !swthT)
        return;
    keepGame(c, int(clickLog.size()), services_.clock->monotonicMs() - startMs, {}, reason);
    ResetGame();
    study_->next();
    board().cls();
    lbl1[0].setCaption(QString());
    lbl1[1].setCaption(QString());
    using history::EndReason;
    announceStudy(reason == EndReason::TimeLimit ? u"時間切れです。"_s
                  : reason == EndReason::Stopped
                      ? u"中止しました。"_s
                      : u"画面の大きさが変わったため、この回は終わりました。"_s);
}

// The announcement takes the usage hint's place: the hint speaks of choices
// a study does not leave open.
void Frm1::announceStudy(const QString& before) {
    lbl5.setVisible(false);
    lbl4.setCaption((before.isEmpty() ? QString() : before + ui::CrLf + ui::CrLf) +
                    study_->announcement());
    lbl4.setVisible(true);
}
