// The one judge every face calls: every character of a play is read, and a
// play too long to judge is refused whole.
#include "Fixtures.h"

#include "../shared/LongPlays.h"
#include "lexicon/PlayJudge.h"

using namespace tessaro;
using namespace tessaro::test;

namespace {

PlayVerdict expectedVerdict(LongPlayVerdict verdict)
{
    switch (verdict) {
    case LongPlayVerdict::Acceptable:
        return PlayVerdict::Acceptable;
    case LongPlayVerdict::NotAcceptable:
        return PlayVerdict::NotAcceptable;
    case LongPlayVerdict::TooManyWords:
        break;
    }
    return PlayVerdict::TooManyWords;
}

} // namespace

TEST(PlayJudge, ReadsEveryCharacterOfALongPlay)
{
    LoadedLexicon loaded({"ACT", "CAT", "DOG"});
    for (const LongPlay& play : longPlays())
        EXPECT_EQ(judgePlay(loaded.lexicon, play.text), expectedVerdict(play.expected)) << play.name;
}

TEST(PlayJudge, TypedTextIsConvertedAsEveryFaceConvertsIt)
{
    LoadedLexicon loaded({"ACT", "CAT", "DOG"});
    struct Case {
        const char* play;
        PlayVerdict expected;
    } cases[] = {
        {"cat, act", PlayVerdict::Acceptable},
        {"CAT\nDOG", PlayVerdict::Acceptable},
        {"CAT DOGS", PlayVerdict::NotAcceptable},
        // An accented capital stays in its word, which no lexicon holds.
        {"C\xC3\x80T", PlayVerdict::NotAcceptable},
        // Bytes that are not UTF-8 join their word too, never split it.
        {"CA\xFFT", PlayVerdict::NotAcceptable},
        {"A", PlayVerdict::NotAcceptable},
        {"12, .;", PlayVerdict::NoWords},
        {" , 12 ", PlayVerdict::NoWords},
        {"", PlayVerdict::NoWords},
    };
    for (const Case& c : cases)
        EXPECT_EQ(judgePlay(loaded.lexicon, c.play), c.expected) << c.play;
}

TEST(PlayJudge, AnEmptyLexiconFindsNoWord)
{
    Lexicon none;
    EXPECT_EQ(judgePlay(none, "CAT"), PlayVerdict::NotAcceptable);
    EXPECT_EQ(judgePlay(none, "..."), PlayVerdict::NoWords);
}

// What a log keeps of a padded play: its words as typed, as the judge reads
// them, however far apart.
TEST(PlayJudge, SpacedWordsAreTheWordsJudged)
{
    struct Case {
        std::string typed;
        std::string spaced;
    } cases[] = {
        {"cat" + std::string(5000, '.') + "act", "CAT ACT"},
        {"  CAT,\n\tACT  ", "CAT ACT"},
        // Letters outside ASCII stay in their word, in UTF-8 as typed.
        {"r\xC3\xA9sum\xC3\xA9 \xE2\x80\x94 Z\xE2\x80\x94Q", "R\xC3\xA9SUM\xC3\xA9 Z\xE2\x80\x94Q"},
        {"12 .,;", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spacedPlayWords(c.typed), c.spaced) << c.typed.size();
}
