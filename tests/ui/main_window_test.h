#pragma once

// The main window: the window's behaviour rows played with Qt's input events,
// and what only the Qt window shows: its frame, the tiles' faces, the labels'
// pixel sizes, the push button clipped by the client area, and the names that
// screen readers read.

#include <QObject>

#include <memory>

namespace algebra {
class TForm1;
}

namespace algebra::test {

class MainWindowTest : public QObject {
    Q_OBJECT

public:
    MainWindowTest();
    ~MainWindowTest() override;

private slots:
    void init();
    void cleanup();

    void behaviourRows_data();
    void behaviourRows();
    void startState();
    void tileFacesDiffer();
    void failedCalculationLeavesTheAnswer();
    void focusScrollsNothing();
    void labelAutoSize_data();
    void labelAutoSize();
    void screenReaderNames_data();
    void screenReaderNames();

private:
    std::unique_ptr<TForm1> m_form;  // shown and active for each test
};

}  // namespace algebra::test
