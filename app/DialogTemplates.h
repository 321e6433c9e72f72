#pragma once
// The program's dialog templates as data: each window and its controls, with
// positions and sizes in dialog units, exactly as the builder lays them out.
#include <span>

namespace tessaro::app {

enum class ControlKind {
    Label,             // left-aligned static text
    RightLabel,        // right-aligned static text
    CentredLabel,      // centred static text
    Edit,              // single-line edit
    MultiLineEdit,     // multi-line edit
    DropDownList,      // a list that drops down, no typing
    CheckBox,          // automatic check box
    ListBox,           // list of lines, no notifications
    PushButton,
    DefaultPushButton,
    Icon,              // one of the program's icons
    NumberBox,         // a whole number with up and down arrows; its range is set by its owner
};

// Control styles, combined as bits.
enum ControlStyle : unsigned {
    NoStyle = 0,
    Disabled = 1u << 0,       // created disabled
    Hidden = 1u << 1,         // created hidden
    UpperCase = 1u << 2,      // typed letters become capitals
    VerticalScroll = 1u << 3, // a vertical scroll bar
    WantReturn = 1u << 4,     // Enter inserts a new line
    OneLine = 1u << 5,        // a label that never wraps: its text fits its width
    // How a control follows a resizable window made larger than its template.
    GrowsRight = 1u << 6, // the right edge keeps its distance from the window's
    GrowsDown = 1u << 7,  // the bottom edge keeps its distance from the window's
    MovesRight = 1u << 8, // the whole control keeps its distance from the right edge
    MovesDown = 1u << 9,  // the whole control keeps its distance from the bottom edge
};

// Dialog styles, combined as bits.
enum DialogStyle : unsigned {
    VisibleAtCreation = 1u << 0,
    HasCaption = 1u << 1,
    SystemMenu = 1u << 2, // the window's close box
    // The program's own top-level window: the desktop's usual frame with its
    // close and minimise boxes, as the pocket shell gives its main window.
    ApplicationFrame = 1u << 3,
    // The user may make the window larger or maximise it; the template's size
    // is its smallest.
    Resizable = 1u << 4,
};

constexpr int NoControlId = -1; // labels and icons nobody addresses
constexpr int CancelCommand = 2; // the close command of every window

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text; // for Icon, unused
    int x, y, width, height;
    unsigned style = NoStyle;
    int icon = 0;        // for Icon: 102, 108 or 109
    int textLimit = 0;   // for Edit: most characters it holds (with UpperCase, spaces not counted), 0 for no limit
};

struct DialogTemplate {
    int id;
    int width, height; // of the client area
    unsigned style;
    const char* caption;
    const char* fontFamily;
    int fontPoints;
    std::span<const ControlTemplate> controls;
};

// The templates 101 (main search window), 104 (splash), 105 (About),
// 106 (Word Judge), 107 (loading), 110 (search conditions) and 111 (word
// details); nullptr for any other number.
const DialogTemplate* findDialogTemplate(int id);

// Control ids of the windows, by template.
namespace main_window {
constexpr int Template = 101;
constexpr int Search = 1000;
constexpr int WordList = 1002;
constexpr int Input = 1003;
constexpr int Count = 1004;
constexpr int SearchType = 1005;
constexpr int SortType = 1006;
constexpr int SmallCaps = 1007;
constexpr int Clear = 1008;
constexpr int About = 1009;
constexpr int Help = 1010;
constexpr int Dictionary = 1011;
constexpr int Judge = 1016;
constexpr int Board = 1022;           // the board pattern, for the Fit search only
constexpr int BoardLabel = 1023;
constexpr int Conditions = 1024;      // opens the conditions window
constexpr int ConditionsShown = 1025; // the conditions in force, in short
constexpr int DictionarySource = 1026; // where the chosen dictionary's words come from
// The source line's room under the Dictionary list, in lines of its type.
constexpr int DictionarySourceLines = 2;
// Where the window's own rows go, in dialog units from the top: the study
// conditions in short, under the conditions' summary when both are in force,
// else alone where that summary stands, level with the button; the buttons
// that turn the pages of a long answer, under the list; and the side marks'
// legend under them.
constexpr int ConditionsShownTop = 102;
constexpr int StudyShownTop = 111;
constexpr int OneSummaryTop = 106;
constexpr int PagesTop = 200;
constexpr int LegendTop = 215;
} // namespace main_window

namespace splash_window {
constexpr int Template = 104;
}

namespace about_window {
constexpr int Template = 105;
constexpr int Summary = 1018;
constexpr int Sources = 1019; // the folder each lexicon was read from
constexpr int AddWordList = 1020;
constexpr int BackToShipped = 1021;
constexpr int RemoveWordList = 1022; // removes one of the user's own word lists
} // namespace about_window

namespace judge_window {
constexpr int Template = 106;
constexpr int Help = 1010;
constexpr int Words = 1011;
constexpr int Smile = 1012;
constexpr int Frown = 1013;
constexpr int Verdict = 1014;
constexpr int Challenge = 1015;
constexpr int JudgedBy = 1017; // the name of the dictionary the play is judged by
constexpr int Clear = 1018;
constexpr int Club = 1019;       // enters club mode
constexpr int ClearAfter = 1020; // where club mode's delay is set, in seconds
constexpr int KeepLog = 1021;    // turns the challenge log on and off
constexpr int LogPlace = 1022;   // where the challenge log is kept, while it is on
constexpr int Source = 1023;     // where the words of the dictionary judged by come from
constexpr int SourceLines = 2;   // the source line's room, in lines of its type
// The Dictionary row, in dialog units, between the log's place and JudgedBy.
constexpr int DictionaryRowTop = 140;
constexpr int DictionaryRowHeight = 12;
} // namespace judge_window

namespace conditions_window {
constexpr int Template = 110;
constexpr int Accept = 1; // the OK command
constexpr int MinLength = 1101;
constexpr int MaxLength = 1102;
constexpr int Include = 1103;
constexpr int Exclude = 1104;
constexpr int ClearAll = 1105;
// Where the study conditions' rows go, in dialog units, laid out as the
// template's rows above them: labels from RowLeft, LabelWidth wide, each box
// at BoxLeft, a row every RowPitch.
constexpr int StudyRowsTop = 68;
constexpr int RowLeft = 4;
constexpr int LabelWidth = 60;
constexpr int BoxLeft = 68;
constexpr int BoxWidth = 34;
constexpr int RowPitch = 16;
constexpr int RowHeight = 12;
// Every letter once, with room for spaces between them.
constexpr int MaxLetters = 52;
// Where a length box's fault is named, right of the box on its row.
constexpr int FaultLeft = 106;
constexpr int FaultWidth = 60;
} // namespace conditions_window

namespace loading_window {
constexpr int Template = 107;
}

namespace details_window {
constexpr int Template = 111;
constexpr int Word = 1001;
constexpr int Hooks = 1002;
constexpr int Anagrams = 1003;
constexpr int Definitions = 1004;
constexpr int Close = 1005;
constexpr int Source = 1006; // where the definitions come from
} // namespace details_window

// Where the definitions come from, wherever a word's details show.
inline constexpr const char* DefinitionSourcesText = "Definitions from WordNet 3.0 and GCIDE";

constexpr int ApplicationIcon = 102;
constexpr int SmilingFaceIcon = 108;
constexpr int FrowningFaceIcon = 109;

} // namespace tessaro::app
