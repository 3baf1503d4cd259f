// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Prints the history window's timings on the generated file at `path`
// (bench::writeGeneratedHistoryWithClicks, 10 000 games).
void benchHistoryWindow(const QString& path);
