#include "platform/widgets/menus.h"

#include <QActionGroup>
#include <QMenu>

namespace platform {

TMenuItem::TMenuItem(const QString &caption, QObject *parent) : QAction(caption, parent)
{
    // The window's key routing handles shortcuts; Qt's own shortcut map must never see them.
    setShortcutContext(Qt::WidgetShortcut);
    connect(this, &QAction::triggered, this, &TMenuItem::OnClick);
}

void TMenuItem::setRadioGroup(QActionGroup *group)
{
    setCheckable(true);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    group->addAction(this);
}

void TMenuItem::Click()
{
    if (isEnabled())
        Q_EMIT OnClick();
}

QAction *addSeparator(QMenu *menu)
{
    return menu->addSeparator();
}

} // namespace platform
