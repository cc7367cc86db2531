#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace algebra {

// A text label of the window: transparent, sized by its caption, clickable.
//
// Whenever the caption or the font changes the label measures the caption and
// takes that size, keeping its left and top edges: the widest line by the
// number of lines times the font's height, with no wrapping and no maximum, or
// 1 x 1 for an empty caption. Any line break (CR, LF, CR LF, LF CR) starts a new
// line, tabs are expanded, and "&" marks an access key: it is not drawn and
// underlines the next character, "&&" draws one "&".
//
// It paints no background, only its caption in the window-text colour, and it
// takes the mouse over its whole rectangle. A left press and a release inside
// it raise `clicked`; the second press of a double click raises
// `doubleClicked`, and the release after it raises nothing.
class Label : public QWidget {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    // A font of the label's own: the face of the inherited font at `pixels`
    // em height, without internal leading.
    void setPixelHeight(int pixels);

    // A tile's caption: drawn over its tile and clicked as any label, but no
    // object of its own for screen readers, which read the tile's speed button
    // under the caption's words instead (see accessibility.h).
    bool isTileCaption() const { return m_tileCaption; }
    void setTileCaption(bool tileCaption) { m_tileCaption = tileCaption; }

    // Whether a screen reader says each new caption as soon as it is set,
    // wherever the focus is (announcedWhenSet in window/screen_reader.h):
    // the label is a notification that is shown again with each caption.
    bool isAnnounced() const { return m_announced; }
    void setAnnounced(bool announced) { m_announced = announced; }

    // The field that this label names, as a QLabel's buddy: screen readers take
    // the label for that field's label (see accessibility.h). None by default.
    QWidget* buddy() const { return m_buddy.data(); }
    void setBuddy(QWidget* field) { m_buddy = field; }

    QSize sizeHint() const override;

signals:
    void clicked();
    void doubleClicked();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The caption's size in the label's font: see the class comment.
    QSize measure() const;
    void autoSize();

    QString m_text;
    QStringList m_lines;  // m_text split at its line breaks, see captionLines
    bool m_pressed = false;
    bool m_tileCaption = false;
    bool m_announced = false;
    QPointer<QWidget> m_buddy;
};

}  // namespace algebra
