/*
 * Keeps one drawing at a time in a worker and takes its outcome back in the window's thread. Every
 * change of model, view or size goes through Redraw, which calls Start when idle, or else sets the
 * running job's stop flag and marks a redraw as pending. Start copies the widget's state into a
 * Drawn, the worker fills in the rest, and Finished keeps what can be reused and calls Start again
 * if a redraw is pending. Generations tell a job for an older model from one for the current
 * model.
 */
#include "ui/modelpreview.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "preview/model_picture.h"
#include "preview/rasteriser.h"
#include "ui/textbytes.h"

namespace kelvaro {

namespace {

constexpr int kMargin = 2;
constexpr double kDegreesPerPixel = 0.5;
constexpr double kZoomPerWheelStep = 1.15;
constexpr double kWheelStep = 120;
constexpr double kSmallestZoom = 0.05;
constexpr double kLargestZoom = 50;
// A model whose full picture takes longer is turned as boxes, to follow the mouse.
constexpr double kSlowestFullSeconds = 0.05;
// The mouse rests after this long without a move.
constexpr int kRestMilliseconds = 200;
// Coarse pictures are drawn at a fraction of the size and stretched: a quarter of the pixels.
constexpr int kCoarseShrink = 2;

// Without a library this gives the one hint alone, since the lists would say no more. With one,
// each list that is not empty makes a line, such as "Not in the library: a.dat, b.dat"; if all are
// empty the text is empty too, and ShowNotice hides the label.
QString NoticeText(const ModelLoader& loader, const FlatModel& flat) {
  if (!loader.HasLibrary()) {
    return QStringLiteral(
        "No parts library: each part is a box. Choose one with \"Library...\" to see the real shapes.");
  }
  QStringList lines;
  const auto list = [&lines](const char* what, const std::vector<std::string>& names) {
    if (names.empty()) return;
    QStringList shown;
    for (const std::string& name : names) shown << LineText(name);
    lines << QString::fromLatin1(what) + shown.join(QStringLiteral(", "));
  };
  list("Not in the library: ", flat.missing);
  list("Cannot be read: ", flat.unreadable);
  list("Placed inside themselves: ", flat.cycles);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

/// One drawing's request and outcome, made in the worker.
struct ModelPreview::Drawn {
  // The fields down to the stop flag are set by Start. A null loader or flat asks the worker to
  // make it, and Finished then takes it over for later drawings.
  unsigned generation = 0;
  ViewAngles view;
  QSize size;  ///< in the screen's pixels
  qreal pixel_ratio = 1;
  bool coarse = false;
  std::optional<std::string> library_folder;
  std::shared_ptr<const ModelLoader> loader;
  std::shared_ptr<const FlatModel> flat;
  std::shared_ptr<StopFlag> stop;
  QImage picture;
  // Set with flat still null when the stop came before the model was flattened, and with flat
  // filled when it came during the drawing.
  bool stopped = false;
  /// Why nothing could be drawn.
  QString failure;
  double seconds = 0;
};

ModelPreview::ModelPreview(QWidget* parent) : QWidget(parent), notice_(new QLabel(this)) {
  notice_->setObjectName(QStringLiteral("PreviewNotice"));
  notice_->setTextFormat(Qt::PlainText);
  notice_->setWordWrap(true);
  notice_->hide();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  // The stretch pushes the notice to the bottom edge; the picture is painted by the widget itself
  // in the room above.
  column->addStretch(1);
  column->addWidget(notice_);
  setMinimumSize(40, 40);
  setCursor(Qt::OpenHandCursor);
  setToolTip(QStringLiteral("Drag to turn the model, wheel to zoom, double-click for the usual view"));
  rest_timer_.setSingleShot(true);
  rest_timer_.setInterval(kRestMilliseconds);
  connect(&rest_timer_, &QTimer::timeout, this, [this] {
    want_coarse_ = false;
    // A full picture already shown or under way is left alone, as a redraw would only stop it and
    // begin it again.
    if (picture_coarse_ || (drawing_ && drawing_coarse_)) Redraw();
  });
  connect(&watcher_, &QFutureWatcher<std::shared_ptr<const Drawn>>::finished, this, &ModelPreview::Finished);
}

ModelPreview::~ModelPreview() {
  // The flag is null until a first drawing has started. Setting it before the wait keeps the wait
  // short.
  if (stop_) stop_->store(true);
  watcher_.waitForFinished();
}

void ModelPreview::ShowModel(std::string_view model_text, const std::optional<std::string>& library_folder) {
  ++model_generation_;
  model_text_ = std::make_shared<const std::string>(model_text);
  flat_.reset();
  failed_generation_.reset();
  // Compared before the old folder is overwritten; the same folder keeps its index for the new
  // model.
  if (library_folder != library_folder_) loader_.reset();
  library_folder_ = library_folder;
  picture_ = QImage();
  picture_coarse_ = false;
  update();
  Redraw();
}

QString ModelPreview::AreaText() const {
  return drawing_ && (picture_.isNull() || picture_coarse_) ? QStringLiteral("Drawing the picture\u2026") : QString();
}

void ModelPreview::Redraw() {
  if (drawing_) {
    // The drawing under way is out of date: it stops at its next look at the flag.
    stop_->store(true);
    redraw_pending_ = true;
    return;
  }
  Start();
}

void ModelPreview::Start() {
  redraw_pending_ = false;
  const QSize size = PicturePixels();
  // Leaves drawing_ false, so a later Redraw can start at once, for instance when a resize makes
  // an empty area usable.
  if (!model_text_ || size.isEmpty() || failed_generation_ == model_generation_) return;
  drawing_ = true;
  auto job = std::make_shared<Drawn>();
  job->generation = model_generation_;
  job->view = view_;
  job->size = size;
  job->pixel_ratio = devicePixelRatioF();
  // Remembered apart from want_coarse_, which may change while this job runs: the end of a drag
  // must know whether the running drawing is a coarse one.
  job->coarse = drawing_coarse_ = want_coarse_;
  job->library_folder = library_folder_;
  job->loader = loader_;
  job->flat = flat_generation_ == model_generation_ ? flat_ : nullptr;
  // Each job has a flag of its own, so a stop meant for the last drawing cannot reach this one.
  job->stop = stop_ = std::make_shared<StopFlag>(false);
  std::shared_ptr<const std::string> text = model_text_;
  // The worker holds the job and the text by shared pointers and does not touch the widget, whose
  // members can therefore change without a lock while it runs.
  watcher_.setFuture(QtConcurrent::run([job, text]() -> std::shared_ptr<const Drawn> {
    QElapsedTimer clock;
    clock.start();
    // Indexing the library and reading its parts happen here, away from the window. No
    // failure leaves the worker: the picture's line says it.
    try {
      if (!job->loader) job->loader = std::make_shared<const ModelLoader>(job->library_folder);
      if (!job->flat) {
        const std::optional<ModelSections> sections = ReadModelSections(*text, job->stop.get());
        std::optional<FlatModel> flat =
            sections ? FlattenModel(*sections, *job->loader, job->stop.get()) : std::nullopt;
        if (!flat) {
          job->stopped = true;
          return job;
        }
        job->flat = std::make_shared<const FlatModel>(std::move(*flat));
      }
      const Camera camera(*job->flat, job->view, job->size.width(), job->size.height());
      const std::optional<RgbaImage> image =
          DrawFlatModel(*job->flat, camera, job->size.width(), job->size.height(), {job->coarse, job->stop.get(), 0});
      // The flattened model is already in the job here, so this stop does not lose it.
      if (!image) {
        job->stopped = true;
        return job;
      }
      // A QImage made from outside memory does not own it, and the drawn image ends with this
      // block; the copy gives the picture its own pixels.
      job->picture =
          QImage(image->Bytes(), image->width(), image->height(), image->width() * 4, QImage::Format_RGBA8888).copy();
      job->picture.setDevicePixelRatio(job->pixel_ratio);
    } catch (const std::bad_alloc&) {
      job->failure = MessageText(kPictureOutOfMemory);
    } catch (const std::exception& failure) {
      job->failure = MessageText(failure.what());
    }
    job->seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    return job;
  }));
  update();
}

void ModelPreview::Finished() {
  drawing_ = false;
  const std::shared_ptr<const Drawn> drawn = watcher_.result();
  // The library, indexed once, serves every model drawn from that folder.
  if (drawn->loader && drawn->library_folder == library_folder_) loader_ = drawn->loader;
  if (drawn->generation != model_generation_) {
    redraw_pending_ = true;
  } else if (!drawn->failure.isEmpty()) {
    // Makes Start refuse this model until ShowModel counts up the generation; a pending redraw is
    // dropped with it.
    failed_generation_ = drawn->generation;
    redraw_pending_ = false;
    picture_ = QImage();
    ShowNotice(drawn->failure + QLatin1Char('.'));
  } else if (!drawn->stopped) {
    // The flattened model holds for every view of it.
    flat_ = drawn->flat;
    flat_generation_ = drawn->generation;
    // Must come before the size is compared below, because the notice takes room from the picture.
    // A notice 20 high at scale factor 1 takes 22 with its margin: a picture drawn 300 high no
    // longer fits the 278 left and is drawn again.
    ShowNotice(NoticeText(*drawn->loader, *drawn->flat));
    // The time of a coarse picture does not count: being short, it would switch the drag back to
    // full pictures that are too slow.
    if (!drawn->coarse) last_full_seconds_ = drawn->seconds;
    // The view may have moved on before the worker saw its flag. Such a picture is not shown, the
    // one before stays, and a new drawing follows.
    if (drawn->view.latitude == view_.latitude && drawn->view.longitude == view_.longitude &&
        drawn->view.zoom == view_.zoom && drawn->size == PicturePixels()) {
      picture_ = drawn->picture;
      picture_coarse_ = drawn->coarse;
      // The drag ended while these boxes were being drawn, so the full picture is still owed.
      if (drawn->coarse && !want_coarse_) redraw_pending_ = true;
    } else {
      redraw_pending_ = true;
    }
  } else if (drawn->flat) {
    // Stopped by Redraw, which left redraw_pending_ set; the next drawing of this model can skip
    // the flattening.
    flat_ = drawn->flat;
    flat_generation_ = drawn->generation;
  }
  update();
  emit DrawingEnded();
  // Comes after the signal, whose receivers thus see IsDrawing() false. If one of them calls
  // ShowModel, Start has already cleared the pending mark and no second job begins here.
  if (redraw_pending_) Start();
}

void ModelPreview::ShowNotice(const QString& text) {
  notice_->setText(text);
  notice_->setVisible(!text.isEmpty());
}

QSize ModelPreview::PicturePixels() const {
  // Drawn in the screen's own pixels, so that the picture is sharp at any scale factor.
  const QSizeF size = QSizeF(PictureArea().size()) * devicePixelRatioF();
  return QSize(qRound(size.width()), qRound(size.height()));
}

QRect ModelPreview::PictureArea() const {
  // From the notice's text, not its place, which the layout sets only later.
  QRect area = rect();
  // Asks isHidden() and not isVisible(), which is also false while the window itself is not shown
  // yet; the notice would then be left out of the sum.
  if (!notice_->isHidden()) area.setBottom(area.bottom() - notice_->heightForWidth(width() - 2 * kMargin) - kMargin);
  return area;
}

void ModelPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const QRect area = PictureArea();
  if (picture_coarse_) {
    painter.drawImage(QRect(area.topLeft(), picture_.size() * kCoarseShrink), picture_);
  } else if (!picture_.isNull()) {
    painter.drawImage(area.topLeft(), picture_);
  }
  const QString text = AreaText();
  if (!text.isEmpty()) painter.drawText(area.adjusted(kMargin, kMargin, -kMargin, -kMargin), Qt::AlignCenter, text);
}

void ModelPreview::resizeEvent(QResizeEvent*) { Redraw(); }

void ModelPreview::mousePressEvent(QMouseEvent* event) {
  drag_start_ = event->position().toPoint();
  drag_start_view_ = view_;
}

void ModelPreview::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint moved = event->position().toPoint() - drag_start_;
  // Reckoned from the view at the press, not from the last move, so rounding and clamping do not
  // add up. 60 pixels to the right take 30 degrees off the longitude; from latitude 80, 40 pixels
  // down would give 100 and are held at 90.
  view_.longitude = drag_start_view_.longitude - moved.x() * kDegreesPerPixel;
  view_.latitude = std::clamp(drag_start_view_.latitude + moved.y() * kDegreesPerPixel, -90.0, 90.0);
  want_coarse_ = last_full_seconds_ > kSlowestFullSeconds;
  // Every move starts the wait afresh, so the timer fires only once the moves stop.
  rest_timer_.start();
  Redraw();
}

void ModelPreview::mouseReleaseEvent(QMouseEvent*) {
  // Does at once what the timer would have done, and stops it so that it does not fire afterwards.
  rest_timer_.stop();
  want_coarse_ = false;
  if (picture_coarse_ || (drawing_ && drawing_coarse_)) Redraw();
}

void ModelPreview::mouseDoubleClickEvent(QMouseEvent*) {
  view_ = ViewAngles{};
  Redraw();
}

void ModelPreview::wheelEvent(QWheelEvent* event) {
  // A wheel notch counts 120, so 240 is two steps and takes zoom 1 to 1.3225. Finer devices give
  // fractions of a step, and turning back gives negative steps, which divide.
  const double steps = event->angleDelta().y() / kWheelStep;
  view_.zoom = std::clamp(view_.zoom * std::pow(kZoomPerWheelStep, steps), kSmallestZoom, kLargestZoom);
  Redraw();
}

}  // namespace kelvaro
