// Build search: every word that some of the rack's tiles can spell.
#include "lexicon/WordGraph.h"
#include "search/LetterRack.h"
#include "search/SearchWork.h"
#include "search/Searches.h"

namespace tessaro {
namespace {

struct BuildWalk {
    const Lexicon& lexicon;
    ResultList& list;
    SearchMark mark;
    bool smallCaps;
    LetterRack rack;
    char word[WordBufferSize];
    WalkBudget budget{};
    SearchConditions conditions{};
    int maxDepth = MaxWordLength;

    // Goes down even when the rack is empty: every take below then fails, which
    // ends the branch where no tile fits rather than where the rack runs out.
    void walk(std::uint32_t i, int depth)
    {
        if (depth >= maxDepth)
            return;
        for (;; ++i) {
            const Node& node = lexicon.nodes[i];
            if (!visitNode(budget))
                return;
            int slot = letterAllowed(conditions, node.letter()) ? takeTile(rack, node.letter()) : NoTile;
            if (slot != NoTile) {
                word[depth] = shownLetter(node.letter(), slot != node.letter(), smallCaps);
                if (node.endsWord()) {
                    word[depth + 1] = '\0';
                    if (meetsConditions(conditions, word))
                        addWord(list, word);
                }
                if (node.childIndex() != 0)
                    walk(node.childIndex(), depth + 1);
                returnTile(rack, slot);
            }
            if (node.lastInRun())
                break;
        }
    }
};

} // namespace

std::int32_t searchBuild(const Lexicon& lexicon, const char* text, ResultList& list, int smallCaps,
                         const SearchConditions& conditions)
{
    if (lexicon.nodeCount < 2)
        return 0;
    BuildWalk walk{lexicon, list, beginSearchWork(list), smallCaps != 0, {}, {}};
    countLetters(walk.rack, text);
    walk.conditions = conditions;
    walk.maxDepth = depthLimit(conditions);
    walk.budget = takeWork();
    if (std::uint32_t top = topLevelRun(lexicon); top != 0)
        walk.walk(top, 0);
    returnWork(walk.budget);
    return endSearchWork(list, walk.mark);
}

} // namespace tessaro
