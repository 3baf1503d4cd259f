// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/store.h"

#include <QString>

namespace history {

// What the store and the recorder say about the history file when the
// history window opens or a game has been recorded.
struct FileNotices {
    Store::State state = Store::State::Ready;
    QString store;    // Store::notice()
    int heldBack = 0; // Recorder::heldBack()
    QString recorder; // Recorder::notice()
};

// The one notice the history window shows of them: the store's while the
// file cannot be written (unavailable, or read-only), as long as that holds;
// else the recorder's while it holds games back, as long as it does; else,
// once only, what either says of a file set aside (the recorder first).
// `setAsideSaid` is whether that has been said; it is set when it is said now.
QString noticeToShow(const FileNotices& notices, bool& setAsideSaid);

} // namespace history
