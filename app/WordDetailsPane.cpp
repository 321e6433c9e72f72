#include "app/WordDetailsPane.h"

#include "app/DialogTemplates.h"
#include "app/WordDetails.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tessaro::app {
namespace {

// The word stands out above its details, as in the details window.
constexpr qreal HeadingScale = 1.4;

const QString NoWordChosen = QStringLiteral("Select a word to see its hooks, anagrams and definitions here.");

QLabel* detailLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

WordDetailsPane::WordDetailsPane(const Lexicon& lexicon, QWidget* parent) : QWidget(parent), lexicon_(lexicon)
{
    setObjectName(QStringLiteral("detailsPane"));
    heading_ = detailLabel(this);
    QFont large = heading_->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * HeadingScale);
    heading_->setFont(large);
    hooks_ = detailLabel(this);
    anagrams_ = detailLabel(this);
    definitions_ = new QPlainTextEdit(this);
    definitions_->setReadOnly(true);
    definitions_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Reached by the mouse for scrolling and selecting; Tab goes on past it,
    // from the list to the window's buttons.
    definitions_->setFocusPolicy(Qt::ClickFocus);
    source_ = new QLabel(QString::fromLatin1(DefinitionSourcesText), this);
    source_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading_);
    layout->addWidget(hooks_);
    layout->addWidget(anagrams_);
    layout->addWidget(definitions_, 1);
    layout->addWidget(source_);
    // Takes the room the definitions leave while there are none, so that the
    // hint stands at the top.
    layout->addStretch();
    showWord(QString());
}

void WordDetailsPane::showWord(const QString& word)
{
    word_ = word;
    // With no word, the hint stands alone at the top.
    for (QWidget* detail : std::initializer_list<QWidget*>{heading_, anagrams_, definitions_, source_})
        detail->setVisible(!word.isEmpty());
    if (word.isEmpty()) {
        heading_->clear();
        hooks_->setText(NoWordChosen);
        anagrams_->clear();
        definitions_->clear();
        return;
    }
    WordDetails details = listWordDetails(lexicon_, word);
    heading_->setText(details.word);
    hooks_->setText(details.hooks);
    anagrams_->setText(details.anagrams);
    definitions_->setPlainText(details.definitions);
}

} // namespace tessaro::app
