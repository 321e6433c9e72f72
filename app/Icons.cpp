#include "app/Icons.h"

#include <QString>

// The resource file lives in a static library, so it is registered by hand.
static void registerIconResources() { Q_INIT_RESOURCE(icons); }

namespace tessaro::app {
namespace {

QString resourcePath(int id) { return QStringLiteral(":/icons/%1.png").arg(id); }

void ensureRegistered()
{
    static bool registered = (registerIconResources(), true);
    (void)registered;
}

} // namespace

QPixmap iconPixmap(int id, int side, qreal pixelRatio)
{
    ensureRegistered();
    QPixmap source(resourcePath(id));
    if (source.isNull() || side <= 0)
        return {};
    int pixels = qRound(side * pixelRatio);
    QPixmap scaled = source.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(pixelRatio);
    return scaled;
}

QIcon applicationIcon()
{
    ensureRegistered();
    return QIcon(resourcePath(102));
}

} // namespace tessaro::app
