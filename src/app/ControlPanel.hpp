#pragma once
// The controls for pointer and touch: child widgets of the main window, over its drawing surface
// in the top right corner, so that a teacher at an interactive whiteboard can pause, step, ask
// "what if" and save a picture without a keyboard. They are never part of the canvas, so neither
// a screenshot nor --bild shows them.
//
// They appear when the pointer really moves over the window or the screen is touched, and fade
// out after about three seconds at rest; faded, they let taps through to the chart and stay in
// the accessibility tree, operable by a screen reader. Each target is at least 9 mm at the
// screen's scale. What a control does is EotProgram::Controls'; the widgets only call it and
// show its state.

#include <array>

#include <QPointF>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "graphics/GraphCore.hpp"
#include "presentation/Controls.hpp"
#include "presentation/EotProgram.hpp"

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QScreen;

namespace EotProgram {

class ValueSlider;

class ControlPanel : public QWidget {
    Q_OBJECT
public:
    // The controls of `run` over the main window of `graphics`, which owns them as its child.
    // Both must outlive the main window. They start faded.
    ControlPanel(GraphCore::Graphics& graphics, Presentation& run);
    ~ControlPanel() override;

    static constexpr int RestMs = 3000; // at rest this long, the controls fade
    static constexpr int FadeMs = 400;
    // Shown again, the controls take the pointer only after this long: a tap on the place of a
    // faded control (whose pointer motion brings them up) goes to the chart.
    static constexpr int ArmMs = 250;

    // The least width and height of a target, logical pixels: 9 mm at the screen's scale (its
    // logical resolution, or its physical one where that has the smaller pixels).
    static int TargetPixels(const QScreen* screen);

    // Shows the controls at once and starts the rest after which they fade.
    void Appear();
    // Faded out: invisible and letting the pointer through (but still in the accessibility tree).
    bool Faded() const;
    // The controls take the pointer: shown for ArmMs at least.
    bool TakePointer() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* AddButton(const char* label, const char* tooltip, bool checkable);
    void BuildLayout();
    void ApplySizes(); // fonts and targets for the screen the window is on
    void PlaceInCorner();
    // Runs a control's action: an error is reported as the window reports it, the window's
    // timer wakes up, and the controls show the state that follows.
    template <typename Action> void Act(Action action);
    void ShowState(); // the run's state in the widgets, without acting on it
    void ValueMoved(RunValue value, int position);
    void FadeOut();
    // A pointer event of the main window: real motion and touches show the controls; a tap on
    // the chart in single-step mode makes a step.
    void PointerEvent(QEvent* event);

    GraphCore::Graphics& graphics_;
    Presentation& run_;
    Controls controls_;
    QWidget& window_;
    QPointF lastPointer_; // global position of the last pointer event seen anywhere
    ControlState shown_;
    bool stateShown_ = false;
    int target_ = 0;

    QPushButton* pause_ = nullptr;
    QPushButton* singleStep_ = nullptr;
    QPushButton* step_ = nullptr;
    QPushButton* newParameters_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* projector_ = nullptr;
    QPushButton* end_ = nullptr;
    struct ValueRow {
        QLabel* name = nullptr;
        ValueSlider* slider = nullptr;
        QLabel* shown = nullptr;
    };
    std::array<ValueRow, 3> values_;

    QGraphicsOpacityEffect* opacity_ = nullptr;
    QPropertyAnimation* fade_ = nullptr;
    QTimer rest_;
    QTimer arm_;
};

} // namespace EotProgram
