// The modal input dialog "Eingabe": its controls, their pictures and its two event handlers.

#include "desktop/Eingabe.hpp"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "desktop/DesktopHost.hpp"
#include "desktop/FensterGraf.hpp"
#include "desktop/Fonts.hpp"
#include "desktop/HeldKeys.hpp"
#include "desktop/TextCode.hpp"
#include "platform/Errors.hpp"
#include "text/TextCode.hpp"

namespace Eingabe {

namespace {

constexpr int DesignWidth = 344;  // pixels, before the first question lays the dialog out
constexpr int ClientHeight = 167; // pixels, never changes

QFont SansSerifBold(int pixelSize) {
    QFont font;
    font.setFamilies({desktop::FontFamily("MS Sans Serif")});
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// A picture for a button: `draw` paints it into a transparent pixmap of size × size pixels, once
// in its colours and once as a grey outline for the disabled button.
template <typename Draw> QIcon ButtonIcon(int size, Draw draw) {
    QPixmap normal(size, size);
    normal.fill(Qt::transparent);
    {
        QPainter painter(&normal);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, false);
    }
    QPixmap disabled(size, size);
    disabled.fill(Qt::transparent);
    {
        QPainter painter(&disabled);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, true);
    }
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(disabled, QIcon::Disabled);
    return icon;
}

// Strokes `path` with `pen`, or, for the disabled picture, draws the outline of that stroke in
// grey.
void StrokeOrOutline(QPainter& painter, const QPainterPath& path, const QPen& pen, bool outline) {
    if (!outline) {
        painter.strokePath(path, pen);
        return;
    }
    QPainterPathStroker stroker(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(128, 128, 128), 1.0));
    painter.drawPath(stroker.createStroke(path).simplified());
}

void FillOrOutline(QPainter& painter, const QPainterPath& path, const QColor& color, bool outline) {
    if (!outline) {
        painter.fillPath(path, color);
        return;
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(128, 128, 128), 1.0));
    painter.drawPath(path);
}

// A green check mark, 18 × 18 pixels.
QIcon CheckMarkIcon() {
    return ButtonIcon(18, [](QPainter& painter, bool outline) {
        QPainterPath tick;
        tick.moveTo(3.0, 9.5);
        tick.lineTo(7.0, 14.0);
        tick.lineTo(15.0, 3.5);
        QPen pen(QColor(0, 150, 0), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        StrokeOrOutline(painter, tick, pen, outline);
    });
}

// A red prohibition sign over a black exclamation mark, 16 × 16 pixels.
QIcon ProhibitionIcon() {
    return ButtonIcon(16, [](QPainter& painter, bool outline) {
        QPainterPath mark;
        mark.addRect(QRectF(7.0, 3.5, 2.0, 6.5));
        mark.addEllipse(QRectF(7.0, 11.0, 2.0, 2.0));
        FillOrOutline(painter, mark, Qt::black, outline);

        QPainterPath sign;
        sign.addEllipse(QRectF(1.5, 1.5, 13.0, 13.0));
        sign.moveTo(3.4, 3.4);
        sign.lineTo(12.6, 12.6);
        QPen pen(QColor(220, 0, 0), 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        StrokeOrOutline(painter, sign, pen, outline);
    });
}

// A title bar without minimise and maximise buttons. Qt's own title bar on Wayland always offers
// both (and the compositor's maximised size ends the connection for a fixed-size window), so
// there the dialog goes without it and draws its own border.
Qt::WindowFlags DialogFlags() {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        flags |= Qt::FramelessWindowHint;
    }
    return flags;
}

} // namespace

TEingabeDialog::TEingabeDialog(GraphCore::Graphics& graphics, QWidget* parent)
    : QDialog(parent, DialogFlags()), graphics_(graphics) {
    setWindowTitle(QStringLiteral("Eingabe"));
    setFont(SansSerifBold(11));
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    background.setColor(QPalette::WindowText, Qt::black);
    setPalette(background);
    setAutoFillBackground(true);
    setFixedSize(DesignWidth, ClientHeight);

    Label1 = new QLabel(this);
    Label1->setFont(SansSerifBold(15));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setTextFormat(Qt::PlainText);
    // At least the line of its font high (Liberation Sans bold at 15 px: 17), so that neither
    // the accents nor the descenders of the prompt are cut.
    Label1->setGeometry(0, 24, DesignWidth, std::max(16, Label1->fontMetrics().height()));

    Edit = new QLineEdit(this);
    Edit->setGeometry((DesignWidth - 121) / 2, 65, 121, 21);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(58, 108, 81, 29);
    OKBtn->setIcon(CheckMarkIcon());
    OKBtn->setIconSize(QSize(18, 18));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    EscBtn = new QPushButton(QStringLiteral("Abbruch"), this);
    EscBtn->setGeometry(197, 108, 89, 29);
    EscBtn->setIcon(ProhibitionIcon());
    EscBtn->setIconSize(QSize(16, 16));
    EscBtn->setToolTip(desktop::FromCp1252("Abbruch des Programmes"));
    connect(EscBtn, &QPushButton::clicked, this, [this] { EscBtnClick(); });

    setTabOrder(Edit, OKBtn);
    setTabOrder(OKBtn, EscBtn);
    Edit->setFocus();
    // An Esc held down in the animation opens this dialog; its repetitions must not end the
    // program here, nor a held Enter answer the question unread.
    new HeldKeys::FreshKeysOnly(this);
}

TEingabeDialog::~TEingabeDialog() = default;

void TEingabeDialog::Naechster() {
    Edit->setFocus();
    Edit->selectAll();
}

void TEingabeDialog::EscBtnClick() {
    graphics_.RequestEnd();
    done(QDialog::Rejected);
}

bool TEingabeDialog::event(QEvent* event) {
    if (event->type() == QEvent::Close) {
        // Closed by the window system (not by Esc or "Abbruch"): the question is answered with
        // the text as it stands.
        if (isVisible()) {
            done(QDialog::Rejected);
        }
        event->accept();
        return true;
    }
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        Naechster();
    }
    // The frame is not known before the window manager has put it around the shown dialog, and
    // a window manager may still place the dialog's client area where its frame was asked for.
    // Whenever the window reports a frame (not while it reports none), the dialog is placed again
    // if it does not stand centred with it; later questions start with it.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Move) && isVisible()) {
        const QMargins frame = WindowFrame();
        const bool plausible =
            frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
        if (plausible && !frame.isNull()) {
            frame_ = frame;
            if (!centreArea_.isEmpty() && placements_ < 3 &&
                geometry().topLeft() != ClientTopLeft()) {
                PlaceCentred();
            }
        }
    }
    return handled;
}

// The frame as the platform window has it from the window manager (on X11 its
// _NET_FRAME_EXTENTS, read again whenever that changes). The widget's own frameGeometry() keeps
// the frame it saw when the window was shown: under fluxbox, a re-shown dialog sometimes still has
// a frame one pixel off in it, and positions computed from it stay one or two pixels off.
QMargins TEingabeDialog::WindowFrame() const {
    const QWindow* window = windowHandle();
    return window != nullptr ? window->frameMargins() : QMargins();
}

void TEingabeDialog::CentreIn(const QRect& area) {
    centreArea_ = area;
    placements_ = 0;
    PlaceCentred();
}

QPoint TEingabeDialog::CentredTopLeft() const {
    const QSize outer = size().grownBy(frame_);
    int left = centreArea_.x() + (centreArea_.width() - outer.width()) / 2;
    int top = centreArea_.y() + (centreArea_.height() - outer.height()) / 2;
    if (const QScreen* screen = this->screen(); screen != nullptr) {
        const QRect available = screen->availableGeometry();
        left = std::max(available.left(), std::min(left, available.right() + 1 - outer.width()));
        top = std::max(available.top(), std::min(top, available.bottom() + 1 - outer.height()));
    }
    return {left, top};
}

// Where the client area stands when the outer rectangle is centred, in screen pixels.
QPoint TEingabeDialog::ClientTopLeft() const {
    return CentredTopLeft() + QPoint(frame_.left(), frame_.top());
}

// A shown dialog is placed through its platform window, which converts the frame's place with
// the frame it has now; move() would use the widget's own idea of the frame. The window manager
// honours the frame's place, so a dialog shown before its frame was known moves when the frame
// comes, and that move brings the frame to this function's check.
void TEingabeDialog::PlaceCentred() {
    ++placements_;
    if (QWindow* window = windowHandle(); window != nullptr && window->isVisible()) {
        window->setFramePosition(CentredTopLeft());
    } else {
        move(CentredTopLeft());
    }
}

// A window manager may minimise, maximise or fill the screen with any window, whatever its hints
// say; the dialog goes back to its own size and place, so the question can still be answered.
void TEingabeDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible() &&
        (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible()) {
                    setWindowState(Qt::WindowNoState);
                    show();
                    activateWindow();
                }
            },
            Qt::QueuedConnection);
    }
}

void TEingabeDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (windowFlags() & Qt::FramelessWindowHint) {
        QPainter painter(this);
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TEingabeDialog::reject() {
    EscBtnClick();
}

namespace {

QScreen* MainScreen(const QWidget* window) {
    if (window != nullptr && window->screen() != nullptr) {
        return window->screen();
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

std::string Ask(TEingabeDialog& dialog, QWidget* window, const std::string& Prompt,
                const std::string& Text) {
    const QString prompt = desktop::FromCp1252(Prompt);
    const QString text = desktop::FromCp1252(Text);

    // Widths and horizontal places for this prompt and text; the width of Edit carries over from
    // the previous question. The edit field holds at most its maximum length of characters. The
    // dialog, frame included, is never wider than the screen's available area: Edit then scrolls.
    const int32_t promptWidth = dialog.Label1->fontMetrics().horizontalAdvance(prompt);
    const int32_t characters =
        std::min<int32_t>(static_cast<int32_t>(text.size()), dialog.Edit->maxLength());
    const int32_t okWidth = dialog.OKBtn->width();
    const int32_t escWidth = dialog.EscBtn->width();
    const TDialogLayout rule =
        DialogLayout(promptWidth, characters, dialog.CarriedEditWidth, okWidth, escWidth);
    dialog.CarriedEditWidth = rule.EditWidth;
    const QRect available = MainScreen(window)->availableGeometry();
    const int32_t frameWidth = dialog.Frame().left() + dialog.Frame().right();
    const TDialogLayout layout =
        LimitDialogWidth(rule, available.width() - frameWidth, okWidth, escWidth);

    dialog.setFixedSize(layout.Width, dialog.height());
    dialog.OKBtn->move(layout.OKLeft, dialog.OKBtn->y());
    dialog.EscBtn->move(layout.EscLeft, dialog.EscBtn->y());
    dialog.Edit->setGeometry(layout.EditLeft, dialog.Edit->y(), layout.EditWidth,
                             dialog.Edit->height());
    dialog.Edit->setText(text);
    dialog.Label1->setText(prompt);
    dialog.Label1->setGeometry(layout.LabelLeft, dialog.Label1->y(), layout.LabelWidth,
                               dialog.Label1->height());

    // The first question stands in the middle of the screen, every later one in the middle of
    // the main window's client area; the dialog's outer size, frame included, is centred.
    if (dialog.FirstShowing || window == nullptr) {
        dialog.CentreIn(MainScreen(window)->geometry());
        dialog.FirstShowing = false;
    } else {
        const QWidget& main = *window;
        dialog.CentreIn(QRect(main.mapToGlobal(QPoint(0, 0)), main.size()));
    }

    dialog.exec();
    if (dialog.EndsProgram()) {
        throw platform::ProgramEnding{};
    }
    if (window != nullptr) {
        window->activateWindow();
    }
    return desktop::ToCp1252(dialog.Edit->text());
}

TEingabeDialog* Dialog(const GraphCore::Graphics& graphics) {
    auto* host = dynamic_cast<desktop::DesktopHost*>(graphics.Platform.get());
    return host == nullptr ? nullptr : &host->Dialog();
}

TDialogLayout DialogLayout(int32_t promptWidth, int32_t textLength, int32_t editWidth,
                           int32_t okWidth, int32_t escWidth) {
    TDialogLayout layout{};
    int32_t width = 344;
    const int32_t n = 15 * textLength;
    if (width - 70 < promptWidth) {
        width = promptWidth + 70;
    }
    if (editWidth < n + 70) {
        editWidth = n + 70;
    } else if (3 * n < editWidth) {
        editWidth = 3 * n;
    }
    if (width < editWidth + 70) {
        width = editWidth + 70;
    }
    layout.Width = width;
    layout.OKLeft = (width - okWidth - escWidth) / 3;
    layout.EscLeft = 2 * layout.OKLeft + okWidth;
    layout.EditWidth = n < 150 ? 150 : n;
    layout.EditLeft = (width - layout.EditWidth) / 2;
    layout.LabelWidth = promptWidth;
    layout.LabelLeft = (width - promptWidth) / 2;
    return layout;
}

TDialogLayout LimitDialogWidth(const TDialogLayout& layout, int32_t maxWidth, int32_t okWidth,
                               int32_t escWidth) {
    if (layout.Width <= maxWidth) {
        return layout;
    }
    constexpr int32_t EditMargin = 10; // pixels beside the narrowed Edit
    TDialogLayout narrow = layout;
    narrow.Width = maxWidth;
    narrow.OKLeft = (maxWidth - okWidth - escWidth) / 3;
    narrow.EscLeft = 2 * narrow.OKLeft + okWidth;
    narrow.EditWidth = std::min(layout.EditWidth, maxWidth - 2 * EditMargin);
    narrow.EditLeft = (maxWidth - narrow.EditWidth) / 2;
    narrow.LabelWidth = std::min(layout.LabelWidth, maxWidth);
    narrow.LabelLeft = (maxWidth - narrow.LabelWidth) / 2;
    return narrow;
}

} // namespace Eingabe
