-- The card box file, version 1: a SQLite database that the window program,
-- the command line and the web app all read and write, and that a player
-- moves between them as it is. docs/card-box.md describes each column.
PRAGMA application_id = 1414742850; -- "TSCB": a card box, whatever its name
PRAGMA user_version = 1;

-- One row per question: which kind, what it shows, the dictionary its
-- answers come from, and where it stands in the card box. Times are whole
-- seconds since 1970 (UTC); last_seen is 0 for a question never answered.
CREATE TABLE question (
    kind TEXT NOT NULL CHECK (kind IN ('anagram', 'hooks')),
    prompt TEXT NOT NULL CHECK (length(prompt) BETWEEN 1 AND 63),
    lexicon TEXT NOT NULL,
    box INTEGER NOT NULL DEFAULT 0 CHECK (box BETWEEN 0 AND 7),
    added INTEGER NOT NULL,
    last_seen INTEGER NOT NULL DEFAULT 0,
    right_count INTEGER NOT NULL DEFAULT 0,
    wrong_count INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (kind, prompt, lexicon)
) WITHOUT ROWID;

-- Every answer given, for the day's figures and the right rate. Two answers
-- alike to the second are two rows: a merge adds only the rows the other file
-- has more of.
CREATE TABLE answer (
    kind TEXT NOT NULL,
    prompt TEXT NOT NULL,
    lexicon TEXT NOT NULL,
    at INTEGER NOT NULL,
    correct INTEGER NOT NULL CHECK (correct IN (0, 1)),
    box_after INTEGER NOT NULL CHECK (box_after BETWEEN 0 AND 7)
);
CREATE INDEX answer_at ON answer (at);
