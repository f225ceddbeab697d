#pragma once

#include <QComboBox>
#include <QSet>

namespace platform {

// A flat editable combo box. Typed text is never added as an item; a pick from the list and
// Up or Down on the closed box raise OnClick; a released key whose press the box received
// raises OnKeyUp with its virtual-key code (13 for Enter). Return reaches event filters on the
// box itself.
class TFlatComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TFlatComboBox(QWidget *parent = nullptr);

    // The box's colours: the edit area, the arrow's background and the border.
    void setColors(const QColor &color, const QColor &arrowBackground, const QColor &border);

    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    void setItems(const QStringList &items); // sorted without regard to case when Sorted

    // Opens the list with the item that the box's text names as its current item.
    void showPopup() override;

Q_SIGNALS:
    void OnClick();
    void OnKeyUp(quint16 &Key, Qt::KeyboardModifiers Shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void stepSelection(int step);

    bool m_sorted = false;
    QSet<int> m_pressedKeys; // pressed here and not yet released
};

// The virtual-key code of a Qt key: letters and digits as their capitals, Enter 13, and so on;
// 0 for keys without one.
quint16 virtualKeyCode(int qtKey);

} // namespace platform
