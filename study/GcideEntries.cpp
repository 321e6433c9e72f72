#include "study/GcideEntries.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace tessaro {
namespace {

bool isLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool startsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// ---- Letters written in brackets -------------------------------------------

// Marks written before a letter: macron, breve, acute, grave, diaeresis,
// tilde, dot, short, cedilla, ring.
constexpr std::string_view MarksBefore = "=^'`\"~.-,*";

struct NamedLetter {
    const char* code;
    const char* plain;
};
constexpr NamedLetter NamedLetters[] = {
    {"imac", "i"}, {"aum", "a"},    {"eth", "th"},     {"thorn", "th"},  {"ng", "ng"},     {"asl", "a"},
    {"add", "a"},  {"udd", "u"},    {"yogh", "y"},     {"dsdot", "d"},   {"root", ""},     {"deg", " degrees"},
    {"sect", "section "}, {"alpha", "alpha"}, {"beta", "beta"}, {"gamma", "gamma"}, {"delta", "delta"},
    {"Delta", "delta"}, {"pi", "pi"},  {"phi", "phi"},  {"mu", "mu"},  {"ae", "ae"}, {"oe", "oe"},
    {"AE", "AE"},  {"OE", "OE"},  {"th", "th"},
};

// The plain letters of a bracketed letter code, or false when the brackets
// hold something else (a label such as [Obs.], or a reference).
bool plainLetters(std::string_view code, std::string& letters)
{
    for (const NamedLetter& named : NamedLetters)
        if (code == named.code) {
            letters = named.plain;
            return true;
        }
    auto allLetters = [](std::string_view s) {
        return !s.empty() && s.size() <= 2 && std::all_of(s.begin(), s.end(), isLetter);
    };
    if (code.size() >= 2 && MarksBefore.find(code.front()) != std::string_view::npos && allLetters(code.substr(1))) {
        letters = code.substr(1);
        return true;
    }
    if (code.size() >= 2 && code.back() == '^' && allLetters(code.substr(0, code.size() - 1))) {
        letters = code.substr(0, code.size() - 1);
        return true;
    }
    return false;
}

// Replaces every bracketed letter code with its letters and takes the braces
// off; other brackets stay.
std::string withPlainLetters(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (c == '{' || c == '}')
            continue;
        if (c == '[') {
            std::size_t close = text.find(']', at + 1);
            std::string letters;
            if (close != std::string_view::npos && close - at <= 7
                && plainLetters(text.substr(at + 1, close - at - 1), letters)) {
                out += letters;
                at = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string foldedSpaces(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The usage labels at the end of a sense ("[Obs.]", "[Colloq.]"), which a cut
// example or quotation must not take with it.
std::string takeTrailingLabels(std::string& text)
{
    std::string labels;
    while (!text.empty() && text.back() == ']') {
        std::size_t open = text.rfind('[');
        if (open == std::string::npos)
            break;
        labels = text.substr(open) + (labels.empty() ? "" : " ") + labels;
        text.erase(open);
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
    }
    return labels;
}

// Drops quotations that follow the sense itself: `to shut up. "Caged and
// starved."`; a quoted word inside the sense stays.
void dropTrailingQuotations(std::string& text)
{
    while (text.size() >= 2 && (text.back() == '"' || (text.back() == '.' && text[text.size() - 2] == '"'))) {
        std::size_t end = text.back() == '"' ? text.size() - 1 : text.size() - 2;
        std::size_t open = text.rfind('"', end - 1);
        if (open == std::string::npos || open < 2 || text[open - 1] != ' '
            || std::string_view(".;:").find(text[open - 2]) == std::string_view::npos)
            return;
        text.erase(open - 1);
    }
}

void cutLongText(std::string& text)
{
    if (text.size() <= MaxGcideSenseLength)
        return;
    std::size_t sentence = text.rfind(". ", MaxGcideSenseLength - 1);
    if (sentence != std::string::npos && sentence >= MaxGcideSenseLength / 4) {
        text.erase(sentence + 1);
        return;
    }
    std::size_t space = text.rfind(' ', MaxGcideSenseLength - 4);
    text.erase(space == std::string::npos ? MaxGcideSenseLength - 3 : space);
    while (!text.empty() && std::string_view(" ,;:").find(text.back()) != std::string_view::npos)
        text.pop_back();
    text += "...";
}

// ---- An entry's lines and blocks ---------------------------------------------

std::size_t indentOf(std::string_view line)
{
    std::size_t indent = 0;
    while (indent < line.size() && line[indent] == ' ')
        ++indent;
    return indent;
}

// A line alone in square brackets that says where the text above came from;
// a usage label alone on its line ("[Obs.]") is not one.
bool isSourceLine(std::string_view line)
{
    line = trimmed(line);
    // The last line of an entry may run on into the next entry's headword.
    std::size_t close = line.find(']');
    if (line.size() < 2 || line.front() != '[' || close == std::string_view::npos)
        return false;
    line = line.substr(0, close + 1);
    for (const char* mark : {"Webster", "WordNet", "PJC", "RDH", "RHUD", "Century", "+", "[AS]"})
        if (line.find(mark) != std::string_view::npos)
            return true;
    return std::any_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "1. ", "12. " at the start of a trimmed line: the number's length and its
// ". ", or 0.
std::size_t senseNumberLength(std::string_view line)
{
    std::size_t digits = 0;
    while (digits < line.size() && digits < 3 && std::isdigit(static_cast<unsigned char>(line[digits])))
        ++digits;
    if (digits == 0 || line.size() < digits + 2 || line[digits] != '.' || line[digits + 1] != ' ')
        return 0;
    return digits + 2;
}

// A line without the citation that ends it ("--Shak.", "--H. W. Poole."): a
// "--" straight before a capital letter. "; -- used of ..." is text.
std::string withoutCitation(std::string_view line)
{
    for (std::size_t at = line.find("--"); at != std::string_view::npos; at = line.find("--", at + 2))
        if (at + 2 < line.size() && std::isupper(static_cast<unsigned char>(line[at + 2]))) {
            // A citation inside an etymology ends at its bracket, which stays.
            std::size_t close = line.find(']', at);
            return std::string(line.substr(0, at))
                 + (close == std::string_view::npos ? "" : withoutCitation(line.substr(close)));
        }
    return std::string(line);
}

struct Block {
    std::size_t indent = 0;
    bool numbered = false;
    std::string text; // its lines without citations, joined by spaces
    std::string source;
};

std::vector<Block> blocksOf(std::string_view entry)
{
    std::vector<Block> blocks;
    bool open = false;
    while (!entry.empty()) {
        std::size_t end = entry.find('\n');
        std::string_view line = entry.substr(0, end);
        entry.remove_prefix(end == std::string_view::npos ? entry.size() : end + 1);
        std::string_view text = trimmed(line);
        if (text.empty()) {
            open = false;
            continue;
        }
        if (isSourceLine(text)) {
            if (open)
                blocks.back().source = std::string(text);
            open = false;
            continue;
        }
        std::size_t number = indentOf(line) < 8 ? senseNumberLength(text) : 0;
        if (!open || number > 0) {
            blocks.push_back({indentOf(line), number > 0, {}, {}});
            text.remove_prefix(number);
            open = true;
        }
        blocks.back().text += " ";
        blocks.back().text += withoutCitation(text);
    }
    return blocks;
}

// ---- The head ----------------------------------------------------------------

// A headword spelling between backslashes as a word of the lexicons: only its
// letters, in upper case (`Cat" o' nine" tails`` is CATONINETAILS).
std::string headwordLetters(std::string_view spelling)
{
    std::string word;
    for (char c : withPlainLetters(spelling))
        if (isLetter(c))
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

// Skips a group that opens at `at` with `open`, nested groups in it too; the
// place after it, or npos when it is not closed.
std::size_t afterGroup(std::string_view text, std::size_t at, char open, char close)
{
    int depth = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] == open)
            ++depth;
        else if (text[i] == close && --depth == 0)
            return i + 1;
    }
    return std::string_view::npos;
}

std::size_t skipSpaces(std::string_view text, std::size_t at)
{
    while (at < text.size() && text[at] == ' ')
        ++at;
    return at;
}

// The words of a part of speech as GCIDE abbreviates them.
constexpr const char* PartWords[] = {"n.",     "v.",     "t.",      "i.",     "a.",      "adj.",    "adv.",
                                     "pl.",    "sing.",  "prop.",   "pr.",    "p.",      "imp.",    "vb.",
                                     "obs.",   "interj.", "prep.",  "conj.",  "pron.",   "&",       "fem.",
                                     "masc.",  "pred.",  "prenom.", "superl.", "compar.", "pres.",  "3d",
                                     "pers.",  "or",     "poss.",   "obj.",   "inf."};

bool isPartWord(std::string_view word)
{
    while (!word.empty() && (word.back() == ',' || word.back() == ';'))
        word.remove_suffix(1);
    return std::any_of(std::begin(PartWords), std::end(PartWords), [&](const char* w) { return word == w; });
}

// What a form of another word is, in words: "imp. & p. p." is "past tense and
// past participle", "n. pl." is "plural".
std::string inflectionWords(const std::vector<std::string>& part)
{
    struct Expansion {
        std::vector<std::string> abbreviation;
        const char* words;
    };
    static const Expansion expansions[] = {
        {{"p.", "p."}, "past participle"}, {{"p.", "pr."}, "present participle"}, {{"imp."}, "past tense"},
        {{"pres."}, "present"},           {{"pl."}, "plural"},                   {{"obs."}, "obsolete"},
        {{"&"}, "and"},                   {{"3d"}, "third"},                     {{"pers."}, "person"},
        {{"sing."}, "singular"},          {{"compar."}, "comparative"},          {{"superl."}, "superlative"},
        {{"vb.", "n."}, "verbal noun"},   {{"n."}, ""},                          {{"a."}, ""},
    };
    std::string words;
    for (std::size_t at = 0; at < part.size();) {
        const Expansion* found = nullptr;
        for (const Expansion& e : expansions)
            if (at + e.abbreviation.size() <= part.size()
                && std::equal(e.abbreviation.begin(), e.abbreviation.end(), part.begin() + std::ptrdiff_t(at))) {
                found = &e;
                break;
            }
        std::string next = found ? found->words : part[at];
        words += words.empty() || next.empty() ? "" : " ";
        words += next;
        at += found ? found->abbreviation.size() : 1;
    }
    return words;
}

// The kind of an entry's senses from the words of its part of speech; false
// when they name none.
bool partKind(const std::vector<std::string>& part, bool inflection, ItemKind& kind)
{
    auto at = [&](std::size_t i) { return i < part.size() ? std::string_view(part[i]) : std::string_view(); };
    std::size_t i = 0;
    while (at(i) == "obs.")
        ++i;
    std::string_view first = at(i);
    std::string_view second = at(i + 1);
    if (inflection) {
        auto has = [&](const char* w) { return std::find(part.begin(), part.end(), w) != part.end(); };
        kind = has("pl.") ? ItemKind::GcideNoun
             : has("compar.") || has("superl.") ? ItemKind::GcideAdjective
                                                 : ItemKind::GcideVerb;
        return true;
    }
    if ((first == "prop." || first == "pr.") && second == "n.")
        kind = ItemKind::GcideName;
    else if (first == "prop." && (second == "a." || second == "adj."))
        kind = ItemKind::GcideAdjective;
    else if (first == "n.")
        kind = ItemKind::GcideNoun;
    else if (first == "v." || first == "imp." || (first == "p." && second == "p."))
        kind = ItemKind::GcideVerb;
    else if (first == "a." || first == "adj." || (first == "p." && second == "a.") || first == "pred."
             || first == "superl." || first == "compar.")
        kind = ItemKind::GcideAdjective;
    else if (first == "adv.")
        kind = ItemKind::GcideAdverb;
    else if (first == "interj.")
        kind = ItemKind::GcideInterjection;
    else if (first == "prep.")
        kind = ItemKind::GcidePreposition;
    else if (first == "conj.")
        kind = ItemKind::GcideConjunction;
    else if (first == "pron.")
        kind = ItemKind::GcidePronoun;
    else if (first == "vb." && second == "n.")
        kind = ItemKind::GcideNoun;
    else
        return false;
    return true;
}

// The spellings an etymology names as the entry's own, "[Written also
// {ambassador}.]" or "[Also {Aum}, {Um}.]": the braced words after "also" to
// the end of its clause.
void addOtherSpellings(std::string_view etymology, std::vector<std::string>& headwords)
{
    for (std::string_view mark : {"Written also ", "written also ", "Also "}) {
        std::size_t at = etymology.find(mark);
        if (at == std::string_view::npos)
            continue;
        std::size_t end = etymology.find_first_of(";]", at);
        std::string_view clause = etymology.substr(at, end == std::string_view::npos ? end : end - at);
        for (std::size_t open = clause.find('{'); open != std::string_view::npos; open = clause.find('{', open + 1)) {
            std::size_t close = clause.find('}', open);
            if (close == std::string_view::npos)
                break;
            headwords.push_back(headwordLetters(clause.substr(open + 1, close - open - 1)));
        }
        return;
    }
}

// The words in braces from `at` on, while only punctuation and "or" stand
// between them ("{Outbuilt} or {Outbuilded}; "); the place after the last.
std::size_t readBracedWords(std::string_view text, std::size_t at, std::vector<std::string>& words)
{
    while (true) {
        std::size_t from = at;
        while (from < text.size() && std::string_view(" ,;.").find(text[from]) != std::string_view::npos)
            ++from;
        if (startsWith(text.substr(from), "or "))
            from += 3;
        from = skipSpaces(text, from);
        if (from >= text.size() || text[from] != '{')
            return at;
        std::size_t close = text.find('}', from);
        if (close == std::string_view::npos)
            return at;
        words.push_back(headwordLetters(text.substr(from + 1, close - from - 1)));
        at = close + 1;
        // A pronunciation of the form may follow it.
        std::size_t next = skipSpaces(text, at);
        if (next < text.size() && text[next] == '(')
            at = std::min(afterGroup(text, next, '(', ')'), text.size());
    }
}

// The forms in braces that an inflection bracket of the head lists: "[imp. &
// p. p. {Outbuilt} or {Outbuilded}; p. pr. & vb. n. {Outbuilding}.]".
void addInflectedForms(std::string_view bracket, std::vector<std::string>& forms)
{
    std::string_view inner = bracket.substr(1);
    std::size_t end = inner.find(' ');
    if (!isPartWord(inner.substr(0, end)))
        return;
    for (std::size_t open = inner.find('{'); open != std::string_view::npos; open = inner.find('{', open + 1)) {
        std::size_t close = inner.find('}', open);
        if (close == std::string_view::npos)
            return;
        forms.push_back(headwordLetters(inner.substr(open + 1, close - open - 1)));
    }
}

// Takes off the words derived from the entry that end a sense ("serving as a
// soldier. -- {Mil"i*tant*ly}, adv."), keeping them as forms.
void takeDerivedWords(std::string& text, std::vector<std::string>& forms)
{
    std::size_t first = text.find("-- {");
    for (std::size_t at = first; at != std::string::npos; at = text.find("-- {", at + 4))
        readBracedWords(text, at + 3, forms);
    if (first != std::string::npos)
        text.erase(first);
}

struct Head {
    std::vector<std::string> headwords;
    std::vector<std::string> forms;
    ItemKind kind = ItemKind::GcideNoun;
    std::string inflection; // "past tense of Go", for an entry that is a form of another word
    std::string rest;       // the text after the head: a sense, when the senses are not numbered
};

Head readHead(std::string_view text)
{
    Head head;
    std::size_t at = text.find('\\');
    while (at != std::string_view::npos) {
        std::size_t close = text.find('\\', at + 1);
        if (close == std::string_view::npos)
            return head;
        head.headwords.push_back(headwordLetters(text.substr(at + 1, close - at - 1)));
        at = skipSpaces(text, close + 1);
        if (at < text.size() && text[at] == '(')
            at = skipSpaces(text, std::min(afterGroup(text, at, '(', ')'), text.size()));
        if (at < text.size() && text[at] == ',')
            at = skipSpaces(text, at + 1);
        // Another spelling of the same entry: ", Colour \Col"our\".
        std::size_t next = text.find('\\', at);
        std::size_t stop = text.find_first_of(".[", at);
        if (next == std::string_view::npos || (stop != std::string_view::npos && stop < next))
            break;
        at = next;
    }
    if (at == std::string_view::npos)
        return head;
    // The part of speech: its abbreviations, one word at a time.
    std::vector<std::string> part;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        std::string_view word = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (!isPartWord(word))
            break;
        std::string bare(word);
        while (bare.back() == ',' || bare.back() == ';')
            bare.pop_back();
        part.push_back(bare);
        at = end == std::string_view::npos ? text.size() : skipSpaces(text, end);
    }
    // "imp. of {Go}": the entry is a form of another word.
    bool inflection = false;
    if (!part.empty() && startsWith(text.substr(at), "of ")) {
        std::size_t begin = skipSpaces(text, at + 3);
        std::size_t end = text.find_first_of(".;[", begin);
        if (end == std::string_view::npos)
            end = text.size();
        std::string base = withPlainLetters(trimmed(text.substr(begin, end - begin)));
        if (!base.empty()) {
            head.inflection = inflectionWords(part) + " of " + base;
            inflection = true;
        }
        at = end;
    }
    // An entry that names no part of speech is a letter, a sign or an
    // abbreviation ("AE, a diphthong"): a noun's.
    if (!partKind(part, inflection, head.kind))
        head.kind = ItemKind::GcideNoun;
    // "n.; pl. {Journeymen}.": the forms the part of speech names.
    if (!inflection)
        at = readBracedWords(text, at, head.forms);
    at = skipSpaces(text, at);
    while (at < text.size() && (text[at] == '.' || text[at] == ',' || text[at] == ';'))
        at = skipSpaces(text, at + 1);
    // The inflected forms and the etymology, sometimes in two brackets
    // ("[Also {Aum}, {Um}.] [Skr. ...]"): other spellings it names are
    // headwords of the entry too.
    while (at < text.size() && text[at] == '[') {
        std::size_t end = afterGroup(text, at, '[', ']');
        std::string_view bracket = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        addOtherSpellings(bracket, head.headwords);
        addInflectedForms(bracket, head.forms);
        at = end == std::string_view::npos ? end : skipSpaces(text, end);
    }
    if (at < text.size())
        head.rest = std::string(trimmed(text.substr(at)));
    return head;
}

bool isPrintable(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

bool creditsWordNetAlone(const std::string& source)
{
    return source.find("WordNet") != std::string::npos && source.find("Webster") == std::string::npos;
}

} // namespace

bool readDictIndexLine(std::string_view line, DictIndexLine& entry)
{
    auto number = [](std::string_view digits, std::uint64_t& value) {
        static constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        if (digits.empty() || digits.size() > 10)
            return false;
        value = 0;
        for (char c : digits) {
            std::size_t digit = Digits.find(c);
            if (digit == std::string_view::npos)
                return false;
            value = value * 64 + digit;
        }
        return true;
    };
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::size_t first = line.find('\t');
    std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
    if (first == 0 || second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos)
        return false;
    entry.headword = std::string(line.substr(0, first));
    return number(line.substr(first + 1, second - first - 1), entry.offset)
        && number(line.substr(second + 1), entry.length);
}

std::string gcidePlainText(std::string_view text)
{
    std::string plain = foldedSpaces(withPlainLetters(text));
    std::string labels = takeTrailingLabels(plain);
    std::size_t example = plain.find("; as, ");
    if (example != std::string::npos && example > 0)
        plain.erase(example);
    dropTrailingQuotations(plain);
    while (!plain.empty() && (plain.back() == ';' || plain.back() == ',' || plain.back() == ' '))
        plain.pop_back();
    if (!plain.empty() && !labels.empty())
        plain += " ";
    for (std::size_t at = labels.find("[R.]"); at != std::string::npos; at = labels.find("[R.]", at))
        labels.replace(at, 4, "[Rare]");
    cutLongText(plain += labels);
    return plain;
}

GcideEntry readGcideEntry(std::string_view text)
{
    GcideEntry entry;
    std::vector<Block> blocks = blocksOf(text);
    if (blocks.empty() || blocks.front().indent != 0)
        return entry;
    Head head = readHead(blocks.front().text);
    // A sense may say how else its word is written: "[Written also {cantraip}.]".
    for (std::size_t at = text.find("[Written also "); at != std::string_view::npos;
         at = text.find("[Written also ", at + 1))
        addOtherSpellings(text.substr(at, text.find(']', at) - at), head.headwords);
    entry.headwords = std::move(head.headwords);
    entry.forms = std::move(head.forms);
    auto add = [&](std::string text, const std::string& source) {
        takeDerivedWords(text, entry.forms);
        std::string plain = gcidePlainText(text);
        // A sense is more than a label ("(Mach.)") or a lone bracket.
        bool words = std::count_if(plain.begin(), plain.end(), isLetter) >= 2 && plain.front() != '[';
        if (words && isPrintable(plain))
            entry.senses.push_back({head.kind, plain, creditsWordNetAlone(source)});
    };
    if (!head.rest.empty())
        add(head.rest, blocks.front().source);
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        std::string_view text = trimmed(block.text);
        if (startsWith(text, "Syn:") || startsWith(text, "Syn.")) // synonyms to the end
            break;
        if (startsWith(text, "--")) { // words derived from the entry, on lines of their own
            std::string derived(text);
            takeDerivedWords(derived, entry.forms);
        }
        bool aside = block.indent >= 8 || startsWith(text, "Note:") || startsWith(text, "{") || startsWith(text, "--")
                  || startsWith(text, "Usage:") || startsWith(text, "[");
        if (!aside)
            add(std::string(text), block.source);
    }
    if (entry.senses.empty() && !head.inflection.empty())
        add(head.inflection, blocks.front().source);
    // A form is another word than the entry's own, and a word at all.
    std::erase_if(entry.forms, [&](const std::string& form) {
        return form.size() < 2
            || std::find(entry.headwords.begin(), entry.headwords.end(), form) != entry.headwords.end();
    });
    return entry;
}

std::vector<GcideSense> gcideSenses(std::string_view text, std::string_view word)
{
    GcideEntry entry = readGcideEntry(text);
    if (std::find(entry.headwords.begin(), entry.headwords.end(), word) == entry.headwords.end())
        return {};
    return std::move(entry.senses);
}

} // namespace tessaro
