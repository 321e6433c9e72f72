// The pattern matcher's expression language: the input is a pattern and the
// subjects to match against it (the pattern ends at the first newline or NUL,
// and so does each subject). Also the pattern search's translation of the
// input's first MaxInputLength bytes, compiled and matched the same way.
//
// Patterns built only from characters, ".", sets of letters and digits, "*",
// "+" and the anchors are also worked out independently: whether the compile
// succeeds, how long the program is, whether a subject matches and where the
// leftmost match begins. Every compiled program without back-references is
// also run a second way, following all its live instructions at once.
#include "FuzzCheck.h"
#include "ProgramModel.h"
#include "search/PatternMatcher.h"
#include "search/SearchInput.h"
#include "search/Searches.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace tessaro;
using namespace tessaro::fuzz;

namespace {

// ---- The independent model of the simple patterns --------------------------

struct Item {
    enum Kind { Character, Any, Set } kind;
    unsigned char character = 0;
    bool members[128] = {}; // a byte of 128 or more counts as the code 128 below
    bool repeats = false;   // "*": any number of times, longest first

    bool accepts(unsigned char c) const
    {
        switch (kind) {
        case Character:
            return c == character;
        case Any:
            return true;
        default:
            return members[c % 128];
        }
    }
};

struct Model {
    bool anchoredStart = false;
    bool anchoredEnd = false;
    std::vector<Item> items;
    const char* error = nullptr; // the compile error expected, if any
    int programBytes = 0;        // with the final OpStop
};

bool isAlphanumeric(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int itemBytes(const Item& item) { return item.kind == Item::Character ? 2 : item.kind == Item::Any ? 1 : 17; }

// The model of a pattern, or nothing when the pattern uses a construct the
// model leaves out (escapes, tags, word edges, sets of other characters).
std::optional<Model> modelOf(const std::string& pattern)
{
    Model model;
    int bytes = 0;
    bool previousIsRepeat = false;
    auto add = [&](int more) {
        if (model.error == nullptr && bytes + more > ProgramCapacity)
            model.error = "Pattern too long";
        bytes += more;
    };
    for (std::size_t k = 0; k < pattern.size() && model.error == nullptr; ++k) {
        auto c = static_cast<unsigned char>(pattern[k]);
        bool first = k == 0;
        bool last = k + 1 == pattern.size();
        if (c == '\\')
            return std::nullopt;
        if (c == '^' && first) {
            model.anchoredStart = true;
            add(1);
        } else if (c == '$' && last) {
            model.anchoredEnd = true;
            add(1);
        } else if (c == '*' || c == '+') {
            if (first) {
                model.error = "Empty closure";
            } else if (previousIsRepeat) {
                continue; // a repeat of a repeat changes nothing
            } else if (model.items.empty() || (model.anchoredStart && k == 1)) {
                model.error = "Illegal closure";
            } else {
                Item& item = model.items.back();
                if (c == '*') {
                    add(2);
                    item.repeats = true;
                } else {
                    add(itemBytes(item) + 2);
                    Item copy = item;
                    copy.repeats = true;
                    model.items.push_back(copy);
                }
                previousIsRepeat = true;
                continue;
            }
        } else if (c == '.') {
            model.items.push_back(Item{Item::Any});
            add(1);
        } else if (c == '[') {
            Item set{Item::Set};
            std::size_t j = k + 1;
            bool negated = j < pattern.size() && pattern[j] == '^';
            if (negated)
                ++j;
            std::size_t firstMember = j;
            while (j < pattern.size() && pattern[j] != ']') {
                auto m = static_cast<unsigned char>(pattern[j]);
                if (m == '-' && j > firstMember && j + 1 < pattern.size() && pattern[j + 1] != ']') {
                    auto from = static_cast<unsigned char>(pattern[j - 1]);
                    auto to = static_cast<unsigned char>(pattern[j + 1]);
                    if (!isAlphanumeric(to))
                        return std::nullopt;
                    for (int code = from + 1; code <= to; ++code)
                        set.members[code] = true;
                    j += 2;
                    continue;
                }
                if (!isAlphanumeric(m))
                    return std::nullopt;
                set.members[m] = true;
                ++j;
            }
            if (j == firstMember)
                return std::nullopt; // "[]" and "[^]" take a "]" as a member
            if (j == pattern.size()) {
                model.error = "Missing ]";
                break;
            }
            if (negated)
                for (bool& member : set.members)
                    member = !member;
            model.items.push_back(set);
            add(17);
            k = j;
        } else {
            Item item{Item::Character};
            item.character = c;
            model.items.push_back(item);
            add(2);
        }
        previousIsRepeat = false;
    }
    if (model.error == nullptr)
        add(1);
    model.programBytes = bytes;
    return model;
}

// Where the leftmost match of the model begins in subject, if any: attempts
// are made at every position that holds a character (only at 0 when anchored,
// where the empty subject is tried too). Each state carries the leftmost
// begin that reaches it, so one pass over the subject decides.
std::optional<std::size_t> modelMatch(const Model& model, const std::string& subject)
{
    const std::size_t n = model.items.size();
    constexpr std::size_t None = SIZE_MAX;
    std::vector<std::size_t> begins(n + 1, None);
    std::size_t best = None;
    auto close = [&](std::vector<std::size_t>& states) {
        for (std::size_t i = 0; i < n; ++i)
            if (model.items[i].repeats && states[i] != None)
                states[i + 1] = std::min(states[i + 1], states[i]);
    };
    for (std::size_t p = 0; p <= subject.size(); ++p) {
        bool mayBegin = model.anchoredStart ? p == 0 : p < subject.size();
        if (mayBegin)
            begins[0] = std::min(begins[0], p);
        close(begins);
        if (begins[n] != None && (!model.anchoredEnd || p == subject.size()))
            best = std::min(best, begins[n]);
        if (p == subject.size())
            break;
        auto c = static_cast<unsigned char>(subject[p]);
        std::vector<std::size_t> next(n + 1, None);
        for (std::size_t i = 0; i < n; ++i) {
            if (begins[i] == None || !model.items[i].accepts(c))
                continue;
            std::size_t to = model.items[i].repeats ? i : i + 1;
            next[to] = std::min(next[to], begins[i]);
        }
        begins.swap(next);
    }
    if (best == None)
        return std::nullopt;
    return best;
}

// ---- Checks on the matcher ---------------------------------------------------

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t k = 0; k <= text.size(); ++k) {
        if (k == text.size() || text[k] == '\n' || text[k] == '\0') {
            lines.push_back(text.substr(start, k - start));
            start = k + 1;
        }
    }
    return lines;
}

bool inside(const char* p, const std::string& subject)
{
    return p >= subject.c_str() && p <= subject.c_str() + subject.size();
}

// Whether a compile has left a program that an empty pattern reuses.
bool havePrevious = false;
std::vector<std::uint8_t> previousProgram;

void checkProgram(const std::string& pattern, const char* error)
{
    std::span<const std::uint8_t> program = compiledProgram();
    std::vector<std::uint8_t> now(program.begin(), program.end());
    if (pattern.empty()) {
        FUZZ_CHECK((error == nullptr) == havePrevious, "the empty pattern answers " + std::string(error ? error : "success"));
        if (error == nullptr)
            FUZZ_CHECK(now == previousProgram, "the empty pattern changed the program");
    }
    if (error != nullptr) {
        FUZZ_CHECK(now.size() == 1 && now[0] == OpStop, "a refused " + printable(pattern) + " leaves a program behind");
        havePrevious = false;
        return;
    }
    FUZZ_CHECK(!now.empty() && now.size() <= std::size_t(ProgramCapacity) && now.back() == OpStop,
               "the program of " + printable(pattern) + " is " + std::to_string(now.size()) + " bytes, not ended by OpStop");
    havePrevious = true;
    previousProgram = now;
}

// The code of the program's last instruction before its final OpStop (OpStop
// for an empty program), stepping over operands and repeated items.
std::uint8_t lastInstruction(std::span<const std::uint8_t> program)
{
    auto bytes = [](std::uint8_t op) {
        return op == OpSet ? 17 : op == OpChar || op == OpTagOpen || op == OpTagClose || op == OpBackRef ? 2 : 1;
    };
    std::uint8_t last = OpStop;
    std::size_t pc = 0;
    while (pc < program.size() && program[pc] != OpStop) {
        last = program[pc];
        pc += last == OpRepeat && pc + 1 < program.size() ? 1 + bytes(program[pc + 1]) + 1 : bytes(last);
    }
    FUZZ_CHECK(pc + 1 == program.size(), "the program does not end where its instructions end");
    return last;
}

void matchSubjects(const std::string& pattern, bool compiled, const std::vector<std::string>& subjects,
                   const std::optional<Model>& model)
{
    std::span<const std::uint8_t> program = compiledProgram();
    bool anchoredStart = program[0] == OpSubjectStart;
    bool anchoredEnd = lastInstruction(program) == OpSubjectEnd;
    bool backReferences = hasBackReference(program);
    unsigned tags = compiled ? tagsOpened(program) : 0;
    ProgramRun everyInstruction(program);
    std::int32_t errorsBefore = internalErrorCount();
    for (const std::string& subject : subjects) {
        std::string what = printable(pattern) + " against " + printable(subject);
        int result = matchPattern(subject.c_str());
        FUZZ_CHECK(internalErrorCount() == errorsBefore, what + ": the matcher met an instruction it cannot run");
        FUZZ_CHECK(result == 0 || result == 1, what + ": matchPattern answers " + std::to_string(result));
        if (!compiled)
            FUZZ_CHECK(result == 0, what + ": a refused pattern matches");
        bool modelled = model && model->error == nullptr;
        std::optional<std::size_t> begin = modelled ? modelMatch(*model, subject) : std::nullopt;
        if (modelled)
            FUZZ_CHECK((result == 1) == begin.has_value(),
                       what + ": matchPattern answers " + std::to_string(result) + ", expected " + (begin ? "1" : "0"));
        bool run = compiled && !backReferences;
        std::optional<std::size_t> runBegin = run ? everyInstruction.leftmostMatch(subject) : std::nullopt;
        if (run)
            FUZZ_CHECK((result == 1) == runBegin.has_value(),
                       what + ": matchPattern answers " + std::to_string(result) + ", running every live instruction "
                           + (runBegin ? "1" : "0"));
        if (result != 1)
            continue;
        TagSpan whole = matchedTag(0);
        FUZZ_CHECK(whole.begin != nullptr && inside(whole.begin, subject) && inside(whole.end, subject)
                       && whole.begin <= whole.end,
                   what + ": the whole match is not a span of the subject");
        if (anchoredStart)
            FUZZ_CHECK(whole.begin == subject.c_str(), what + ": an anchored match does not begin at the start");
        if (anchoredEnd)
            FUZZ_CHECK(whole.end == subject.c_str() + subject.size(), what + ": an anchored match does not reach the end");
        if (modelled)
            FUZZ_CHECK(std::size_t(whole.begin - subject.c_str()) == *begin,
                       what + ": the match begins at " + std::to_string(whole.begin - subject.c_str())
                           + ", the leftmost match at " + std::to_string(*begin));
        if (run)
            FUZZ_CHECK(std::size_t(whole.begin - subject.c_str()) == *runBegin,
                       what + ": the match begins at " + std::to_string(whole.begin - subject.c_str())
                           + ", running every live instruction at " + std::to_string(*runBegin));
        // The dialect has no alternatives, so the path that matched went through
        // every tag of the program, and the last it recorded of each is its own.
        for (int tag = 1; tag < TagCount; ++tag) {
            TagSpan span = matchedTag(tag);
            std::string where = what + ": tag " + std::to_string(tag);
            if (!(tags & (1u << tag))) {
                FUZZ_CHECK(span.begin == nullptr, where + " is recorded but not in the program");
                continue;
            }
            FUZZ_CHECK(span.begin != nullptr && span.end != nullptr, where + " is not recorded");
            FUZZ_CHECK(whole.begin <= span.begin && span.begin <= span.end && span.end <= whole.end,
                       where + " spans " + std::to_string(span.begin - subject.c_str()) + " to "
                           + std::to_string(span.end - subject.c_str()) + ", outside the whole match "
                           + std::to_string(whole.begin - subject.c_str()) + " to "
                           + std::to_string(whole.end - subject.c_str()));
        }
    }
    FUZZ_CHECK(matchedTag(-1).begin == nullptr && matchedTag(TagCount).begin == nullptr, "a tag out of range is recorded");
}

void compileAndMatch(const std::string& pattern, const std::vector<std::string>& subjects)
{
    const char* error = compilePattern(pattern.c_str());
    checkProgram(pattern, error);
    std::optional<Model> model = modelOf(pattern);
    if (model && !pattern.empty()) {
        std::string expected = model->error ? model->error : "success";
        FUZZ_CHECK((error == nullptr) == (model->error == nullptr) && (error == nullptr || expected == error),
                   "compiling " + printable(pattern) + " answers " + (error ? error : "success") + ", expected " + expected);
        if (error == nullptr)
            FUZZ_CHECK(compiledProgram().size() == std::size_t(model->programBytes),
                       "the program of " + printable(pattern) + " is " + std::to_string(compiledProgram().size())
                           + " bytes, expected " + std::to_string(model->programBytes));
    }
    matchSubjects(pattern, error == nullptr, subjects, pattern.empty() ? std::nullopt : model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = splitLines(input);
    std::string pattern = lines.front();
    std::vector<std::string> subjects(lines.begin() + 1, lines.end());
    compileAndMatch(pattern, subjects);

    // The pattern search's translation: "^", the input with "*" as ".*", "."
    // as "\." and "?" as ".", then "$"; a "*" right after another may be
    // dropped (two characters fewer), never anything else.
    std::string typed = input.substr(0, std::min(input.size(), std::size_t(MaxInputLength)));
    typed.resize(std::min(typed.size(), typed.find('\0')));
    std::unique_ptr<char[]> expression = patternToExpression(typed.c_str());
    std::string translated = expression.get();
    std::size_t widened = std::count(typed.begin(), typed.end(), '*') + std::count(typed.begin(), typed.end(), '.');
    std::size_t full = typed.size() + 2 + widened;
    std::size_t repeatedStars = 0;
    for (std::size_t i = 1; i < typed.size(); ++i)
        repeatedStars += typed[i] == '*' && typed[i - 1] == '*';
    FUZZ_CHECK(translated.size() <= full && (full - translated.size()) % 2 == 0
                   && (full - translated.size()) / 2 <= repeatedStars && translated.size() + 1 <= 2 * typed.size() + 3,
               printable(typed) + " translates to " + printable(translated));
    FUZZ_CHECK(translated.front() == '^' && translated.back() == '$', printable(typed) + " translates to " + printable(translated));
    compileAndMatch(translated, subjects);
    return 0;
}
