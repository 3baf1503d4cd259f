// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace history {
class Store;
}

namespace study {

// What one BIDS export did.
struct BidsExport {
    QStringList written; // the files written, relative to the folder, in order
    int runsAdded = 0;   // games written as new runs
    int runsKept = 0;    // games found in the folder already, left as they were
    QString error;       // why nothing (or not everything) was written, in Japanese
    bool ok() const { return error.isEmpty(); }
};

// Writes the study games of `store` into `folder` as a BIDS 1.8 dataset of
// behavioural data (the folder is made when missing):
//
//   dataset_description.json, README, participants.tsv, participants.json
//   sub-<p>/[ses-<s>/]beh/sub-<p>[_ses-<s>]_task-<task>_run-<n>_beh.tsv
//   ... and its _beh.json
//
// One run file per game: a header line, then one row per click after the
// start click (the click export's columns from radius on), tab-separated,
// n/a for a value the click has not. Its sidecar describes every column and
// holds the task, its instructions, the screen and program, and the game's
// own figures (form, seed, range, hit radius, time limit, end reason, hits,
// elapsed time, when it finished, its uid, its board size).
//
// Practice games are left out unless `withPractice`; then they are runs of
// the task <task>practice, numbered by practice game.
//
// A participant none of whose games has a session label has no ses- level.
// BIDS lets a participant have session folders or none, not both: once a
// participant has a labelled game (in the store or in the folder), the
// games without a label go to the session "none", so every game stays in the
// dataset under a name that says it had no label. A folder that already holds
// that participant without sessions is refused rather than rearranged.
//
// A second export into the same folder adds the games not yet in it (known
// by the game uid in each run sidecar) and never rewrites a run file; a run
// number already taken by another game gives the new game the lowest free
// number above its own, and its sidecar keeps the run it was played as
// (StudyRun). participants.tsv, participants.json, README and
// dataset_description.json are written anew from everything the folder then
// holds. Every file is written whole or not at all (QSaveFile). A folder
// that has anything in it but no dataset_description.json written by this
// program is refused: a researcher's files are never overwritten.
BidsExport writeBids(const history::Store& store, const QString& folder, bool withPractice = false);

} // namespace study
