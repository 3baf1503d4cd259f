// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/studydialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace shell {

// The boxes and the problem label are children of the dialog, so Qt deletes them with it. start_
// is only set once the button box exists, which is why judge() is first called at the end of the
// constructor and not before.
StudyDialog::StudyDialog(const study::Protocol& protocol, QWidget* parent)
    : QDialog(parent), participant_(new QLineEdit(this)), session_(new QLineEdit(this)),
      problem_(new QLabel(this)) {
    setWindowTitle(protocol.title);
    setObjectName(u"studyDialog"_s);
    // Read at arm's length: half as large again as the desktop's text.
    QFont large = font();
    // Half as large again as the inherited size: a 10 pt desktop font becomes 15 pt here, and the
    // heading below becomes 18.75 pt.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    setFont(large);

    auto* title = new QLabel(protocol.title, this);
    QFont heading = large;
    heading.setBold(true);
    heading.setPointSizeF(large.pointSizeF() * 1.25);
    title->setFont(heading);
    auto* instructions = new QLabel(protocol.instructions, this);
    instructions->setObjectName(u"instructions"_s);
    instructions->setWordWrap(true);
    // Plain text, so the protocol's instructions are shown character for character and nothing in
    // them is read as markup.
    instructions->setTextFormat(Qt::PlainText);

    participant_->setObjectName(u"participant"_s);
    session_->setObjectName(u"session"_s);
    // At most 64 characters in each box, whether typed or pasted.
    participant_->setMaxLength(64);
    session_->setMaxLength(64);
    auto* form = new QFormLayout;
    form->addRow(u"参加者 ID"_s, participant_);
    form->addRow(u"セッション（省略可）"_s, session_);
    problem_->setObjectName(u"problem"_s);
    problem_->setWordWrap(true);
    problem_->setStyleSheet(u"color: #b00000"_s);

    auto* buttons = new QDialogButtonBox(this);
    start_ = buttons->addButton(u"始める"_s, QDialogButtonBox::AcceptRole);
    buttons->addButton(u"やめる"_s, QDialogButtonBox::RejectRole);
    // accept() and reject() close the dialog with Accepted or Rejected, the result that the
    // handler of finished() reads.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(instructions);
    // A gap of as many pixels as the large font's whole point size, for example 15 for 15 pt.
    layout->addSpacing(large.pointSize());
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    // Wide enough for instructions of a few lines, never wider than the screen.
    const QScreen* screen = parent ? parent->screen() : this->screen();
    // Example: an average character 8 px wide asks for 480 px, which is kept on a 1920 px screen
    // (cap 1728), but on a 400 px screen the width is capped at 360.
    setMinimumWidth(std::min(fontMetrics().averageCharWidth() * 60,
                             screen->availableGeometry().width() * 9 / 10));

    // Either box changing reruns judge(), so the button and the message follow every keystroke.
    connect(participant_, &QLineEdit::textChanged, this, &StudyDialog::judge);
    connect(session_, &QLineEdit::textChanged, this, &StudyDialog::judge);
    judge();
    participant_->setFocus();
}

QString StudyDialog::participant() const {
    return participant_->text();
}

QString StudyDialog::session() const {
    return session_->text();
}

// 始める only for labels a dataset can carry; the first problem said, except
// that an empty ID waits for the participant without a reproach.
void StudyDialog::judge() {
    // An empty result means that label can be used; 始める needs both to be empty.
    const QString ofId = study::labelProblem(participant(), study::LabelOf::Participant);
    const QString ofSession = study::labelProblem(session(), study::LabelOf::Session);
    start_->setEnabled(ofId.isEmpty() && ofSession.isEmpty());
    // While the ID box is still empty, its problem is not shown; the session's problem is shown
    // instead (nothing when the session is fine), though the button stays as judged above.
    problem_->setText(!participant().isEmpty() && !ofId.isEmpty() ? ofId : ofSession);
}

} // namespace shell
