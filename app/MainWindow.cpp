#include "app/MainWindow.h"

#include "app/AboutWindow.h"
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

namespace tessaro::app {
namespace {

using namespace main_window;

// The first 101 words are painted while the rest are still being added.
constexpr std::int32_t ForcedRepaintIndex = 100;

// The words are drawn in the list's viewport, which is what must be painted.
void repaintNow(QListWidget* list) { list->viewport()->repaint(); }

// Every row is as wide as the widest word, so each word shows whole and the
// list scrolls across to the end of the longest. Measured once over the words
// and given to every row, so the list does not lay out 4000 texts to size them.
QSize widestRow(const QListWidget* words, const QStringList& texts)
{
    QFontMetrics metrics(words->font());
    // Laying out a word's text is what costs; a word too short to pass the
    // widest so far even in its widest letter, a pixel each to spare for
    // kerning, is not laid out.
    int widestLetter = 0;
    for (QChar c = u'A'; c <= u'Z'; c = QChar(c.unicode() + 1))
        widestLetter = std::max(widestLetter, metrics.horizontalAdvance(c));
    for (const QString& text : texts)
        for (QChar c : text)
            if (c < u'A' || c > u'Z')
                widestLetter = std::max(widestLetter, metrics.horizontalAdvance(c));
    qsizetype widest = 0;
    int widestAdvance = -1;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        if (texts[k].size() * (widestLetter + 1) <= widestAdvance)
            continue;
        int advance = metrics.horizontalAdvance(texts[k]);
        if (advance > widestAdvance) {
            widestAdvance = advance;
            widest = k;
        }
    }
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
        if (notification != Notification::SetFocus)
            return false;
        showSoftInputPanel();
        return true;
    case SearchType:
        if (notification != Notification::SelectionChange)
            return false;
        settings_.searchType = dialog.control<QComboBox>(SearchType)->currentIndex();
        dialog.control(SmallCaps)->setEnabled(settings_.searchType != 0);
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
    searchType->addItems({QStringLiteral("Pattern"), QStringLiteral("Anagram"), QStringLiteral("Build")});
    // An index with no entry leaves the list without a selection.
    searchType->setCurrentIndex(settings_.searchType);

    auto* sortType = dialog.control<QComboBox>(SortType);
    sortType->addItems({QStringLiteral("Alphabet"), QStringLiteral("Word Length"), QStringLiteral("Probability")});
    sortType->setCurrentIndex(settings_.sortType);

    settings_.searchType = searchType->currentIndex();
    dialog.control(SmallCaps)->setEnabled(settings_.searchType != 0);

    fillDictionaryList(dialog);

    dialog.control<QCheckBox>(SmallCaps)->setChecked(settings_.useSmallCaps != 0);

    // The count shows in full on its one line up to the fullest list.
    fitOneLine(dialog.control<QLabel>(Count), countText(MaxWords));

    // Where the user left the window, before it shows; never below its template size.
    if (!geometry_.isEmpty())
        dialog.restoreGeometry(geometry_);
    else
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

    bool pattern = settings_.searchType != AnagramSearch && settings_.searchType != BuildSearch;
    if (const char* fault = pattern ? patternFault(text.c_str()) : nullptr) {
        clearResults();
        hideSoftInputPanelIfShown();
        messageBox(dialog_.get(), QString::fromLatin1(fault), MessageIcon::Stop);
        return;
    }

    setWaitCursor(true);
    ResultList list(ResultGrowthStep, ResultChunkSize);
    clearResults();
    std::int32_t added = runSearch(lexicon_, settings_.searchType, settings_.sortType, settings_.useSmallCaps,
                                   text.c_str(), list);
    setWaitCursor(false);
    hideSoftInputPanelIfShown();

    if (added == SearchRefused)
        messageBox(dialog_.get(), QString::fromLatin1(MsgTooComplex), MessageIcon::Stop);
    else if (added <= 0)
        messageBox(dialog_.get(), NoMatchingWords, MessageIcon::Exclamation);
    else
        fillWordList(list);
}

void MainWindow::fillWordList(const ResultList& list)
{
    std::int32_t count = resultCount(list);
    showCount(dialog_->control<QLabel>(Count), QString::fromStdString(wordCountText(list)));

    auto* words = dialog_->control<QListWidget>(WordList);
    words->clear();
    // Whatever the last list showed, a new one opens at its first word.
    words->scrollToTop();
    words->horizontalScrollBar()->setValue(0);
    QStringList bare;
    QStringList texts;
    bare.reserve(count);
    texts.reserve(count);
    for (std::int32_t i = 0; i < count; ++i) {
        bare.append(fromEightBit(wordAt(list, i), MaxWordLength));
        texts.append(rowText(lexicon_, bare.back(), settings_.showHooks != 0));
    }
    words->setUpdatesEnabled(false);
    QSize row = widestRow(words, texts) + QSize(alignHooks(words, texts), 0);
    for (std::int32_t i = 0; i < count; ++i) {
        auto* item = new QListWidgetItem(texts[i]);
        item->setData(WordRole, bare[i]);
        item->setSizeHint(row);
        words->addItem(item);
        if (i == ForcedRepaintIndex) {
            words->setUpdatesEnabled(true);
            repaintNow(words);
            words->setUpdatesEnabled(false);
        }
    }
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
    auto* words = dialog_->control<QListWidget>(WordList);
    words->clear();
    repaintNow(words);
    showCount(dialog_->control<QLabel>(Count), countText(0));
}

void MainWindow::clear()
{
    clearResults();
    dialog_->control<QLineEdit>(Input)->setText(QString());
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
