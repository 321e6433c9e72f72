#pragma once
// The Word Judge's challenge log: when the club turns it on, each challenge
// is appended to a CSV file in the user's data folder with its time, the play
// and the verdict. It is the only place a play is ever kept.
#include "app/ClubMode.h"

#include <QDateTime>
#include <QString>

namespace tessaro::app {

// The file's first line, written when the file is new or empty.
inline constexpr char ChallengeLogHeader[] = "Time,Play,Verdict\n";

// Where the log is kept: challenge-log.csv in the program's folder of the
// user's data folder.
QString challengeLogPath();

// A CSV field: quoted, with its quotes doubled, when it holds a comma, a
// quote, a line break or an outer space; as it is otherwise.
QString csvField(const QString& text);

// One line of the log: the local time with its offset from UTC, the play as
// typed with its line breaks and runs of spaces made single spaces, and the
// verdict in the words club mode shows.
QString challengeLogLine(const QDateTime& when, const QString& play, PlayVerdict verdict);

// Appends `line` to the file at `path`, making its folder when missing. Only
// a plain file is written to: a link, a FIFO, a device or a folder in its
// place is refused and left as it is. Every failure says why in `error`.
bool appendToChallengeLog(const QString& path, const QString& line, QString& error);

// What the judge calls for each verdict: nothing while the log is off (the
// settings say), otherwise the challenge appended now. False with `error`
// when it could not be kept.
bool recordChallenge(const QString& play, PlayVerdict verdict, QString& error);

} // namespace tessaro::app
