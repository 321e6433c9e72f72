#pragma once
// Found words leave the program through the clipboard: the selected ones with
// the copy key, or from the list's context menu the selected ones or all.
class QListWidget;

namespace tessaro::app {

// The bare words of the selected rows (in capitals, without hooks, ranks or
// marks; an alphagram row's alphagram and words), in list order, a row a line.
void copySelectedWords(const QListWidget& list);
// The same of every row of the list.
void copyAllWords(const QListWidget& list);

// Gives the list the copy key and a context menu of "Copy" and "Copy All".
void attachWordCopying(QListWidget& list);

} // namespace tessaro::app
