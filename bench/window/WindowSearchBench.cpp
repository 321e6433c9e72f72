// The time from the search command to the painted word list for "*" on the
// largest default lexicon (USA and UK): the search walks the whole graph and
// the list box takes the 4000 words the result list holds. Beside it the
// floor: a plain list widget of the same size given the same 4000 words and
// painted, the least any Qt list of them costs.
#include "app/DialogTemplates.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "lexicon/LexiconCatalogue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

using namespace tessaro;
using namespace tessaro::app;

namespace {

constexpr DictionaryKind UsaAndUk = 3;
// The ratio's runs alternate the window and the floor this many times.
constexpr int RatioRounds = 50;

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

struct Window {
    Settings settings{UsaAndUk, 0, 0, 0}; // pattern search, alphabetical
    std::unique_ptr<MainWindow> main;
    std::string error;
    PaintCounter* paints = nullptr;

    Window()
    {
        LexiconCatalogue& catalogue = theCatalogue();
        catalogue.folder = TESSARO_LEXICON_FOLDER;
        discoverLexicons(catalogue);
        Message message;
        if (!loadDictionary(catalogue, theLexicon(), UsaAndUk, message)) {
            error = std::string(TESSARO_LEXICON_FOLDER "/UKNA.wgd: ") + message.text;
            return;
        }
        main = std::make_unique<MainWindow>(settings, catalogue, theLexicon());
        main->dialog().control<QLineEdit>(main_window::Input)->setText(QStringLiteral("*"));
        paints = new PaintCounter(list()->viewport());
        QCoreApplication::processEvents();
    }
    QListWidget* list() { return main->dialog().control<QListWidget>(main_window::WordList); }
    void search() { main->dialog().command(main_window::Search, Notification::Clicked); }
    void searchAndPaint()
    {
        search();
        QCoreApplication::processEvents();
    }
    int shown() { return list()->count(); }
    QStringList words()
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
};

// The floor: the window's words in a plain list widget of the list's size,
// shown, filled anew and painted.
struct Floor {
    QListWidget list;
    QStringList words;

    explicit Floor(Window& window)
    {
        window.searchAndPaint();
        words = window.words();
        list.resize(window.list()->size());
        list.show();
        QCoreApplication::processEvents();
    }
    void fillAndPaint()
    {
        list.clear();
        list.addItems(words);
        QCoreApplication::processEvents();
    }
};

// Made on first use, ended before the application: widgets outliving it crash.
std::unique_ptr<Window> theWindow;
std::unique_ptr<Floor> theFloor;

Window& window()
{
    if (!theWindow)
        theWindow = std::make_unique<Window>();
    return *theWindow;
}

Floor& plainList()
{
    if (!theFloor)
        theFloor = std::make_unique<Floor>(window());
    return *theFloor;
}

// The machine is shared with other work: the ratio is taken in this thread's
// processor time, which the offscreen paint is part of.
qint64 threadNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool ready(benchmark::State& state)
{
    if (window().main)
        return true;
    state.SkipWithError(window().error.c_str());
    return false;
}

// The command alone: when it returns, the list holds every word.
void BM_SearchCommandToFilledList(benchmark::State& state)
{
    if (!ready(state))
        return;
    for (auto _ : state)
        window().search();
    QCoreApplication::processEvents();
    state.counters["words"] = window().shown();
}
BENCHMARK(BM_SearchCommandToFilledList)->Unit(benchmark::kMillisecond);

// The command and the paint of the filled list that the loop does next, with
// the paints of the list per command.
void BM_SearchCommandToPaintedList(benchmark::State& state)
{
    if (!ready(state))
        return;
    Window& w = window();
    w.searchAndPaint();
    int before = w.paints->paints;
    for (auto _ : state)
        w.searchAndPaint();
    state.counters["words"] = w.shown();
    state.counters["paints"] = double(w.paints->paints - before) / double(state.iterations());
}
BENCHMARK(BM_SearchCommandToPaintedList)->Unit(benchmark::kMillisecond);

void BM_FloorPlainListPainted(benchmark::State& state)
{
    if (!ready(state))
        return;
    Floor& f = plainList();
    for (auto _ : state)
        f.fillAndPaint();
    state.counters["words"] = f.list.count();
}
BENCHMARK(BM_FloorPlainListPainted)->Unit(benchmark::kMillisecond);

// The window and the floor in turns, so that both see the same machine: the
// ratio of their summed processor times, and of their wall-clock times, which
// a busy machine inflates.
void BM_WindowToFloorRatio(benchmark::State& state)
{
    if (!ready(state))
        return;
    Window& w = window();
    Floor& f = plainList();
    qint64 windowNs = 0;
    qint64 floorNs = 0;
    qint64 windowWallNs = 0;
    qint64 floorWallNs = 0;
    QElapsedTimer wall;
    for (auto _ : state) {
        for (int round = 0; round < RatioRounds; ++round) {
            wall.start();
            qint64 start = threadNs();
            w.searchAndPaint();
            qint64 middle = threadNs();
            windowWallNs += wall.nsecsElapsed();
            wall.start();
            f.fillAndPaint();
            floorNs += threadNs() - middle;
            floorWallNs += wall.nsecsElapsed();
            windowNs += middle - start;
        }
    }
    state.counters["window_ms"] = double(windowNs) / 1e6 / double(state.iterations() * RatioRounds);
    state.counters["floor_ms"] = double(floorNs) / 1e6 / double(state.iterations() * RatioRounds);
    state.counters["ratio"] = double(windowNs) / double(floorNs);
    state.counters["wall_ratio"] = double(windowWallNs) / double(floorWallNs);
}
BENCHMARK(BM_WindowToFloorRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A box would wait for a user; a search that finds nothing is an error here.
    setMessageBoxObserver([](QMessageBox& box) { qFatal("unexpected message: %s", qPrintable(box.text())); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theFloor.reset();
    theWindow.reset();
    return 0;
}
