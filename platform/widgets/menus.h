#pragma once

#include <QAction>
#include <QString>

class QActionGroup;
class QMenu;

namespace platform {

// A menu command: caption with "&" marking the accelerator, an optional shortcut (shown in the
// menu; the window's key routing runs it), an image, a Tag and, for radio items, a group.
class TMenuItem : public QAction
{
    Q_OBJECT

public:
    TMenuItem(const QString &caption, QObject *parent);

    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Radio items share one group per menu: checking one unchecks the others.
    void setRadioGroup(QActionGroup *group);

    // Runs the item as a click does: OnClick when the item is enabled.
    void Click();

Q_SIGNALS:
    void OnClick();

private:
    int m_tag = 0;
};

// Adds a separator line ("-") to the menu.
QAction *addSeparator(QMenu *menu);

} // namespace platform
