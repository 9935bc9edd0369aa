// The accessible side of the control panel's own widgets.

#include "app/ControlWidgets.hpp"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace EotProgram {

ToggleButton::ToggleButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setCheckable(true);
}

ValueSlider::ValueSlider(const ValueControl& control, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), control_(control) {
    // The range counts steps, not values: with Lowest 0, Highest 0.05 and Step 0.001, the maximum
    // is 50. Rounding with LlRint keeps a quotient such as 49.9999 from losing its last position.
    setRange(0, static_cast<int>(real::LlRint((control.Highest - control.Lowest) / control.Step)));
    setSingleStep(1);
    // A page is a twentieth of the range, but at least one step: 50 positions give a page of 2,
    // and 10 positions give 1 rather than 0.
    setPageStep(std::max(1, maximum() / 20));
}

Real ValueSlider::ValueAt(int position) const {
    // Position 0 is Lowest, and each further position adds one Step.
    return control_.Lowest + position * control_.Step;
}

int ValueSlider::PositionOf(Real value) const {
    // This rounds to the nearest step, then clamps to the range. With Lowest 0 and Step 0.001,
    // 0.0167 gives 16.7 and so position 17; a value beyond Highest lands on the maximum.
    const Real steps = real::Rint((value - control_.Lowest) / control_.Step);
    return static_cast<int>(std::clamp<Real>(steps, minimum(), maximum()));
}

void ValueSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        // A press on the handle itself is left to the normal drag. Anywhere else, the value jumps
        // under the finger first.
        if (!handle.contains(event->position().toPoint())) {
            // Handle centres can travel over the width minus the handle width. The floor of 1
            // keeps a very narrow slider from giving a zero span.
            const int span = std::max(1, width() - handle.width());
            // Taking off half the handle width puts the handle's centre, not its left edge, under
            // the pointer.
            const int x = static_cast<int>(event->position().x()) - handle.width() / 2;
            setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), x, span));
        }
    }
    // The base class still gets every press, so dragging from the new position works as usual.
    QSlider::mousePressEvent(event);
}

namespace {

// QAccessibleWidget is its own action interface.
class AccessibleToggleButton : public QAccessibleWidget {
public:
    explicit AccessibleToggleButton(ToggleButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        // Pressed mirrors checked, so that a screen reader announces a toggle that is on as down.
        state.checked = Button()->isChecked();
        state.pressed = Button()->isChecked();
        return state;
    }

    QString text(QAccessible::Text type) const override {
        // Without its own description, the button offers its tooltip, so the reader hears the same
        // hint a pointer user sees.
        if (type == QAccessible::Description && Button()->accessibleDescription().isEmpty()) {
            return Button()->toolTip();
        }
        return QAccessibleWidget::text(type);
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString& action) override {
        // Both action names toggle, and only while enabled. The resulting toggled signal is what
        // the panel acts on.
        if (Button()->isEnabled() && (action == pressAction() || action == toggleAction())) {
            Button()->toggle();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    ToggleButton* Button() const { return static_cast<ToggleButton*>(widget()); }
};

class AccessibleValueSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleValueSlider(ValueSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            // The spoken value is the formatted value in the unit shown, followed by that unit,
            // not the step count.
            return QString::fromStdString(ValueText(Slider()->Control(), Slider()->Value())) +
                   QString::fromUtf8(Slider()->Control().Unit);
        }
        if (type == QAccessible::Description && Slider()->accessibleDescription().isEmpty()) {
            return Slider()->toolTip();
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return static_cast<double>(Slider()->Value()); }
    void setCurrentValue(const QVariant& value) override {
        if (Slider()->isEnabled()) {
            // A value set by the screen reader goes through PositionOf, so it snaps to a step and
            // stays within range. setValue then signals the change as a drag would.
            Slider()->setValue(Slider()->PositionOf(value.toDouble()));
        }
    }
    QVariant maximumValue() const override {
        return static_cast<double>(Slider()->Control().Highest);
    }
    QVariant minimumValue() const override {
        return static_cast<double>(Slider()->Control().Lowest);
    }
    QVariant minimumStepSize() const override {
        return static_cast<double>(Slider()->Control().Step);
    }

private:
    ValueSlider* Slider() const { return static_cast<ValueSlider*>(widget()); }
};

// Asked for each class of an object's hierarchy, most derived first: the class names of the two
// widgets reach this factory before Qt's own is asked for QPushButton or QSlider.
QAccessibleInterface* ControlAccessible(const QString& className, QObject* object) {
    // The match is on the exact class name, so only these two classes get the custom interfaces.
    // Everything else returns null and falls through to Qt's own factories.
    if (className == QLatin1String(ToggleButton::staticMetaObject.className())) {
        return new AccessibleToggleButton(static_cast<ToggleButton*>(object));
    }
    if (className == QLatin1String(ValueSlider::staticMetaObject.className())) {
        return new AccessibleValueSlider(static_cast<ValueSlider*>(object));
    }
    return nullptr;
}

} // namespace

void InstallControlAccessibility() {
    // The static local runs the lambda on the first call only, so repeated calls never install the
    // factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(ControlAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace EotProgram
