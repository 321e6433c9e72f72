#include "app/MainWindow.h"

#include "app/AboutWindow.h"
#include "app/ConditionsWindow.h"
#include "app/HelpViewer.h"
#include "app/MessageBox.h"
#include "app/MessageLoop.h"
#include "app/SoftInputPanel.h"
#include "app/SplashWindow.h"
#include "app/TextConversion.h"
#include "app/WaitCursor.h"
#include "app/WildLetterColour.h"
#include "app/WordDetails.h"
#include "app/WordHooks.h"
#include "app/WordJudgeWindow.h"
#include "app/WordListCopy.h"
#include "results/ResultList.h"
#include "results/WordCount.h"
#include "search/SearchInput.h"
#include "search/Searches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <array>

namespace tessaro::app {
namespace {

using namespace main_window;

// Every row is as wide as the widest word, so each word shows whole and the
// list scrolls across to the end of the longest. Laying out a word's text is
// what costs: a word's width is taken as the sum of its letters' advances,
// each measured once, and only the widest word is laid out, so that a list of
// 4000 words costs a table lookup a letter. Kerning in Latin type pulls
// letters together, so the sum is at least the laid-out width; the widest
// word is laid out as well, and the larger of the two taken.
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
    return row.expandedTo(QSize(widestAdvance, 0));
}

// Hooked rows line their words up behind a column for the front hooks: the
// list is told its width, and each row grows by it, so that the longest row
// still shows whole.
int alignHooks(QListWidget* words, const QStringList& texts)
{
    int column = frontHooksColumn(QFontMetrics(words->font()), texts);
    words->setProperty(FrontHooksColumnProperty, column);
    return column;
}

QString countText(std::int32_t count) { return QString::asprintf("%s %d", "Number of words:", int(count)); }

// A cut list's count ("4000 of 15,848") is longer than any other: the label
// takes a narrower font for it alone, so that it stays whole on its one line.
void showCount(QLabel* label, const QString& text)
{
    label->setFont(QFont());
    fitOneLine(label, countText(MaxWords));
    fitOneLine(label, text);
    label->setText(text);
}

// On a screen much larger than the pocket one the first start opens the
// window at a size a desktop user can work in: the list shows this many rows,
// and the window takes at most this part of the screen.
constexpr int FirstStartRows = 24;
constexpr qreal MostOfScreen = 0.85;
constexpr qreal FirstStartWidthFactor = 1.6;

void fitFirstStart(Dialog& dialog)
{
    const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect room = screen->availableGeometry();
    auto* list = dialog.control<QListWidget>(WordList);
    int rowHeight = list->fontMetrics().height() + 2 * list->spacing();
    int frame = 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int extraHeight = FirstStartRows * rowHeight + frame - list->height();
    QSize size(int(dialog.width() * FirstStartWidthFactor), dialog.height() + std::max(0, extraHeight));
    QSize most(int(room.width() * MostOfScreen), int(room.height() * MostOfScreen));
    size = size.boundedTo(most).expandedTo(dialog.templateSize());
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

const QString NoMatchingWords = QStringLiteral("There are no matching words.");
const QString FailedToLoad = QStringLiteral("Failed to load the lexicon.\nQuitting.");

} // namespace

MainWindow::MainWindow(Settings& settings, LexiconCatalogue& catalogue, Lexicon& lexicon, const QByteArray& geometry)
    : settings_(settings), catalogue_(catalogue), lexicon_(lexicon), geometry_(geometry)
{
    dialog_ = createDialog(Template, nullptr,
                           [this](Dialog& dialog, int id, Notification n) { return procedure(dialog, id, n); });
    auto& words = *dialog_->control<QListWidget>(WordList);
    attachWordDetails(words, lexicon_);
    attachWordCopying(words);
    colourWildLetters(words);
    addShowHooksItem(words, settings_.showHooks != 0, [this](bool on) {
        settings_.showHooks = on ? 1 : 0;
        relabelWords();
    });
    // Every row has the size of the widest word: the list lays out one row,
    // not each of 4000.
    words.setUniformItemSizes(true);
}

MainWindow::~MainWindow() = default;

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
        // Words on show keep their order; the next search uses the new one.
        if (notification != Notification::SelectionChange)
            return false;
        settings_.sortType = dialog.control<QComboBox>(SortType)->currentIndex();
        return true;
    case SmallCaps:
        settings_.useSmallCaps = dialog.control<QCheckBox>(SmallCaps)->isChecked() ? 1 : 0;
        return false;
    case Clear:
        clear();
        return true;
    case About:
        AboutWindow(catalogue_, &dialog, [this](DictionaryKind kind) { return lexiconsChanged(kind); }).run();
        return true;
    case Help:
        openHelp(QLatin1String(SearchHelpFile));
        return true;
    case Dictionary:
        if (notification != Notification::SelectionChange)
            return false;
        switchDictionary();
        return true;
    case Judge:
        WordJudgeWindow(lexicon_, judgedByText(catalogue_), &dialog).run();
        return true;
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

    fillDictionaryList(dialog);

    dialog.control<QCheckBox>(SmallCaps)->setChecked(settings_.useSmallCaps != 0);

    // The count shows in full on its one line up to the fullest list.
    fitOneLine(dialog.control<QLabel>(Count), countText(MaxWords));

    // Where the user left the window, before it shows; otherwise the size a
    // first start has.
    if (!restoreSavedGeometry(dialog, geometry_))
        fitFirstStart(dialog);
}

void MainWindow::fillDictionaryList(Dialog& dialog)
{
    auto* dictionary = dialog.control<QComboBox>(Dictionary);
    dictionary->clear();
    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind)
        if (catalogue_.present[kind - 1])
            dictionary->addItem(QString::fromLatin1(dictionaryName(kind)));
    if (const char* loaded = dictionaryName(catalogue_.loadedKind))
        dictionary->setCurrentIndex(dictionary->findText(QString::fromLatin1(loaded), Qt::MatchFixedString));
    else
        dictionary->setCurrentIndex(0);
}

void MainWindow::search()
{
    // The edit has already made the letters capitals; only spaces go.
    std::string text = toEightBit(dialog_->control<QLineEdit>(Input)->text().left(MaxInputLength));
    std::erase(text, ' ');
    bool fit = settings_.searchType == FitSearch;
    // The board goes the input's way: capitals from its edit, 8 bits, no spaces.
    std::string board = fit ? toEightBit(dialog_->control<QLineEdit>(Board)->text().left(MaxInputLength)) : "";
    std::erase(board, ' ');

    bool pattern = settings_.searchType != AnagramSearch && settings_.searchType != BuildSearch && !fit;
    const char* fault = fit ? fitPatternFault(board.c_str()) : pattern ? patternFault(text.c_str()) : nullptr;
    if (fault != nullptr) {
        clearResults();
        hideSoftInputPanelIfShown();
        messageBox(dialog_.get(), QString::fromLatin1(fault), MessageIcon::Stop);
        return;
    }

    setWaitCursor(true);
    ResultList list(ResultGrowthStep, ResultChunkSize);
    clearResults();
    std::int32_t added = runSearch(lexicon_, settings_.searchType, settings_.sortType, settings_.useSmallCaps,
                                   text.c_str(), list, conditions_, board.c_str());
    setWaitCursor(false);
    hideSoftInputPanelIfShown();

    if (added == SearchRefused)
        messageBox(dialog_.get(), QString::fromLatin1(MsgTooComplex), MessageIcon::Stop);
    else if (added <= 0)
        messageBox(dialog_.get(), NoMatchingWords, MessageIcon::Exclamation);
    else
        fillWordList(list);
}

void MainWindow::showBoardRow(Dialog& dialog)
{
    bool fit = settings_.searchType == FitSearch;
    dialog.control(BoardLabel)->setVisible(fit);
    dialog.control(Board)->setVisible(fit);
}

void MainWindow::editConditions()
{
    ConditionsWindow window(conditions_, dialog_.get());
    if (!window.run())
        return;
    conditions_ = window.conditions();
    auto* shown = dialog_->control<QLabel>(ConditionsShown);
    QString summary = conditionsSummary(conditions_);
    shown->setFont(QFont());
    fitOneLine(shown, summary);
    shown->setText(summary);
    shown->setToolTip(summary);
}

void MainWindow::fillWordList(const ResultList& list)
{
    std::int32_t count = resultCount(list);
    showCount(dialog_->control<QLabel>(Count), QString::fromStdString(wordCountText(list)));

    auto* words = dialog_->control<QListWidget>(WordList);
    // The list is painted once, filled, when the loop next runs.
    words->setUpdatesEnabled(false);
    words->clear();
    QStringList bare;
    QStringList texts;
    bare.reserve(count);
    texts.reserve(count);
    for (std::int32_t i = 0; i < count; ++i) {
        bare.append(fromEightBit(wordAt(list, i), MaxWordLength));
        texts.append(rowText(lexicon_, bare.back(), settings_.showHooks != 0));
    }
    QSize row = widestRow(words, texts) + QSize(alignHooks(words, texts), 0);
    for (std::int32_t i = 0; i < count; ++i) {
        auto* item = new QListWidgetItem(texts[i]);
        item->setData(WordRole, bare[i]);
        item->setSizeHint(row);
        words->addItem(item);
    }
    // Whatever the last list showed, a new one opens at its first word.
    words->scrollToTop();
    words->horizontalScrollBar()->setValue(0);
    words->setUpdatesEnabled(true);
}

// The words on show keep their order, selection and place; only their texts change.
void MainWindow::relabelWords()
{
    auto* words = dialog_->control<QListWidget>(WordList);
    if (words->count() == 0)
        return;
    QStringList texts;
    texts.reserve(words->count());
    for (int i = 0; i < words->count(); ++i)
        texts.append(rowText(lexicon_, rowWord(*words->item(i)), settings_.showHooks != 0));
    words->setUpdatesEnabled(false);
    QSize row = widestRow(words, texts) + QSize(alignHooks(words, texts), 0);
    for (int i = 0; i < words->count(); ++i) {
        words->item(i)->setText(texts[i]);
        words->item(i)->setSizeHint(row);
    }
    words->setUpdatesEnabled(true);
}

void MainWindow::clearResults()
{
    dialog_->control<QListWidget>(WordList)->clear();
    showCount(dialog_->control<QLabel>(Count), countText(0));
}

void MainWindow::clear()
{
    clearResults();
    dialog_->control<QLineEdit>(Input)->setText(QString());
    dialog_->control<QLineEdit>(Board)->setText(QString());
}

void MainWindow::switchDictionary()
{
    auto* list = dialog_->control<QComboBox>(Dictionary);
    int index = list->currentIndex();
    if (index < 0)
        return;
    DictionaryKind kind = NoKind;
    if (!dictionaryFromName(toEightBit(list->itemText(index)), kind))
        return;
    if (kind == catalogue_.loadedKind)
        return;

    settings_.dictionary = kind;
    clear();
    loadKind(kind);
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
    if (loaded)
        return true;

    // The old lexicon is gone with the failed load, so the program ends.
    messageBox(dialog_.get(), QString::fromLatin1(message.text), MessageIcon::Stop);
    messageBox(dialog_.get(), FailedToLoad, MessageIcon::Stop);
    end();
    return false;
}

bool MainWindow::lexiconsChanged(DictionaryKind kind)
{
    discoverLexicons(catalogue_);
    if (!isDictionaryKind(kind) || !catalogue_.present[kind - 1]) {
        kind = NoKind;
        for (DictionaryKind other = LastKind; other >= FirstKind; --other)
            if (catalogue_.present[other - 1])
                kind = other;
    }
    settings_.dictionary = kind;
    clear();
    bool loaded = loadKind(kind);
    fillDictionaryList(*dialog_);
    return loaded;
}

void MainWindow::end()
{
    dialog_->endDialog(0);
    postQuitMessage(0);
}

} // namespace tessaro::app
