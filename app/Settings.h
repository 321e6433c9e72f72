#pragma once
// The values kept between runs, in the user's configuration folder under the
// name "Tessaro".
#include <QByteArray>

#include <cstdint>
#include <string>

namespace tessaro::app {

struct Settings {
    std::int32_t dictionary = 1;   // the preferred dictionary kind
    // Kept as read; the main window takes a value with no entry as the default.
    std::int32_t searchType = 0;   // 0 pattern, 1 anagram, 2 build, 3 fit
    std::int32_t sortType = 0;     // 0 alphabet, 1 word length, 2 probability
    std::int32_t useSmallCaps = 0; // the small-caps check box, 0 or 1
    // How long club mode's verdict and play stay on screen, in seconds; kept
    // beside the four values above without changing how they are stored.
    std::int32_t clubClearSeconds = 10;
    // Whether each challenge is appended to the challenge log, 0 or 1; off
    // unless the club turns it on.
    std::int32_t keepChallengeLog = 0;
    // Each listed word with its hooks, 0 or 1; stored the same way.
    std::int32_t showHooks = 0;
    // Each listed word after its probability rank, 0 or 1.
    std::int32_t showRanks = 0;
    // The list as one row per set of letters, 0 or 1.
    std::int32_t alphagrams = 0;
    // With "USA and UK" loaded, the words of one side marked "USA" or "UK", 0 or 1.
    std::int32_t markSides = 0;
    // The quiz's kind, 0 anagram or 1 hooks; a value with no kind is taken as anagram.
    std::int32_t quizKind = 0;
    // The seconds each quiz question may take, 0 for no limit.
    std::int32_t quizSeconds = 0;
    // The word list's type size, in steps from the window's own (0); a value
    // past the steps there are is taken as the nearest.
    std::int32_t listTypeSteps = 0;
    // The list of the user's own chosen last, by its file's name in the own
    // lists' folder; empty while a shipped dictionary is chosen, which
    // `dictionary` then names. Kept under a key of its own, so that
    // `dictionary` always holds a kind, the one to fall back on when the list
    // is gone.
    std::string ownList{};
};

// The settings of this run.
Settings& theSettings();

// A value that is missing, not a whole number or beyond 32 bits leaves its
// field as it was; a store that cannot be read leaves every field.
void readSettings(Settings& settings);
// A store that cannot be written is skipped without notice.
void writeSettings(const Settings& settings);

// The main window's place and size, kept in the same store beside the four
// values under a key of its own; empty when none is stored.
QByteArray readWindowGeometry();
void writeWindowGeometry(const QByteArray& geometry);

} // namespace tessaro::app
