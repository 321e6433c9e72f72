#include "app/WordJudgeWindow.h"

#include "app/HelpViewer.h"
#include "app/MessageBox.h"
#include "app/OwnLexicons.h"
#include "app/SoftInputPanel.h"
#include "app/TextConversion.h"
#include "lexicon/PlayWords.h"
#include "lexicon/WordGraph.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace tessaro::app {
namespace {

using namespace judge_window;

} // namespace

std::string gatheringText(const QPlainTextEdit& edit)
{
    std::string text;
    text.reserve(GatheringCapacity);
    for (QTextBlock line = edit.document()->begin(); line.isValid(); line = line.next()) {
        std::string piece = toEightBit(line.text().left(qsizetype(JudgeLineCapacity)));
        piece += ' ';
        std::size_t room = GatheringCapacity - text.size();
        if (piece.size() <= room) {
            text += piece;
            continue;
        }
        // The text goes on past the buffer. A word cut in two by its end
        // would be judged as a different word, so it is left out with the rest.
        std::size_t keep = room;
        if (isPlayWordCharacter(piece[keep]))
            while (keep > 0 && isPlayWordCharacter(piece[keep - 1]))
                --keep;
        text.append(piece, 0, keep);
        break;
    }
    return text;
}

QString judgedByText(const LexiconCatalogue& catalogue)
{
    const char* name = dictionaryName(catalogue.loadedKind);
    if (name == nullptr)
        return QString();
    QString text = QStringLiteral("Dictionary: %1").arg(QLatin1String(name));
    if (hasOwnLexicon(catalogue, catalogue.loadedKind)
        && lexiconPath(catalogue, catalogue.loadedKind) == ownLexiconPath(catalogue, catalogue.loadedKind))
        text += QStringLiteral(" (your own list)");
    return text;
}

WordJudgeWindow::WordJudgeWindow(const Lexicon& lexicon, const QString& judgedBy, QWidget* parent)
    : lexicon_(lexicon)
{
    dialog_ = createDialog(Template, parent,
                           [this](Dialog& dialog, int id, Notification n) { return procedure(dialog, id, n); });
    auto* label = dialog_->control<QLabel>(JudgedBy);
    label->setText(judgedBy);
    fitOneLine(label, judgedBy);
}

WordJudgeWindow::~WordJudgeWindow() = default;

int WordJudgeWindow::run() { return dialog_->runModal(); }

bool WordJudgeWindow::procedure(Dialog& dialog, int id, Notification notification)
{
    if (notification == Notification::Initialise)
        return false;
    switch (id) {
    case CancelCommand:
        dialog.endDialog(0);
        return true;
    case Help:
        openHelp(QLatin1String(JudgeHelpFile));
        return true;
    case Words:
        if (notification == Notification::SetFocus) {
            showSoftInputPanel();
            return true;
        }
        if (notification == Notification::Update) {
            resetVerdict();
            return true;
        }
        return false;
    case Challenge:
        judge();
        return true;
    default:
        return false;
    }
}

void WordJudgeWindow::judge()
{
    std::vector<std::string> words = gatherPlayWords(gatheringText(*dialog_->control<QPlainTextEdit>(Words)));
    if (words.empty()) {
        messageBox(dialog_.get(), QStringLiteral("There are no words to challenge!"), MessageIcon::Stop);
        return;
    }
    if (isTooLongPlay(words)) {
        messageBox(dialog_.get(), QString::fromLatin1(MsgTooManyPlayWords), MessageIcon::Stop);
        return;
    }
    // Every word is looked up, even after one has failed.
    bool acceptable = true;
    for (const std::string& word : words)
        if (!lookupWord(lexicon_, word.c_str()))
            acceptable = false;

    hideSoftInputPanelIfShown();
    dialog_->control(acceptable ? Smile : Frown)->show();
    dialog_->control<QLabel>(Verdict)->setText(acceptable ? QStringLiteral("Play is Acceptable")
                                                          : QStringLiteral("Play is NOT Acceptable"));
    // The same text cannot be challenged twice without an edit.
    dialog_->control(Challenge)->setEnabled(false);
    verdictShown_ = true;
    challengeEnabled_ = false;
}

void WordJudgeWindow::resetVerdict()
{
    if (verdictShown_) {
        dialog_->control(Smile)->hide();
        dialog_->control(Frown)->hide();
        dialog_->control<QLabel>(Verdict)->clear();
        verdictShown_ = false;
    }
    if (!challengeEnabled_) {
        dialog_->control(Challenge)->setEnabled(true);
        challengeEnabled_ = true;
    }
}

} // namespace tessaro::app
