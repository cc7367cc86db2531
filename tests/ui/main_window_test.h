#pragma once

// The main window: its controls, their mouse and keyboard rules, and the choice
// of the problem kind, driven by input scripts through the window as a user
// drives it.

#include <QObject>

#include <memory>

namespace algebra::test {

class RecordingForm;

class MainWindowTest : public QObject {
    Q_OBJECT

public:
    MainWindowTest();
    ~MainWindowTest() override;

private slots:
    void init();
    void cleanup();

    void startState();
    void inputScripts_data();
    void inputScripts();
    void defaultLookFollowsFocus_data();
    void defaultLookFollowsFocus();
    void tileStates_data();
    void tileStates();
    void tileFacesDiffer();
    void fieldSelection_data();
    void fieldSelection();
    void problemSelection_data();
    void problemSelection();
    void hiddenFieldsKeepTheirTexts();
    void calculation_data();
    void calculation();
    void failedCalculationLeavesTheAnswer();
    void labelAutoSize_data();
    void labelAutoSize();
    void controlUnderPointer_data();
    void controlUnderPointer();
    void screenReaderNames_data();
    void screenReaderNames();

private:
    std::unique_ptr<RecordingForm> m_form;  // shown and active for each test
};

}  // namespace algebra::test
