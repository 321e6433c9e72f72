// The time from the search command to the filled word list for "*" on the
// largest default lexicon (USA and UK): the search walks the whole graph and
// the list box takes the 4000 words the result list holds.
#include "app/DialogTemplates.h"
#include "app/MainWindow.h"
#include "app/MessageBox.h"
#include "lexicon/LexiconCatalogue.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tessaro;
using namespace tessaro::app;

namespace {

constexpr DictionaryKind UsaAndUk = 3;

struct Window {
    Settings settings{UsaAndUk, 0, 0, 0}; // pattern search, alphabetical
    std::unique_ptr<MainWindow> main;
    std::string error;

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
        QCoreApplication::processEvents();
    }
    void search() { main->dialog().command(main_window::Search, Notification::Clicked); }
    int shown() { return main->dialog().control<QListWidget>(main_window::WordList)->count(); }
};

Window& window()
{
    static Window w;
    return w;
}

// The command alone: when it returns, the list holds every word.
void BM_SearchCommandToFilledList(benchmark::State& state)
{
    Window& w = window();
    if (!w.main) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    for (auto _ : state)
        w.search();
    state.counters["words"] = w.shown();
}
BENCHMARK(BM_SearchCommandToFilledList)->Unit(benchmark::kMillisecond);

// The command and the paint of the filled list that the loop does next.
void BM_SearchCommandToPaintedList(benchmark::State& state)
{
    Window& w = window();
    if (!w.main) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    for (auto _ : state) {
        w.search();
        QCoreApplication::processEvents();
    }
    state.counters["words"] = w.shown();
}
BENCHMARK(BM_SearchCommandToPaintedList)->Unit(benchmark::kMillisecond);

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
    return 0;
}
