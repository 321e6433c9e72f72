#pragma once
// The About window: the program's name, version and credits, and the installed
// lexicons with their word counts, and the user's own word lists added or
// taken back.
#include "app/DialogBuilder.h"
#include "lexicon/LexiconCatalogue.h"

#include <functional>
#include <memory>

namespace tessaro::app {

// "Read from:" and, one a line, each present lexicon's dictionary name and the
// folder its file is read from.
QString lexiconSources(const LexiconCatalogue& catalogue);

class AboutWindow {
public:
    // Called with the kind whose file the user added or removed, to load it;
    // the catalogue is then looked at again for the window's texts. False when
    // nothing could be loaded and the program is ending.
    using LexiconChanged = std::function<bool(DictionaryKind kind)>;

    AboutWindow(const LexiconCatalogue& catalogue, QWidget* parent, LexiconChanged changed = {});
    ~AboutWindow();
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    Dialog& dialog() { return *dialog_; }
    // Modal over the parent until the window is closed.
    int run();

private:
    bool procedure(Dialog& dialog, int id, Notification notification);
    void showLexicons(Dialog& dialog);
    void changed(DictionaryKind kind);

    const LexiconCatalogue& catalogue_;
    LexiconChanged changed_;
    std::unique_ptr<Dialog> dialog_;
};

} // namespace tessaro::app
