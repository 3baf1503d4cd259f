// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"
#include "frm1.h"
#include "shell/choices.h"
#include "study/commandline.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const study::CommandLine line = study::readCommandLine(QApplication::arguments());
    if (const auto status = study::answer(line))
        return *status;
    setUpApplication();
    // The player's choices of the last run, made again before the window
    // first shows; a file that cannot be read or written leaves the game as
    // designed.
    const std::unique_ptr<QSettings> choices = shell::openChoices(shell::choicesPath());
    Frm1 frm1;
    if (choices)
        frm1.restoreChoices(*choices);
    frm1.show();
    if (line.protocol)
        frm1.askParticipant(*line.protocol);
    return QApplication::exec();
}
