// The control panel: push buttons and sliders over the main window, faded when the pointer rests.

#include "app/ControlPanel.hpp"
#include "app/ControlWidgets.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QApplication>
#include <QCursor>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "desktop/FensterGraf.hpp"
#include "desktop/Fonts.hpp"

namespace EotProgram {

namespace {

// Converts the target size of a control into pixels: 9 mm at the screen's dots per inch.
constexpr double MillimetresPerInch = 25.4;
constexpr double TargetMillimetres = 9.0;

} // namespace

// Uses the logical resolution, or 96 dots per inch without a screen. Physical dots per device
// pixel ratio replace it only when they are larger and below 600. Example: at 96 dpi, 9 / 25.4 ×
// 96 = 34.02, rounded up to 35 pixels; at a physical 200 dpi and ratio 1, 70.87 gives 71.
int ControlPanel::TargetPixels(const QScreen* screen) {
    double dotsPerInch = 96.0;
    if (screen != nullptr) {
        dotsPerInch = screen->logicalDotsPerInch();
        // The physical resolution counts device pixels; a screen whose logical pixels are
        // physically smaller (a small screen of many pixels at 100 %) needs more of them.
        const double physical = screen->physicalDotsPerInch() / screen->devicePixelRatio();
        if (physical > dotsPerInch && physical < 600.0) {
            dotsPerInch = physical;
        }
    }
    return static_cast<int>(std::ceil(TargetMillimetres / MillimetresPerInch * dotsPerInch));
}

// The panel is a child of the main window, so it lies over the chart. BuildLayout must come before
// ApplySizes, which sets the margins of the layout it made. The panel starts invisible (opacity 0)
// and lets the pointer through, so the first presses still reach the chart.
ControlPanel::ControlPanel(GraphCore::Graphics& graphics, Presentation& run)
    : QWidget(FensterGraf::MainWindow(graphics)), graphics_(graphics), run_(run), controls_(run),
      window_(*FensterGraf::MainWindow(graphics)) {
    InstallControlAccessibility();
    setObjectName(QStringLiteral("Steuerung"));
    setAccessibleName(QStringLiteral("Steuerung"));
    setFocusPolicy(Qt::NoFocus);
    BuildLayout();
    ApplySizes();

    opacity_ = new QGraphicsOpacityEffect(this);
    opacity_->setOpacity(0.0);
    setGraphicsEffect(opacity_);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    fade_ = new QPropertyAnimation(opacity_, "opacity", this);
    fade_->setDuration(FadeMs);
    fade_->setEndValue(0.0);
    // Only a fade that really reached 0 lets the pointer through again.
    connect(fade_, &QPropertyAnimation::finished, this, [this] {
        if (opacity_->opacity() == 0.0) {
            setAttribute(Qt::WA_TransparentForMouseEvents, true);
        }
    });
    // After RestMs without pointer activity the panel fades out.
    rest_.setSingleShot(true);
    rest_.setInterval(RestMs);
    connect(&rest_, &QTimer::timeout, this, &ControlPanel::FadeOut);
    // The panel takes the pointer only ArmMs after it appeared, so the touch that wakes it does
    // not also press a control.
    arm_.setSingleShot(true);
    arm_.setInterval(ArmMs);
    connect(&arm_, &QTimer::timeout, this,
            [this] { setAttribute(Qt::WA_TransparentForMouseEvents, false); });

    // The application-wide filter sees every pointer event, and the window filter sees resizes and
    // screen changes.
    lastPointer_ = QCursor::pos();
    qApp->installEventFilter(this);
    window_.installEventFilter(this);
    run.StateListener = [this] { ShowState(); };
    ShowState();
    PlaceInCorner();
    show();
}

// Removes the listener that captures this panel, so the run no longer calls into it once it is
// destroyed.
ControlPanel::~ControlPanel() {
    run_.StateListener = nullptr;
}

// Checkable buttons are ToggleButton. None takes focus or reacts as default button to Enter.
QPushButton* ControlPanel::AddButton(const char* label, const char* tooltip, bool checkable) {
    QPushButton* button = checkable ? new ToggleButton(QString::fromUtf8(label), this)
                                    : new QPushButton(QString::fromUtf8(label), this);
    button->setAccessibleName(QString::fromUtf8(label));
    button->setToolTip(QString::fromUtf8(tooltip));
    button->setFocusPolicy(Qt::NoFocus); // the keys stay with the main window
    button->setAutoDefault(false);
    return button;
}

void ControlPanel::BuildLayout() {
    pause_ = AddButton("Pause", "Anhalten und weiter (Taste p)", true);
    singleStep_ = AddButton("Einzelschritt", "Einzelschritt an/aus (Taste e)", true);
    step_ = AddButton("Schritt",
                      "Ein Schritt im Einzelschritt, wie ein Tippen auf das Diagramm (jede Taste)",
                      false);
    newParameters_ = AddButton("Neue Parameter", "Eingabe neuer Parameter (Taste Esc)", false);
    save_ = AddButton("Bild speichern", "Bildspeicherung (Taste s)", false);
    projector_ = AddButton("Beamer-Farben",
                           "Kräftige Farben für Beamer und Rot-Grün-Sehschwäche "
                           "(Aufruf mit --beamer)",
                           true);
    end_ = AddButton("Beenden", "Abbruch des Programms (Strg+C)", false);

    // Every action goes through Act, which catches errors and refreshes the shown state
    // afterwards.
    connect(pause_, &QPushButton::toggled, this,
            [this](bool on) { Act([this, on] { controls_.SetPaused(on); }); });
    connect(singleStep_, &QPushButton::toggled, this,
            [this](bool on) { Act([this, on] { controls_.SetSingleStep(on); }); });
    connect(step_, &QPushButton::clicked, this, [this] { Act([this] { controls_.OneStep(); }); });
    connect(newParameters_, &QPushButton::clicked, this,
            [this] { Act([this] { controls_.NewParameters(); }); });
    connect(save_, &QPushButton::clicked, this,
            [this] { Act([this] { controls_.SavePicture(); }); });
    connect(projector_, &QPushButton::toggled, this,
            [this](bool on) { Act([this, on] { controls_.SetProjectorColours(on); }); });
    connect(end_, &QPushButton::clicked, this, [this] { Act([this] { controls_.End(); }); });

    auto* rows = new QVBoxLayout(this);
    auto* firstRow = new QHBoxLayout;
    for (QPushButton* button : {pause_, singleStep_, step_, newParameters_}) {
        firstRow->addWidget(button);
    }
    auto* secondRow = new QHBoxLayout;
    for (QPushButton* button : {save_, projector_, end_}) {
        secondRow->addWidget(button);
    }
    rows->addLayout(firstRow);
    rows->addLayout(secondRow);

    auto* grid = new QGridLayout;
    // Each slider keeps its RunValue in its lambda, so ValueMoved knows which value moved.
    const RunValue order[] = {RunValue::Eccentricity, RunValue::Obliquity, RunValue::Phase};
    for (int i = 0; i < 3; ++i) {
        const ValueControl& control = ControlOf(order[i]);
        ValueRow& row = values_[static_cast<size_t>(i)];
        row.name = new QLabel(QString::fromUtf8(control.Name), this);
        row.slider = new ValueSlider(control, this);
        row.slider->setFocusPolicy(Qt::NoFocus); // the keys stay with the main window
        row.slider->setAccessibleName(QString::fromUtf8(control.Name));
        row.slider->setToolTip(QString::fromUtf8(control.Name) +
                               QStringLiteral(": der Lauf wird sofort neu gezeichnet "
                                              "(mit Tasten: Esc und die Fragen)"));
        row.shown = new QLabel(this);
        row.shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.name->setBuddy(row.slider);
        grid->addWidget(row.name, i, 0);
        grid->addWidget(row.slider, i, 1);
        grid->addWidget(row.shown, i, 2);
        const RunValue value = order[i];
        connect(row.slider, &QSlider::valueChanged, this,
                [this, value](int position) { ValueMoved(value, position); });
    }
    // Only the slider column stretches; the names and the shown values keep their width.
    grid->setColumnStretch(1, 1);
    rows->addLayout(grid);
}

// Returns early when the target is unchanged, so repeated resizes do not rebuild the style sheet.
// Example: target 35 gives a font of max(12, 15) = 15 px, a groove of 8 px, a handle margin of 13
// px, a slider at least 210 px wide and gaps of 7 px.
void ControlPanel::ApplySizes() {
    const int target = TargetPixels(window_.screen());
    if (target == target_) {
        return;
    }
    target_ = target;
    QFont font;
    font.setFamilies({desktop::FontFamily("MS Sans Serif")});
    font.setPixelSize(std::max(12, target * 45 / 100));
    setFont(font);
    const int groove = std::max(6, target / 4);
    setStyleSheet(
        QStringLiteral("QPushButton { min-height: %1px; min-width: %1px; padding: 0 %2px;"
                       " border: 2px solid #404040; border-radius: 6px; background: white;"
                       " color: black; }"
                       "QPushButton:checked { background: #404040; color: white; }"
                       "QPushButton:disabled { color: #767676; border-color: #a0a0a0; }"
                       "QLabel { color: black; }"
                       "QLabel:disabled { color: #767676; }"
                       "QSlider { min-height: %1px; min-width: %3px; }"
                       "QSlider::groove:horizontal { height: %4px; background: #a0a0a0;"
                       " border-radius: %5px; }"
                       "QSlider::handle:horizontal { width: %1px; margin: -%6px 0;"
                       " background: #404040; border-radius: %7px; }"
                       "QSlider::handle:horizontal:disabled { background: #a0a0a0; }")
            .arg(target)
            .arg(target / 3)
            .arg(6 * target)
            .arg(groove)
            .arg(groove / 2)
            .arg((target - groove) / 2)
            .arg(target / 2));
    const int gap = std::max(4, target / 5);
    layout()->setContentsMargins(gap, gap, gap, gap);
    layout()->setSpacing(gap);
    adjustSize();
}

// Puts the panel in the top right corner; x is clamped to 0 when the window is narrower than the
// panel. Example: window 1920, panel 500, target 35 gives a margin of 8 and x = 1412.
void ControlPanel::PlaceInCorner() {
    adjustSize();
    const int margin = std::max(4, target_ / 4);
    move(std::max(0, window_.width() - width() - margin), margin);
}

// An exception from an action is reported, not thrown out of the Qt slot. Wake and ShowState run
// either way, so the panel also shows the state after a failure.
template <typename Action> void ControlPanel::Act(Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        graphics_.Platform->ReportError(error);
    }
    graphics_.Platform->Wake();
    ShowState();
}

// Does nothing when the state equals the one last shown.
void ControlPanel::ShowState() {
    const ControlState state = controls_.State();
    if (stateShown_ && state == shown_) {
        return;
    }
    shown_ = state;
    stateShown_ = true;
    // The blockers stop setChecked from firing toggled, which would call the controls again.
    const QSignalBlocker pauseQuiet(pause_);
    const QSignalBlocker singleStepQuiet(singleStep_);
    const QSignalBlocker projectorQuiet(projector_);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setEnabled(state.Enabled);
    }
    // The step button works only in single-step mode.
    step_->setEnabled(state.Enabled && state.SingleStep);
    pause_->setChecked(state.Paused);
    singleStep_->setChecked(state.SingleStep);
    projector_->setChecked(state.ProjectorColours);
    for (ValueRow& row : values_) {
        // Blocked so that placing the slider does not call ValueMoved back.
        const QSignalBlocker quiet(row.slider);
        const Real value = state.ValueOf(row.slider->Control().Value);
        row.slider->setValue(row.slider->PositionOf(value));
        row.shown->setText(QString::fromStdString(ValueText(row.slider->Control(), value)) +
                           QString::fromUtf8(row.slider->Control().Unit));
    }
}

// Looks up the slider of the moved value, the first row if none matches. It turns the position
// into text with ValueText, the same formatting as the shown label, and passes that to the
// controls.
void ControlPanel::ValueMoved(RunValue value, int position) {
    const ValueSlider* slider = values_[0].slider;
    for (const ValueRow& row : values_) {
        if (row.slider->Control().Value == value) {
            slider = row.slider;
        }
    }
    const std::string text = ValueText(slider->Control(), slider->ValueAt(position));
    stateShown_ = false; // a refused value puts the slider back
    // Act runs at once, so the reference to the local text is still valid.
    Act([this, value, &text] { controls_.SetValue(value, text); });
}

// Stops a running fade and shows the panel fully. It restarts the rest timer and starts arming
// only if the panel still lets the pointer through and is not already arming.
void ControlPanel::Appear() {
    fade_->stop();
    if (testAttribute(Qt::WA_TransparentForMouseEvents) && !arm_.isActive()) {
        arm_.start();
    }
    opacity_->setOpacity(1.0);
    raise();
    rest_.start();
}

bool ControlPanel::Faded() const {
    return opacity_->opacity() == 0.0;
}

bool ControlPanel::TakePointer() const {
    return !testAttribute(Qt::WA_TransparentForMouseEvents);
}

// A slider still held postpones the fade by another rest period. Stopping arm_ keeps a panel that
// fades before it is armed from ever taking the pointer.
void ControlPanel::FadeOut() {
    for (const ValueRow& row : values_) {
        if (row.slider->isSliderDown()) {
            rest_.start(); // a finger still on a slider
            return;
        }
    }
    arm_.stop();
    fade_->setStartValue(opacity_->opacity());
    fade_->start();
}

// Handles the pointer events of the main window.
void ControlPanel::PointerEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPointF where = static_cast<QMouseEvent*>(event)->globalPosition();
        // Qt repeats the resting position when a window closes or opens under the pointer.
        if (where != lastPointer_) {
            lastPointer_ = where;
            Appear();
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        lastPointer_ = press->globalPosition();
        // The press position is in the main window's coordinates, like the panel's geometry. While
        // the panel is not yet armed, a press over it counts as a press on the chart.
        const bool onPanel = TakePointer() && geometry().contains(press->position().toPoint());
        Appear();
        // In single-step mode a left press off the panel does one step, the tap on the chart; it
        // relies on the last shown state.
        if (!onPanel && press->button() == Qt::LeftButton && shown_.SingleStep) {
            Act([this] { controls_.OneStep(); });
        }
        break;
    }
    case QEvent::TouchBegin:
        Appear();
        break;
    default:
        break;
    }
}

bool ControlPanel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // Every pointer event reaches the main window's QWindow first, over the chart and over
        // the controls alike; those of other windows (the questions) only tell where it rests.
        if (watched == window_.windowHandle()) {
            PointerEvent(event);
        } else if (event->type() != QEvent::TouchBegin && watched->isWindowType()) {
            lastPointer_ = static_cast<QMouseEvent*>(event)->globalPosition();
        }
        break;
    case QEvent::Resize:
    case QEvent::ScreenChangeInternal:
        if (watched == &window_) {
            ApplySizes();
            PlaceInCorner();
        }
        break;
    default:
        break;
    }
    // Never consumes an event; the chart and the controls still get all of them.
    return QWidget::eventFilter(watched, event);
}

void ControlPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(QColor(255, 255, 255, 235));
    // A white body at alpha 235, inset by half a pixel so the 1-pixel border falls on whole
    // pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace EotProgram
