#include "platform/system/clipboardtext.h"

#include "platform/system/x11clipboardquery.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

// How long the answer about the clipboard before a change stands while the new owner has
// not answered; after it the clipboard counts as holding no text until the answer comes.
constexpr int kQuickAnswerMs = 100;

class ClipboardWatch : public QObject
{
public:
    explicit ClipboardWatch(QClipboard *clipboard)
        : QObject(clipboard), m_clipboard(clipboard),
          m_query(X11ClipboardQuery::create(this, [this](bool text) { answered(text); }))
    {
        m_slowAnswer.setSingleShot(true);
        m_slowAnswer.setInterval(kQuickAnswerMs);
        connect(&m_slowAnswer, &QTimer::timeout, this, [this] { m_hasText = false; });
        connect(clipboard, &QClipboard::dataChanged, this, &ClipboardWatch::changed);
        changed();
    }

    bool hasText()
    {
        if (!m_known) {
            const QMimeData *data = m_clipboard->mimeData();
            learn(data && data->hasText());
        }
        return m_hasText;
    }

private:
    // Another program's clipboard is asked once per change and its answer awaited without
    // blocking; the program's own, like every clipboard off X11, answers at once when looked at.
    void changed()
    {
        m_slowAnswer.stop();
        if (m_query && !m_clipboard->ownsClipboard()) {
            m_query->ask();
            m_slowAnswer.start();
            m_known = true;
        } else {
            m_known = false;
        }
    }

    // An answer that comes once the program holds the clipboard itself is out of date.
    void answered(bool text)
    {
        if (!m_clipboard->ownsClipboard())
            learn(text);
    }

    void learn(bool text)
    {
        m_slowAnswer.stop();
        m_hasText = text;
        m_known = true;
    }

    QClipboard *m_clipboard;
    X11ClipboardQuery *m_query;
    QTimer m_slowAnswer;
    bool m_known = false;
    bool m_hasText = false;
};

} // namespace

bool ClipboardHasText()
{
    static QPointer<ClipboardWatch> watch;
    if (!watch)
        watch = new ClipboardWatch(QGuiApplication::clipboard());
    return watch->hasText();
}

} // namespace platform
