// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "study/protocol.h"

#include <QStringList>

#include <optional>

namespace study {

// What the program's arguments ask for: the game (with --study FILE, once its
// protocol is read and usable), the help or the version printed, or nothing
// started because of a usage error or a protocol that cannot be used.
struct CommandLine {
    enum class Outcome { Play, Help, Version, Refused };
    Outcome outcome = Outcome::Play;
    QString text;                     // printed: Help, Version on stdout, Refused on stderr
    std::optional<Protocol> protocol; // --study FILE with a usable protocol
};

// Reads `arguments` (the program's name first, Qt's own options already
// taken out); messages in Japanese.
CommandLine readCommandLine(const QStringList& arguments);

// Prints the outcome's text; the exit status to end the program with at once
// (0 after the help or the version, 2 when refused), or none to start it.
std::optional<int> answer(const CommandLine& line);

} // namespace study
