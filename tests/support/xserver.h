#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <xcb/xcb.h>

// A private X server. Xvfb picks a free display itself and writes its number once it takes
// connections, so that test runs side by side never meet on one display.
class XServer
{
public:
    XServer() = default;
    ~XServer()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // False when no server was running after a wait long enough for a loaded machine.
    bool start(const QSize &screen)
    {
        const QString geometry =
            QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                        QStringLiteral("-screen"), QStringLiteral("0"), geometry});
        const QDeadlineTimer deadline(20000);
        while (!m_server.canReadLine()) {
            if (!m_server.waitForReadyRead(int(deadline.remainingTime()))) {
                m_server.kill();
                m_server.waitForFinished();
                return false;
            }
        }
        m_display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
        return true;
    }

    QString display() const { return m_display; }

    // The environment of a client of this server, such as xdotool.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        return env;
    }

    // Starts the program on this server with its registry file, home and settings inside
    // folder, which is also its working folder, so that it shares nothing with the user's.
    void startProgram(QProcess &program, const QString &binary, const QString &folder,
                      const QStringList &arguments = {}) const
    {
        const QDir dir(folder);
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("MIVRA_REGISTRY"), dir.filePath(QStringLiteral("registry.reg")));
        env.insert(QStringLiteral("HOME"), folder);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(folder);
        program.start(binary, arguments);
    }

private:
    QProcess m_server;
    QString m_display;
};

// The atom of that name on a bare X connection; XCB_ATOM_NONE when the server gives none.
inline xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}
