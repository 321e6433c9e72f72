/*
 * Holds the word list as a constexpr std::array of std::string_view, so nothing is built until
 * fixtureLexicon() copies it into strings, reads it back through readWordList and compiles it. The
 * fixture's words member is that read-back result, not this array, so order here is free. Checks
 * that go over every fixture word, such as the hook and anagram oracle and the reload after each
 * fuzzed file, see the list as readWordList returns it.
 */
#pragma once
// The word list the targets compile at start: ordinary words with shared
// prefixes and suffixes, anagram groups, doubled letters for blanks to fill,
// and long words up to the 63-letter limit, so that every walk reaches the
// graph's full depth.
#include <array>
#include <string_view>

namespace tessaro::fuzz {

// Each entry must survive readWordList with nothing skipped and the count unchanged, or the
// fixture's constructor aborts before any input runs. The reload check expects ZZ, CATSS and
// sixty-four A's to be absent, so none of them may be added; the nearest present words are ZZZ,
// CATS and the sixty-three-A entry. Of the three alphabet runs, the first and third have 63
// letters and the middle one has 62, one short of the limit. The hook target counts anagrams
// against this list, so groups such as RETAINS, RETINAS, STAINER, NASTIER and ANTSIER set its
// expected counts.
inline constexpr std::array FixtureWords = std::to_array<std::string_view>({
    "A", "I", "O",
    "AA", "AB", "AD", "AE", "AG", "AH", "AI", "AM", "AN", "AR", "AS", "AT", "AW", "AX", "AY",
    "BE", "BI", "BO", "BY", "DO", "EH", "EL", "EM", "EN", "ER", "EX", "GO", "HA", "HE", "HI",
    "HO", "ID", "IF", "IN", "IS", "IT", "JO", "KA", "LA", "LI", "LO", "MA", "ME", "MI", "MO",
    "MU", "MY", "NO", "NU", "OD", "OF", "OH", "OI", "OM", "ON", "OP", "OR", "OS", "OW", "OX",
    "OY", "PA", "PE", "PI", "QI", "RE", "SH", "SI", "SO", "TA", "TI", "TO", "UH", "UM", "UN",
    "UP", "US", "UT", "WE", "WO", "XI", "XU", "YA", "YE", "YO", "ZA",
    "ACE", "ACT", "ADD", "AGE", "AGO", "AID", "AIM", "AIR", "ALE", "ALL", "AND", "ANT", "ANY",
    "APE", "ARC", "ARE", "ARK", "ARM", "ART", "ASH", "ASK", "ATE", "AWE", "AXE", "BAD", "BAG",
    "BAT", "BED", "BEE", "BIG", "BIT", "BOX", "BUY", "CAB", "CAN", "CAR", "CAT", "COT", "CUT",
    "DOG", "DOT", "EAR", "EAT", "EEL", "EGG", "ERA", "ETA", "EVE", "FIG", "FIZ", "FOX", "GEL",
    "HAT", "HEN", "ICE", "INK", "JAR", "JAM", "KEY", "LID", "MOP", "NAP", "OAK", "OAT", "ODD",
    "OPT", "ORE", "OWL", "PAT", "POT", "QUA", "RAT", "SAT", "SEA", "SET", "SKY", "SPA", "TAB",
    "TAP", "TAR", "TAT", "TEA", "TOP", "TOT", "VAT", "WAX", "YAK", "ZAP", "ZEN", "ZOO", "ZZZ",
    "ABLE", "ACRE", "AREA", "ARTS", "BAKE", "BATS", "CAFE", "CAKE", "CARE", "CART", "CASE",
    "CAST", "CATS", "CAVE", "DOGS", "EARL", "EARN", "EAST", "EASY", "EATS", "EVIL", "FIZZ",
    "JAZZ", "KING", "LAKE", "LIVE", "MAKE", "NEAR", "OATS", "OPTS", "PAST", "POST", "POTS",
    "RACE", "RATE", "RATS", "REAL", "RING", "SALT", "SEAT", "SING", "SLOT", "SPAT", "SPOT",
    "STAR", "STOP", "TAPS", "TARS", "TEAS", "TING", "TOPS", "TSAR", "VEIL", "VILE", "WING",
    "ZERO", "ASTER", "CARES", "CARET", "CRATE", "EARLS", "EARNS", "HEART", "LASER", "LATER",
    "QUEEN", "QUIZ", "RACES", "RATES", "REACT", "SCARE", "SLATE", "STALE", "STARE", "STEAL",
    "TALES", "TARES", "TEARS", "TRACE", "EARTH", "HATER", "ENLIST", "INLETS", "LISTEN",
    "SILENT", "TINSEL", "RETAINS", "RETINAS", "STAINER", "NASTIER", "ANTSIER", "RETAIN",
    "RETINA", "STAINS", "SATIN", "SAINT", "STAIN", "TRAIN", "TRAINS", "STRAIN", "BANANA",
    "BANANAS", "BAZAAR", "COFFEE", "PUZZLE", "PUZZLES", "PUZZLED", "MISSISSIPPI", "BOOKKEEPER",
    "ABACUS", "ABACUSES", "ZYZZYVA", "QUIXOTIC", "RHYTHM", "RHYTHMS", "SYZYGY", "CRYPT",
    "WORD", "WORDS", "WORDY", "SWORD", "SWORDS", "GAME", "GAMES", "GAMER", "TILE", "TILES",
    "TILED", "BOARD", "BOARDS", "BOARDED", "SCORE", "SCORED", "SCORES", "SEARCH", "SEARCHED",
    "SEARCHES", "PATTERN", "PATTERNS", "ANAGRAM", "ANAGRAMS", "LETTER", "LETTERS", "BLANK",
    "BLANKS", "RACK", "RACKS", "RACKET", "RACKETS", "JUDGE", "JUDGED", "JUDGES", "JUDGEMENT",
    "UNDERSTAND", "UNDERSTANDING", "UNDERSTANDINGS", "INTERNATIONAL", "INTERNATIONALLY",
    "CHARACTERISTICALLY", "UNCHARACTERISTICALLY", "INCOMPREHENSIBILITIES",
    "COUNTERREVOLUTIONARIES", "HONORIFICABILITUDINITATIBUS", "ANTIDISESTABLISHMENTARIANISM",
    "ELECTROENCEPHALOGRAPHICALLY", "FLOCCINAUCINIHILIPILIFICATION",
    "SUPERCALIFRAGILISTICEXPIALIDOCIOUS", "PNEUMONOULTRAMICROSCOPICSILICOVOLCANOCONIOSIS",
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJK",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ",
    "ZYXWVUTSRQPONMLKJIHGFEDCBAZYXWVUTSRQPONMLKJIHGFEDCBAZYXWVUTSRQP",
});

} // namespace tessaro::fuzz
