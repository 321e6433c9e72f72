#pragma once
// The main search window: the input, the search type, the sort order, the
// dictionary with the line of where its words come from, the small-caps
// option, the conditions, and the found words with their count, a page of
// them at a time, in columns in the type size the player chose, shown as the
// study choices of the list's context menu ask (ranks, hooks, alphagrams,
// side marks), the selected word's details beside them on a wide window.
#include "app/DialogBuilder.h"
#include "app/DictionaryEntries.h"
#include "app/OwnLexicons.h"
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
class WordDetailsPane;

// The size a first start opens the window at, with no place and size stored:
// most of the screen's height, for a long list, and a good part of its width,
// for several columns of words and a word's details beside them; never
// smaller than the template, never more than most of the screen.
QSize firstStartSize(const QSize& smallest, const QRect& screenRoom);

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

    // After the user added or removed a list of their own: the catalogue and
    // the own lists are looked at again and `load` is loaded; with no choice,
    // what is loaded stays while it is still there. What is gone gives way to
    // the stored kind, else the first one there. False when nothing loaded
    // and the program is ending.
    bool dictionariesChanged(const DictionaryChoice& load);
    // The Dictionary lists' entries, the loaded one marked.
    std::vector<DictionaryEntry> dictionaryEntries() const;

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
    QAction& largerType() { return *largerType_; }
    QAction& smallerType() { return *smallerType_; }
    QAction& usualType() { return *usualType_; }
    // The selected word's details beside the list; hidden on a narrow window.
    WordDetailsPane& detailsPane() { return *details_; }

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
    void addTypeSizeKeys();
    // The list's type at the stored step; the rows on show are measured anew.
    void setListTypeStep(int step);
    // The list, and the details beside it when the window is wide enough.
    void placeListAndDetails();
    void showSelectedDetails();
    // The loaded dictionary's source line under the Dictionary list.
    void showDictionarySource();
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
    // Loads what the Dictionary list shows; false when the load failed and the program ends.
    bool switchDictionary();
    // The Word Judge's choice: the list shows it, and it is then loaded as there.
    bool chooseDictionary(const DictionaryChoice& choice);
    // Loads the choice behind the loading window. A list of the user's own
    // that fails to load is said, and the stored kind is loaded in its place;
    // a kind that fails shows why and ends the program.
    bool loadChoice(const DictionaryChoice& choice);
    bool loadKind(DictionaryKind kind);
    // The stored kind when it is installed, else the first that is; NoKind when none is.
    DictionaryKind fallbackKind() const;
    // The loaded dictionary's name, as the quiz and the card box keep it.
    QString loadedName() const;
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
    int rowWidth_ = 0;                  // every row's, the widest's
    std::unique_ptr<SideLexicons> sides_;
    std::vector<OwnList> ownLists_;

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
    QAction* largerType_ = nullptr;
    QAction* smallerType_ = nullptr;
    QAction* usualType_ = nullptr;
    WordDetailsPane* details_ = nullptr;
};

} // namespace tessaro::app
