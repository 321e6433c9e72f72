/*
 * Turns the words of a list into anagram or hook questions and checks typed answers against each
 * question's answers in one lexicon. typedAnswer brings both list words (through questionPrompt)
 * and player input to the same capitals, so the two compare directly. answersTo works out the
 * answers once, sorted and without repeats; QuizRound keeps them and searches them by binary
 * search. Each right guess is kept once in found_, and missed and complete compare found_ against
 * the answers.
 */
#include "study/Quiz.h"

#include "study/Alphagrams.h"
#include "study/AnagramCount.h"
#include "study/Hooks.h"

#include <algorithm>
#include <unordered_set>

namespace tessaro {

const char* quizKindName(QuizKind kind)
{
    // Any kind other than Hooks is named "anagram".
    return kind == QuizKind::Hooks ? "hooks" : "anagram";
}

bool quizKindFromName(std::string_view name, QuizKind& kind)
{
    if (name == "anagram")
        kind = QuizKind::Anagram;
    else if (name == "hooks")
        kind = QuizKind::Hooks;
    else
        return false;
    return true;
}

std::string typedAnswer(std::string_view typed)
{
    std::size_t first = typed.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return "";
    std::size_t last = typed.find_last_not_of(" \t\r\n");
    std::string word;
    // The span is the trimmed text: " care\n" gives first 1 and last 4, so "care" is read and
    // becomes "CARE".
    for (char c : typed.substr(first, last - first + 1)) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            return "";
        word += c;
    }
    // A word longer than MaxWordLength is empty here, like one with a character that is not a
    // letter.
    return word.size() <= std::size_t(MaxWordLength) ? word : "";
}

std::string questionPrompt(QuizKind kind, std::string_view word)
{
    std::string letters = typedAnswer(word);
    // typedAnswer drops surrounding spaces, so comparing sizes catches them too: " CARE" gives
    // "CARE" of size 4 against 5.
    if (letters.size() != word.size())
        return ""; // spaces or other characters: not a word of a list
    return kind == QuizKind::Anagram ? alphagramOf(letters) : letters;
}

std::vector<Question> questionsFrom(QuizKind kind, const std::vector<std::string>& words, const std::string& lexicon)
{
    std::vector<Question> questions;
    std::unordered_set<std::string> asked;
    for (const std::string& word : words) {
        std::string prompt = questionPrompt(kind, word);
        // insert reports false for a prompt already seen, so CARE and RACE in an anagram list give
        // one question.
        if (!prompt.empty() && asked.insert(prompt).second)
            questions.push_back(Question{kind, prompt, lexicon});
    }
    return questions;
}

std::vector<std::string> answersTo(const Lexicon& lexicon, const Question& question)
{
    std::vector<std::string> answers;
    if (question.prompt.empty() || question.prompt.size() > std::size_t(MaxWordLength))
        return answers;
    if (question.kind == QuizKind::Anagram) {
        forEachAnagram(lexicon, question.prompt.c_str(), [&](const char* word) { answers.emplace_back(word); });
    } else if (question.prompt.size() < std::size_t(MaxWordLength)) {
        Hooks hooks = hooksOf(lexicon, question.prompt.c_str());
        for (int letter = 0; letter < 26; ++letter) {
            char hook = char('A' + letter);
            if (hooks.front & (LetterSet(1) << letter))
                answers.push_back(hook + question.prompt);
            if (hooks.back & (LetterSet(1) << letter))
                answers.push_back(question.prompt + hook);
        }
    }
    // guess needs this order for binary_search; unique drops a word made both ways, as AA with a
    // front A and with a back A both give AAA.
    std::sort(answers.begin(), answers.end());
    answers.erase(std::unique(answers.begin(), answers.end()), answers.end());
    return answers;
}

// answers_ is built from question_, not from the moved-from parameter; this works because
// question_ is declared first.
QuizRound::QuizRound(const Lexicon& lexicon, Question question)
    : question_(std::move(question)), answers_(answersTo(lexicon, question_))
{
}

Guess QuizRound::guess(std::string_view typed)
{
    std::string word = typedAnswer(typed);
    if (word.empty() || !std::binary_search(answers_.begin(), answers_.end(), word))
        return Guess::NotAnAnswer;
    // A right word given again is not added, so found_ never grows past answers_.
    if (std::find(found_.begin(), found_.end(), word) != found_.end())
        return Guess::AlreadyGiven;
    found_.push_back(word);
    return Guess::Right;
}

std::vector<std::string> QuizRound::missed() const
{
    std::vector<std::string> missed;
    for (const std::string& answer : answers_)
        if (std::find(found_.begin(), found_.end(), answer) == found_.end())
            missed.push_back(answer);
    return missed;
}

} // namespace tessaro
