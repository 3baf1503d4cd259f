// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/protocol.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

// The first thing a study shows: its title and instructions, and the
// participant ID (required) and session label (optional) asked for, letters
// and digits only. 始める stays disabled, and the line below the boxes says
// why, until both can be used; やめる ends the program with nothing played.
class StudyDialog : public QDialog {
public:
    StudyDialog(const study::Protocol& protocol, QWidget* parent);

    QString participant() const;
    QString session() const;

private:
    void judge();

    QLineEdit* participant_;
    QLineEdit* session_;
    QLabel* problem_;
    QPushButton* start_;
};

} // namespace shell
