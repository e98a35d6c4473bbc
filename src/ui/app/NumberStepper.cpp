/*
 * A number control made of a right-aligned spin box without arrows and, when the step is not zero,
 * auto-repeating minus and plus buttons. The buttons call step(), which clamps through
 * ConfigForm::Step to the box's range and then emits stepped. valueChanged passes on the box's own
 * signal. An optional unit label sits left of the buttons.
 */
#include "ui/app/NumberStepper.h"

#include "core/session/ConfigForm.h"
#include "ui/app/WidgetNames.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

NumberStepper::NumberStepper(const QString& name, double min, double max, int decimals, double step, QWidget* parent)
    : QWidget(parent), m_step(step)
{
    // Each part's object name is a WidgetNames prefix plus the same name, so the box, the buttons
    // and the suffix can each be found by name.
    setObjectName(WidgetNames::StepperPrefix + name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_box = new QDoubleSpinBox(this);
    m_box->setObjectName(WidgetNames::NumberBoxPrefix + name);
    m_box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_box->setDecimals(decimals);
    m_box->setRange(min, max);
    m_box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // valueChanged fires when typing ends, not on each keystroke; an out-of-range entry is
    // corrected to the nearest limit.
    m_box->setKeyboardTracking(false);
    m_box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    m_box->setProperty("kvStepperBox", true);
    // Right-aligned and of one width, so the boxes of a list form one column.
    row->addStretch(1);
    // With step zero there are no buttons, and the value changes only by typing or setValue.
    if (step == 0) {
        row->addWidget(m_box);
    } else {
        auto button = [this](const QString& objectName, const QString& text) {
            auto* b = new QToolButton(this);
            b->setObjectName(objectName);
            b->setText(text);
            b->setProperty("kvStepper", true);
            // Holding a button repeats the step. Taking no focus leaves the box focused, which is
            // why value() commits typed text itself.
            b->setAutoRepeat(true);
            b->setFocusPolicy(Qt::NoFocus);
            b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
            return b;
        };
        auto* minus = button(WidgetNames::MinusButtonPrefix + name, QStringLiteral("-"));
        auto* plus = button(WidgetNames::PlusButtonPrefix + name, QStringLiteral("+"));
        row->addWidget(minus);
        row->addWidget(m_box);
        row->addWidget(plus);
        connect(minus, &QToolButton::clicked, this, [this] { this->step(-m_step); });
        connect(plus, &QToolButton::clicked, this, [this] { this->step(m_step); });
    }
    // The box emits valueChanged only when its value changes, so a step at a limit emits stepped
    // without valueChanged.
    connect(m_box, &QDoubleSpinBox::valueChanged, this, &NumberStepper::valueChanged);
}

void NumberStepper::step(double delta)
{
    // value() commits any typed text first, so a tap just after typing steps from the typed
    // number.
    const double v = ConfigForm::Step(value(), delta, {m_box->minimum(), m_box->maximum()});
    m_box->setValue(v);
    emit stepped(v);
}

double NumberStepper::value() const
{
    // Without keyboard tracking the box commits a typed number only when editing ends; a tap
    // on a button that takes no focus must still see it.
    if (!m_box->isReadOnly())
        m_box->interpretText();
    return m_box->value();
}

void NumberStepper::setValue(double v) { m_box->setValue(v); }
void NumberStepper::setRange(double min, double max) { m_box->setRange(min, max); }
double NumberStepper::minimum() const { return m_box->minimum(); }
double NumberStepper::maximum() const { return m_box->maximum(); }
// A read-only box still takes button steps, since step() uses setValue, and value() then skips
// interpretText.
void NumberStepper::setTypingAllowed(bool on) { m_box->setReadOnly(!on); }

void NumberStepper::setSuffixLabel(const QString& text)
{
    // The label is built on the first call only; later calls just change its text.
    if (!m_suffix) {
        m_suffix = new QLabel(this);
        m_suffix->setObjectName(objectName() + WidgetNames::UnitSuffix);
        m_suffix->setProperty("kvUnit", true);
        // Before the buttons, so the boxes stay in one column.
        static_cast<QHBoxLayout*>(layout())->insertWidget(1, m_suffix);
    }
    m_suffix->setText(text);
}
