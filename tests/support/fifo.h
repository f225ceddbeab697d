#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A named pipe that nobody writes. A reader that opens it would wait for ever, so every two
// seconds a watchdog opens and closes its writing end, which sets such a reader free and
// marks the pipe as rescued: the test fails instead of hanging.
class Fifo
{
public:
    explicit Fifo(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0644) == 0;
        m_watchdog = std::thread([this] {
            while (!m_done) {
                for (int waited = 0; waited < 2000 && !m_done; waited += 20)
                    ::usleep(20000);
                // Opening the writing end without waiting succeeds only while a reader has
                // the pipe open.
                const int fd = m_done ? -1 : ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_rescued = true;
                    ::close(fd);
                }
            }
        });
    }
    ~Fifo()
    {
        m_done = true;
        m_watchdog.join();
    }
    Fifo(const Fifo &) = delete;
    Fifo &operator=(const Fifo &) = delete;

    bool made() const { return m_made; }
    bool rescued() const { return m_rescued; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_rescued{false};
    std::thread m_watchdog;
};
