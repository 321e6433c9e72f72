#include "app/MainWindow.h"

#include "app/AboutWindow.h"
#include "app/CardBoxWindow.h"
#include "app/ConditionsWindow.h"
#include "app/HelpViewer.h"
#include "app/ListRows.h"
#include "app/MessageBox.h"
#include "app/MessageLoop.h"
#include "app/QuizWindow.h"
#include "app/SoftInputPanel.h"
#include "app/SplashWindow.h"
#include "app/TextConversion.h"
#include "app/WaitCursor.h"
#include "app/WildLetterColour.h"
#include "app/WordDetails.h"
#include "app/WordDetailsPane.h"
#include "app/WordHooks.h"
#include "app/WordJudgeWindow.h"
#include "app/WordListCopy.h"
#include "app/WordListLayout.h"
#include "lexicon/SafeReplace.h"
#include "results/ResultList.h"
#include "results/WordCount.h"
#include "search/Pages.h"
#include "search/SearchInput.h"
#include "search/Searches.h"
#include "study/CardBoxFile.h"
#include "study/SideMarks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <array>

namespace tessaro::app {
namespace {

using namespace main_window;

// Every row is as wide as the widest word, so each word shows whole in its
// column (and a word wider than the list scrolls across to its end), with a
// gap before the next column. Laying out a word's text is what costs: a
// word's width is taken as the sum of its letters' advances, each measured
// once, and only the widest word is laid out, so that a list of 4000 words
// costs a table lookup a letter. Kerning in Latin type pulls letters
// together, so the sum is at least the laid-out width; the widest word is
// laid out as well, and the larger of the two taken.
QSize widestRow(const QListWidget* words, const QStringList& texts)
{
    if (texts.isEmpty())
        return QSize();
    QFontMetrics metrics(words->font());
    constexpr char16_t TableSize = 256; // the letters of 8-bit words
    std::array<int, TableSize> advances;
    advances.fill(-1);
    auto advanceOf = [&](QChar c) {
        if (c.unicode() >= TableSize)
            return metrics.horizontalAdvance(c);
        int& advance = advances[c.unicode()];
        if (advance < 0)
            advance = metrics.horizontalAdvance(c);
        return advance;
    };
    qsizetype widest = 0;
    int widestSum = -1;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        int sum = 0;
        for (QChar c : texts[k])
            sum += advanceOf(c);
        if (sum > widestSum) {
            widestSum = sum;
            widest = k;
        }
    }
    int widestAdvance = std::max(widestSum, metrics.horizontalAdvance(texts[widest]));
    QStyleOptionViewItem option;
    option.initFrom(words);
    option.font = words->font();
    option.fontMetrics = metrics;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.text = texts[widest];
    QSize row = words->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), words);
    return row.expandedTo(QSize(widestAdvance, 0)) + QSize(columnGap(metrics), 0);
}

// Rows with ranks or hooks line their words up behind a column for each:
// the list is told their widths, and each row grows by them, so that the
// longest row still shows whole.
int alignColumns(QListWidget* words, const std::vector<ListRow>& rows)
{
    QFontMetrics metrics(words->font());
    RowColumns columns = rowColumns(metrics, rows);
    words->setProperty(RankColumnProperty, columns.rank);
    words->setProperty(FrontHooksColumnProperty, columns.frontHooks);
    int gap = columns.rank > 0 ? rankGap(metrics) : 0;
    int space = columns.rank > 0 && columns.frontHooks > 0 ? metrics.horizontalAdvance(' ') : 0;
    return columns.rank + gap + space + columns.frontHooks;
}

QString countText(std::int32_t count) { return QString::asprintf("%s %d", "Number of words:", int(count)); }

// A cut list's count ("4000 of 15,848") is longer than any other: the label
// takes a narrower font for it alone, so that it stays whole on its one line.
void setCountText(QLabel* label, const QString& text)
{
    label->setFont(QFont());
    fitOneLine(label, countText(MaxWords));
    fitOneLine(label, text);
    label->setText(text);
}

// Shares of the screen a first start takes: half its width leaves room for
// the help beside the window, on either side, on a laptop's screen too.
constexpr qreal FirstStartHeightShare = 0.75;
constexpr qreal FirstStartWidthShare = 0.5;
constexpr qreal MostOfScreen = 0.85;

void fitFirstStart(Dialog& dialog)
{
    const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect room = screen->availableGeometry();
    QSize size = firstStartSize(dialog.templateSize(), room);
    dialog.resize(size);
    dialog.move(room.center() - QPoint(size.width() / 2, size.height() / 2));
}

// Where the user left the window. A stored geometry that is not one (a
// damaged or hand-edited store), or one smaller than the window's template,
// which the window could only show clamped at the pocket size, is not used:
// false, with the window at its template size.
bool restoreSavedGeometry(Dialog& dialog, const QByteArray& geometry)
{
    if (geometry.isEmpty())
        return false;
    // Without the minimum for a moment, so that a saved size below it is
    // seen as saved rather than already clamped.
    QSize smallest = dialog.minimumSize();
    dialog.setMinimumSize(0, 0);
    bool restored = dialog.restoreGeometry(geometry);
    QSize saved = dialog.size();
    dialog.setMinimumSize(smallest);
    if (restored && saved.width() >= smallest.width() && saved.height() >= smallest.height())
        return true;
    dialog.setWindowState(Qt::WindowNoState);
    dialog.resize(dialog.templateSize());
    return false;
}

// A stored type with no entry in its list is the default one, as a stored
// value that is no number is.
int storedEntry(const QComboBox* list, std::int32_t stored, std::int32_t fallback)
{
    return stored >= 0 && stored < list->count() ? int(stored) : int(fallback);
}

constexpr const char* FitNeedsBoard = "Fit needs a rack and a board pattern: type the board's squares in Board.";
const QString FailedToLoad = QStringLiteral("Failed to load the lexicon.\nQuitting.");

// The one dictionary that holds the words of both sides, whose words the marks tell apart.
constexpr DictionaryKind BothSides = 3;

bool sameConditions(const SearchConditions& a, const SearchConditions& b)
{
    return a.minLength == b.minLength && a.maxLength == b.maxLength && a.include == b.include
           && a.exclude == b.exclude;
}

bool sameStudy(const StudyConditions& a, const StudyConditions& b)
{
    return a.minRank == b.minRank && a.maxRank == b.maxRank && a.minAnagrams == b.minAnagrams
           && a.maxAnagrams == b.maxAnagrams;
}

// A one-line label that states what is in force, whole when it fits and in
// its tooltip when it does not.
void showSummary(QLabel* label, const QString& summary)
{
    label->setFont(QFont());
    fitOneLine(label, summary);
    label->setText(summary);
    label->setToolTip(summary);
}

} // namespace

QSize firstStartSize(const QSize& smallest, const QRect& screenRoom)
{
    QSize wanted(int(screenRoom.width() * FirstStartWidthShare), int(screenRoom.height() * FirstStartHeightShare));
    QSize most(int(screenRoom.width() * MostOfScreen), int(screenRoom.height() * MostOfScreen));
    return wanted.boundedTo(most).expandedTo(smallest);
}

MainWindow::MainWindow(Settings& settings, LexiconCatalogue& catalogue, Lexicon& lexicon, const QByteArray& geometry)
    : settings_(settings), catalogue_(catalogue), lexicon_(lexicon), geometry_(geometry)
{
    dialog_ = createDialog(Template, nullptr,
                           [this](Dialog& dialog, int id, Notification n) { return procedure(dialog, id, n); });
    auto& words = *dialog_->control<QListWidget>(WordList);
    attachWordDetails(words, lexicon_);
    attachWordCopying(words);
    colourWildLetters(words);
    flowInColumns(words);
    addListChoices();
    addOwnControls();
    addTypeSizeKeys();
    setListTypeStep(settings_.listTypeSteps);
    updateMarksChoice();
    updatePages();

    details_ = new WordDetailsPane(lexicon_, dialog_.get());
    details_->hide();
    QObject::connect(&words, &QListWidget::itemSelectionChanged, details_, [this] { showSelectedDetails(); });
    QObject::connect(&words, &QListWidget::currentItemChanged, details_, [this] { showSelectedDetails(); });
    QObject::connect(dialog_.get(), &Dialog::resized, dialog_.get(), [this] {
        placeListAndDetails();
        showDictionarySource();
    });
    // The window showed at its first size before anyone listened for it.
    placeListAndDetails();
    showDictionarySource();
}

MainWindow::~MainWindow() = default;

// "Save List..." beside the copying items, then the choices of what the rows
// show. Each choice is remembered and shows the words on show its way at once.
void MainWindow::addListChoices()
{
    auto& words = *dialog_->control<QListWidget>(WordList);
    saveList_ = new QAction(QStringLiteral("Save List..."), &words);
    saveList_->setShortcut(QKeySequence::Save);
    saveList_->setShortcutContext(Qt::WindowShortcut);
    saveList_->setEnabled(false);
    QObject::connect(saveList_, &QAction::triggered, &words, [this] { saveListToFile(); });
    words.addAction(saveList_);

    addShowHooksItem(words, settings_.showHooks != 0, [this](bool on) {
        settings_.showHooks = on ? 1 : 0;
        showRows(false);
    });
    showRanks_ = addListChoice(words, QStringLiteral("Show ranks"), QKeySequence(Qt::CTRL | Qt::Key_R),
                               settings_.showRanks != 0, [this](bool on) {
                                   settings_.showRanks = on ? 1 : 0;
                                   showRows(false);
                               });
    alphagrams_ = addListChoice(words, QStringLiteral("Alphagrams"), QKeySequence(Qt::CTRL | Qt::Key_G),
                                settings_.alphagrams != 0, [this](bool on) {
                                    settings_.alphagrams = on ? 1 : 0;
                                    showRows(false);
                                });
    markSides_ = addListChoice(words, QStringLiteral("Mark one side's words"), QKeySequence(Qt::CTRL | Qt::Key_M),
                               settings_.markSides != 0, [this](bool on) {
                                   settings_.markSides = on ? 1 : 0;
                                   updateMarksChoice();
                                   showRows(false);
                               });

    // Study: a quiz on the words on show, and the card box its answers go to.
    auto* separator = new QAction(&words);
    separator->setSeparator(true);
    words.addAction(separator);
    quiz_ = new QAction(QStringLiteral("Quiz..."), &words);
    quiz_->setEnabled(false);
    QObject::connect(quiz_, &QAction::triggered, &words, [this] { startQuiz(); });
    words.addAction(quiz_);
    cardBox_ = new QAction(QStringLiteral("Card Box..."), &words);
    cardBox_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    cardBox_->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(cardBox_, &QAction::triggered, &words, [this] { showCardBoxWindow(); });
    words.addAction(cardBox_);
}

// The list's type larger, smaller and as the window's, by the keys a reader
// knows from elsewhere, anywhere in the window; the size is remembered.
void MainWindow::addTypeSizeKeys()
{
    Dialog& dialog = *dialog_;
    auto addKeys = [&dialog](const QString& text, QList<QKeySequence> keys, std::function<void()> act) {
        auto* action = new QAction(text, &dialog);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, &dialog, std::move(act));
        dialog.addAction(action);
        return action;
    };
    // Ctrl+= too, the same key as + without Shift. The keypad's keys reach
    // these as well: a key with the keypad's modifier that no shortcut takes
    // is tried again without it.
    largerType_ = addKeys(QStringLiteral("Larger Type"), {QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                          [this] { setListTypeStep(settings_.listTypeSteps + 1); });
    smallerType_ = addKeys(QStringLiteral("Smaller Type"), {QKeySequence::ZoomOut},
                           [this] { setListTypeStep(settings_.listTypeSteps - 1); });
    usualType_ = addKeys(QStringLiteral("Usual Type Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                         [this] { setListTypeStep(0); });
}

void MainWindow::setListTypeStep(int step)
{
    settings_.listTypeSteps = listTypeStep(step);
    auto* words = dialog_->control<QListWidget>(WordList);
    words->setFont(listTypeFont(dialog_->font(), settings_.listTypeSteps));
    if (!words_)
        return;
    // The rows stay, measured in the new type; the word in hand stays in view.
    showRows(false);
    if (QListWidgetItem* current = words->currentItem())
        words->scrollToItem(current);
}

void MainWindow::placeListAndDetails()
{
    auto* words = dialog_->control<QListWidget>(WordList);
    ListAndDetails split = splitForDetails(dialog_->placedGeometry(words), dialog_->units());
    words->setGeometry(split.list);
    fitColumns(*words, rowWidth_);
    bool shown = !split.details.isEmpty();
    if (shown)
        details_->setGeometry(split.details);
    if (shown == details_->isVisible())
        return;
    details_->setVisible(shown);
    showSelectedDetails();
}

void MainWindow::showSelectedDetails()
{
    // Worked out only where it shows: on a narrow window the details window
    // shows them when asked.
    if (details_ == nullptr || !details_->isVisible())
        return;
    QString word = chosenWord(*dialog_->control<QListWidget>(WordList));
    if (word != details_->word())
        details_->showWord(word);
}

// Plain widgets in rows of the template's grid: the study conditions' summary
// under the conditions', the pages' buttons under the list, and the marks'
// legend under them, following the window as it grows.
void MainWindow::addOwnControls()
{
    Dialog& dialog = *dialog_;
    const DialogUnits& units = dialog.units();

    studyShown_ = new QLabel(&dialog);
    studyShown_->setObjectName(QStringLiteral("studyShown"));
    studyShown_->setTextFormat(Qt::PlainText);
    studyShown_->setWordWrap(false);
    studyShown_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dialog.placeControl(studyShown_, units.rect(67, OneSummaryTop, 61, 8), GrowsRight);

    auto* pages = new QWidget(&dialog);
    auto* row = new QHBoxLayout(pages);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(units.x(4));
    previous_ = new QPushButton(QStringLiteral("Pre&vious"), pages);
    next_ = new QPushButton(QStringLiteral("Ne&xt"), pages);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addStretch(1);
    QObject::connect(previous_, &QPushButton::clicked, &dialog, [this] { turnPage(-1); });
    QObject::connect(next_, &QPushButton::clicked, &dialog, [this] { turnPage(+1); });
    dialog.placeControl(pages, units.rect(7, PagesTop, 76, 12), MovesDown);

    // Level with the pages' buttons, under the column of the window's own.
    quizButton_ = new QPushButton(QStringLiteral("&Quiz..."), &dialog);
    quizButton_->setObjectName(QStringLiteral("quiz"));
    quizButton_->setAutoDefault(false);
    quizButton_->setEnabled(false);
    QObject::connect(quizButton_, &QPushButton::clicked, &dialog, [this] { startQuiz(); });
    dialog.placeControl(quizButton_, units.rect(92, PagesTop, 36, 12), MovesDown | MovesRight);

    legend_ = new QLabel(sideMarksLegend(), &dialog);
    legend_->setObjectName(QStringLiteral("legend"));
    legend_->setTextFormat(Qt::PlainText);
    legend_->setWordWrap(false);
    legend_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dialog.placeControl(legend_, units.rect(7, LegendTop, 121, 8), MovesDown | GrowsRight);
    fitOneLine(legend_, legend_->text());

    // Made after the window showed: each shows now, as the template's did.
    studyShown_->show();
    pages->show();
    quizButton_->show();
}

bool MainWindow::procedure(Dialog& dialog, int id, Notification notification)
{
    if (notification == Notification::Initialise) {
        initialise(dialog);
        return true;
    }
    switch (id) {
    case CancelCommand:
        end();
        return true;
    case Search:
        search();
        return true;
    case Input:
    case Board:
        if (notification != Notification::SetFocus)
            return false;
        showSoftInputPanel();
        return true;
    case SearchType:
        if (notification != Notification::SelectionChange)
            return false;
        settings_.searchType = dialog.control<QComboBox>(SearchType)->currentIndex();
        dialog.control(SmallCaps)->setEnabled(settings_.searchType != 0);
        showBoardRow(dialog);
        return true;
    case Conditions:
        editConditions();
        return true;
    case SortType:
        if (notification != Notification::SelectionChange)
            return false;
        settings_.sortType = dialog.control<QComboBox>(SortType)->currentIndex();
        askAgain();
        return true;
    case SmallCaps:
        settings_.useSmallCaps = dialog.control<QCheckBox>(SmallCaps)->isChecked() ? 1 : 0;
        askAgain();
        return true;
    case Clear:
        clear();
        return true;
    case About:
        AboutWindow(catalogue_, &dialog, [this](const DictionaryChoice& load) { return dictionariesChanged(load); })
            .run();
        return true;
    case Help:
        openHelp(QLatin1String(SearchHelpFile));
        return true;
    case Dictionary:
        if (notification != Notification::SelectionChange)
            return false;
        switchDictionary();
        return true;
    case Judge: {
        std::vector<DictionaryEntry> entries = dictionaryEntries();
        const DictionaryEntry* loaded = loadedEntry(entries);
        WordJudgeWindow judge(lexicon_, loaded ? loaded->judgedBy : QString(), &dialog,
                              loaded ? loaded->source : QString());
        judge.offerDictionaries([this] { return dictionaryEntries(); },
                                [this](const DictionaryChoice& choice) { return chooseDictionary(choice); });
        judge.run();
        return true;
    }
    default:
        return false;
    }
}

void MainWindow::initialise(Dialog& dialog)
{
    auto* searchType = dialog.control<QComboBox>(SearchType);
    searchType->addItems(
        {QStringLiteral("Pattern"), QStringLiteral("Anagram"), QStringLiteral("Build"), QStringLiteral("Fit")});
    searchType->setCurrentIndex(storedEntry(searchType, settings_.searchType, Settings{}.searchType));

    auto* sortType = dialog.control<QComboBox>(SortType);
    sortType->addItems({QStringLiteral("Alphabet"), QStringLiteral("Word Length"), QStringLiteral("Probability")});
    sortType->setCurrentIndex(storedEntry(sortType, settings_.sortType, Settings{}.sortType));

    settings_.searchType = searchType->currentIndex();
    settings_.sortType = sortType->currentIndex();
    dialog.control(SmallCaps)->setEnabled(settings_.searchType != 0);
    showBoardRow(dialog);

    ownLists_ = findOwnLists(catalogue_);
    fillDictionaryList(dialog);

    dialog.control<QCheckBox>(SmallCaps)->setChecked(settings_.useSmallCaps != 0);

    // The count shows in full on its one line up to the fullest list.
    fitOneLine(dialog.control<QLabel>(Count), countText(MaxWords));

    // Where the user left the window, before it shows; otherwise the size a
    // first start has.
    if (!restoreSavedGeometry(dialog, geometry_))
        fitFirstStart(dialog);
}

std::vector<DictionaryEntry> MainWindow::dictionaryEntries() const
{
    return app::dictionaryEntries(catalogue_, ownLists_, settings_.ownList);
}

void MainWindow::fillDictionaryList(Dialog& dialog)
{
    app::fillDictionaryList(*dialog.control<QComboBox>(Dictionary), dictionaryEntries());
}

void MainWindow::showDictionarySource()
{
    std::vector<DictionaryEntry> entries = dictionaryEntries();
    const DictionaryEntry* loaded = loadedEntry(entries);
    showInLines(dialog_->control<QLabel>(DictionarySource), loaded ? loaded->source : QString(),
                DictionarySourceLines);
}

void MainWindow::search()
{
    // The edit has already made the letters capitals; only spaces go.
    std::string text = toEightBit(dialog_->control<QLineEdit>(Input)->text());
    std::erase(text, ' ');
    bool fit = settings_.searchType == FitSearch;
    // The board goes the input's way: capitals from its edit, 8 bits, no spaces.
    std::string board = fit ? toEightBit(dialog_->control<QLineEdit>(Board)->text()) : "";
    std::erase(board, ' ');

    // The edits take no more than a search does; text set otherwise (pasted
    // past them, restored) is refused whole rather than cut.
    const char* fault = inputTooLong(text) || inputTooLong(board)
                            ? MsgInputTooLong
                            : searchInputFault(settings_.searchType, text.c_str(), board.c_str());
    // Fit with no board has nothing to fit the rack to: that is what the
    // player is told, not that no word fits.
    if (fault == nullptr && fit && board.empty())
        fault = FitNeedsBoard;
    if (fault != nullptr) {
        question_.reset();
        clearResults();
        hideSoftInputPanelIfShown();
        messageBox(dialog_.get(), QString::fromLatin1(fault), MessageIcon::Stop);
        if (fault == FitNeedsBoard)
            dialog_->control(Board)->setFocus();
        return;
    }
    // A question that found nothing is not on show: the controls do not ask it again.
    question_.reset();
    answer(Question{text, board, settings_.searchType}, 0);
}

void MainWindow::answer(const Question& question, std::int32_t page)
{
    // The study test reads the lexicon's table; it lives while the search runs.
    setWaitCursor(true);
    SearchConditions conditions = conditions_;
    std::optional<StudyWordTest> studyTest;
    if (anyStudyConditions(study_)) {
        studyTest.emplace(lexicon_, study_);
        conditions.wordTest = &*studyTest;
    }
    auto list = std::make_unique<ResultList>(ResultGrowthStep, ResultChunkSize);
    clearResults();
    std::int32_t start = 0;
    std::int32_t added = runSearchPage(lexicon_, question.searchType, settings_.sortType, settings_.useSmallCaps,
                                       question.text.c_str(), page, *list, start, conditions,
                                       question.board.c_str());
    setWaitCursor(false);
    hideSoftInputPanelIfShown();

    if (added == SearchRefused) {
        messageBox(dialog_.get(), QString::fromLatin1(MsgTooComplex), MessageIcon::Stop);
        return;
    }
    if (resultCount(*list) == 0) {
        // A "." or "_" where a wildcard was meant finds nothing; the hint says which are.
        QString text = QString::fromLatin1(MsgNoMatchingWords);
        if (holdsNonWordCharacter(question.text) || holdsNonWordCharacter(question.board))
            text += QLatin1Char('\n') + QString::fromLatin1(MsgWildcardHint);
        messageBox(dialog_.get(), text, MessageIcon::Exclamation);
        return;
    }
    question_ = question;
    page_ = page;
    pageStart_ = start;
    words_ = std::move(list);
    showCount();
    showRows(true);
    updatePages();
}

void MainWindow::askAgain()
{
    // A question asked again stays on show even when it now finds nothing,
    // so that undoing the change brings its words back.
    if (question_)
        answer(Question(*question_), 0);
}

void MainWindow::turnPage(std::int32_t by)
{
    if (!question_ || !words_)
        return;
    Question question = *question_;
    std::int32_t page = std::clamp(page_ + by, 0, MaxPages - 1);
    answer(question, page);
}

void MainWindow::showBoardRow(Dialog& dialog)
{
    bool fit = settings_.searchType == FitSearch;
    dialog.control(BoardLabel)->setVisible(fit);
    dialog.control(Board)->setVisible(fit);
}

void MainWindow::editConditions()
{
    ConditionsWindow window(conditions_, study_, dialog_.get());
    if (!window.run())
        return;
    bool changed = !sameConditions(conditions_, window.conditions()) || !sameStudy(study_, window.study());
    conditions_ = window.conditions();
    study_ = window.study();
    showConditions();
    if (changed)
        askAgain();
}

// Each summary on a line of its own beside the button; one alone stands
// level with it.
void MainWindow::showConditions()
{
    auto* lengths = dialog_->control<QLabel>(ConditionsShown);
    QString lengthsText = conditionsSummary(conditions_);
    QString studyText = studySummary(study_);
    bool both = !lengthsText.isEmpty() && !studyText.isEmpty();
    const DialogUnits& units = dialog_->units();
    dialog_->movePlacedControl(lengths, units.rect(67, both ? ConditionsShownTop : OneSummaryTop, 61, 8));
    dialog_->movePlacedControl(studyShown_, units.rect(67, both ? StudyShownTop : OneSummaryTop, 61, 8));
    showSummary(lengths, lengthsText);
    showSummary(studyShown_, studyText);
}

void MainWindow::showCount()
{
    QString text = countText(0);
    if (words_)
        text = page_ == 0 ? QString::fromStdString(wordCountText(*words_)) : QString::fromStdString(pageCountText(*words_, pageStart_));
    setCountText(dialog_->control<QLabel>(Count), text);
}

void MainWindow::updatePages()
{
    bool later = words_ && page_ + 1 < MaxPages && pageStart_ + resultCount(*words_) < wordsOffered(*words_);
    previous_->setEnabled(words_ && page_ > 0);
    next_->setEnabled(later);
}

void MainWindow::showRows(bool fresh)
{
    auto* words = dialog_->control<QListWidget>(WordList);
    if (!words_) {
        words->clear();
        rowWidth_ = 0;
        saveList_->setEnabled(false);
        quiz_->setEnabled(false);
        quizButton_->setEnabled(false);
        return;
    }
    RowChoices choices{settings_.showHooks != 0, settings_.showRanks != 0, settings_.alphagrams != 0, sideMarks()};
    // The ranks' table is worked out on their first need after a load.
    setWaitCursor(true);
    std::vector<ListRow> rows = listRows(lexicon_, *words_, choices);
    setWaitCursor(false);
    QStringList texts;
    texts.reserve(qsizetype(rows.size()));
    for (const ListRow& row : rows)
        texts.append(row.text);
    // The list is painted once, filled, when the loop next runs.
    words->setUpdatesEnabled(false);
    QSize size = widestRow(words, texts) + QSize(alignColumns(words, rows), 0);
    rowWidth_ = size.width();
    fitColumns(*words, rowWidth_);
    // The same rows shown another way keep their selection and place.
    bool inPlace = !fresh && rowsAreAlphagrams_ == choices.alphagrams && words->count() == int(rows.size());
    if (inPlace) {
        for (int i = 0; i < words->count(); ++i) {
            setRow(*words->item(i), rows[std::size_t(i)]);
            words->item(i)->setSizeHint(size);
        }
    } else {
        words->clear();
        for (const ListRow& row : rows) {
            auto* item = new QListWidgetItem;
            setRow(*item, row);
            item->setSizeHint(size);
            words->addItem(item);
        }
        // Whatever the last list showed, a new one opens at its first row.
        words->scrollToTop();
        words->horizontalScrollBar()->setValue(0);
    }
    rowsAreAlphagrams_ = choices.alphagrams;
    words->setUpdatesEnabled(true);
    saveList_->setEnabled(words->count() > 0);
    quiz_->setEnabled(words->count() > 0);
    quizButton_->setEnabled(words->count() > 0);
}

void MainWindow::clearResults()
{
    words_.reset();
    page_ = 0;
    pageStart_ = 0;
    showRows(true);
    showCount();
    updatePages();
}

const SideLexicons* MainWindow::sideMarks()
{
    if (!marksShown())
        return nullptr;
    if (!sides_) {
        auto sides = std::make_unique<SideLexicons>();
        std::string message;
        setWaitCursor(true);
        bool loaded = loadSides(catalogue_, *sides, message);
        setWaitCursor(false);
        if (!loaded) {
            // No marks at all rather than wrong ones: the choice goes off until asked for again.
            {
                QSignalBlocker quiet(markSides_);
                markSides_->setChecked(false);
            }
            settings_.markSides = 0;
            updateMarksChoice();
            messageBox(dialog_.get(), QString::fromStdString(message), MessageIcon::Stop);
            return nullptr;
        }
        sides_ = std::move(sides);
    }
    return sides_.get();
}

bool MainWindow::marksShown() const { return settings_.markSides != 0 && catalogue_.loadedKind == BothSides; }

void MainWindow::updateMarksChoice()
{
    markSides_->setEnabled(catalogue_.loadedKind == BothSides);
    legend_->setVisible(marksShown());
}

void MainWindow::saveListToFile()
{
    const auto& words = *dialog_->control<QListWidget>(WordList);
    if (words.count() == 0)
        return;
    QFileDialog chooser(dialog_.get(), QStringLiteral("Save List"), QDir::homePath(),
                        QStringLiteral("Text files (*.txt);;All files (*)"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setDefaultSuffix(QStringLiteral("txt"));
    chooser.selectFile(QStringLiteral("word-list.txt"));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    QString path = chooser.selectedFiles().constFirst();
    QByteArray bytes = listFileBytes(words);
    std::string error;
    // As the command line writes a lexicon: whole or not at all, never through a non-file.
    if (!writeFileAtomically(QFile::encodeName(path).toStdString(),
                             std::vector<unsigned char>(bytes.begin(), bytes.end()), error))
        messageBox(dialog_.get(), QStringLiteral("The list was not saved: %1.").arg(QFile::decodeName(error.c_str())),
                   MessageIcon::Stop);
}

QString MainWindow::loadedName() const
{
    std::vector<DictionaryEntry> entries = dictionaryEntries();
    const DictionaryEntry* loaded = loadedEntry(entries);
    return loaded ? loaded->name : QString();
}

void MainWindow::startQuiz()
{
    QString dictionary = loadedName();
    if (!words_ || resultCount(*words_) == 0 || dictionary.isEmpty())
        return;
    // The page on show, as the list shows it: the study conditions have narrowed it already.
    std::vector<std::string> words;
    words.reserve(std::size_t(resultCount(*words_)));
    for (std::int32_t i = 0; i < resultCount(*words_); ++i)
        words.emplace_back(wordAt(*words_, i));
    std::unique_ptr<CardBoxFile> cardBox = openCardBox(defaultCardBoxPath(), dialog_.get());
    QuizWindow(lexicon_, dictionary.toStdString(), std::move(words), cardBox.get(), dialog_.get()).run();
}

void MainWindow::showCardBoxWindow()
{
    if (QString dictionary = loadedName(); !dictionary.isEmpty())
        showCardBox(lexicon_, dictionary.toStdString(), defaultCardBoxPath(), dialog_.get());
}

void MainWindow::clear()
{
    question_.reset();
    clearResults();
    dialog_->control<QLineEdit>(Input)->setText(QString());
    dialog_->control<QLineEdit>(Board)->setText(QString());
}

bool MainWindow::switchDictionary()
{
    auto* list = dialog_->control<QComboBox>(Dictionary);
    DictionaryChoice choice = listedChoice(*list, list->currentIndex());
    if (!choice.isOwnList() && !isDictionaryKind(choice.kind))
        return true;
    std::vector<DictionaryEntry> entries = dictionaryEntries();
    if (const DictionaryEntry* loaded = loadedEntry(entries); loaded != nullptr && loaded->choice == choice)
        return true;

    // The words on show are answered again from the new dictionary; the input stays.
    clearResults();
    if (!loadChoice(choice))
        return false;
    updateMarksChoice();
    askAgain();
    return true;
}

bool MainWindow::chooseDictionary(const DictionaryChoice& choice)
{
    auto* list = dialog_->control<QComboBox>(Dictionary);
    for (int index = 0; index < list->count(); ++index) {
        if (listedChoice(*list, index) == choice) {
            list->setCurrentIndex(index);
            return switchDictionary();
        }
    }
    return true;
}

bool MainWindow::loadChoice(const DictionaryChoice& choice)
{
    if (!choice.isOwnList()) {
        // The stored kind is what a kind's choice changes; a list of one's own is then no longer chosen.
        settings_.dictionary = choice.kind;
        settings_.ownList.clear();
        return loadKind(choice.kind);
    }
    loading_ = createSplashWindow(loading_window::Template);
    if (loading_ != nullptr)
        paintNow(*loading_);
    Message message;
    setMessage(message, MsgUnableToOpen);
    std::string path = ownListPath(catalogue_, choice.ownFile);
    setWaitCursor(true);
    bool loaded = !path.empty() && readLexiconFile(lexicon_, path, message);
    setWaitCursor(false);
    loading_.reset();
    if (loaded) {
        // The searches and the judge now read a list that is none of the kinds.
        catalogue_.loadedKind = NoKind;
        settings_.ownList = choice.ownFile;
    } else {
        // A list of one's own that cannot be read (damaged, or gone meanwhile)
        // need not end the program: the stored kind is loaded in its place.
        messageBox(dialog_.get(), QString::fromLatin1(message.text), MessageIcon::Stop);
        settings_.ownList.clear();
        loaded = loadKind(fallbackKind());
    }
    if (loaded) {
        fillDictionaryList(*dialog_);
        showDictionarySource();
    }
    return loaded;
}

DictionaryKind MainWindow::fallbackKind() const
{
    if (isDictionaryKind(settings_.dictionary) && catalogue_.present[settings_.dictionary - 1])
        return settings_.dictionary;
    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind)
        if (catalogue_.present[kind - 1])
            return kind;
    return NoKind;
}

bool MainWindow::loadKind(DictionaryKind kind)
{
    loading_ = createSplashWindow(loading_window::Template);
    if (loading_ != nullptr)
        paintNow(*loading_);
    Message message;
    setMessage(message, MsgUnableToOpen); // for no kind at all, which loads nothing
    bool loaded = loadDictionary(catalogue_, lexicon_, kind, message);
    loading_.reset();
    if (loaded) {
        fillDictionaryList(*dialog_);
        showDictionarySource();
        return true;
    }

    // The old lexicon is gone with the failed load, so the program ends.
    messageBox(dialog_.get(), QString::fromLatin1(message.text), MessageIcon::Stop);
    messageBox(dialog_.get(), FailedToLoad, MessageIcon::Stop);
    end();
    return false;
}

bool MainWindow::dictionariesChanged(const DictionaryChoice& load)
{
    discoverLexicons(catalogue_);
    ownLists_ = findOwnLists(catalogue_);
    auto present = [this](const DictionaryChoice& choice) {
        if (choice.isOwnList())
            return std::any_of(ownLists_.begin(), ownLists_.end(),
                               [&choice](const OwnList& list) { return list.file == choice.ownFile; });
        return isDictionaryKind(choice.kind) && catalogue_.present[choice.kind - 1];
    };
    DictionaryChoice choice = load;
    // No choice: what is loaded stays, when it is still there.
    if (choice == DictionaryChoice{}) {
        bool kindLoaded = isDictionaryKind(catalogue_.loadedKind);
        DictionaryChoice loaded{catalogue_.loadedKind, kindLoaded ? "" : settings_.ownList};
        if (present(loaded)) {
            fillDictionaryList(*dialog_);
            showDictionarySource();
            return true;
        }
        choice = DictionaryChoice{settings_.dictionary, ""};
    }
    if (!present(choice))
        choice = DictionaryChoice{fallbackKind(), ""};
    clear();
    // A side's list may be the user's new one.
    sides_.reset();
    bool loaded = loadChoice(choice);
    if (loaded)
        updateMarksChoice();
    return loaded;
}

void MainWindow::end()
{
    dialog_->endDialog(0);
    postQuitMessage(0);
}

} // namespace tessaro::app
