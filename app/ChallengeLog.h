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

// A play the judge takes is at most 20 words of at most 63 letters: one
// space apart, it takes no more than this many characters. A longer text is
// logged as its words (see challengeLogLine).
inline constexpr qsizetype ChallengeLogPlayLimit = 1281;

// Where the log is kept: challenge-log.csv in the program's folder of the
// user's data folder.
QString challengeLogPath();

// A CSV field: quoted, with its quotes doubled, when it holds a comma, a
// quote, a line break or an outer space; as it is otherwise. A field that
// starts as a spreadsheet formula does (=, +, -, @, a tab or a carriage
// return) is led by an apostrophe, so that it opens as text.
QString csvField(const QString& text);

// One line of the log: the local time with its offset from UTC, the play as
// typed with its line breaks and runs of spaces made single spaces, and the
// verdict in the words club mode shows. A play longer than
// ChallengeLogPlayLimit is logged as its words, upper case and one space
// apart, and what is still longer cut to the limit with an ellipsis.
QString challengeLogLine(const QDateTime& when, const QString& play, PlayVerdict verdict);

// Appends `line` to the file at `path`, making its folder when missing. Only
// a plain file is written to: a link, a FIFO, a device or a folder in its
// place is refused and left as it is. The file always ends on a whole row: a
// write that fails part way (a full disk) is taken back, and a file that
// does not end in a line break (left by a crash) gets one before the line.
// Every failure says why in `error`.
bool appendToChallengeLog(const QString& path, const QString& line, QString& error);

// What the judge calls for each verdict: nothing while the log is off (the
// settings say), otherwise the challenge appended now. False with `error`
// when it could not be kept.
bool recordChallenge(const QString& play, PlayVerdict verdict, QString& error);

} // namespace tessaro::app
