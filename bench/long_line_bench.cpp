// Times each user action in the window over a scene that holds one huge line:
// the load, a repaint, a click on the huge line, key presses that move onto it and
// away, selecting everything, scrolling to the right, and Rescan. Each benchmark is
// one action, run once per repetition, timed up to the repainted window, so the
// slowest repetition is the longest the window stays frozen.
// long_line_bench [benchmark flags] SCENE HUGE_ROW. Reports the peak resident memory
// of the process, and what a load added to it, against the scene's size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "counting_dialogs.h"
#include "platform/locale_date_time.h"
#include "ui/tform1.h"

namespace {

QString g_scene;
int g_huge_row = 0;

kelvaro::CountingDialogs* g_dialogs = nullptr;
kelvaro::TForm1* g_form = nullptr;

// A "Vm..." figure of /proc/self/status, in bytes.
double StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field)) return std::stod(line.substr(std::strlen(field))) * 1024.0;
  }
  return 0;
}

double PeakResidentBytes() { return StatusBytes("VmHWM:"); }

// The window's own memory before any scene, which the ratio of a small scene
// would otherwise mostly measure. The peak is reset to it first (clear_refs 5).
double g_resident_before_load = 0;
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
  g_resident_before_load = StatusBytes("VmRSS:");
}

QRect HugeRowRect() { return g_form->ListBox1->visualRect(g_form->ListBox1->model()->index(g_huge_row, 0)); }

/// Times the action up to the window repainted with every event it caused handled.
void TimeAction(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& action) {
  for (auto _ : state) {
    prepare();
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    action();
    QApplication::processEvents();
    g_form->repaint();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
  }
  state.counters["messages"] = g_dialogs->failures;
  const double size = static_cast<double>(QFileInfo(g_scene).size());
  state.counters["peak_rss_per_scene_byte"] = PeakResidentBytes() / size;
  state.counters["added_rss_per_scene_byte"] = (PeakResidentBytes() - g_resident_before_load) / size;
}

void Nothing() {}

void BM_Load(benchmark::State& state) {
  TimeAction(
      state, [] { g_form->FilenameEdit1->setText(QString()); }, [] { g_form->FilenameEdit1->setText(g_scene); });
  if (g_form->ListBox1->model()->rowCount() <= g_huge_row) state.SkipWithError("the scene was not loaded");
}

void BM_Repaint(benchmark::State& state) {
  TimeAction(state, Nothing, [] { g_form->ListBox1->viewport()->repaint(); });
}

void BM_ClickHugeLine(benchmark::State& state) {
  TimeAction(
      state, [] { g_form->ListBox1->scrollTo(g_form->ListBox1->model()->index(g_huge_row, 0)); },
      [] { QTest::mouseClick(g_form->ListBox1->viewport(), Qt::LeftButton, {}, HugeRowRect().center()); });
}

void BM_KeyOntoHugeLine(benchmark::State& state) {
  TimeAction(
      state,
      [] { g_form->ListBox1->setCurrentIndex(g_form->ListBox1->model()->index(std::max(g_huge_row - 1, 0), 0)); },
      [] { QTest::keyClick(g_form->ListBox1, g_huge_row == 0 ? Qt::Key_Home : Qt::Key_Down); });
}

void BM_KeyOffHugeLine(benchmark::State& state) {
  TimeAction(
      state, [] { g_form->ListBox1->setCurrentIndex(g_form->ListBox1->model()->index(g_huge_row, 0)); },
      [] { QTest::keyClick(g_form->ListBox1, Qt::Key_Down); });
}

void BM_SelectAll(benchmark::State& state) {
  TimeAction(
      state, [] { g_form->ListBox1->clearSelection(); },
      [] { QTest::keyClick(g_form->ListBox1, Qt::Key_A, Qt::ControlModifier); });
}

void BM_ScrollRight(benchmark::State& state) {
  TimeAction(
      state, [] { g_form->ListBox1->horizontalScrollBar()->setValue(0); },
      [] { g_form->ListBox1->horizontalScrollBar()->setValue(g_form->ListBox1->horizontalScrollBar()->maximum()); });
}

// Rescan of the huge line alone, so that the conversion reads all of it.
void BM_Rescan(benchmark::State& state) {
  TimeAction(
      state,
      [] {
        g_form->ListBox1->selectionModel()->select(g_form->ListBox1->model()->index(g_huge_row, 0),
                                                   QItemSelectionModel::ClearAndSelect);
      },
      [] { QTest::mouseClick(g_form->SpeedButton3, Qt::LeftButton); });
}

// One action per run, so that each repetition is one press of the user's.
BENCHMARK(BM_Load)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickHugeLine)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyOntoHugeLine)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyOffHugeLine)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAll)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollRight)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rescan)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
  benchmark::Initialize(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: long_line_bench [benchmark flags] SCENE HUGE_ROW\n");
    return 2;
  }
  QApplication application(argc, argv);
  g_scene = QFile::decodeName(argv[1]);
  g_huge_row = QString::fromLocal8Bit(argv[2]).toInt();

  kelvaro::CountingDialogs dialogs;
  kelvaro::TForm1 form(dialogs, {kelvaro::ReadLocaleDateTimeSettings(), kelvaro::ReadLocalClock});
  form.show();
  QApplication::processEvents();
  ResetPeak();
  g_dialogs = &dialogs;
  g_form = &form;

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (dialogs.failures != 0) std::fprintf(stderr, "last message: %s\n", qPrintable(dialogs.last_error.left(200)));
  return 0;
}
