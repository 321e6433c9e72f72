// Draws the program's three icons into PNG files at build time:
// 102 the application (a letter tile under a magnifying glass),
// 108 a smiling face and 109 a frowning face for the Word Judge's verdict.
// Only shapes are drawn, no text, so no font or display is needed.
// With --theme it draws the application icon again at the sizes of the
// desktop's icon theme, for installation.
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int Size = 64;

QImage blankImage()
{
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void drawApplication(QPainter& p)
{
    // The tile, lit from the top left.
    QRectF tile(4, 4, 50, 50);
    QLinearGradient wood(tile.topLeft(), tile.bottomRight());
    wood.setColorAt(0, QColor(0xf7, 0xe6, 0xbf));
    wood.setColorAt(1, QColor(0xd6, 0xb0, 0x6c));
    p.setPen(QPen(QColor(0x7a, 0x58, 0x24), 2.5));
    p.setBrush(wood);
    p.drawRoundedRect(tile, 8, 8);

    // A bold T made of two bars.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3b, 0x2a, 0x14));
    p.drawRoundedRect(QRectF(14, 13, 30, 7), 1.5, 1.5);
    p.drawRoundedRect(QRectF(25.5, 13, 7, 32), 1.5, 1.5);
    // The tile's small value mark.
    p.drawEllipse(QRectF(42, 42, 5, 5));

    // The magnifying glass: a handle and a tinted lens.
    p.setPen(QPen(QColor(0x30, 0x30, 0x38), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(52, 52), QPointF(60, 60));
    QRadialGradient glass(QPointF(40, 40), 16, QPointF(35, 35));
    glass.setColorAt(0, QColor(0xe8, 0xf4, 0xff, 0x90));
    glass.setColorAt(1, QColor(0x6c, 0xa8, 0xe0, 0xa0));
    p.setBrush(glass);
    p.setPen(QPen(QColor(0x30, 0x30, 0x38), 3.5));
    p.drawEllipse(QPointF(42, 42), 12, 12);
}

void drawFace(QPainter& p, QColor light, QColor dark, bool smiling)
{
    QRadialGradient skin(QPointF(32, 32), 30, QPointF(24, 20));
    skin.setColorAt(0, light);
    skin.setColorAt(1, dark);
    p.setBrush(skin);
    p.setPen(QPen(QColor(0x40, 0x2c, 0x08), 3));
    p.drawEllipse(QPointF(32, 32), 28, 28);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x1c, 0x05));
    p.drawEllipse(QPointF(22, 25), 4, 6);
    p.drawEllipse(QPointF(42, 25), 4, 6);

    QPainterPath mouth;
    if (smiling) {
        mouth.moveTo(17, 38);
        mouth.cubicTo(22, 51, 42, 51, 47, 38);
    } else {
        mouth.moveTo(19, 49);
        mouth.cubicTo(24, 38, 40, 38, 45, 49);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x2a, 0x1c, 0x05), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mouth);
}

bool save(const QImage& image, const QString& folder, const char* name)
{
    QString path = folder + QLatin1Char('/') + QLatin1String(name);
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "tessaro-draw-icons: cannot write %s\n", qPrintable(path));
    return false;
}

// The shapes are laid out on a grid of Size units and scaled to each size, so
// a large icon is as sharp as the small one.
bool drawThemeIcons(const QString& folder, const QString& name, const QStringList& sizes)
{
    for (const QString& sizeText : sizes) {
        int size = sizeText.toInt();
        if (size <= 0) {
            std::fprintf(stderr, "tessaro-draw-icons: not a size: %s\n", qPrintable(sizeText));
            return false;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(double(size) / Size, double(size) / Size);
            drawApplication(p);
        }
        QString sizeFolder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(sizeFolder) || !save(image, sizeFolder, qPrintable(name + QStringLiteral(".png"))))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 5 && QLatin1String(argv[1]) == QLatin1String("--theme")) {
        QStringList sizes;
        for (int i = 4; i < argc; ++i)
            sizes << QString::fromLocal8Bit(argv[i]);
        return drawThemeIcons(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), sizes) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessaro-draw-icons FOLDER | --theme FOLDER NAME SIZE...\n");
        return 2;
    }
    QString folder = QString::fromLocal8Bit(argv[1]);

    QImage application = blankImage();
    QImage smile = blankImage();
    QImage frown = blankImage();
    {
        QPainter p(&application);
        p.setRenderHint(QPainter::Antialiasing);
        drawApplication(p);
    }
    {
        QPainter p(&smile);
        p.setRenderHint(QPainter::Antialiasing);
        drawFace(p, QColor(0xff, 0xf1, 0x7a), QColor(0xf0, 0xb4, 0x00), true);
    }
    {
        QPainter p(&frown);
        p.setRenderHint(QPainter::Antialiasing);
        drawFace(p, QColor(0xff, 0xb0, 0x98), QColor(0xd8, 0x48, 0x30), false);
    }
    bool ok = save(application, folder, "102.png") && save(smile, folder, "108.png") && save(frown, folder, "109.png");
    return ok ? 0 : 1;
}
