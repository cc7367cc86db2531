#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <algorithm>

#include "ui/label.h"
#include "ui/main_window.h"
#include "window/captions.h"
#include "window/screen_reader.h"

namespace algebra {

namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    // A label whose captions are told as they come is a notification, which
    // screen readers say when it is shown.
    QAccessible::Role role() const override
    {
        return label()->isAnnounced() ? QAccessible::Notification : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QString::fromStdString(withoutAccessKeyMarks(label()->text().toStdString()));
        return QAccessibleWidget::text(t);
    }

    // A prompt labels its field (label-for over AT-SPI), as a QLabel labels its
    // buddy.
    Relations relations(QAccessible::Relation match) const override
    {
        Relations result = QAccessibleWidget::relations(match);
        if (match.testFlag(QAccessible::Labelled) && label()->buddy()) {
            if (QAccessibleInterface* field = QAccessible::queryAccessibleInterface(label()->buddy()))
                result.append({field, QAccessible::Labelled});
        }
        return result;
    }

private:
    const Label* label() const { return static_cast<const Label*>(widget()); }
};

// The main window, whose children are its controls in the reading order
// (kReadingOrder), less the tile captions.
class AccessibleMainWindow : public QAccessibleWidget {
public:
    explicit AccessibleMainWindow(TForm1* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(kReadingOrder.size()); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return QAccessible::queryAccessibleInterface(form()->control(kReadingOrder[static_cast<std::size_t>(index)]));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const auto place = std::find_if(kReadingOrder.begin(), kReadingOrder.end(),
                                        [&](ControlId id) { return form()->control(id) == child->object(); });
        return place == kReadingOrder.end() ? -1 : static_cast<int>(place - kReadingOrder.begin());
    }

private:
    const TForm1* form() const { return static_cast<const TForm1*>(widget()); }
};

QAccessibleInterface* accessibleInterfaceFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(Label::staticMetaObject.className()))
        return new AccessibleLabel(static_cast<Label*>(object));
    if (className == QLatin1String(TForm1::staticMetaObject.className()))
        return new AccessibleMainWindow(static_cast<TForm1*>(object));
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

// A screen reader's AT-SPI library keeps the state set it has read and changes
// only the states that an event names (it drops it only at a focus event), and
// Qt sends `showing` alone when a widget is shown, never `visible`. A new object
// has no state set kept anywhere, as an element that a browser renders again is
// a new accessible object. Qt's AT-SPI path of an object is its unique id, which
// the next query of the widget gives anew.
void renewAccessibleObject(QWidget* widget)
{
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface* hidden = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(hidden));
}

}  // namespace algebra
