#pragma once
// Builds a window from its dialog template and routes what happens to its
// controls to one procedure per window as (control id, notification).
#include "app/DialogTemplates.h"

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QRect>
#include <QSize>

#include <vector>

#include <functional>
#include <memory>

class QLabel;

namespace tessaro::app {

// Dialog units, measured from the dialog's font so that every window keeps its
// proportions whatever the font: a horizontal unit is a quarter of the average
// character width, a vertical unit an eighth of the character height.
struct DialogUnits {
    int baseX = 4; // average character width in pixels
    int baseY = 8; // character height in pixels

    static DialogUnits forFont(const QFont& font);
    int x(int units) const;
    int y(int units) const;
    QRect rect(int x, int y, int width, int height) const;
};

// How much larger the desktop's font is than the pocket screen's; never below 1.
qreal desktopScale();

// The template's font when it is installed, otherwise the system's sans-serif,
// at the template's size scaled with the desktop's font.
QFont dialogFont(const char* family, int points);

// Gives the widget a condensed, then a smaller face of its font until
// neededWidth() is at most `width` or the font reaches its smallest size.
void fitFont(QWidget* widget, int width, const std::function<int()>& neededWidth);
// The same, until fits() holds or the font reaches its smallest size.
void fitFontUntil(QWidget* widget, const std::function<bool()>& fits);
// The width a window needs for a title bar to show `caption` whole.
int captionRoom(const QString& caption);
// A one-line label holds `widestText`, the longest it will show, in full.
void fitOneLine(QLabel* label, const QString& widestText);
// A word-wrapped label shows `text` in at most `lines` lines of the window's
// font: in a condensed or smaller face if need be, and cut short with
// "..." only when even the smallest is too large. The whole text is its
// tooltip either way, so that nothing of it is out of reach.
void showInLines(QLabel* label, const QString& text, int lines);

enum class Notification {
    Initialise,      // the window is built and about to be shown; id is NoControlId
    Clicked,         // a button or check box was pressed, or the close command came
    SetFocus,        // an edit control gained the focus
    Update,          // an edit control's text changed
    SelectionChange, // the user chose an entry of a drop-down list
};

class Dialog : public QDialog {
    Q_OBJECT

public:
    // Answers whether the procedure handled the event.
    using Procedure = std::function<bool(Dialog& dialog, int id, Notification notification)>;

    Dialog(const DialogTemplate& dialogTemplate, QWidget* parent);

    int templateId() const { return templateId_; }
    const DialogUnits& units() const { return units_; }
    QWidget* control(int id) const { return controls_.value(id, nullptr); }
    template <class Widget> Widget* control(int id) const { return qobject_cast<Widget*>(control(id)); }

    void setProcedure(Procedure procedure) { procedure_ = std::move(procedure); }
    // Hands one event to the procedure; false when it is not handled.
    bool command(int id, Notification notification);

    // Ends the window: a modal one returns `result` from runModal, a modeless
    // one is hidden. Its owner destroys it.
    void endDialog(int result);

    // Runs the window modal over its parent until endDialog; answers the result.
    int runModal();

    // The keys a dialog manager gives a window: Tab moving the focus, Enter
    // pressing the default button, Escape the close command (except in the
    // program's own window, which Escape never closes), and mnemonics. On by
    // default: a window that cannot be driven from the keyboard shuts out
    // those who cannot use a pointer.
    void setDialogKeys(bool enabled);
    bool dialogKeys() const { return dialogKeys_; }

    // The size of the template: a resizable window is never smaller.
    QSize templateSize() const { return templateSize_; }
    // Where a placed control stands at the window's present size, by its
    // template place and style; an empty rectangle for a control not placed.
    QRect placedGeometry(const QWidget* widget) const;

signals:
    // After the window changed size and its placed controls followed it: an
    // owner that lays out controls of its own by theirs does it then.
    void resized();

public:

    // Used by the builder.
    void addControl(int id, QWidget* widget);
    // Puts the control at its template place, which it keeps or follows as the
    // window grows by the control's style; also for a control the window's
    // owner adds of its own, in the template's units.
    void placeControl(QWidget* widget, const QRect& area, unsigned style);
    // Gives a placed control another template place, keeping its style.
    void movePlacedControl(QWidget* widget, const QRect& area);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int templateId_;
    DialogUnits units_;
    QHash<int, QWidget*> controls_;
    Procedure procedure_;
    bool dialogKeys_ = true;
    bool applicationFrame_ = false;
    bool resizable_ = false;
    QSize templateSize_;
    struct Placed {
        QWidget* widget;
        QRect area; // at the template's size
        unsigned style;
    };
    std::vector<Placed> placed_;
    // Where the control is at the window's present size.
    QRect placedArea(const Placed& placed) const;
};

// Builds the window of template `templateId`, lets the procedure initialise it
// and shows it when the template makes it visible at creation. nullptr for an
// unknown template.
std::unique_ptr<Dialog> createDialog(int templateId, QWidget* parent, Dialog::Procedure procedure);

} // namespace tessaro::app
