#pragma once
// The card box kept in a SQLite database file (study/CardBoxSchema.sql), as
// the window program and the command line keep it; the web app keeps the same
// file in the browser. Every change is one transaction: a program killed at
// any moment leaves every answer it had recorded, and no half of one.
#include "study/CardBox.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace tessaro {

// The card box schema, as the file is made.
extern const char* const CardBoxSchemaSql;
constexpr std::int64_t CardBoxApplicationId = 1414742850; // "TSCB"
constexpr std::int32_t CardBoxVersion = 1;

// $XDG_DATA_HOME/tessaro/cardbox.sqlite, beside the challenge log; empty when
// the environment names no home folder.
std::string defaultCardBoxPath();

class CardBoxFile {
public:
    // Opens the card box at path, making it (and its folder) when no file is
    // there. A file that is not a card box, a damaged one, or one of a newer
    // version is refused and left as it is; the reason goes in error.
    static std::unique_ptr<CardBoxFile> open(const std::string& path, std::string& error);
    ~CardBoxFile();
    CardBoxFile(const CardBoxFile&) = delete;
    CardBoxFile& operator=(const CardBoxFile&) = delete;

    const std::string& path() const { return path_; }

    // Adds the questions not in the box yet, to box 0, due at once; `added`
    // tells how many were new.
    bool add(const std::vector<Question>& questions, std::int64_t now, std::int32_t& added, std::string& error);
    // Every card, or false with the reason.
    bool cards(std::vector<Card>& cards, std::string& error) const;
    // The card of one question; false when it is not in the box (error empty)
    // or cannot be read (error set).
    bool card(const Question& question, Card& card, std::string& error) const;
    bool answers(std::vector<AnswerRecord>& answers, std::string& error) const;
    // Records one answer, the question added first when it is new: its card
    // and its row of the answers change together or not at all.
    bool answer(const Question& question, bool right, std::int64_t now, Card& after, std::string& error);
    // The figures at now, today from startOfToday on.
    bool stats(std::int64_t now, std::int64_t startOfToday, CardBoxStats& stats, std::string& error) const;

    // The whole card box written to path as one database file, through a
    // temporary file and a rename.
    bool exportTo(const std::string& path, std::string& error) const;
    // Another card box file merged into this one, in one transaction: each
    // question kept as the card answered later has it, every answer of both
    // kept once. `merged` tells how many cards came from the other file.
    bool importFrom(const std::string& path, std::int32_t& merged, std::string& error);

private:
    CardBoxFile(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    sqlite3* db_;
    std::string path_;
};

} // namespace tessaro
