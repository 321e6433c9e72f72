#pragma once
// Quiz questions made from a list, and the checking of a player's answers.
//
// An anagram question shows a set of letters (its alphagram) and is answered
// by every word of the lexicon made of exactly those letters; a hook question
// shows a word and is answered by every word one letter before or after it
// makes (CARE: SCARE, CARED, CARER, CARES, CARET). Every question names the
// lexicon it was made from, and its answers are always that lexicon's.
#include "lexicon/LexiconFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

enum class QuizKind : std::int32_t { Anagram = 0, Hooks = 1 };

// "anagram" or "hooks": the names the command line and the card box file use.
const char* quizKindName(QuizKind kind);
bool quizKindFromName(std::string_view name, QuizKind& kind);

struct Question {
    QuizKind kind = QuizKind::Anagram;
    std::string prompt;  // the alphagram, or the word, in capitals
    std::string lexicon; // the dictionary's name: "USA", "UK", "USA and UK"

    friend bool operator==(const Question&, const Question&) = default;
};

// What a word of a list asks: its alphagram, or the word itself, in capitals
// (a letter a search shows in lower case is the same letter). Empty for text
// with anything but letters A to Z.
std::string questionPrompt(QuizKind kind, std::string_view word);

// One question per alphagram (anagram) or per word (hooks) of the words, in
// the order their first word comes, none twice; words with anything but
// letters are passed over.
std::vector<Question> questionsFrom(QuizKind kind, const std::vector<std::string>& words, const std::string& lexicon);

// Every answer to the question in the lexicon, in alphabetical order: the
// anagrams of the alphagram, or the words a front or back hook makes.
std::vector<std::string> answersTo(const Lexicon& lexicon, const Question& question);

// How a typed answer fares.
enum class Guess { Right, AlreadyGiven, NotAnAnswer };

// One question being answered: the words found so far, and what is left.
class QuizRound {
public:
    QuizRound(const Lexicon& lexicon, Question question);

    const Question& question() const { return question_; }
    const std::vector<std::string>& answers() const { return answers_; }
    // The typed answer, as any face reads it: spaces around it let go, small
    // letters taken as capitals. Saying whether it is right never tells which
    // other words would be.
    Guess guess(std::string_view typed);
    // The answers found, in the order they were found.
    const std::vector<std::string>& found() const { return found_; }
    // The answers not found yet, alphabetically.
    std::vector<std::string> missed() const;
    bool complete() const { return found_.size() == answers_.size(); }
    // Right when every answer was found; a question with no answers at all
    // (a word without hooks) is right when the player says so by giving up.
    bool right() const { return complete(); }

private:
    Question question_;
    std::vector<std::string> answers_;
    std::vector<std::string> found_;
};

// The typed answer in capitals, without the spaces around it; empty when it
// holds anything but letters.
std::string typedAnswer(std::string_view typed);

} // namespace tessaro
