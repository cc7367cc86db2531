#pragma once

// The window and the failure dialog in the desktop's colours: under a dark
// palette every face is dark and the text light, as under a light one the
// faces are light and the text dark.

#include <QObject>

namespace algebra::test {

class ColoursTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void followThePalette_data();
    void followThePalette();
};

}  // namespace algebra::test
