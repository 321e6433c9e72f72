#include "study/BaseForms.h"

#include <algorithm>

namespace tessaro {
namespace {

constexpr std::size_t MinBaseLength = 2;

bool endsWith(const std::string& word, const char* ending)
{
    std::string_view suffix = ending;
    return word.size() > suffix.size() && std::string_view(word).substr(word.size() - suffix.size()) == suffix;
}

bool isVowel(char c)
{
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

void add(std::vector<std::string>& bases, std::string base)
{
    if (base.size() >= MinBaseLength && std::find(bases.begin(), bases.end(), base) == bases.end())
        bases.push_back(std::move(base));
}

// An ending that may follow a stem changed the usual ways: as it is (WALKED,
// WALK), with a silent E dropped (HOPED, HOPE), with a final consonant doubled
// (STOPPED, STOP), or with Y turned to I (CARRIED, CARRY).
void addStemmed(std::vector<std::string>& bases, const std::string& word, const char* ending, bool eDropped)
{
    if (!endsWith(word, ending))
        return;
    std::string stem = word.substr(0, word.size() - std::string_view(ending).size());
    add(bases, stem);
    if (eDropped)
        add(bases, stem + "E");
    std::size_t n = stem.size();
    if (n >= 3 && stem[n - 1] == stem[n - 2] && !isVowel(stem[n - 1]))
        add(bases, stem.substr(0, n - 1));
    if (n >= 2 && stem[n - 1] == 'I')
        add(bases, stem.substr(0, n - 1) + "Y");
}

} // namespace

std::vector<std::string> regularBaseCandidates(const std::string& word)
{
    std::vector<std::string> bases;
    if (endsWith(word, "S") && !endsWith(word, "SS"))
        add(bases, word.substr(0, word.size() - 1));
    if (endsWith(word, "IES"))
        add(bases, word.substr(0, word.size() - 3) + "Y");
    else if (endsWith(word, "ES"))
        add(bases, word.substr(0, word.size() - 2));
    addStemmed(bases, word, "ED", true);
    addStemmed(bases, word, "ING", true);
    addStemmed(bases, word, "EST", true);
    if (!endsWith(word, "EST"))
        addStemmed(bases, word, "ER", true);
    return bases;
}

} // namespace tessaro
