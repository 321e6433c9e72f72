#include "app/DialogTemplates.h"

#include "search/SearchInput.h"

namespace tessaro::app {
namespace {

constexpr const char* DialogFont = "Tahoma";
constexpr int DialogPoints = 9;

using K = ControlKind;

// The board row shows only for the Fit search and keeps its place the rest of
// the time, right under the rack it goes with; the line of where the
// dictionary's words come from stands right under its name; the conditions
// row sits between the choices and the words they narrow. The window adds rows of its own (see
// main_window in the header): the study conditions' summary under the
// conditions', the pages' buttons under the list, the marks' legend under them.
constexpr ControlTemplate MainControls[] = {
    {NoControlId, K::RightLabel, "&Input", 16, 4, 29, 8},
    {main_window::Input, K::Edit, "", 50, 4, 78, 12, UpperCase | GrowsRight, 0, MaxInputLength},
    {main_window::BoardLabel, K::RightLabel, "B&oard", 16, 20, 29, 8, Hidden},
    {main_window::Board, K::Edit, "", 50, 18, 78, 12, UpperCase | GrowsRight | Hidden, 0, MaxInputLength},
    {NoControlId, K::RightLabel, "Search &Type", 0, 34, 45, 8},
    {main_window::SearchType, K::DropDownList, "", 50, 32, 78, 45, GrowsRight},
    {NoControlId, K::RightLabel, "Sort &By", 12, 48, 32, 8},
    {main_window::SortType, K::DropDownList, "", 50, 46, 78, 40, GrowsRight},
    {NoControlId, K::RightLabel, "&Dictionary", 6, 60, 37, 10},
    {main_window::Dictionary, K::DropDownList, "", 50, 60, 78, 40, GrowsRight},
    // Where the chosen dictionary's words come from, right under its name.
    {main_window::DictionarySource, K::Label, "", 7, 74, 121, 8 * main_window::DictionarySourceLines, GrowsRight},
    {main_window::SmallCaps, K::CheckBox, "Use Small &Caps for Wildcard Matches", 7, 91, 121, 10, Disabled},
    {main_window::Conditions, K::PushButton, "Co&nditions...", 7, 104, 56, 12},
    {main_window::ConditionsShown, K::Label, "", 67, 106, 61, 8, OneLine | GrowsRight},
    {main_window::WordList, K::ListBox, "", 7, 131, 76, 66, VerticalScroll | GrowsRight | GrowsDown},
    {main_window::Count, K::Label, "Number of words: 0", 7, 120, 76, 8, OneLine | GrowsRight},
    {main_window::Search, K::DefaultPushButton, "&Search", 92, 121, 36, 12, MovesRight},
    {main_window::Clear, K::PushButton, "C&lear", 92, 137, 36, 12, MovesRight},
    {main_window::Judge, K::PushButton, "&Judge", 92, 153, 36, 12, MovesRight},
    {main_window::Help, K::PushButton, "Hel&p", 92, 169, 36, 11, MovesRight},
    {main_window::About, K::PushButton, "&About", 92, 186, 36, 11, MovesRight},
};

constexpr ControlTemplate SplashControls[] = {
    {NoControlId, K::Icon, nullptr, 0, 8, 20, 20, NoStyle, ApplicationIcon},
    {NoControlId, K::Label, "Pocket Tessaro " TESSARO_VERSION "\nby the Tessaro developers", 20, 8, 112, 20},
};

constexpr ControlTemplate AboutControls[] = {
    // The texts start right of the icon's whole box, whatever the font makes of it.
    {NoControlId, K::Icon, nullptr, 4, 4, 20, 20, NoStyle, ApplicationIcon},
    {NoControlId, K::Label, "Pocket Tessaro version " TESSARO_VERSION "\nThe Tessaro Project", 28, 4, 104, 16},
    {NoControlId, K::Label, "Written by\nthe Tessaro developers", 28, 28, 104, 19},
    {about_window::Summary, K::Label, "", 4, 56, 128, 64},
    // Below the summary, as tall as its lines need: the window grows to hold it.
    {about_window::Sources, K::Label, "", 4, 120, 128, 0},
    // The user's own word lists, below the folders they are read from.
    {about_window::AddWordList, K::PushButton, "&Add word list...", 4, 124, 60, 12},
    {about_window::RemoveWordList, K::PushButton, "&Remove word list...", 68, 124, 60, 12},
    {about_window::BackToShipped, K::PushButton, "&Back to the shipped list", 4, 140, 60, 12},
};

constexpr ControlTemplate JudgeControls[] = {
    {NoControlId, K::Label, "&Word(s) to Challenge", 5, 5, 75, 10},
    {judge_window::Words, K::MultiLineEdit, "", 5, 15, 124, 40, UpperCase | VerticalScroll | WantReturn | GrowsRight},
    {judge_window::Smile, K::Icon, nullptr, 5, 60, 20, 20, Hidden, SmilingFaceIcon},
    {judge_window::Frown, K::Icon, nullptr, 5, 60, 20, 20, Hidden, FrowningFaceIcon},
    // The verdict's type grows with the window.
    {judge_window::Verdict, K::Label, "", 30, 60, 99, 20, GrowsRight | GrowsDown},
    {judge_window::Challenge, K::PushButton, "&Challenge!", 5, 84, 48, 14, Disabled | MovesDown},
    {judge_window::Clear, K::PushButton, "C&lear", 57, 84, 34, 14, MovesDown},
    {judge_window::Help, K::PushButton, "Hel&p", 95, 84, 34, 14, MovesDown | MovesRight},
    {judge_window::Club, K::PushButton, "Cl&ub mode (F11)", 5, 102, 60, 14, MovesDown},
    {NoControlId, K::RightLabel, "Clears &after (s)", 66, 105, 40, 8, MovesDown},
    {judge_window::ClearAfter, K::NumberBox, "", 108, 102, 21, 14, MovesDown},
    {judge_window::KeepLog, K::CheckBox, "&Keep a log of the challenges", 5, 119, 124, 10, MovesDown},
    {judge_window::LogPlace, K::Label, "", 5, 130, 124, 8, OneLine | MovesDown | GrowsRight},
    // The Dictionary row, the window's own, goes here, from y 140.
    {judge_window::JudgedBy, K::Label, "", 5, 156, 124, 8, OneLine | MovesDown | GrowsRight},
    // Where the words of the dictionary judged by come from, under its name.
    {judge_window::Source, K::Label, "", 5, 165, 124, 8 * judge_window::SourceLines, MovesDown | GrowsRight},
};

// A length of 0 shows as "any": no bound.
constexpr ControlTemplate ConditionsControls[] = {
    {NoControlId, K::RightLabel, "&Minimum length", 4, 6, 60, 8},
    {conditions_window::MinLength, K::NumberBox, "", 68, 4, 34, 12},
    {NoControlId, K::RightLabel, "Ma&ximum length", 4, 22, 60, 8},
    {conditions_window::MaxLength, K::NumberBox, "", 68, 20, 34, 12},
    {NoControlId, K::RightLabel, "&Include letters", 4, 38, 60, 8},
    {conditions_window::Include, K::Edit, "", 68, 36, 62, 12, UpperCase, 0, conditions_window::MaxLetters},
    {NoControlId, K::RightLabel, "&Exclude letters", 4, 54, 60, 8},
    {conditions_window::Exclude, K::Edit, "", 68, 52, 62, 12, UpperCase, 0, conditions_window::MaxLetters},
    // The study conditions' four rows (a rank band, a number of anagrams) go
    // here, from y 68, laid out by the window itself.
    {conditions_window::Accept, K::DefaultPushButton, "OK", 4, 136, 38, 14},
    {conditions_window::ClearAll, K::PushButton, "&Clear", 48, 136, 38, 14},
    {CancelCommand, K::PushButton, "Cancel", 92, 136, 38, 14},
};

constexpr ControlTemplate LoadingControls[] = {
    {NoControlId, K::CentredLabel, "Loading lexicon...", 4, 12, 126, 8},
};

// A word of the list, for study: its hooks and anagrams above what it means.
constexpr ControlTemplate DetailsControls[] = {
    {details_window::Word, K::Label, "", 5, 4, 190, 14, OneLine | GrowsRight},
    {details_window::Hooks, K::Label, "", 5, 20, 190, 16, GrowsRight},
    {details_window::Anagrams, K::Label, "", 5, 37, 190, 16, GrowsRight},
    {details_window::Definitions, K::MultiLineEdit, "", 5, 55, 190, 104, VerticalScroll | GrowsRight | GrowsDown},
    {details_window::Source, K::Label, DefinitionSourcesText, 5, 166, 146, 8,
     OneLine | MovesDown | GrowsRight},
    {details_window::Close, K::DefaultPushButton, "Close", 155, 163, 40, 14, MovesRight | MovesDown},
};

constexpr DialogTemplate Templates[] = {
    {main_window::Template, 135, 226, VisibleAtCreation | ApplicationFrame | Resizable, "", DialogFont, DialogPoints, MainControls},
    {splash_window::Template, 134, 35, VisibleAtCreation | HasCaption, "Pocket Tessaro", DialogFont, DialogPoints,
     SplashControls},
    {about_window::Template, 135, 123, HasCaption | SystemMenu, "About Pocket Tessaro", DialogFont, DialogPoints,
     AboutControls},
    {judge_window::Template, 134, 182, HasCaption | SystemMenu | Resizable, "Word Judge", DialogFont, DialogPoints,
     JudgeControls},
    {conditions_window::Template, 170, 156, HasCaption | SystemMenu, "Conditions", DialogFont, DialogPoints,
     ConditionsControls},
    {loading_window::Template, 134, 32, VisibleAtCreation | HasCaption, "Pocket Tessaro", DialogFont, DialogPoints,
     LoadingControls},
    {details_window::Template, 200, 181, HasCaption | SystemMenu | Resizable, "Word Details", DialogFont, DialogPoints,
     DetailsControls},
};

} // namespace

const DialogTemplate* findDialogTemplate(int id)
{
    for (const DialogTemplate& t : Templates)
        if (t.id == id)
            return &t;
    return nullptr;
}

} // namespace tessaro::app
