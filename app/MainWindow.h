#pragma once
// The main search window: the input, the search type, the sort order, the
// dictionary and the small-caps option, the conditions, and the found words
// with their count, a page of them at a time, shown as the study choices of
// the list's context menu ask (ranks, hooks, alphagrams, side marks).
#include "app/DialogBuilder.h"
#include "app/Settings.h"
#include "lexicon/LexiconCatalogue.h"
#include "search/SearchConditions.h"
#include "study/StudyTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QPushButton;

namespace tessaro {
struct ResultList;
struct SideLexicons;
} // namespace tessaro

namespace tessaro::app {

struct ListRow;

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

    // The window's own controls, beside the template's numbered ones.
    QPushButton& previousPage() { return *previous_; }
    QPushButton& nextPage() { return *next_; }
    QLabel& studyShown() { return *studyShown_; }
    QLabel& legend() { return *legend_; }
    QAction& showRanks() { return *showRanks_; }
    QAction& alphagrams() { return *alphagrams_; }
    QAction& markSides() { return *markSides_; }
    QAction& saveList() { return *saveList_; }
    QAction& quiz() { return *quiz_; }
    QAction& cardBox() { return *cardBox_; }
    QPushButton& quizButton() { return *quizButton_; }

private:
    // A search as it was asked: what the list on show answers. The controls
    // that change how it is answered (the order, small caps, the conditions,
    // the dictionary) ask it again.
    struct Question {
        std::string text;
        std::string board;
        std::int32_t searchType = 0;
    };

    bool procedure(Dialog& dialog, int id, Notification notification);
    void initialise(Dialog& dialog);
    void addOwnControls();
    void addListChoices();
    void search();
    // Answers the question, the page'th MaxWords words of it, and shows them;
    // a search that finds nothing says so.
    void answer(const Question& question, std::int32_t page);
    // The question on show asked again from its first page, after a change to
    // how it is answered; nothing when no question is on show.
    void askAgain();
    void turnPage(std::int32_t by);
    // The board pattern's row, for the Fit search alone.
    void showBoardRow(Dialog& dialog);
    void editConditions();
    void showConditions();
    // The rows of the words on show, as the choices ask: in place when the
    // rows are the same (their selection and place kept), else anew.
    void showRows(bool fresh);
    void showCount();
    void updatePages();
    void clearResults();
    void clear();
    // The side marks, when they are asked for and "USA and UK" is loaded;
    // reads both sides on first need, and when it cannot, says why and turns
    // the choice off.
    const SideLexicons* sideMarks();
    bool marksShown() const;
    void updateMarksChoice();
    void saveListToFile();
    // A quiz on the words on show, and the card box, for the loaded dictionary.
    void startQuiz();
    void showCardBoxWindow();
    void fillDictionaryList(Dialog& dialog);
    // Loads the kind the Dictionary list shows; false when the load failed and the program ends.
    bool switchDictionary();
    // The Word Judge's choice: the list shows the kind, which is then loaded as there.
    bool chooseDictionary(DictionaryKind kind);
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
    StudyConditions study_;

    std::optional<Question> question_;
    std::int32_t page_ = 0;
    std::int32_t pageStart_ = 0;
    std::unique_ptr<ResultList> words_; // the page on show; null when none
    bool rowsAreAlphagrams_ = false;    // how the rows on show were built
    std::unique_ptr<SideLexicons> sides_;

    QLabel* studyShown_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* legend_ = nullptr;
    QAction* showRanks_ = nullptr;
    QAction* alphagrams_ = nullptr;
    QAction* markSides_ = nullptr;
    QAction* saveList_ = nullptr;
    QAction* quiz_ = nullptr;
    QAction* cardBox_ = nullptr;
    QPushButton* quizButton_ = nullptr;
};

} // namespace tessaro::app
