#pragma once

// What a screen reader finds: the main window as a frame whose children read
// each tile once, and the failure dialog's text as static text.

#include <QObject>

namespace algebra::test {

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowIsAFrame();
    void tilesAreReadOnce();
    void failureDialogTextIsStaticText();
};

}  // namespace algebra::test
