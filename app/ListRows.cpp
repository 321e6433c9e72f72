/*
 * Turns a result list into the rows the word list shows. listRows builds each row's text, with its
 * optional rank, hooks and side marks, along with offsets into that text: where the rank ends,
 * where the word starts, and how far lower-case letters mark wildcards. setRow stores the text and
 * offsets in item roles, where the list's painting and copying read them back. rowColumns turns
 * those offsets into pixel widths for the rank and front-hook columns, and listFileBytes reads
 * each item's bare text back out for saving.
 */
#include "app/ListRows.h"

#include "app/TextConversion.h"
#include "app/WordHooks.h"
#include "study/Alphagrams.h"
#include "study/Hooks.h"
#include "study/SideMarks.h"
#include "study/StudyTable.h"

#include <QFontMetrics>
#include <QListWidget>

#include <algorithm>

namespace tessaro::app {
namespace {

QString latin1(const char* text) { return QString::fromLatin1(text); }

// Small caps are the word's own letters: the bare word is all capitals.
QString capitals(const char* word)
{
    QString text = latin1(word);
    // Only a to z are raised, so an 8-bit letter outside that range stays as it was read.
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return text;
}

// A rank of zero or less means the word has none, and the row shows "-" in its place.
QString rankText(std::int32_t rank) { return rank > 0 ? QString::number(rank) : QStringLiteral("-"); }

QString markOf(const RowChoices& choices, const char* word)
{
    return choices.sides ? latin1(sideMark(sideOf(*choices.sides, word))) : QString();
}

ListRow wordRow(const Lexicon& lexicon, const char* word, const RowChoices& choices)
{
    ListRow row;
    row.word = latin1(word);
    row.bare = capitals(word);
    if (choices.ranks) {
        // rankLength counts only the rank's own characters, not the space after it: rank 30 gives
        // "30 " with rankLength 2.
        row.text = rankText(probabilityRank(lexicon, word));
        row.rankLength = row.text.size();
        row.text += QLatin1Char(' ');
    }
    if (choices.hooks) {
        // "front WORD back": the front hooks never hold a space.
        QString hooked = latin1(hookedLine(lexicon, word).c_str());
        // The word starts just after the first space of the hooked line. With "30 " before "s CARE
        // drstx", indexOf gives 1, so wordStart is 3 + 1 + 1 = 5, pointing at the C.
        row.wordStart = row.text.size() + hooked.indexOf(QLatin1Char(' ')) + 1;
        row.text += hooked;
    } else {
        row.wordStart = row.text.size();
        row.text += row.word;
    }
    // Ending at the word keeps the lower-case back hooks from being taken for wildcard letters.
    row.wildEnd = row.wordStart + row.word.size();
    if (QString mark = markOf(choices, word); !mark.isEmpty())
        row.text += QLatin1Char(' ') + mark;
    return row;
}

ListRow alphagramRow(const Lexicon& lexicon, const AlphagramRow& group, const RowChoices& choices)
{
    ListRow row;
    row.word = latin1(group.words.front());
    if (choices.ranks) {
        // best is the smallest positive rank among the group's words. Unranked words are skipped,
        // and if none has a rank, best stays 0 and the row shows "-".
        std::int32_t best = 0;
        for (const char* word : group.words)
            if (std::int32_t rank = probabilityRank(lexicon, word); rank > 0 && (best == 0 || rank < best))
                best = rank;
        row.text = rankText(best);
        row.rankLength = row.text.size();
        row.text += QLatin1Char(' ');
    }
    row.wordStart = row.text.size();
    // The alphagram goes into bare as given, while each word after it is raised to capitals.
    row.bare = latin1(group.alphagram.c_str());
    row.text += row.bare;
    for (const char* word : group.words) {
        row.text += QLatin1Char(' ') + latin1(word);
        row.bare += QLatin1Char(' ') + capitals(word);
        if (QString mark = markOf(choices, word); !mark.isEmpty())
            row.text += QStringLiteral(" (%1)").arg(mark);
    }
    // The marks are capitals, so every lower-case letter of the row is a wildcard's.
    row.wildEnd = row.text.size();
    return row;
}

} // namespace

std::vector<ListRow> listRows(const Lexicon& lexicon, const ResultList& list, const RowChoices& choices)
{
    std::vector<ListRow> rows;
    // Alphagram rows take no hooks, so choices.hooks only matters on the word path.
    if (choices.alphagrams) {
        std::vector<AlphagramRow> groups = alphagramRows(list);
        rows.reserve(groups.size());
        for (const AlphagramRow& group : groups)
            rows.push_back(alphagramRow(lexicon, group, choices));
        return rows;
    }
    rows.reserve(std::size_t(resultCount(list)));
    for (std::int32_t i = 0; i < resultCount(list); ++i)
        rows.push_back(wordRow(lexicon, wordAt(list, i), choices));
    return rows;
}

void setRow(QListWidgetItem& item, const ListRow& row)
{
    item.setText(row.text);
    item.setData(WordRole, row.word);
    item.setData(BareTextRole, row.bare);
    item.setData(RankLengthRole, int(row.rankLength));
    item.setData(WordStartRole, int(row.wordStart));
    item.setData(WildEndRole, int(row.wildEnd));
}

QString rowBareText(const QListWidgetItem& item)
{
    QVariant bare = item.data(BareTextRole);
    // An item that setRow never filled falls back to its word in capitals.
    return bare.isValid() ? bare.toString() : capitals(toEightBit(rowWord(item)).c_str());
}

RowColumns rowColumns(const QFontMetrics& metrics, const std::vector<ListRow>& rows)
{
    qsizetype rankLength = 0;
    qsizetype frontLength = 0;
    for (const ListRow& row : rows) {
        rankLength = std::max(rankLength, row.rankLength);
        // The front hooks run from just after the rank's space to the space before the word. For
        // "30 s CARE", that is 5 - 1 - 3 = 1. A row without hooks gives -1, which max keeps from
        // counting.
        qsizetype frontStart = row.rankLength > 0 ? row.rankLength + 1 : 0;
        frontLength = std::max(frontLength, row.wordStart - 1 - frontStart);
    }
    RowColumns columns;
    if (rankLength > 0) {
        // Starting from '-' covers a row whose rank shows as a dash.
        int widestDigit = metrics.horizontalAdvance(QLatin1Char('-'));
        for (char c = '0'; c <= '9'; ++c)
            widestDigit = std::max(widestDigit, metrics.horizontalAdvance(QLatin1Char(c)));
        // The width is counted in characters times the widest glyph, so no row's text is laid out.
        columns.rank = int(rankLength) * widestDigit;
    }
    if (frontLength > 0) {
        int widestLetter = metrics.horizontalAdvance(QLatin1Char('-'));
        for (char c = 'a'; c <= 'z'; ++c)
            widestLetter = std::max(widestLetter, metrics.horizontalAdvance(QLatin1Char(c)));
        columns.frontHooks = int(frontLength) * widestLetter;
    }
    return columns;
}

int rankGap(const QFontMetrics& metrics) { return metrics.horizontalAdvance(QLatin1Char('0')); }

QString sideMarksLegend() { return QStringLiteral("USA: only in the USA list; UK: only in the UK list"); }

QByteArray listFileBytes(const QListWidget& list)
{
    QString text;
    for (int i = 0; i < list.count(); ++i)
        text += rowBareText(*list.item(i)) + QLatin1Char('\n');
    return text.toUtf8();
}

} // namespace tessaro::app
