#pragma once
// The search conditions: a least and a greatest length, letters a word must
// hold and letters it must not, and for study a band of probability ranks and
// a number of anagrams; set in a small window of their own and shown in short
// beside its button. They narrow every search until they are cleared.
#include "app/DialogBuilder.h"
#include "search/SearchConditions.h"
#include "study/StudyTable.h"

#include <QString>

#include <memory>
#include <optional>

class QLabel;
class QSpinBox;

namespace tessaro::app {

// The conditions in a few words ("6-8 letters, with Q, without S"); empty for none.
QString conditionsSummary(const SearchConditions& conditions);
// The study conditions likewise ("ranks 1-500, 2 or more anagrams"); empty for none.
QString studySummary(const StudyConditions& study);

class ConditionsWindow {
public:
    ConditionsWindow(const SearchConditions& conditions, const StudyConditions& study, QWidget* parent);
    ~ConditionsWindow();
    ConditionsWindow(const ConditionsWindow&) = delete;
    ConditionsWindow& operator=(const ConditionsWindow&) = delete;

    Dialog& dialog() { return *dialog_; }
    // Modal over the parent; true when the user accepted conditions that make
    // sense, which are then in conditions() and study().
    bool run();
    // Beside each length box: why what it holds is no length, empty when it is one.
    QLabel& lengthFault(int id) const { return *(id == conditions_window::MinLength ? minFault_ : maxFault_); }
    const SearchConditions& conditions() const { return conditions_; }
    const StudyConditions& study() const { return study_; }

private:
    bool procedure(Dialog& dialog, int id, Notification notification);
    void addStudyRows();
    void addLengthFaults();
    // Names each length box whose text the player left as no number, putting
    // that text back where the box fell back on its last value; true when none is.
    bool lengthsReadable();
    void show(const SearchConditions& conditions, const StudyConditions& study);
    void accept();

    SearchConditions conditions_;
    StudyConditions study_;
    std::unique_ptr<Dialog> dialog_;
    QSpinBox* leastRank_ = nullptr;
    QSpinBox* greatestRank_ = nullptr;
    QSpinBox* leastAnagrams_ = nullptr;
    QSpinBox* greatestAnagrams_ = nullptr;
    QLabel* minFault_ = nullptr;
    QLabel* maxFault_ = nullptr;
    // What the player last typed into a length box, when it was no length,
    // and the value the box then held, which it falls back on.
    struct Unread {
        QString text;
        int value = 0;
    };
    std::optional<Unread> unreadMin_;
    std::optional<Unread> unreadMax_;
};

} // namespace tessaro::app
