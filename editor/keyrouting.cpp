#include "editor/keyrouting.h"

#include "editor/form1.h"
#include "platform/widgets/menus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

KeyRouter::KeyRouter(TForm1 *form) : QObject(form), m_form(form)
{
    for (QAction *heading : form->MainMenu1->actions())
        if (QMenu *menu = heading->menu())
            collect(menu, {});
    QCoreApplication::instance()->installEventFilter(this);
}

KeyRouter::~KeyRouter()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

// The headings come by value, so each branch extends its own copy: an item in a submenu carries
// both menus, outermost first.
void KeyRouter::collect(QMenu *menu, QList<QMenu *> headings)
{
    headings.append(menu);
    for (QAction *action : menu->actions()) {
        if (QMenu *submenu = action->menu())
            collect(submenu, headings);
        else if (auto *item = qobject_cast<platform::TMenuItem *>(action);
                 item && !item->shortcut().isEmpty())
            m_routes.append({item->shortcut(), item, headings});
    }
}

const KeyRouter::Route *KeyRouter::routeFor(QObject *watched, QEvent *event) const
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return nullptr;
    // Only keys meant for the main window itself; menus and dialogs keep their own keys.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_form)
        return nullptr;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Without the keypad flag, a key on the keypad equals the same key elsewhere.
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    for (const Route &route : m_routes)
        if (route.shortcut == pressed)
            return &route;
    return nullptr;
}

bool KeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    const Route *route = routeFor(watched, event);
    if (!route)
        return false;
    event->accept();
    if (event->type() == QEvent::ShortcutOverride)
        return true; // the key now comes as a KeyPress, and no Qt shortcut takes it
    // Disabling a heading does not disable its items, so each menu above is asked too.
    for (const QMenu *heading : route->headings)
        if (!heading->menuAction()->isEnabled())
            return true;
    route->item->Click();
    return true;
}
