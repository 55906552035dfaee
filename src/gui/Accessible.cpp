// SPDX-License-Identifier: MIT
#include "gui/Accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "gui/LinkLabel.h"
#include "gui/SpeedButton.h"

namespace pindora::Accessible {
namespace {

constexpr const char* kRole = "pindoraAccessibleRole";

// A toolbar button. A checkable one is a toggle button; whichever action a
// tool asks for, press or toggle, the button is clicked, so that it does
// exactly what a mouse click does (an option button searches again).
class SpeedButtonFace : public QAccessibleWidget {
public:
    explicit SpeedButtonFace(TSpeedButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = Button()->isCheckable();
        state.checked = Button()->isChecked();
        state.pressed = Button()->isDown();
        return state;
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return Button()->accessibleName().isEmpty() ? Button()->text()
                                                            : Button()->accessibleName();
            case QAccessible::Description:
                return Button()->toolTip();
            case QAccessible::Accelerator:
                return Button()->shortcut().toString(QKeySequence::NativeText);
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override {
        QStringList names{pressAction()};
        if (Button()->isCheckable()) names.append(toggleAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction() || action == toggleAction()) {
            if (Button()->isEnabled()) Button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction() && !Button()->shortcut().isEmpty())
            return {Button()->shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    TSpeedButton* Button() const { return static_cast<TSpeedButton*>(widget()); }
};

// A link label: a link named by its text, whose press action opens it.
class LinkFace : public QAccessibleWidget {
public:
    explicit LinkFace(TLinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return Link()->text().trimmed();
            case QAccessible::Description:
                return Link()->toolTip();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            Link()->Activate();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    TLinkLabel* Link() const { return static_cast<TLinkLabel*>(widget()); }
};

// The toolkit owns what a factory returns (it keeps it until the object goes).
QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (auto* button = qobject_cast<TSpeedButton*>(widget)) return new SpeedButtonFace(button);
    if (auto* link = qobject_cast<TLinkLabel*>(widget)) return new LinkFace(link);
    const QVariant role = widget->property(kRole);
    if (role.isValid()) return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    return nullptr;
}

}  // namespace

void Install() { QAccessible::installFactory(&Factory); }

void SetRole(QWidget& widget, QAccessible::Role role) {
    Install();
    widget.setProperty(kRole, int(role));
}

}  // namespace pindora::Accessible
