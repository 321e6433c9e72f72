/*
 * Walks the loaded node array: lookupWord follows one word down its runs, while forEachWord
 * recurses through every run to hand out each word.
 */
#include "lexicon/WordGraph.h"

namespace tessaro {

bool lookupWord(const Lexicon& lexicon, const char* word)
{
    if (lexicon.nodeCount < 2 || word == nullptr)
        return false;
    const Node* lastMatched = nullptr;
    std::uint32_t i = topLevelRun(lexicon);
    while (i != 0 && *word != '\0') {
        const Node& node = lexicon.nodes[i];
        if (node.letter() == static_cast<unsigned char>(*word)) {
            lastMatched = &node;
            ++word;
            i = node.childIndex();
        } else if (node.lastInRun()) {
            break;
        } else {
            ++i;
        }
    }
    // A word whose letters all match still fails unless the node of its final letter ends a word;
    // an empty word matches no node and fails.
    return *word == '\0' && lastMatched != nullptr && lastMatched->endsWord();
}

} // namespace tessaro

namespace tessaro {
namespace {

void listRun(const Lexicon& lexicon, std::uint32_t i, int depth, char* buffer,
             const std::function<void(const char*)>& visit)
{
    // Stops at MaxWordLength, so depth is at most 62 below and buffer[depth + 1] reaches at most
    // index 63, inside WordBufferSize.
    if (depth >= MaxWordLength)
        return;
    for (;; ++i) {
        const Node& node = lexicon.nodes[i];
        buffer[depth] = static_cast<char>(node.letter());
        if (node.endsWord()) {
            buffer[depth + 1] = '\0';
            visit(buffer);
        }
        if (node.childIndex() != 0)
            listRun(lexicon, node.childIndex(), depth + 1, buffer, visit);
        if (node.lastInRun())
            break;
    }
}

} // namespace

void forEachWord(const Lexicon& lexicon, const std::function<void(const char*)>& visit)
{
    std::uint32_t top = topLevelRun(lexicon);
    if (top == 0)
        return;
    char buffer[WordBufferSize];
    listRun(lexicon, top, 0, buffer, visit);
}

} // namespace tessaro
