#pragma once
// Found words leave the program through the clipboard: the selected ones with
// the copy key, or from the list's context menu the selected ones or all.
class QListWidget;

namespace tessaro::app {

// The words of the selected rows, in list order, one per line.
void copySelectedWords(const QListWidget& list);
// Every word of the list, in list order, one per line.
void copyAllWords(const QListWidget& list);

// Gives the list the copy key and a context menu of "Copy" and "Copy All".
void attachWordCopying(QListWidget& list);

} // namespace tessaro::app
