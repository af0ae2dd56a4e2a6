// Loads a large scene through the window, as a change of the edit's text does, and
// times it up to the repainted window with the model selected and converted.
// window_bench [benchmark flags] SCENE. Reports the peak resident memory of the
// process against the scene's size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QFileInfo>
#include <QListView>
#include <cstdio>

#include "counting_dialogs.h"
#include "platform/locale_date_time.h"
#include "ui/tform1.h"

namespace {

QString g_scene;

double PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void BM_WindowLoad(benchmark::State& state) {
  kelvaro::CountingDialogs dialogs;
  kelvaro::TForm1 form(dialogs, {kelvaro::ReadLocaleDateTimeSettings(), kelvaro::ReadLocalClock});
  form.show();
  QApplication::processEvents();

  for (auto _ : state) {
    // A name of no file changes nothing; the scene's name then loads it anew.
    form.FilenameEdit1->setText(QString());
    form.FilenameEdit1->setText(g_scene);
    form.repaint();
  }

  // The generated scene's model block: 100,000 object lines, each converted.
  const QItemSelection selection = form.ListBox1->selectionModel()->selection();
  const int converted = form.ListBox2->model()->rowCount() - 3;
  if (dialogs.failures != 0) std::fprintf(stderr, "%s\n", qPrintable(dialogs.last_error));
  if (dialogs.failures != 0 || selection.size() != 1 || selection.first().height() != converted) {
    state.SkipWithError("the scene's model was not selected and converted");
  }
  const double size = static_cast<double>(QFileInfo(g_scene).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(size) * state.iterations());
  state.counters["source_lines"] = form.ListBox1->model()->rowCount();
  state.counters["converted_lines"] = converted;
  state.counters["peak_rss_per_scene_byte"] = PeakResidentBytes() / size;
}
// One load per run: a second load in the same window holds the old scene meanwhile.
BENCHMARK(BM_WindowLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[]) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_bench [benchmark flags] SCENE\n");
    return 2;
  }
  QApplication application(argc, argv);
  g_scene = QFile::decodeName(argv[1]);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
