/*
 * Counts the lexicon's words spelt with exactly a given set of letters, and optionally hands each
 * one to a visitor, by walking the word graph depth first from the top-level run. countAnagrams
 * tallies the letters into AnagramWalk's counts. walk takes a letter out of hand for each node it
 * follows and puts it back on the way out, so the counts are whole again when it returns. Both
 * public functions share this walk; only forEachAnagram passes a visitor.
 */
#include "study/AnagramCount.h"

#include "lexicon/WordGraph.h"

namespace tessaro {
namespace {

struct AnagramWalk {
    const Node* nodes;
    // Letters still in hand, one slot per letter A to Z.
    std::int32_t counts[26];
    int length;
    // The letters of the current path, ended with a NUL only just before it is passed to visit.
    char word[WordBufferSize];
    const std::function<void(const char*)>* visit;
    std::int32_t found;
};

// Only nodes whose letter is still in hand are followed, so the walk reads no
// more than the runs the word's letters steer it through.
void walk(AnagramWalk& state, std::uint32_t run, int depth)
{
    for (std::uint32_t i = run; i != 0; ++i) {
        Node node = state.nodes[i];
        int slot = node.letter() - 'A';
        if (slot >= 0 && slot < 26 && state.counts[slot] > 0) {
            --state.counts[slot];
            state.word[depth] = static_cast<char>(node.letter());
            // A word is counted only at the depth that uses every letter in hand. For TEA, only a
            // word-ending node at depth 2 counts, so TE or TEAS never count even when they are
            // words.
            if (depth + 1 == state.length) {
                if (node.endsWord()) {
                    ++state.found;
                    if (state.visit != nullptr) {
                        state.word[depth + 1] = '\0';
                        (*state.visit)(state.word);
                    }
                }
            } else if (node.childIndex() != 0) {
                walk(state, node.childIndex(), depth + 1);
            }
            // Putting the letter back lets the later nodes of this run use it.
            ++state.counts[slot];
        }
        if (node.lastInRun())
            break;
    }
}

std::int32_t countAnagrams(const Lexicon& lexicon, const char* word,
                           const std::function<void(const char*)>* visit)
{
    std::uint32_t top = topLevelRun(lexicon);
    AnagramWalk state{lexicon.nodes, {}, 0, {}, visit, 0};
    // Lower case maps to capitals. Any other byte, or more than MaxWordLength letters, gives 0
    // before any walk.
    for (const char* c = word; *c != '\0'; ++c) {
        unsigned char letter = static_cast<unsigned char>(*c);
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<unsigned char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z' || state.length == MaxWordLength)
            return 0;
        ++state.counts[letter - 'A'];
        ++state.length;
    }
    // An empty word or an empty graph has no anagrams and is never walked.
    if (top == 0 || state.length == 0)
        return 0;
    walk(state, top, 0);
    return state.found;
}

} // namespace

std::int32_t anagramCount(const Lexicon& lexicon, const char* word)
{
    return countAnagrams(lexicon, word, nullptr);
}

std::int32_t forEachAnagram(const Lexicon& lexicon, const char* word,
                            const std::function<void(const char* anagram)>& visit)
{
    return countAnagrams(lexicon, word, &visit);
}

} // namespace tessaro
