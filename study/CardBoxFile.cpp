/*
 * Keeps the card box in an SQLite file. open examines what a file holds before writing to it: it
 * makes the schema only in an empty file and refuses foreign, newer or damaged ones. Statement,
 * Transaction and Connection wrap SQLite handles, so each is finalised, rolled back or closed on
 * every way out of a function. add, answer and importFrom each write inside one immediate
 * transaction, so a change lands whole or not at all. Reads fill Card and AnswerRecord values for
 * CardBox's functions. Export writes the database's serialized image to a file; import merges a
 * second card box.
 */
#include "study/CardBoxFile.h"

#include "lexicon/SafeReplace.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <tuple>

namespace tessaro {
namespace {

// Another program holding the file a moment (the window and a script at once)
// is waited for rather than reported.
constexpr int BusyWaitMilliseconds = 3000;

// The texts open and the methods give as error. The read and write faults put SQLite's or the file
// system's reason after the path.
std::string readFault(const std::string& path, const std::string& reason)
{
    return "The card box cannot be read: " + path + ": " + reason;
}

std::string writeFault(const std::string& path, const std::string& reason)
{
    return "The card box cannot be written: " + path + ": " + reason;
}

std::string notACardBox(const std::string& path)
{
    return path + " is not a card box: it was left as it is.";
}

std::string damagedCardBox(const std::string& path, const std::string& reason)
{
    return "The card box " + path + " is damaged (" + reason + "): it was left as it is.";
}

std::string newerCardBox(const std::string& path)
{
    return "The card box " + path + " was made by a newer version of this program: it was left as it is.";
}

// One prepared statement, finalised however the function leaves.
class Statement {
public:
    // When preparing fails, statement_ stays null. step then answers with the connection's error
    // code instead of running, and ready lets a caller check first.
    Statement(sqlite3* db, const char* sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            statement_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ready() const { return statement_ != nullptr; }
    Statement& bind(int at, const std::string& text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the temporary strings callers bind, such
        // as the kind name, may go before step runs.
        sqlite3_bind_text(statement_, at, text.data(), int(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int at, std::int64_t number)
    {
        sqlite3_bind_int64(statement_, at, number);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or the error.
    int step() { return statement_ != nullptr ? sqlite3_step(statement_) : sqlite3_errcode(db_); }
    // Clearing the bindings as well lets add reuse one statement for every question.
    void reset()
    {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    std::int64_t number(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string text(int column) const
    {
        const unsigned char* text = sqlite3_column_text(statement_, column);
        // A NULL column reads as an empty string.
        return text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

std::string lastError(sqlite3* db)
{
    return sqlite3_errmsg(db);
}

bool execute(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A transaction that is rolled back unless committed: an error or a return
// on the way leaves the file as it was before it began.
class Transaction {
public:
    // IMMEDIATE takes the write lock at BEGIN, so a writer that holds the file is waited for at
    // the start (up to the busy timeout), not met part way through.
    explicit Transaction(sqlite3* db) : db_(db), begun_(execute(db, "BEGIN IMMEDIATE")) {}
    ~Transaction()
    {
        if (begun_ && !committed_)
            execute(db_, "ROLLBACK");
    }
    bool begun() const { return begun_; }
    bool commit()
    {
        // A failed COMMIT leaves committed_ false, so the destructor rolls back.
        committed_ = begun_ && execute(db_, "COMMIT");
        return committed_;
    }

private:
    sqlite3* db_;
    bool begun_;
    bool committed_ = false;
};

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

Connection openConnection(const std::string& path, int flags, std::string& reason)
{
    sqlite3* raw = nullptr;
    int status = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // The handle is owned at once because sqlite3_open_v2 can return one even when it fails, and
    // it still has to be closed; the error text is taken from it when there is one.
    Connection db(raw);
    if (status != SQLITE_OK) {
        reason = raw != nullptr ? lastError(raw) : sqlite3_errstr(status);
        return nullptr;
    }
    // With extended codes on, examine masks with 0xff to compare the primary code.
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BusyWaitMilliseconds);
    return db;
}

// Maps SQLITE_ROW to SQLITE_OK so callers test one value. A query that yields no row leaves
// SQLITE_DONE, which they treat as failure, and the value is 0.
std::int64_t pragmaNumber(sqlite3* db, const char* sql, int& status)
{
    Statement statement(db, sql);
    status = statement.step();
    std::int64_t value = status == SQLITE_ROW ? statement.number(0) : 0;
    if (status == SQLITE_ROW)
        status = SQLITE_OK;
    return value;
}

enum class Kind { CardBox, Empty, Foreign, Newer, Damaged };

// What the file is, read without writing a byte of it.
Kind examine(sqlite3* db, std::string& reason)
{
    int status = SQLITE_OK;
    std::int64_t application = pragmaNumber(db, "PRAGMA application_id", status);
    if (status != SQLITE_OK) {
        reason = lastError(db);
        // SQLite cannot tell a file of another kind from a database whose
        // first page is ruined.
        return (status & 0xff) == SQLITE_NOTADB ? Kind::Foreign : Kind::Damaged;
    }
    std::int64_t version = pragmaNumber(db, "PRAGMA user_version", status);
    std::int64_t tables = pragmaNumber(db, "SELECT count(*) FROM sqlite_schema", status);
    if (status != SQLITE_OK) {
        reason = lastError(db);
        return Kind::Damaged;
    }
    // All three zero means a new zero-length file or an SQLite database with nothing in it, which
    // open fills. A database of another kind that has tables but no id counts as foreign.
    if (application == 0 && version == 0 && tables == 0)
        return Kind::Empty;
    if (application != CardBoxApplicationId)
        return Kind::Foreign;
    // A newer version is left unwritten, because this program does not know its layout.
    if (version > CardBoxVersion)
        return Kind::Newer;
    Statement check(db, "PRAGMA quick_check");
    int step = check.step();
    // quick_check returns a single row saying ok when it finds nothing wrong, so anything else is
    // damage.
    if (step != SQLITE_ROW || check.text(0) != "ok") {
        // The check's own report lists every broken page: more than a player
        // can use, so the verdict is said as SQLite says it elsewhere.
        reason = step == SQLITE_ROW ? sqlite3_errstr(SQLITE_CORRUPT) : lastError(db);
        return Kind::Damaged;
    }
    std::int64_t ours = pragmaNumber(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('question', 'answer')", status);
    // An id that matches but a version below 1, or fewer than the two tables, counts as damaged
    // rather than foreign.
    if (status != SQLITE_OK || version < 1 || ours != 2) {
        reason = status != SQLITE_OK ? lastError(db) : "its tables are missing";
        return Kind::Damaged;
    }
    return Kind::CardBox;
}

// The verdict on a file that is not a usable card box, or empty for one that is.
std::string refusal(Kind kind, const std::string& path, const std::string& reason)
{
    // CardBox and Empty give an empty text, and the caller goes on. importFrom turns Empty into
    // Foreign before asking.
    switch (kind) {
    case Kind::Foreign: return notACardBox(path);
    case Kind::Newer: return newerCardBox(path);
    case Kind::Damaged: return damagedCardBox(path, reason);
    default: return "";
    }
}

bool makeSchema(sqlite3* db)
{
    Transaction transaction(db);
    // The short circuit runs the schema only once the transaction has begun. A failure part way
    // rolls it all back.
    return transaction.begun() && execute(db, CardBoxSchemaSql) && transaction.commit();
}

// Reads kind, prompt and lexicon from three columns in a row starting at first, the order both
// CardColumns and the answer SELECT put them in.
Question questionOf(const Statement& row, int first)
{
    Question question;
    quizKindFromName(row.text(first), question.kind);
    question.prompt = row.text(first + 1);
    question.lexicon = row.text(first + 2);
    return question;
}

// The order here is the order of the column indexes cardOf reads, 0 to 7.
constexpr const char* CardColumns = "kind, prompt, lexicon, box, added, last_seen, right_count, wrong_count";

Card cardOf(const Statement& row)
{
    Card card;
    card.question = questionOf(row, 0);
    card.box = std::int32_t(row.number(3));
    card.added = row.number(4);
    card.lastSeen = row.number(5);
    card.rightCount = std::int32_t(row.number(6));
    card.wrongCount = std::int32_t(row.number(7));
    return card;
}

bool readCards(sqlite3* db, std::vector<Card>& cards)
{
    Statement select(db, (std::string("SELECT ") + CardColumns + " FROM question").c_str());
    cards.clear();
    int status;
    while ((status = select.step()) == SQLITE_ROW)
        cards.push_back(cardOf(select));
    // Only SQLITE_DONE means every row was read. An error ends the loop with cards holding the
    // rows read so far, and the result is false.
    return status == SQLITE_DONE;
}

bool readAnswers(sqlite3* db, std::vector<AnswerRecord>& answers)
{
    Statement select(db, "SELECT kind, prompt, lexicon, at, correct, box_after FROM answer ORDER BY at");
    answers.clear();
    int status;
    while ((status = select.step()) == SQLITE_ROW)
        answers.push_back(AnswerRecord{questionOf(select, 0), select.number(3), select.number(4) != 0,
                                       std::int32_t(select.number(5))});
    return status == SQLITE_DONE;
}

bool writeCard(sqlite3* db, const Card& card)
{
    // Every column is written from the card, so the stored row ends as the card stands.
    Statement insert(db, "INSERT OR REPLACE INTO question (kind, prompt, lexicon, box, added, last_seen, "
                         "right_count, wrong_count) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(1, std::string(quizKindName(card.question.kind)))
        .bind(2, card.question.prompt)
        .bind(3, card.question.lexicon)
        .bind(4, std::int64_t(card.box))
        .bind(5, card.added)
        .bind(6, card.lastSeen)
        .bind(7, std::int64_t(card.rightCount))
        .bind(8, std::int64_t(card.wrongCount));
    return insert.step() == SQLITE_DONE;
}

bool writeAnswer(sqlite3* db, const AnswerRecord& answer)
{
    Statement insert(db, "INSERT INTO answer (kind, prompt, lexicon, at, correct, box_after) "
                         "VALUES (?, ?, ?, ?, ?, ?)");
    insert.bind(1, std::string(quizKindName(answer.question.kind)))
        .bind(2, answer.question.prompt)
        .bind(3, answer.question.lexicon)
        .bind(4, answer.at)
        .bind(5, std::int64_t(answer.right ? 1 : 0))
        .bind(6, std::int64_t(answer.boxAfter));
    return insert.step() == SQLITE_DONE;
}

bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    // equivalent reports an error when either path does not exist, so exporting to a new file
    // gives false here and goes ahead.
    return std::filesystem::equivalent(a, b, error) && !error;
}

using AnswerKey = std::tuple<QuizKind, std::string, std::string, std::int64_t, bool, std::int32_t>;

// Every field is in the key, so only two answers that agree in all of them are taken as the same.
AnswerKey keyOf(const AnswerRecord& answer)
{
    return {answer.question.kind, answer.question.prompt, answer.question.lexicon, answer.at, answer.right,
            answer.boxAfter};
}

} // namespace

std::string defaultCardBoxPath()
{
    // XDG_DATA_HOME is used only when it is absolute. A relative or empty value falls back to
    // HOME, and with no HOME the empty path makes open report that there is no folder.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/')
        return std::string(dataHome) + "/tessaro/cardbox.sqlite";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return "";
    return std::string(home) + "/.local/share/tessaro/cardbox.sqlite";
}

std::unique_ptr<CardBoxFile> CardBoxFile::open(const std::string& path, std::string& error)
{
    if (path.empty()) {
        error = "There is no folder for the card box: neither XDG_DATA_HOME nor HOME names one.";
        return nullptr;
    }
    std::error_code fault;
    bool existed = std::filesystem::exists(path, fault);
    if (existed && !std::filesystem::is_regular_file(path, fault)) {
        error = readFault(path, "it is not a file");
        return nullptr;
    }
    if (!existed) {
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        // create_directories answers false without an error when the folder already exists, so
        // only a real fault stops open.
        if (!folder.empty() && !std::filesystem::create_directories(folder, fault) && fault) {
            error = writeFault(path, fault.message());
            return nullptr;
        }
    }
    std::string reason;
    // An existing file is never made anew: a path whose file went away in the
    // meantime is reported rather than filled with an empty card box.
    Connection db = openConnection(path, existed ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   reason);
    if (!db) {
        error = existed ? readFault(path, reason) : writeFault(path, reason);
        return nullptr;
    }
    Kind kind = examine(db.get(), reason);
    if (std::string refused = refusal(kind, path, reason); !refused.empty()) {
        error = refused;
        return nullptr;
    }
    // If the schema cannot be made, the handle is closed first and the file removed only when this
    // call created it, so an empty file that was already there stays.
    if (kind == Kind::Empty && !makeSchema(db.get())) {
        error = writeFault(path, lastError(db.get()));
        db.reset();
        if (!existed)
            std::filesystem::remove(path, fault);
        return nullptr;
    }
    // Ownership passes to the CardBoxFile, whose destructor closes it.
    return std::unique_ptr<CardBoxFile>(new CardBoxFile(db.release(), path));
}

CardBoxFile::~CardBoxFile()
{
    sqlite3_close_v2(db_);
}

bool CardBoxFile::add(const std::vector<Question>& questions, std::int64_t now, std::int32_t& added,
                      std::string& error)
{
    added = 0;
    Transaction transaction(db_);
    // A new question starts in box 0, stamped with now.
    Statement insert(db_, "INSERT OR IGNORE INTO question (kind, prompt, lexicon, box, added) VALUES (?, ?, ?, 0, ?)");
    bool written = transaction.begun() && insert.ready();
    for (std::size_t i = 0; written && i < questions.size(); ++i) {
        const Question& question = questions[i];
        insert.bind(1, std::string(quizKindName(question.kind))).bind(2, question.prompt).bind(3, question.lexicon);
        insert.bind(4, now);
        written = insert.step() == SQLITE_DONE;
        // sqlite3_changes reports 1 when the statement wrote a row and 0 when IGNORE skipped it.
        // So adding three questions, one already held, gives 2.
        added += written ? sqlite3_changes(db_) : 0;
        insert.reset();
    }
    if (!written || !transaction.commit()) {
        error = writeFault(path_, lastError(db_));
        // The rollback undoes every insert, so the count goes back to 0.
        added = 0;
        return false;
    }
    return true;
}

bool CardBoxFile::cards(std::vector<Card>& cards, std::string& error) const
{
    if (readCards(db_, cards))
        return true;
    error = readFault(path_, lastError(db_));
    return false;
}

bool CardBoxFile::card(const Question& question, Card& card, std::string& error) const
{
    // Clearing error lets callers tell no card (false, empty error) from a read fault (false,
    // error set); answer relies on this.
    error.clear();
    Statement select(db_, (std::string("SELECT ") + CardColumns
                           + " FROM question WHERE kind = ? AND prompt = ? AND lexicon = ?").c_str());
    select.bind(1, std::string(quizKindName(question.kind))).bind(2, question.prompt).bind(3, question.lexicon);
    int status = select.step();
    if (status == SQLITE_ROW) {
        card = cardOf(select);
        return true;
    }
    if (status != SQLITE_DONE)
        error = readFault(path_, lastError(db_));
    return false;
}

bool CardBoxFile::answers(std::vector<AnswerRecord>& answers, std::string& error) const
{
    if (readAnswers(db_, answers))
        return true;
    error = readFault(path_, lastError(db_));
    return false;
}

bool CardBoxFile::answer(const Question& question, bool right, std::int64_t now, Card& after, std::string& error)
{
    // The card is read after the write lock is taken, so no other writer can answer it between
    // this read and the write.
    Transaction transaction(db_);
    if (!transaction.begun()) {
        error = writeFault(path_, lastError(db_));
        return false;
    }
    Card card;
    if (!this->card(question, card, error)) {
        if (!error.empty())
            return false;
        // A question answered before it was added starts in box 0, added now, so recordAnswer puts
        // it in box 1 when right and leaves it in 0 when wrong.
        card = Card{question, 0, now, 0, 0, 0};
    }
    recordAnswer(card, right, now);
    // The card and its answer row go in one commit. The answer keeps the box that recordAnswer
    // gave.
    if (!writeCard(db_, card) || !writeAnswer(db_, AnswerRecord{question, now, right, card.box})
        || !transaction.commit()) {
        error = writeFault(path_, lastError(db_));
        return false;
    }
    // after is set only when the commit succeeded.
    after = card;
    return true;
}

bool CardBoxFile::stats(std::int64_t now, std::int64_t startOfToday, CardBoxStats& stats, std::string& error) const
{
    std::vector<Card> all;
    std::vector<AnswerRecord> given;
    // error holds the reason from whichever read failed.
    if (!cards(all, error) || !answers(given, error))
        return false;
    stats = cardBoxStats(all, given, now, startOfToday);
    return true;
}

bool CardBoxFile::exportTo(const std::string& path, std::string& error) const
{
    if (sameFile(path, path_)) {
        error = "The card box cannot be exported onto itself: " + path;
        return false;
    }
    sqlite3_int64 size = 0;
    // With flags 0, sqlite3_serialize returns a copy that SQLite allocated. It is copied into a
    // vector and freed at once with sqlite3_free.
    unsigned char* image = sqlite3_serialize(db_, "main", &size, 0);
    if (image == nullptr) {
        error = readFault(path_, lastError(db_));
        return false;
    }
    std::vector<unsigned char> bytes(image, image + size);
    sqlite3_free(image);
    std::string reason;
    if (!writeFileAtomically(path, bytes, reason)) {
        // The error names the target path and the writer's reason.
        error = "The card box cannot be exported: " + path + ": " + reason;
        return false;
    }
    return true;
}

bool CardBoxFile::importFrom(const std::string& path, std::int32_t& merged, std::string& error)
{
    merged = 0;
    std::error_code fault;
    if (!std::filesystem::is_regular_file(path, fault)) {
        error = readFault(path, fault ? fault.message() : "it is not a file");
        return false;
    }
    std::string reason;
    // Opening read-only never writes the other file and never creates a missing one.
    Connection other = openConnection(path, SQLITE_OPEN_READONLY, reason);
    if (!other) {
        error = readFault(path, reason);
        return false;
    }
    Kind kind = examine(other.get(), reason);
    // An empty database holds nothing to merge, so it is refused as not a card box.
    if (kind == Kind::Empty)
        kind = Kind::Foreign;
    if (std::string refused = refusal(kind, path, reason); !refused.empty()) {
        error = refused;
        return false;
    }
    std::vector<Card> theirs;
    std::vector<AnswerRecord> theirAnswers;
    if (!readCards(other.get(), theirs) || !readAnswers(other.get(), theirAnswers)) {
        error = readFault(path, lastError(other.get()));
        return false;
    }
    // The other file is closed before this file's transaction begins.
    other.reset();

    Transaction transaction(db_);
    std::vector<Card> mine;
    std::vector<AnswerRecord> myAnswers;
    // This file's rows are read under the write lock, so the comparison sees the very rows it may
    // replace.
    bool written = transaction.begun() && readCards(db_, mine) && readAnswers(db_, myAnswers);
    // The map points into mine, which is not changed after this, so the pointers stay valid.
    std::map<std::tuple<QuizKind, std::string, std::string>, const Card*> byQuestion;
    for (const Card& card : mine)
        byQuestion[{card.question.kind, card.question.prompt, card.question.lexicon}] = &card;
    std::int32_t taken = 0;
    for (std::size_t i = 0; written && i < theirs.size(); ++i) {
        const Card& card = theirs[i];
        auto found = byQuestion.find({card.question.kind, card.question.prompt, card.question.lexicon});
        // Their card is skipped when laterCard keeps ours, which includes a full tie. With ours
        // last seen at 100 and theirs at 200, theirs is written and taken grows by one.
        if (found != byQuestion.end() && &laterCard(*found->second, card) == found->second)
            continue;
        written = writeCard(db_, card);
        ++taken;
    }
    // Each answer once: a row both files hold (from an earlier exchange) is
    // added only as often as the other file has it more.
    std::map<AnswerKey, std::int64_t> held;
    for (const AnswerRecord& answer : myAnswers)
        ++held[keyOf(answer)];
    for (std::size_t i = 0; written && i < theirAnswers.size(); ++i) {
        // If this file holds an answer twice and the other holds it three times, the first two
        // find a count and use it up, and only the third is written.
        std::int64_t& count = held[keyOf(theirAnswers[i])];
        if (count > 0)
            --count;
        else
            written = writeAnswer(db_, theirAnswers[i]);
    }
    if (!written || !transaction.commit()) {
        error = writeFault(path_, lastError(db_));
        return false;
    }
    // merged is set only after the commit, so a failed import reports 0.
    merged = taken;
    return true;
}

} // namespace tessaro
