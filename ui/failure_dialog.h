#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace algebra {

// The modal failure dialog: the caption, the error icon, the composed body
// (see composeFailureText) as plain text, and the buttons "&OK" (the default) and
// "Cancel" in that order. Escape and the close box count as Cancel. It opens
// centred on the screen and keeps a size that fits there: the body is shown as
// shownFailureText gives it, left to right with the quoted text isolated for
// direction, wrapped at word boundaries or, for a long word, anywhere. Ctrl+C
// copies the whole body.
class FailureDialog : public QDialog {
    Q_OBJECT

public:
    FailureDialog(const QString& caption, const QString& composedText, QWidget* parent = nullptr);

    // Shows the dialog modally; true for OK, false for Cancel in any of its forms.
    bool ask();

    const QString& composedText() const { return m_composedText; }
    // The body as shown: see shownFailureText.
    const QString& shownText() const { return m_shownText; }
    QLabel* iconLabel() const { return m_icon; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_composedText;
    QLabel* m_icon = nullptr;
    QString m_shownText;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace algebra
