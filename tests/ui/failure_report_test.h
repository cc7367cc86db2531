#pragma once

// The failure reporting: the dialog's caption and body, the dialog and its
// answers, the one failure handler behind every event, and the ways the
// program ends.

#include <QObject>

namespace algebra::test {

class FailureReportTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void composedText_data();
    void composedText();
    void applicationTitleOfPath_data();
    void applicationTitleOfPath();
    void shownText_data();
    void shownText();
    void dialogAnswers_data();
    void dialogAnswers();
    void failuresInTheWindow_data();
    void failuresInTheWindow();
    void twoFailuresGiveTwoDialogs();
    void enterThatAnswersDoesNotCalculateAgain();
    void localeChangeRereadsSeparators_data();
    void localeChangeRereadsSeparators();
    void programEnds_data();
    void programEnds();
};

}  // namespace algebra::test
