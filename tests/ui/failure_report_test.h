#pragma once

// The failure reporting in Qt: the dialog and its answers, the one failure
// handler behind every event, and the ways the program ends.

#include <QObject>

namespace algebra::test {

class FailureReportTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void dialogAnswers_data();
    void dialogAnswers();
    void copyTakesTheWholeText_data();
    void copyTakesTheWholeText();
    void directionMarksTurnNoFixedWordRound_data();
    void directionMarksTurnNoFixedWordRound();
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
