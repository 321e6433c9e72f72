#pragma once
// The search conditions: a least and a greatest length, letters a word must
// hold and letters it must not, set in a small window of their own and shown
// in short beside the count. They narrow every search until they are cleared.
#include "app/DialogBuilder.h"
#include "search/SearchConditions.h"

#include <QString>

#include <memory>

namespace tessaro::app {

// The conditions in a few words ("6-8 letters, with Q, without S"); empty for none.
QString conditionsSummary(const SearchConditions& conditions);

class ConditionsWindow {
public:
    ConditionsWindow(const SearchConditions& conditions, QWidget* parent);
    ~ConditionsWindow();
    ConditionsWindow(const ConditionsWindow&) = delete;
    ConditionsWindow& operator=(const ConditionsWindow&) = delete;

    Dialog& dialog() { return *dialog_; }
    // Modal over the parent; true when the user accepted conditions that make
    // sense, which are then in conditions().
    bool run();
    const SearchConditions& conditions() const { return conditions_; }

private:
    bool procedure(Dialog& dialog, int id, Notification notification);
    void show(const SearchConditions& conditions);
    void accept();

    SearchConditions conditions_;
    std::unique_ptr<Dialog> dialog_;
};

} // namespace tessaro::app
