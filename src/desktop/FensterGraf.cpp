// The main window: it owns the drawing surface, paints it, drives the program with its timer and
// turns its keys into codes in KeyBuffer.

#include "desktop/FensterGraf.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include "desktop/DesktopHost.hpp"
#include "desktop/QtText.hpp"
#include "desktop/TextCode.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Errors.hpp"

namespace FensterGraf {

namespace {

// One tick every 1/64 s, the pace of the classic window timer: 15.625 ms in nanoseconds.
constexpr int64_t TickPeriodNs = 15'625'000;

// The modifiers that count for the key table: Shift, Ctrl and Alt. The keypad flag, the group
// switch and the logo key do not.
Qt::KeyboardModifiers TableModifiers(Qt::KeyboardModifiers modifiers) {
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// The character of a key event as a Windows-1252 code, or -1 when the key gives none. Special keys
// (navigation, function keys, Delete) give no character whatever text the platform attaches; Esc,
// Tab, Backspace and Enter give their control codes. Alt without Ctrl gives no character, for
// these keys too (Alt+Enter and Alt+Esc are window-manager keys); Ctrl with Alt stands for AltGr
// and gives its character.
int KeyCharacter(const QKeyEvent& event) {
    if (TableModifiers(event.modifiers()) == Qt::AltModifier) {
        return -1;
    }
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return '\r'; // OnKeyPressed turns it into KeyCode::Enter
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    default:
        break;
    }
    if (event.key() >= Qt::Key_Escape && event.key() <= Qt::Key_unknown) {
        return -1;
    }
    const std::string bytes = desktop::ToCp1252(event.text());
    if (bytes.size() != 1) {
        return -1;
    }
    return static_cast<uint8_t>(bytes[0]);
}

std::string CaptionText(const GraphCore::GraphStateRec& GraphState) {
    if (GraphState.StatusText.empty()) {
        return GraphState.ProgramName;
    }
    return GraphState.ProgramName + ": " + GraphState.StatusText;
}

QScreen* ScreenOf(const QWidget& widget) {
    QScreen* screen = widget.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// The logical pixels that cover a rectangle of device pixels.
QRect LogicalCover(const platform::Rect& device, double ratio) {
    if (ratio == 1.0) {
        return QRect(device.Left, device.Top, device.Width, device.Height); // on every step
    }
    const int left = static_cast<int>(std::floor(device.Left / ratio));
    const int top = static_cast<int>(std::floor(device.Top / ratio));
    const int right = static_cast<int>(std::ceil((device.Right() + 1) / ratio));
    const int bottom = static_cast<int>(std::ceil((device.Bottom() + 1) / ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect ToQRect(const platform::Rect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width, rect.Height);
}

platform::Rect FromQRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

} // namespace

void StartUpFensterGraf(GraphCore::Graphics& graphics) {
    graphics.GraphState.SetupProc = GraphCore::EmptyProc;
    graphics.GraphState.TickProc = GraphCore::EmptyProc;
    graphics.KeyBuffer.clear();
    graphics.SetupDone = false;
    graphics.IdleProc = nullptr;
    graphics.RedrawProc = nullptr;
    graphics.EndProc = [] { QCoreApplication::exit(0); }; // main then shuts down and returns
}

void ShutDownFensterGraf(GraphCore::Graphics& graphics) {
    graphics.KeyBuffer.clear();
    graphics.KeyBuffer.shrink_to_fit();
}

TGrundfenster::TGrundfenster(GraphCore::Graphics& graphics, platform::TextRenderer& text)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), graphics_(graphics), text_(text) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(ScreenOf(*this)->availableGeometry());

    canvas_ = std::make_unique<platform::Canvas>(width(), height(), devicePixelRatioF(), &text_);
    canvas_->SetChangeListener([this](const platform::Rect& rect) { MarkChanged(rect); });
    OnCreate();

    // The timer runs from creation on; ticks come only from the event loop. It is re-armed before
    // the tick's work, so that it keeps ticking while a modal dialog runs inside a tick.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TGrundfenster::OnTimer);
    clock_.start();
    ticksScheduled_ = 0;
    ScheduleNextTick();
}

TGrundfenster::~TGrundfenster() {
    if (graphics_.GraphState.GraphCanvas == canvas_.get()) {
        graphics_.GraphState.GraphCanvas = nullptr;
    }
}

// A step changes the canvas in several small places (a nine-pixel dot alone in nine); they are
// gathered and handed to Qt as one update once control returns to the event loop.
void TGrundfenster::MarkChanged(const platform::Rect& deviceRect) {
    const QRect rect = LogicalCover(deviceRect, canvas_ == nullptr ? 1.0 : canvas_->Ratio());
    if (changed_.isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                update(changed_);
                changed_ = QRegion();
            },
            Qt::QueuedConnection);
    }
    changed_ += rect;
}

void TGrundfenster::TakeScreenSize() {
    const QRect screen = ScreenOf(*this)->geometry();
    graphics_.GraphState.ScreenWidth = screen.width();
    graphics_.GraphState.ScreenHeight = screen.height();
}

void TGrundfenster::OnCreate() {
    TakeScreenSize();
    graphics_.GraphState.GraphCanvas = canvas_.get();
    graphics_.GraphState.CharHeight = canvas_->TextHeight("T");
    graphics_.GraphState.CharWidth = canvas_->TextWidth("T");
    setWindowTitle(desktop::FromCp1252(graphics_.GraphState.ProgramName));
    graphics_.SetTextCursor(graphics_.GraphState.CharWidth, graphics_.GraphState.CharHeight);
}

// Each tick has its deadline on a steady grid of 15.625 ms from the window's creation, so the
// millisecond timer averages the exact pace. A tick that comes late is followed at once by the
// next one; after more than one whole period of delay the grid restarts from now, so missed ticks
// are dropped rather than delivered in a burst.
void TGrundfenster::ScheduleNextTick() {
    const int64_t now = clock_.nsecsElapsed();
    ++ticksScheduled_;
    int64_t due = ticksScheduled_ * TickPeriodNs;
    if (due < now - TickPeriodNs) {
        ticksScheduled_ = now / TickPeriodNs + 1;
        due = ticksScheduled_ * TickPeriodNs;
    }
    const int64_t waitNs = std::max<int64_t>(0, due - now);
    timer_.start(static_cast<int>((waitNs + 999'999) / 1'000'000));
}

// The grid of ticks starts again from now, with a tick at once.
void TGrundfenster::Wake() {
    if (timer_.isActive()) {
        return;
    }
    clock_.restart();
    ticksScheduled_ = 0;
    timer_.start(0);
}

// The timer's tick, top to bottom. The next tick is armed first, so that ticks go on while a
// question's dialog runs inside this one. TickProc runs between two captions: it may begin a
// pause and be the last tick before the timer stops. An error abandons the tick and is shown; an
// end asked for in a question unwinds it quietly. Last, the timer stops if nothing can change
// (a tick nested in a dialog may have stopped it: the tick that ends decides again).
void TGrundfenster::OnTimer() {
    ScheduleNextTick();
    if (!graphics_.EndRequested) {
        ShowCaption();
        try {
            graphics_.GraphState.TickProc();
        } catch (const platform::ProgramEnding&) {
        } catch (const std::exception& error) {
            graphics_.ReportError(error);
        }
        ShowCaption();
    }
    if (graphics_.EndRequested || (graphics_.IdleProc != nullptr && graphics_.IdleProc())) {
        timer_.stop();
    } else if (!timer_.isActive()) {
        ScheduleNextTick();
    }
}

void TGrundfenster::ShowCaption() {
    const QString caption = desktop::FromCp1252(CaptionText(graphics_.GraphState));
    if (windowTitle() != caption) {
        setWindowTitle(caption);
    }
}

void TGrundfenster::OnKeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (IsProgramEndKey(qtKey, modifiers)) {
        graphics_.RequestEnd();
        return;
    }
    const int32_t code = KeyDownCode(qtKey, modifiers);
    if (code != 0) {
        graphics_.AppendKey(static_cast<uint8_t>(code));
    }
}

void TGrundfenster::OnKeyPressed(char character) {
    if (character == '\r') {
        character = KeyCode::Enter;
    }
    graphics_.AppendKey(static_cast<uint8_t>(character));
}

// Showing and activation may let a waiting request go on (an Esc taken while the window was not
// active starts its questions once it is).
bool TGrundfenster::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        Wake();
    }
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ScreenChangeInternal) {
        FitCanvas(); // another screen may have another scale
    }
    return handled;
}

void TGrundfenster::paintEvent(QPaintEvent* event) {
    Wake(); // an expose
    try {
        FitCanvas(); // the scale may have changed without a resize
        // The picture lives in the canvas; only the region asked for is copied to the screen, one
        // canvas pixel to one device pixel. A part of the window outside the canvas (during a
        // resize) shows the window colour.
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source); // a plain copy
        const double ratio = canvas_->Ratio();
        if (ratio != 1.0) {
            painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
        }
        const QImage image = desktop::AsQImage(canvas_->Image());
        const QRect picture = image.rect();
        for (const QRect& logical : event->region()) {
            const QRect rect = ToQRect(canvas_->ToDevice(FromQRect(logical)));
            const QRect inside = rect & picture;
            if (!inside.isEmpty()) {
                painter.drawImage(inside.topLeft(), image, inside);
            }
            if (inside != rect) {
                const QRegion outside = QRegion(rect) - QRegion(inside);
                for (const QRect& part : outside) {
                    painter.fillRect(part, Qt::white);
                }
            }
        }
    } catch (const std::exception& error) {
        graphics_.ReportError(error);
    }
}

void TGrundfenster::keyPressEvent(QKeyEvent* event) {
    Wake(); // any key, even one that gives no code
    try {
        OnKeyDown(event->key(), event->modifiers());
        const int character = KeyCharacter(*event);
        if (character >= 0 &&
            (!repeats_.IsRepetition(*event) || HeldKeys::RepeatCounts(character))) {
            OnKeyPressed(static_cast<char>(character));
        }
    } catch (const std::exception& error) {
        graphics_.ReportError(error);
    }
    QWidget::keyPressEvent(event);
}

void TGrundfenster::keyReleaseEvent(QKeyEvent* event) {
    repeats_.NoteRelease(*event);
    QWidget::keyReleaseEvent(event);
}

// The size is the one the window has now: on Wayland the event may still carry the size asked
// for, not the one the compositor gave (below a panel).
void TGrundfenster::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitCanvas();
}

// With a redraw procedure the program draws its picture again at the new geometry; without one
// the old picture is carried over where it fits (at the same scale only).
void TGrundfenster::FitCanvas() {
    const QSize size = this->size();
    const double ratio = platform::Canvas::UsableRatio(devicePixelRatioF());
    if (canvas_ == nullptr || (size.width() == canvas_->Width() &&
                               size.height() == canvas_->Height() && ratio == canvas_->Ratio())) {
        return;
    }
    auto remade = std::make_unique<platform::Canvas>(size.width(), size.height(), ratio, &text_);
    if (graphics_.RedrawProc == nullptr) {
        remade->CopyPicture(*canvas_);
    }
    remade->PenState() = canvas_->PenState();
    remade->BrushState() = canvas_->BrushState();
    remade->SetFont(canvas_->Font());
    remade->SetChangeListener([this](const platform::Rect& rect) { MarkChanged(rect); });
    if (graphics_.GraphState.GraphCanvas == canvas_.get()) {
        graphics_.GraphState.GraphCanvas = remade.get();
    }
    canvas_ = std::move(remade);
    TakeScreenSize();
    if (graphics_.RedrawProc != nullptr && graphics_.GraphState.GraphCanvas == canvas_.get()) {
        graphics_.RedrawProc();
    }
    update();
}

void TGrundfenster::closeEvent(QCloseEvent* event) {
    event->accept();
    graphics_.RequestEnd();
}

void CreateMainWindow(GraphCore::Graphics& graphics) {
    graphics.Platform.reset(); // one window at a time
    graphics.Platform = std::make_unique<desktop::DesktopHost>(graphics);
}

TGrundfenster* MainWindow(const GraphCore::Graphics& graphics) {
    auto* host = dynamic_cast<desktop::DesktopHost*>(graphics.Platform.get());
    return host == nullptr ? nullptr : &host->Window();
}

void ShowMainWindow(GraphCore::Graphics& graphics) {
    TGrundfenster* Grundfenster = MainWindow(graphics);
    // Without a window manager a maximised window keeps its size; the geometry was already set to
    // the screen's available area, so it covers the screen either way.
    Grundfenster->setGeometry(ScreenOf(*Grundfenster)->availableGeometry());
    Grundfenster->showMaximized();
    Grundfenster->activateWindow();
}

void OpenGraphics(GraphCore::Graphics& graphics, const std::string& FontName, int32_t Size,
                  int32_t Bold) {
    graphics.SetFont(FontName, Size, Bold);
    graphics.ClearScreen();
}

int32_t KeyDownCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    switch (qtKey) {
    case Qt::Key_PageUp:
        return KeyCode::PageUp;
    case Qt::Key_PageDown:
        return KeyCode::PageDown;
    case Qt::Key_End:
        return KeyCode::End;
    case Qt::Key_Home:
        return KeyCode::Home;
    case Qt::Key_Left:
        return KeyCode::Left;
    case Qt::Key_Up:
        return KeyCode::Up;
    case Qt::Key_Right:
        return KeyCode::Right;
    case Qt::Key_Down:
        return KeyCode::Down;
    case Qt::Key_Insert:
        return KeyCode::Insert;
    case Qt::Key_Delete:
        return KeyCode::Delete;
    default:
        break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        const int32_t number = qtKey - Qt::Key_F1 + 1;
        const Qt::KeyboardModifiers held = TableModifiers(modifiers);
        if (held == Qt::NoModifier) {
            return number;
        }
        if (held == Qt::ShiftModifier) {
            return 27 + number;
        }
    }
    return 0;
}

bool IsProgramEndKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    return qtKey == Qt::Key_C && TableModifiers(modifiers) == Qt::ControlModifier;
}

} // namespace FensterGraf
