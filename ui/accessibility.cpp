/*
 * Supplies screen readers with adapters for labels and for plain top-level windows. Qt passes the
 * installed factory a class name and an object; it returns an adapter, or null, which leaves the
 * object to other factories and to the base class. The window adapter answers its count, lookup
 * and index questions from one filtered list, so the three agree.
 */
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "ui/label.h"
#include "window/captions.h"

namespace algebra {

namespace {

class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget wins. The cast holds because the constructor takes nothing but
        // a Label.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QString::fromStdString(
                withoutAccessKeyMarks(static_cast<const Label*>(widget())->text().toStdString()));
        return QAccessibleWidget::text(t);
    }
};

// A top-level window whose children leave out the tile captions.
class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        // The list is built anew at each call, so it follows controls as they come and go. With
        // children button, caption, button the count is 2 and index 1 is the second button.
        const QList<QWidget*> shown = children();
        if (index < 0 || index >= shown.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // A left-out caption, or an object that is no child, gives -1.
        return static_cast<int>(children().indexOf(child->object()));
    }

private:
    // The child widgets in creation order, as Qt gives a window's children,
    // less the tile captions.
    QList<QWidget*> children() const
    {
        QList<QWidget*> result;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // Layouts and other non-widgets are passed over, and so are dialogs owned by the
            // window, which are windows themselves.
            if (!child || child->isWindow())
                continue;
            if (const auto* label = qobject_cast<const Label*>(child); label && label->isTileCaption())
                continue;
            result << child;
        }
        return result;
    }
};

QAccessibleInterface* accessibleInterfaceFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(Label::staticMetaObject.className()))
        return new AccessibleLabel(static_cast<Label*>(widget));
    // Asked last, after every class of the window's own: only a plain widget.
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new AccessibleWindow(widget);
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces()
{
    // The static's initializer runs once, so repeated calls don't install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleInterfaceFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace algebra
