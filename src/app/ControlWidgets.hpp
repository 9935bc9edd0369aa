#pragma once
// The widgets of the control panel whose accessible side Qt's own would get wrong for a teacher's
// screen reader: a checkable push button (Qt presents it as a check box) and a slider over a
// value of the run (Qt's counts its integer steps, not the unit the label shows).

#include <QPushButton>
#include <QSlider>

#include "astro/Real.hpp"
#include "presentation/Controls.hpp"

namespace EotProgram {

// A push button that stays down while its state is on ("Pause", "Einzelschritt",
// "Beamer-Farben"). Its accessible role is a push button with the checkable state; press and
// toggle both change the state, and the panel acts on the state (toggled).
class ToggleButton : public QPushButton {
    Q_OBJECT
public:
    ToggleButton(const QString& text, QWidget* parent);
};

// A slider over one value of the run, counting in the control's steps. Its accessible value,
// range and step are in the unit shown (0.017; degrees), so that a screen reader reads and sets
// what the label shows. A tap sets the value where it lands, as a finger expects.
class ValueSlider : public QSlider {
    Q_OBJECT
public:
    ValueSlider(const ValueControl& control, QWidget* parent);

    const ValueControl& Control() const { return control_; }
    Real ValueAt(int position) const; // in the unit shown
    int PositionOf(Real value) const; // the nearest position within the range
    Real Value() const { return ValueAt(value()); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    const ValueControl& control_;
};

// Makes Qt's accessibility present ToggleButton and ValueSlider as above; once per process.
void InstallControlAccessibility();

} // namespace EotProgram
