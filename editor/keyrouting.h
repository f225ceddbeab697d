#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QMenu;
class TForm1;

namespace platform {
class TMenuItem;
}

// Gives the main menu's shortcuts to the menu before any control of the window sees the key.
// A matching key is always consumed; the item runs only when it and its headings are enabled.
// Qt alone would let a focused editor take Ctrl+C and the like first, and let a disabled
// item's key fall through to the control.
class KeyRouter : public QObject
{
    Q_OBJECT

public:
    explicit KeyRouter(TForm1 *form);
    ~KeyRouter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Route
    {
        QKeySequence shortcut;
        platform::TMenuItem *item;
        QList<QMenu *> headings;
    };
    void collect(QMenu *menu, QList<QMenu *> headings);
    const Route *routeFor(QObject *watched, QEvent *event) const;

    TForm1 *m_form;
    QList<Route> m_routes;
};
