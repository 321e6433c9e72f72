#pragma once
// The program's icons, built in as resources: 102 the application,
// 108 a smiling face, 109 a frowning face.
#include <QIcon>
#include <QPixmap>

namespace tessaro::app {

// The icon at `side` pixels square (scaled for the screen's pixel ratio);
// a null pixmap for an unknown icon.
QPixmap iconPixmap(int id, int side, qreal pixelRatio = 1.0);
QIcon applicationIcon();

} // namespace tessaro::app
