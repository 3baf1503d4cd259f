// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace study {

// A study's protocol: what every participant plays, read from a JSON object
// whose fields bear the names in brackets. Every field but time_limit_s must
// be present, and no other field may be.
struct Protocol {
    QString task;                  // [task] the BIDS task label: letters and digits
    QString title;                 // [title]
    QString instructions;          // [instructions]
    int first = 0;                 // [first] the first number: 0, 10, ... 80
    int count = 10;                // [count] 10, 20, 30, 40 or 50 numbers
    int radius = 350;              // [hit_range] narrow 350, middle 500, wide 700 twips
    int practiceGames = 0;         // [practice_games] >= 0
    int runs = 1;                  // [runs] >= 1
    std::uint32_t form = 0;        // [form] seeds the boards of every run
    bool balanced = false;         // [balanced] numbers due spread over the quadrants
    std::optional<int> timeLimitS; // [time_limit_s] seconds per run, > 0
    // first .. first + count - 1 must be a range the board offers.
    bool operator==(const Protocol&) const = default;
};

// The protocol in `json`, or why it cannot be used, in Japanese: one message
// per kind of mistake, naming the field (the first mistake found: unknown
// fields, then the fields in the order above, then the range).
std::variant<Protocol, QString> readProtocol(const QByteArray& json);

// The protocol in the file at `path`; a message names the path.
std::variant<Protocol, QString> readProtocolFile(const QString& path);

// Whether `label` is a BIDS label: one or more ASCII letters and digits.
bool isBidsLabel(const QString& label);

// Why `label` cannot name a participant (which needs one) or a session (which
// may be left empty), in Japanese; empty when it can.
enum class LabelOf { Participant, Session };
QString labelProblem(const QString& label, LabelOf of);

} // namespace study
