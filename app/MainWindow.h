#pragma once
// The main search window: the input, the search type, the sort order, the
// dictionary and the small-caps option, and the found words with their count.
#include "app/DialogBuilder.h"
#include "app/Settings.h"
#include "lexicon/LexiconCatalogue.h"
#include "search/SearchConditions.h"

#include <memory>

namespace tessaro {
struct ResultList;
}

namespace tessaro::app {

class MainWindow {
public:
    // geometry: the place and size the window had when it last closed, if any.
    MainWindow(Settings& settings, LexiconCatalogue& catalogue, Lexicon& lexicon,
               const QByteArray& geometry = QByteArray());
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    Dialog& dialog() { return *dialog_; }
    // The "Loading lexicon..." window while a dictionary switch loads, else nullptr.
    Dialog* loadingWindow() { return loading_.get(); }

    // After the user added or removed a list of their own: the catalogue looks
    // again and the kind (or, when it is gone, the first one there) is loaded.
    // False when nothing loaded and the program is ending.
    bool lexiconsChanged(DictionaryKind kind);

private:
    bool procedure(Dialog& dialog, int id, Notification notification);
    void initialise(Dialog& dialog);
    void search();
    // The board pattern's row, for the Fit search alone.
    void showBoardRow(Dialog& dialog);
    void editConditions();
    void fillWordList(const ResultList& list);
    // After "Show hooks" changed: each row's text again, with or without hooks.
    void relabelWords();
    void clearResults();
    void clear();
    void fillDictionaryList(Dialog& dialog);
    void switchDictionary();
    // Loads the kind behind the loading window; a failure shows why and ends the program.
    bool loadKind(DictionaryKind kind);
    void end();

    Settings& settings_;
    LexiconCatalogue& catalogue_;
    Lexicon& lexicon_;
    std::unique_ptr<Dialog> dialog_;
    std::unique_ptr<Dialog> loading_;
    QByteArray geometry_;
    // Not kept between runs: like the input, they belong to the question of
    // the moment, and a list quietly narrowed by yesterday's would mislead.
    SearchConditions conditions_;
};

} // namespace tessaro::app
