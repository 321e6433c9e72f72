// Rewrites of back-reference expressions into cheaper spellings of the same
// set of matched subjects. The expression is read into tokens exactly as the
// matcher's compile reads it, each rewrite below is applied while one
// applies, and the tokens are written out again.
//
// What "the same" rests on: the dialect has no alternation, so every way
// through a program passes every instruction in order, and the matcher tries
// every length of every repeat before it gives up on a subject. A subject is
// matched, then, exactly when some assignment of a text to each item exists
// under which the items, in order, spell a piece of the subject, each group's
// text being what its items took and each reference taking its group's text.
// A reference to a group that is still open is the one exception (it reads a
// tag end left by an earlier match), and such expressions are left alone. A
// tag takes no character, and where it lies matters only to the references
// to it. Each rewrite below is proven in those terms: every assignment for
// the written spelling gives one for the rewritten spelling, and back.
#include "search/ExpressionRewrite.h"

#include "search/PatternMatcher.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tessaro {
namespace {

constexpr int MaxGroups = 9;

enum class Kind {
    Item,      // one character, any character or a set, with its repeat
    Open,      // "\("
    Close,     // "\)"
    Reference, // "\1" to "\9"
    Fixed,     // takes no character: "^" first, "$" last, "\<", "\>"
};

enum class Times { One, Star, Plus };

struct Token {
    Kind kind;
    std::string text; // an Item as written (without its repeat), or a Fixed token
    Times times = Times::One;
    int group = 0; // Open, Close and Reference: the group, by its number as written
};

Token anyItem(Times times) { return {Kind::Item, ".", times, 0}; }

bool isAny(const Token& token) { return token.kind == Kind::Item && token.text == "."; }

// False for anything the rewrites must not touch: a reference to an open
// group, or what does not compile.
bool readTokens(const unsigned char* text, std::vector<Token>& tokens)
{
    int opened = 0;
    std::vector<int> open;
    for (std::size_t k = 0; text[k] != '\0'; ++k) {
        unsigned char c = text[k];
        if (c == '^' && k == 0) {
            tokens.push_back({Kind::Fixed, "^"});
        } else if (c == '$' && text[k + 1] == '\0') {
            tokens.push_back({Kind::Fixed, "$"});
        } else if (c == '*' || c == '+') {
            // A repeat of a repeat adds nothing: x** is x*, x+* is x+.
            if (tokens.empty() || tokens.back().kind != Kind::Item)
                return false;
            if (tokens.back().times == Times::One)
                tokens.back().times = c == '*' ? Times::Star : Times::Plus;
        } else if (c == '[') {
            std::size_t end = setEnd(reinterpret_cast<const char*>(text), k);
            if (text[end] == '\0')
                return false;
            tokens.push_back({Kind::Item, std::string(text + k, text + end + 1)});
            k = end;
        } else if (c == '\\') {
            unsigned char escaped = text[k + 1];
            if (escaped == '\0')
                return false;
            ++k;
            if (escaped == '(') {
                if (opened == MaxGroups)
                    return false;
                open.push_back(++opened);
                tokens.push_back({Kind::Open, "", Times::One, opened});
            } else if (escaped == ')') {
                if (open.empty())
                    return false;
                tokens.push_back({Kind::Close, "", Times::One, open.back()});
                open.pop_back();
            } else if (escaped == '<' || escaped == '>') {
                tokens.push_back({Kind::Fixed, std::string{'\\', char(escaped)}});
            } else if (escaped >= '1' && escaped <= '9') {
                int group = escaped - '0';
                if (group > opened || std::find(open.begin(), open.end(), group) != open.end())
                    return false;
                tokens.push_back({Kind::Reference, "", Times::One, group});
            } else {
                tokens.push_back({Kind::Item, std::string{'\\', char(escaped)}});
            }
        } else if (c == '^' || c == '$') {
            // Written escaped, so that no new place can make an anchor of it.
            tokens.push_back({Kind::Item, std::string{'\\', char(c)}});
        } else {
            tokens.push_back({Kind::Item, std::string(1, char(c))});
        }
    }
    return open.empty();
}

// Groups are numbered by where they open, so a group dropped or merged
// renumbers the ones after it; references follow their group.
std::string written(const std::vector<Token>& tokens)
{
    int number[MaxGroups + 1] = {};
    int opened = 0;
    std::string out;
    for (const Token& token : tokens) {
        switch (token.kind) {
        case Kind::Item:
            out += token.text;
            out += token.times == Times::Star ? "*" : token.times == Times::Plus ? "+" : "";
            break;
        case Kind::Open:
            number[token.group] = ++opened;
            out += "\\(";
            break;
        case Kind::Close:
            out += "\\)";
            break;
        case Kind::Reference:
            out += '\\';
            out += char('0' + number[token.group]);
            break;
        case Kind::Fixed:
            out += token.text;
            break;
        }
    }
    return out;
}

std::size_t findToken(const std::vector<Token>& tokens, Kind kind, int group)
{
    for (std::size_t k = 0; k < tokens.size(); ++k)
        if (tokens[k].kind == kind && tokens[k].group == group)
            return k;
    return tokens.size();
}

bool isReferenced(const std::vector<Token>& tokens, int group)
{
    return findToken(tokens, Kind::Reference, group) != tokens.size();
}

// Whether the tokens strictly between first and last are all items: a group
// holding no other group, reference or edge.
bool onlyItemsBetween(const std::vector<Token>& tokens, std::size_t first, std::size_t last)
{
    for (std::size_t k = first + 1; k < last; ++k)
        if (tokens[k].kind != Kind::Item)
            return false;
    return true;
}

// A run of any-character items is tidied to its fewest letters and, if it
// repeats at all, one repeat: ".*..*" is "..*". Nothing inside the run can
// tell its items apart (no tag stands between them), and the run takes any
// text of at least as many characters as it has unrepeated items, however
// they are ordered. Exact, and one repeat in place of several spares the
// matcher a factor of the word's length per repeat.
bool tidyAnyRuns(std::vector<Token>& tokens)
{
    bool changed = false;
    for (std::size_t k = 0; k < tokens.size();) {
        if (!isAny(tokens[k])) {
            ++k;
            continue;
        }
        std::size_t end = k;
        std::size_t fewest = 0;
        bool repeats = false;
        for (; end < tokens.size() && isAny(tokens[end]); ++end) {
            fewest += tokens[end].times == Times::Star ? 0 : 1;
            repeats = repeats || tokens[end].times != Times::One;
        }
        std::vector<Token> tidy(fewest, anyItem(Times::One));
        if (repeats)
            tidy.push_back(anyItem(Times::Star));
        bool same = tidy.size() == end - k;
        for (std::size_t j = 0; same && j < tidy.size(); ++j)
            same = tokens[k + j].times == tidy[j].times;
        if (!same) {
            tokens.erase(tokens.begin() + std::ptrdiff_t(k), tokens.begin() + std::ptrdiff_t(end));
            tokens.insert(tokens.begin() + std::ptrdiff_t(k), tidy.begin(), tidy.end());
            changed = true;
        }
        k += tidy.size();
    }
    return changed;
}

// A group no reference reads is no group: its tags take no character and
// nothing reads where they lie. Its items stay where they are.
bool dropUnreadGroups(std::vector<Token>& tokens)
{
    for (const Token& token : tokens) {
        if (token.kind != Kind::Open || isReferenced(tokens, token.group))
            continue;
        int group = token.group;
        tokens.erase(tokens.begin() + std::ptrdiff_t(findToken(tokens, Kind::Close, group)));
        tokens.erase(tokens.begin() + std::ptrdiff_t(findToken(tokens, Kind::Open, group)));
        return true;
    }
    return false;
}

// Two groups side by side, "\(G\)\(H\)", each of items alone, where every
// reference to either stands in a pair "\a\b" in that order, are one group
// "\(GH\)" with one reference in place of each pair. Exact: in an assignment
// for the written spelling G takes u and H takes v, so the one group takes uv,
// which GH spells, and each pair takes uv as its one reference does; back,
// the one group's text is spelt by GH, so it splits into a u that G spells
// and a v that H spells, and each reference's uv is the pair's. Nothing else
// moves. So "\(..*\)\(..*\)\1\2" is "\(..*..*\)\1", tidied to "\(...*\)\1":
// one group end to try where there were two.
bool mergeGroupsReadTogether(std::vector<Token>& tokens)
{
    for (std::size_t k = 0; k + 1 < tokens.size(); ++k) {
        if (tokens[k].kind != Kind::Close || tokens[k + 1].kind != Kind::Open)
            continue;
        int first = tokens[k].group;
        int second = tokens[k + 1].group;
        std::size_t firstOpen = findToken(tokens, Kind::Open, first);
        std::size_t secondClose = findToken(tokens, Kind::Close, second);
        if (!onlyItemsBetween(tokens, firstOpen, k) || !onlyItemsBetween(tokens, k + 1, secondClose))
            continue;
        bool inPairs = isReferenced(tokens, first);
        for (std::size_t j = 0; inPairs && j < tokens.size(); ++j) {
            if (tokens[j].kind != Kind::Reference)
                continue;
            if (tokens[j].group == first)
                inPairs = j + 1 < tokens.size() && tokens[j + 1].kind == Kind::Reference && tokens[j + 1].group == second;
            else if (tokens[j].group == second)
                inPairs = j > 0 && tokens[j - 1].kind == Kind::Reference && tokens[j - 1].group == first;
        }
        if (!inPairs)
            continue;
        tokens[secondClose].group = first;
        std::erase_if(tokens, [&](const Token& t) { return t.kind == Kind::Reference && t.group == second; });
        tokens.erase(tokens.begin() + std::ptrdiff_t(k), tokens.begin() + std::ptrdiff_t(k + 2));
        return true;
    }
    return false;
}

// Whether the run of any-character items that starts at `at` (going forward)
// or ends there (going back) repeats, so that it takes any text at least as
// long as its unrepeated items.
bool repeatingRunAt(const std::vector<Token>& tokens, std::ptrdiff_t at, std::ptrdiff_t direction)
{
    for (; at >= 0 && at < std::ptrdiff_t(tokens.size()) && isAny(tokens[std::size_t(at)]); at += direction)
        if (tokens[std::size_t(at)].times != Times::One)
            return true;
    return false;
}

// A group whose text may end in a repeated run of any characters, "\(P..*\)",
// where the group and every reference to it are each followed at once by a
// repeated run of any characters, is "\(P.\)": only the text P and the run's
// fewest characters are kept, and the following runs take the rest. Exact:
// in an assignment for the written spelling the group takes uv, P spelling u
// and the run v of at least n characters; the rewritten group takes u and the
// first n of v, each place that held uv holds them at its start, and the run
// after it starts earlier by the rest of v, still taking at least what it
// must. Every other group begins and ends where it did, since no tag stands
// between a place and the run after it. Back, the rewritten group's text is
// one the written group may take as well. With every place preceded at once
// by such a run instead, the same holds at the other end: "\(..*P\)" keeps
// ".P". With neither P nor fewest characters the group may take nothing
// wherever it stands, and it goes with its references.
//
// So ".*\(..*\).*\1.*\1.*" is ".*\(.\).*\1.*\1.*": a text that occurs three
// times in order starts with a letter that does. The matcher then tries each letter, not
// each piece of the word.
bool narrowGroupBesideRuns(std::vector<Token>& tokens)
{
    for (std::size_t open = 0; open < tokens.size(); ++open) {
        if (tokens[open].kind != Kind::Open)
            continue;
        int group = tokens[open].group;
        std::size_t close = findToken(tokens, Kind::Close, group);
        if (!onlyItemsBetween(tokens, open, close) || !isReferenced(tokens, group))
            continue;
        bool allFollowed = repeatingRunAt(tokens, std::ptrdiff_t(close) + 1, 1);
        bool allPreceded = repeatingRunAt(tokens, std::ptrdiff_t(open) - 1, -1);
        for (std::size_t k = close + 1; k < tokens.size(); ++k) {
            if (tokens[k].kind == Kind::Reference && tokens[k].group == group) {
                allFollowed = allFollowed && repeatingRunAt(tokens, std::ptrdiff_t(k) + 1, 1);
                allPreceded = allPreceded && repeatingRunAt(tokens, std::ptrdiff_t(k) - 1, -1);
            }
        }
        if (!allFollowed && !allPreceded)
            continue;
        // The group's own run: at its end when the places are followed by
        // runs, at its start when they are preceded.
        std::size_t first = open + 1;
        std::size_t last = close; // one past
        std::size_t runFirst = first;
        std::size_t runLast = last;
        if (allFollowed) {
            while (runFirst < last && !std::all_of(tokens.begin() + std::ptrdiff_t(runFirst),
                                                   tokens.begin() + std::ptrdiff_t(last), isAny))
                ++runFirst;
        } else {
            while (runLast > first && !std::all_of(tokens.begin() + std::ptrdiff_t(first),
                                                  tokens.begin() + std::ptrdiff_t(runLast), isAny))
                --runLast;
        }
        bool runRepeats = false;
        std::size_t fewest = 0;
        for (std::size_t k = runFirst; k < runLast; ++k) {
            runRepeats = runRepeats || tokens[k].times != Times::One;
            fewest += tokens[k].times == Times::Star ? 0 : 1;
        }
        if (!runRepeats)
            continue;
        std::size_t keptItems = (close - open - 1) - (runLast - runFirst) + fewest;
        if (keptItems == 0) {
            std::erase_if(tokens, [&](const Token& t) { return t.kind != Kind::Item && t.group == group; });
            return true;
        }
        std::vector<Token> fewestRun(fewest, anyItem(Times::One));
        tokens.erase(tokens.begin() + std::ptrdiff_t(runFirst), tokens.begin() + std::ptrdiff_t(runLast));
        tokens.insert(tokens.begin() + std::ptrdiff_t(runFirst), fewestRun.begin(), fewestRun.end());
        return true;
    }
    return false;
}

} // namespace

std::string cheaperExpression(const char* expression)
{
    std::string asWritten = expression != nullptr ? expression : "";
    std::vector<Token> tokens;
    if (!readTokens(reinterpret_cast<const unsigned char*>(asWritten.c_str()), tokens))
        return asWritten;
    if (std::none_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Kind::Reference; }))
        return asWritten;
    // Every rewrite but the tidying leaves fewer groups or fewer repeated
    // items, and the tidying never increases either nor changes its own
    // output, so this ends.
    bool changed = false;
    for (;;) {
        bool step = tidyAnyRuns(tokens);
        step = dropUnreadGroups(tokens) || step;
        step = mergeGroupsReadTogether(tokens) || step;
        step = narrowGroupBesideRuns(tokens) || step;
        if (!step)
            break;
        changed = true;
    }
    return changed ? written(tokens) : asWritten;
}

} // namespace tessaro
