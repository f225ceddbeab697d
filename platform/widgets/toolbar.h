#pragma once

#include <QToolBar>
#include <QToolButton>

class QMenu;

namespace platform {

class TImageList;

enum TToolButtonStyle
{
    tbsButton,
    tbsSeparator
};

// A flat toolbar button. Its pressed state (Down) is the program's alone: a click never
// latches it. Buttons never take the keyboard focus.
class TToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TToolButton(TToolButtonStyle style = tbsButton, QWidget *parent = nullptr);

    TToolButtonStyle Style() const { return m_style; }
    bool Down() const { return isChecked(); }
    void setDown(bool down); // an equal value does nothing
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool Grouped() const { return m_grouped; }
    void setGrouped(bool grouped) { m_grouped = grouped; }
    int ImageIndex() const { return m_imageIndex; }
    // The normal image and the one shown under the mouse, from the toolbar's two lists.
    void setImages(int index, const TImageList *images, const TImageList *hotImages);

    // A left press drops the menu down below the button; a right click opens the same menu
    // at the mouse as the button's context menu.
    void setDropdownMenu(QMenu *menu);
    QMenu *DropdownMenu() const { return m_dropdownMenu; }

    QSize sizeHint() const override;

protected:
    void nextCheckState() override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TToolButtonStyle m_style;
    int m_tag = 0;
    bool m_grouped = false;
    int m_imageIndex = -1;
    QMenu *m_dropdownMenu = nullptr;
};

// A flat, transparent toolbar of fixed height 22 that lives on a toolbar band. Left and Top are
// its place on the band; the band snaps it to a row.
class TToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit TToolBar(const QString &name, QWidget *parent = nullptr);

    TToolButton *addButton(TToolButtonStyle style = tbsButton);
    void addControl(QWidget *control);

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    void setLeft(int left);
    void setTop(int top);
    // Sets the place without asking the band to arrange, for the band's own use.
    void setPlace(int left, int top);

Q_SIGNALS:
    void placeChanged();

private:
    int m_left = 0;
    int m_top = 0;
};

} // namespace platform
