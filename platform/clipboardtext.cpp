/*
 * Keeps the answer in one watcher object, which asks the clipboard on the first call and then only
 * after a dataChanged signal.
 */
#include "platform/clipboardtext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace platform {

namespace {

class ClipboardWatch : public QObject
{
public:
    explicit ClipboardWatch(QClipboard *clipboard) : QObject(clipboard), m_clipboard(clipboard)
    {
        connect(clipboard, &QClipboard::dataChanged, this, [this] { m_known = false; });
    }

    bool hasText()
    {
        if (!m_known) {
            const QMimeData *data = m_clipboard->mimeData();
            m_hasText = data && data->hasText();
            m_known = true;
        }
        return m_hasText;
    }

private:
    QClipboard *m_clipboard;
    bool m_known = false;
    bool m_hasText = false;
};

} // namespace

bool ClipboardHasText()
{
    // The watcher is a child of the clipboard and goes with it; the pointer then turns null and
    // the next call makes a new one.
    static QPointer<ClipboardWatch> watch;
    if (!watch)
        watch = new ClipboardWatch(QGuiApplication::clipboard());
    return watch->hasText();
}

} // namespace platform
