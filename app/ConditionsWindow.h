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
    const SearchConditions& conditions() const { return conditions_; }
    const StudyConditions& study() const { return study_; }

private:
    bool procedure(Dialog& dialog, int id, Notification notification);
    void addStudyRows();
    void show(const SearchConditions& conditions, const StudyConditions& study);
    void accept();

    SearchConditions conditions_;
    StudyConditions study_;
    std::unique_ptr<Dialog> dialog_;
    QSpinBox* leastRank_ = nullptr;
    QSpinBox* greatestRank_ = nullptr;
    QSpinBox* leastAnagrams_ = nullptr;
    QSpinBox* greatestAnagrams_ = nullptr;
};

} // namespace tessaro::app
