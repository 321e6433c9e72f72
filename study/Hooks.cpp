#include "study/Hooks.h"

#include "lexicon/WordGraph.h"

namespace tessaro {
namespace {

// The node of the run starting at index that holds letter, or 0.
std::uint32_t findInRun(const Node* nodes, std::uint32_t index, unsigned char letter)
{
    for (; index != 0; ++index) {
        Node node = nodes[index];
        if (node.letter() == letter)
            return index;
        if (node.lastInRun() || node.letter() > letter)
            return 0;
    }
    return 0;
}

// The node reached by following word's letters from the run at index, or 0 when
// the word leaves the graph. Only upper-case letters are in the graph, so a word
// written with small caps is folded first.
std::uint32_t follow(const Node* nodes, std::uint32_t run, const char* word)
{
    std::uint32_t at = 0;
    for (const char* c = word; *c != '\0'; ++c) {
        if (run == 0)
            return 0;
        unsigned char letter = static_cast<unsigned char>(*c);
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<unsigned char>(letter - 'a' + 'A');
        at = findInRun(nodes, run, letter);
        if (at == 0)
            return 0;
        run = nodes[at].childIndex();
    }
    return at;
}

LetterSet letterBit(unsigned char letter)
{
    return letter >= 'A' && letter <= 'Z' ? LetterSet(1) << (letter - 'A') : 0;
}

} // namespace

LetterSet backHooks(const Lexicon& lexicon, const char* word)
{
    std::uint32_t top = topLevelRun(lexicon);
    if (top == 0 || *word == '\0')
        return 0;
    std::uint32_t at = follow(lexicon.nodes, top, word);
    if (at == 0)
        return 0;
    // The letters after the word's last node that end a word are its back hooks.
    LetterSet set = 0;
    for (std::uint32_t i = lexicon.nodes[at].childIndex(); i != 0; ++i) {
        Node node = lexicon.nodes[i];
        if (node.endsWord())
            set |= letterBit(node.letter());
        if (node.lastInRun())
            break;
    }
    return set;
}

LetterSet frontHooks(const Lexicon& lexicon, const char* word)
{
    std::uint32_t top = topLevelRun(lexicon);
    if (top == 0 || *word == '\0')
        return 0;
    // One look-up of the word below each first letter: at most 26.
    LetterSet set = 0;
    for (std::uint32_t i = top;; ++i) {
        Node first = lexicon.nodes[i];
        std::uint32_t at = follow(lexicon.nodes, first.childIndex(), word);
        if (at != 0 && lexicon.nodes[at].endsWord())
            set |= letterBit(first.letter());
        if (first.lastInRun())
            break;
    }
    return set;
}

Hooks hooksOf(const Lexicon& lexicon, const char* word)
{
    return Hooks{frontHooks(lexicon, word), backHooks(lexicon, word)};
}

void hookLetters(LetterSet set, char (&text)[LetterSetTextSize])
{
    int length = 0;
    for (int i = 0; i < 26; ++i)
        if (set & (LetterSet(1) << i))
            text[length++] = static_cast<char>('a' + i);
    text[length] = '\0';
}

} // namespace tessaro

namespace tessaro {

std::string hookedLine(const Lexicon& lexicon, const char* word)
{
    Hooks hooks = hooksOf(lexicon, word);
    char front[LetterSetTextSize];
    char back[LetterSetTextSize];
    hookLetters(hooks.front, front);
    hookLetters(hooks.back, back);
    std::string line = front[0] != '\0' ? front : "-";
    line += ' ';
    line += word;
    line += ' ';
    line += back[0] != '\0' ? back : "-";
    return line;
}

} // namespace tessaro
