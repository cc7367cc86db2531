#pragma once

#include <QAbstractButton>

namespace algebra {

// A problem tile: an empty push-button face of the platform's style filling its
// rectangle, which never takes the focus.
//
// A left press shows it pressed while the pointer stays over it; the release
// inside it raises `clicked`, outside it raises nothing. The second press of a
// double click raises `clicked` at once and the release after it nothing, so a
// double click clicks twice. The face is highlighted while the pointer is over
// the tile itself, not over a control that lies on it, and no press on the tile
// is in progress.
class SpeedButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit SpeedButton(QWidget* parent = nullptr);

    enum class Face { Normal, Highlighted, Pressed };
    Q_ENUM(Face)
    Face face() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_held = false;  // a left press on the tile is in progress
};

}  // namespace algebra
