// GCIDE as dictd holds it: the index lines, and entries of its layout made
// plain. The entries here are written for these tests in GCIDE's layout.
#include "Fixtures.h"

#include "study/GcideEntries.h"

namespace tessaro::test {
namespace {

// Each index line is a headword, an offset and a length, separated by tabs. The two numbers are
// written in dictd's base-64 digits A–Z, a–z, 0–9, + and /, worth 0 to 63, most significant first.
TEST(GcideIndex, LinesAndTheirNumbers)
{
    DictIndexLine line;
    ASSERT_TRUE(readDictIndexLine("cat\tU014\tBFk", line));
    EXPECT_EQ(line.headword, "cat");
    // U014 is the digits 20, 52, 53 and 56, which gives this offset; BFk is 1, 5 and 36, which
    // gives the length.
    EXPECT_EQ(line.offset, 20u * 64 * 64 * 64 + 52 * 64 * 64 + 53 * 64 + 56);
    EXPECT_EQ(line.length, 1u * 64 * 64 + 5 * 64 + 36);
    // A carriage return at the end of the line is accepted, the headword keeps its case, and the
    // single digit A gives a length of zero.
    ASSERT_TRUE(readDictIndexLine("Za\t+/\tA\r", line));
    EXPECT_EQ(line.offset, 62u * 64 + 63);
    EXPECT_EQ(line.length, 0u);
    // These are refused: a missing length, a character outside the digit set, an empty headword, a
    // fourth field, an empty offset, an eleven-digit length and an empty line.
    for (const char* bad : {"cat\tU014", "cat\tU0!4\tBFk", "\tA\tB", "cat\tA\tB\tC", "cat\t\tB", "cat\tA\tBBBBBBBBBBB", ""})
        EXPECT_FALSE(readDictIndexLine(bad, line)) << bad;
}

TEST(GcideText, MarkupMadePlain)
{
    // Accent codes such as ['e] keep only their letter, and ligatures such as [oe] keep theirs.
    // Braces vanish and spaces fold. An example after "; as," and a quotation after a sentence are
    // cut. [R.] becomes [Rare] and [deg] becomes degrees, while other bracketed labels and quotes
    // inside a sentence stay.
    const std::pair<std::string, std::string> cases[] = {
        {"Caf['e] au lait, with [\"o] and [=a]", "Cafe au lait, with o and a"},
        {"The sound of [oe], [AE] and [imac]", "The sound of oe, AE and i"},
        {"Of the genus {Felis}; see {Cat}.", "Of the genus Felis; see Cat."},
        {"  folded \n   over   lines ", "folded over lines"},
        {"A place of confinement; as, the cage of a stair.", "A place of confinement"},
        {"A gibe; as, a sharp quib. [Obs.]", "A gibe [Obs.]"},
        {"A small bolt. [R.]", "A small bolt. [Rare]"},
        {"To mingle. \"Blent with the night.\"", "To mingle."},
        {"Said of a \"free\" hand.", "Said of a \"free\" hand."},
        {"A mark [Scot.] [Colloq.]", "A mark [Scot.] [Colloq.]"},
        {"Fifty-two cards at 32[deg]", "Fifty-two cards at 32 degrees"},
    };
    for (const auto& [text, plain] : cases)
        EXPECT_EQ(gcidePlainText(text), plain) << text;
}

TEST(GcideText, LongSensesAreCut)
{
    // This builds whole sentences of at least 400 characters. The cut must end on a full stop,
    // keep more than half of MaxGcideSenseLength and leave no doubled space.
    std::string sentences;
    while (sentences.size() < 400)
        sentences += "A sentence of some length. ";
    std::string cut = gcidePlainText(sentences);
    EXPECT_LE(cut.size(), MaxGcideSenseLength);
    EXPECT_GT(cut.size(), MaxGcideSenseLength / 2);
    EXPECT_EQ(cut.back(), '.');
    EXPECT_EQ(cut.find("  "), std::string::npos);

    std::string words;
    // With no full stop to cut at, the text must end on a whole word followed by three dots.
    while (words.size() < 400)
        words += "word ";
    cut = gcidePlainText(words);
    EXPECT_LE(cut.size(), MaxGcideSenseLength);
    EXPECT_EQ(cut.substr(cut.size() - 7), "word...");
}

// A noun with numbered senses among a quotation, a note, a phrase and synonyms.
constexpr const char* Quib = R"(Quib \Quib\ (kw[i^]b), n. [Of uncertain origin. Cf. {Quip}.]
   [1913 Webster]
   1. (Archery) A small bolt for a crossbow; as, a quiver of
      quibs. --Ascham.
      [1913 Webster]

            The quibs flew thick and fast.        --Old Play.
      [1913 Webster]

   2. A sharp saying; a gibe. [Obs.]
      [1913 Webster]

   3. (Mach.)
      (a) A pin that holds a wheel.
      (b) A wedge.
          [1913 Webster]

   Note: The word is seldom met with now.
         [1913 Webster]

   {Quib and quirk}, tricks of speech.
      [1913 Webster]

   Syn: gibe; jest.
)";

// A verb whose one sense follows its head, with a quotation and a citation;
// its etymology runs over two lines.
constexpr const char* Blent = R"(Blent \Blent\, v. t. [imp. & p. p. {Blent}; p. pr. & vb. n.
   {Blenting}.]
   To mingle or mix together; to confuse. "Blent with the
   night." --Dryden.
   [1913 Webster]
)";

// Quib yields three senses. The "as," example and the citation are cut from the first, the
// lettered parts of the third are joined, and the quotation, note, phrase and synonyms give none.
// Other cases turn pointers to other words into "past tense of" and "plural of", and find a second
// spelling or one the text names. Non-ASCII text, a missing or unclosed head and empty text give
// nothing.
TEST(GcideEntries, SensesOfAnEntry)
{
    // Each case gives an entry's text, the capitalized word looked up in it and the senses
    // expected, in order; an empty list means no senses for that word.
    struct Case {
        const char* what;
        std::string entry;
        const char* word;
        std::vector<GcideSense> senses;
    } cases[] = {
        {"numbered senses", Quib, "QUIB",
         {{ItemKind::GcideNoun, "(Archery) A small bolt for a crossbow", false},
          {ItemKind::GcideNoun, "A sharp saying; a gibe. [Obs.]", false},
          {ItemKind::GcideNoun, "(Mach.) (a) A pin that holds a wheel. (b) A wedge.", false}}},
        {"one sense after the head", Blent, "BLENT",
         {{ItemKind::GcideVerb, "To mingle or mix together; to confuse.", false}}},
        {"another word's entry", Quib, "QUIP", {}},
        {"a phrase's entry under one of its words", "Quib and quirk \\Quib and quirk\\, n.\n   Tricks of speech.\n   [PJC]\n",
         "QUIB", {}},
        {"a form of another word", "Wrang \\Wrang\\, imp. of {Wring}. [Obs.]\n   [1913 Webster]\n", "WRANG",
         {{ItemKind::GcideVerb, "past tense of Wring", false}}},
        {"a plural", "Quibbes \\Quib\"bes\\, n., pl. of {Quib}.\n   [1913 Webster]\n", "QUIBBES",
         {{ItemKind::GcideNoun, "plural of Quib", false}}},
        {"two spellings, accents in the head", "Gaol \\Gaol\\ (j[=a]l), Jail \\Jail\\, n.\n   A prison; once spelt ga[=o]l.\n   [1913 Webster]\n",
         "JAIL", {{ItemKind::GcideNoun, "A prison; once spelt gaol.", false}}},
        {"a ligature in the headword", "OE \\[OE]\\ ([=e]), interj.\n   A cry of grief.\n   [1913 Webster]\n", "OE",
         {{ItemKind::GcideInterjection, "A cry of grief.", false}}},
        {"a proper noun", "Quorn \\Quorn\\, prop. n.\n   A hunt of the English shires.\n   [1913 Webster]\n", "QUORN",
         {{ItemKind::GcideName, "A hunt of the English shires.", false}}},
        {"a sense credited to WordNet", "quib \\quib\\ n.\n   1. a short arrow\n   [WordNet 1.5]\n", "QUIB",
         {{ItemKind::GcideNoun, "a short arrow", true}}},
        {"no part of speech: a sign, a noun's", "Qx \\Qx\\,\n   A sign used in old tables.\n   [1913 Webster]\n", "QX",
         {{ItemKind::GcideNoun, "A sign used in old tables.", false}}},
        {"another spelling in a sense", "Quib \\Quib\\, n.\n   A gibe. [Written also {quibbe}.]\n   [1913 Webster]\n",
         "QUIBBE", {{ItemKind::GcideNoun, "A gibe. [Written also quibbe.]", false}}},
        {"not plain ASCII", "Quay \\Quay\\, n.\n   A wharf \xc3\xa0 la mode.\n   [1913 Webster]\n", "QUAY", {}},
        {"no head", "   1. A sense without a head.\n", "QUIB", {}},
        {"an unclosed head", "Quib \\Quib", "QUIB", {}},
        {"nothing", "", "QUIB", {}},
    };
    for (const Case& c : cases) {
        std::vector<GcideSense> senses = gcideSenses(c.entry, c.word);
        // Sizes are asserted first, so the loop below never indexes past the shorter list.
        ASSERT_EQ(senses.size(), c.senses.size()) << c.what;
        for (std::size_t i = 0; i < senses.size(); ++i) {
            EXPECT_EQ(senses[i].kind, c.senses[i].kind) << c.what << " " << i;
            EXPECT_EQ(senses[i].text, c.senses[i].text) << c.what << " " << i;
            EXPECT_EQ(senses[i].fromWordNet, c.senses[i].fromWordNet) << c.what << " " << i;
        }
    }
}

// The other words an entry explains: forms its head lists and words derived
// from it, whose run-on ends no sense.
TEST(GcideEntries, FormsAnEntryLists)
{
    // The plural after "; pl." becomes a form, not a headword. The syllable mark in the head is
    // dropped, and the sense holds nothing of the head.
    GcideEntry plural = readGcideEntry("Quibman \\Quib\"man\\, n.; pl. {Quibmen}.\n   One who quibs.\n   [1913 Webster]\n");
    EXPECT_EQ(plural.headwords, std::vector<std::string>{"QUIBMAN"});
    EXPECT_EQ(plural.forms, std::vector<std::string>{"QUIBMEN"});
    ASSERT_EQ(plural.senses.size(), 1u);
    EXPECT_EQ(plural.senses[0].text, "One who quibs.");

    // The inflection bracket names BLENT too: its own spelling is no other word.
    EXPECT_EQ(readGcideEntry(Blent).forms, std::vector<std::string>{"BLENTING"});

    // Run-on words after "--" become forms with their syllable marks and asterisks dropped. The
    // sense ends where the first run-on begins.
    GcideEntry derived = readGcideEntry("Quibbish \\Quib\"bish\\, a.\n   Given to quibs; sharp. -- {Quib\"bish*ly}, adv.\n"
                                        "   -- {Quib\"bish*ness}, n.\n   [1913 Webster]\n");
    EXPECT_EQ(derived.forms, (std::vector<std::string>{"QUIBBISHLY", "QUIBBISHNESS"}));
    ASSERT_EQ(derived.senses.size(), 1u);
    EXPECT_EQ(derived.senses[0].text, "Given to quibs; sharp.");
}

} // namespace
} // namespace tessaro::test
