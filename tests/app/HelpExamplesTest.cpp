// Every example on the help pages, the window program's and the web app's,
// run on each installed dictionary: what a page says a search finds, it finds.
// The examples are marked up in the pages themselves (see the comment at the
// top of WordSearch.htp), so a page and its test cannot drift apart.
#include "app/HelpViewer.h"
#include "lexicon/LexiconFile.h"
#include "lexicon/PlayJudge.h"
#include "lexicon/WordGraph.h"
#include "results/ResultList.h"
#include "search/Searches.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace tessaro;

namespace {

struct Claim {
    QString kind; // finds, exactly, inorder, misses, count or verdict
    QStringList words;
};

struct Example {
    bool judge = false; // a play for the Word Judge rather than a search
    std::int32_t searchType = PatternSearch;
    std::int32_t sortType = 0;
    int smallCaps = 0;
    QString input;
    QString board; // the board pattern of a Fit search
    SearchConditions conditions;
    std::vector<Claim> claims;
};

// The web app's help pages are written for a phone and a browser rather than
// for windows and keys, and sit with the rest of the site.
constexpr const char* WebHelpFolder = TESSARO_HELP_SOURCE "/../../web/site/help";

struct HelpPage {
    const char* testName;
    const char* folder;
    const char* file;
};

void PrintTo(const HelpPage& page, std::ostream* out) { *out << page.folder << '/' << page.file; }

QString readPage(const HelpPage& page)
{
    QFile file(QLatin1String(page.folder) + QLatin1Char('/') + QLatin1String(page.file));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString plainText(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText().trimmed(); }

std::int32_t searchTypeOf(const QStringList& classes)
{
    if (classes.contains(QStringLiteral("anagram")))
        return AnagramSearch;
    if (classes.contains(QStringLiteral("build")))
        return BuildSearch;
    if (classes.contains(QStringLiteral("fit")))
        return FitSearch;
    return PatternSearch;
}

// A condition is stated in the example's text, each in a span of its own:
// "min" and "max" lengths, letters a word is "with" and "without".
void readCondition(const QString& kind, const QString& text, SearchConditions& conditions)
{
    bool isNumber = false;
    if (kind == QLatin1String("min") || kind == QLatin1String("max")) {
        (kind == QLatin1String("min") ? conditions.minLength : conditions.maxLength) = text.toInt(&isNumber);
        EXPECT_TRUE(isNumber) << text.toStdString();
    } else
        EXPECT_EQ(conditionLetters(text.toStdString(), kind == QLatin1String("with") ? conditions.include
                                                                                      : conditions.exclude),
                  nullptr)
            << text.toStdString();
}

std::vector<Example> examplesOf(const QString& page)
{
    static const QRegularExpression exampleElement(
        QStringLiteral(R"re(<(tr|p) class="example ([a-z ]+)">(.*?)</\1>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression inputElement(QStringLiteral(R"re(class="ex">([^<]*)<)re"));
    static const QRegularExpression boardElement(QStringLiteral(R"re(class="board">([^<]*)<)re"));
    static const QRegularExpression conditionSpan(
        QStringLiteral(R"re(<span class="(min|max|with|without)">([^<]*)</span>)re"));
    static const QRegularExpression claimSpan(
        QStringLiteral(R"re(<span class="(finds|exactly|inorder|misses|count|verdict)">([^<]*)</span>)re"));
    std::vector<Example> examples;
    for (const QRegularExpressionMatch& match : exampleElement.globalMatch(page)) {
        QStringList classes = match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        Example example;
        example.judge = classes.contains(QStringLiteral("judge"));
        example.searchType = searchTypeOf(classes);
        example.sortType = classes.contains(QStringLiteral("length")) ? 1 : 0;
        example.smallCaps = classes.contains(QStringLiteral("smallcaps")) ? 1 : 0;
        example.input = plainText(inputElement.match(match.captured(3)).captured(1));
        example.board = plainText(boardElement.match(match.captured(3)).captured(1));
        for (const QRegularExpressionMatch& condition : conditionSpan.globalMatch(match.captured(3)))
            readCondition(condition.captured(1), plainText(condition.captured(2)), example.conditions);
        for (const QRegularExpressionMatch& claim : claimSpan.globalMatch(match.captured(3))) {
            QString text = plainText(claim.captured(2));
            QStringList words = claim.captured(1) == QLatin1String("verdict")
                                    ? QStringList{text}
                                    : text.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
            example.claims.push_back({claim.captured(1), words});
        }
        examples.push_back(example);
    }
    return examples;
}

struct Found {
    QStringList words;
    std::int32_t count = 0;
};

// The Word Judge's verdict on the play, as its window words it.
QString verdict(const Lexicon& lexicon, const QString& play)
{
    return QString::fromLatin1(playVerdictText(judgePlay(lexicon, play.toStdString())));
}

Found run(const Lexicon& lexicon, const Example& example)
{
    if (example.judge)
        return {{verdict(lexicon, example.input)}, 1};
    ResultList list(2000, 4096);
    std::string text = example.input.toStdString();
    std::string board = example.board.toStdString();
    Found found;
    found.count = runSearch(lexicon, example.searchType, example.sortType, example.smallCaps, text.c_str(), list,
                            example.conditions, board.c_str());
    for (std::int32_t i = 0; i < resultCount(list); ++i)
        found.words << QString::fromLatin1(wordAt(list, i));
    return found;
}

bool inOrder(const QStringList& found, const QStringList& words)
{
    qsizetype from = 0;
    for (const QString& word : words) {
        from = found.indexOf(word, from);
        if (from < 0)
            return false;
        ++from;
    }
    return true;
}

void checkClaim(const Found& found, const Claim& claim)
{
    SCOPED_TRACE(claim.kind.toStdString() + ": " + claim.words.join(QLatin1Char(' ')).toStdString());
    if (claim.kind == QLatin1String("count")) {
        ASSERT_EQ(claim.words.size(), 1);
        EXPECT_EQ(QString::number(found.count), claim.words[0]);
    } else if (claim.kind == QLatin1String("exactly") || claim.kind == QLatin1String("verdict")) {
        EXPECT_EQ(found.words, claim.words);
    } else if (claim.kind == QLatin1String("inorder")) {
        EXPECT_TRUE(inOrder(found.words, claim.words));
    } else {
        bool wanted = claim.kind == QLatin1String("finds");
        for (const QString& word : claim.words)
            EXPECT_EQ(found.words.contains(word), wanted) << word.toStdString();
    }
}

class HelpExamples : public ::testing::TestWithParam<HelpPage> {};

TEST_P(HelpExamples, HoldOnEveryInstalledDictionary)
{
    QString page = readPage(GetParam());
    ASSERT_FALSE(page.isEmpty());
    std::vector<Example> examples = examplesOf(page);
    // Every input shown as an example is one that is checked.
    EXPECT_EQ(qsizetype(examples.size()), page.count(QStringLiteral("class=\"ex\"")));
    // Likewise every board, which only a Fit search has.
    qsizetype boards = 0;
    for (const Example& example : examples) {
        EXPECT_FALSE(example.input.isEmpty());
        EXPECT_EQ(example.board.isEmpty(), example.searchType != FitSearch) << example.input.toStdString();
        boards += example.board.isEmpty() ? 0 : 1;
        EXPECT_FALSE(example.claims.empty()) << example.input.toStdString() << " claims nothing";
    }
    EXPECT_EQ(boards, page.count(QStringLiteral("class=\"board\"")));

    for (const char* file : {"NA.wgd", "UK.wgd", "UKNA.wgd"}) {
        SCOPED_TRACE(file);
        std::string path = std::string(TESSARO_LEXICON_FOLDER "/") + file;
        Lexicon lexicon;
        Message message;
        if (!readLexiconFile(lexicon, path, message))
            GTEST_SKIP() << path << ": " << message.text << " (the default lexicons are not built)";
        for (const Example& example : examples) {
            SCOPED_TRACE(example.input.toStdString());
            Found found = run(lexicon, example);
            for (const Claim& claim : example.claims)
                checkClaim(found, claim);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpExamples,
                         ::testing::Values(HelpPage{"WordSearch", TESSARO_HELP_SOURCE, app::SearchHelpFile},
                                           HelpPage{"WordJudge", TESSARO_HELP_SOURCE, app::JudgeHelpFile},
                                           HelpPage{"WebWordSearch", WebHelpFolder, "WordSearch.html"},
                                           HelpPage{"WebWordJudge", WebHelpFolder, "WordJudge.html"}),
                         [](const auto& info) { return std::string(info.param.testName); });

} // namespace
