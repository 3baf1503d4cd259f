// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/protocol.h"

#include <QStringList>

#include <optional>

namespace study {

// What the program's arguments ask for: the game (with --study FILE, once its
// protocol is read and usable), the help or the version printed, the study
// games of the history written as a BIDS dataset (--export-bids DIR, with
// --with-practice their practice games too), or nothing started because of
// a usage error or a protocol that cannot be used.
struct CommandLine {
    enum class Outcome { Play, Help, Version, Refused, ExportBids };
    Outcome outcome = Outcome::Play;
    QString text;                     // printed: Help, Version on stdout, Refused on stderr
    std::optional<Protocol> protocol; // --study FILE with a usable protocol
    QString bidsFolder;               // ExportBids: where to
    bool withPractice = false;        // ExportBids: the practice games too
};

// Reads `arguments` (the program's name first, Qt's own options already
// taken out); messages in Japanese.
CommandLine readCommandLine(const QStringList& arguments);

// Prints the outcome's text; the exit status to end the program with at once
// (0 after the help or the version, 2 when refused), or none to start it.
// ExportBids writes the dataset from the player's history file (which it
// never writes; a missing file is not made) without opening a window, and
// says in one line what it wrote (0) or why it could not (1).
std::optional<int> answer(const CommandLine& line);

} // namespace study
