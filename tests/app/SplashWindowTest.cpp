// The splash and "Loading lexicon..." windows must be on the screen, painted,
// before the load that follows them blocks every paint.
#include "AppTestSupport.h"

#include "app/SplashWindow.h"

#include <QExposeEvent>
#include <QImage>
#include <QScreen>
#include <QWindow>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// A window manager maps a new window some time after it is shown; until then
// the window system does not expose it and nothing painted reaches the screen.
class LateWindowManager : public QObject {
public:
    static constexpr int MapDelayMilliseconds = 150;

    explicit LateWindowManager(QWindow* window) : window_(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::Expose || mapped_)
            return false;
        if (!scheduled_) {
            scheduled_ = true;
            QTimer::singleShot(MapDelayMilliseconds, this, [this] {
                mapped_ = true;
                QExposeEvent expose(QRegion(QRect(QPoint(), window_->size())));
                QCoreApplication::sendEvent(window_, &expose);
            });
        }
        return true;
    }

private:
    QWindow* window_;
    bool scheduled_ = false;
    bool mapped_ = false;
};

// What the screen shows of the window: its backing store, not a fresh render.
QImage onScreen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage asPainted(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

class SplashPainting : public AppTest, public ::testing::WithParamInterface<int> {};

TEST_P(SplashPainting, TextAndIconReachTheScreenUnderALateWindowManager)
{
    std::unique_ptr<app::Dialog> window = app::createSplashWindow(GetParam());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    LateWindowManager manager(window->windowHandle());

    app::paintNow(*window);
    // The load would block here: nothing more is painted until it ends.
    QImage shown = onScreen(*window);
    QImage expected = asPainted(*window);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected) << "the screen shows the window's text and icon";

    // The painted window is not blank: its text (and the splash's icon) differ from the background.
    QRgb background = expected.pixel(1, 1);
    int marked = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            marked += expected.pixel(x, y) != background;
    EXPECT_GT(marked, 50);
}

INSTANTIATE_TEST_SUITE_P(Windows, SplashPainting,
                         ::testing::Values(app::splash_window::Template, app::loading_window::Template),
                         [](const auto& info) { return info.param == 104 ? "Splash" : "Loading"; });

} // namespace
