#pragma once
// The About window: the program's name, version and credits; the installed
// lexicons and the user's own lists with their word counts, each with the
// line of where its words come from; and the user's own word lists added,
// removed, or taken back from a shipped dictionary's place.
#include "app/DialogBuilder.h"
#include "app/DictionaryEntries.h"
#include "lexicon/LexiconCatalogue.h"

#include <functional>
#include <memory>
#include <vector>

namespace tessaro::app {

// The catalogue's summary of the installed lexicons, then each list of the
// user's own in the same form: its name, then its description and word count.
QString lexiconSummary(const LexiconCatalogue& catalogue, const std::vector<DictionaryEntry>& entries);

// Each entry's source line, one a line; then "Read from:" and, one a line,
// each present lexicon's dictionary name and the folder its file is read
// from, and the folder of the user's own lists when there are any.
QString lexiconSources(const LexiconCatalogue& catalogue, const std::vector<DictionaryEntry>& entries);

class AboutWindow {
public:
    // Called when the user's lists changed, with what to load now: the list
    // just added, the kind whose file went back to the shipped one, or no
    // choice at all after a list was removed (what is loaded stays, unless
    // it was that list). The catalogue and the lists are then looked at
    // again for the window's texts. False when nothing could be loaded and
    // the program is ending.
    using ListsChanged = std::function<bool(const DictionaryChoice& load)>;

    AboutWindow(const LexiconCatalogue& catalogue, QWidget* parent, ListsChanged changed = {});
    ~AboutWindow();
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    Dialog& dialog() { return *dialog_; }
    // Modal over the parent until the window is closed.
    int run();

private:
    bool procedure(Dialog& dialog, int id, Notification notification);
    void showLexicons(Dialog& dialog);
    void changed(const DictionaryChoice& load);

    const LexiconCatalogue& catalogue_;
    ListsChanged changed_;
    std::unique_ptr<Dialog> dialog_;
};

} // namespace tessaro::app
