// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/noticeorder.h"

namespace history {

QString noticeToShow(const FileNotices& notices, bool& setAsideSaid) {
    if (notices.state != Store::State::Ready)
        return notices.store;
    if (notices.heldBack > 0)
        return notices.recorder;
    if (setAsideSaid)
        return {};
    // Only a set-aside notice remains here: the recorder's first, else the store's; saying a
    // non-empty one marks it said, so later calls return empty.
    const QString text = notices.recorder.isEmpty() ? notices.store : notices.recorder;
    setAsideSaid = !text.isEmpty();
    return text;
}

} // namespace history
