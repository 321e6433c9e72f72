#pragma once
// The About window: the program's name, version and credits, and the installed
// lexicons with their word counts.
#include "app/DialogBuilder.h"
#include "lexicon/LexiconCatalogue.h"

#include <memory>

namespace tessaro::app {

// "Read from:" and, one a line, each present lexicon's dictionary name and the
// folder its file is read from.
QString lexiconSources(const LexiconCatalogue& catalogue);

class AboutWindow {
public:
    AboutWindow(const LexiconCatalogue& catalogue, QWidget* parent);
    ~AboutWindow();
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    Dialog& dialog() { return *dialog_; }
    // Modal over the parent until the window is closed.
    int run();

private:
    bool procedure(Dialog& dialog, int id, Notification notification);

    const LexiconCatalogue& catalogue_;
    std::unique_ptr<Dialog> dialog_;
};

} // namespace tessaro::app
