#include "platform/registry/registrystore.h"

#include "platform/registry/registry.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// A descriptor closed on every path out.
class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(Fd &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

// What is left of an open file; nothing when it cannot be read.
std::optional<QByteArray> readAll(const Fd &fd)
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

// Opens a regular file for reading; a pipe or a device is refused (EINVAL) without waiting
// for a writer.
int openRegular(const QByteArray &path, struct stat &info)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The whole file; an empty array for a missing file, nothing when it cannot be read.
std::optional<QByteArray> readFile(const QByteArray &path)
{
    struct stat info;
    Fd fd(openRegular(path, info));
    if (!fd.valid())
        return errno == ENOENT ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    return readAll(fd);
}

// The last parse of each store file, with what identified the file's text then. Every
// change replaces the file (a new inode) and an edit in place changes its time or size, so
// an unchanged identity means unchanged text: looking up many values parses the file once.
struct ParsedFile
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    RegDocument document;

    bool describes(const struct stat &info) const
    {
        return device == info.st_dev && inode == info.st_ino && size == info.st_size &&
               modified.tv_sec == info.st_mtim.tv_sec && modified.tv_nsec == info.st_mtim.tv_nsec;
    }
};

std::mutex parsedFilesMutex;
std::map<QString, ParsedFile> parsedFiles;

// What only the store's own temporary files carry after the store file's name.
const char *const kTemporaryMark = ".mivra-temp-";

// The file that a chain of links ends at, existing or not: the store is replaced there, so
// that a linked store file stays a link.
QString linkTarget(const QString &path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 40 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.filePath();
}

// Replaces the file so that a reader sees either the old or the new text, never a
// torn one, and the new text survives a crash once this returns true.
bool replaceFile(const QByteArray &path, const QByteArray &bytes)
{
    struct stat old;
    const mode_t mode = ::stat(path.constData(), &old) == 0 ? (old.st_mode & 07777) : 0600;
    QByteArray temp = path + kTemporaryMark + "XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
        return false;
    const bool written =
        ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    if (!written || ::rename(temp.constData(), path.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.valid() && ::fsync(dir.get()) == 0;
}

// Temporary files of writers that were killed before their rename. Only a writer holding
// the lock makes one, so under the lock every one found is left over; the mark keeps the
// user's own files beside the store out of it.
void removeLeftovers(const QString &path)
{
    const QFileInfo info(path);
    QDir folder = info.absoluteDir();
    const QString pattern =
        info.fileName() + QLatin1String(kTemporaryMark) + QStringLiteral("??????");
    for (const QString &name : folder.entryList({pattern}, QDir::Files | QDir::Hidden))
        folder.remove(name);
}

// Holds the store's lock while the result lives; invalid when it cannot be taken. A lock file
// deleted by a removal while this waited is no lock any more, so the wait starts again on the
// file that is there now.
Fd lockStore(const QByteArray &path)
{
    const QByteArray lockPath = path + ".lock";
    for (;;) {
        Fd lock(::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (!lock.valid())
            return lock;
        int locked;
        while ((locked = ::flock(lock.get(), LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0)
            return Fd(-1);
        struct stat held;
        struct stat current;
        if (::fstat(lock.get(), &held) == 0 && ::stat(lockPath.constData(), &current) == 0 &&
            held.st_dev == current.st_dev && held.st_ino == current.st_ino)
            return lock;
    }
}

RegDocument parse(const QByteArray &bytes, const QString &path)
{
    try {
        return parseRegFile(bytes);
    } catch (const RegParseError &error) {
        throw ERegistryException(
            QStringLiteral("The registry file %1 cannot be read at line %2: %3")
                .arg(path)
                .arg(error.line)
                .arg(error.reason));
    }
}

} // namespace

RegistryStore::RegistryStore(QString path) : m_path(std::move(path)) {}

std::optional<RegDocument> RegistryStore::read() const
{
    struct stat info;
    Fd fd(openRegular(QFile::encodeName(m_path), info));
    if (!fd.valid())
        return errno == ENOENT ? std::optional<RegDocument>(RegDocument()) : std::nullopt;
    const std::lock_guard guard(parsedFilesMutex);
    const auto known = parsedFiles.find(m_path);
    if (known != parsedFiles.end() && known->second.describes(info))
        return known->second.document;
    const std::optional<QByteArray> bytes = readAll(fd);
    if (!bytes)
        return std::nullopt;
    ParsedFile parsed{info.st_dev, info.st_ino, info.st_size, info.st_mtim, parse(*bytes, m_path)};
    return parsedFiles.insert_or_assign(m_path, std::move(parsed)).first->second.document;
}

bool RegistryStore::modify(const std::function<bool(RegDocument &)> &change) const
{
    const QString target = linkTarget(m_path);
    const QByteArray path = QFile::encodeName(target);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    const Fd lock = lockStore(path);
    if (!lock.valid())
        return false;
    removeLeftovers(target);
    const std::optional<QByteArray> bytes = readFile(path);
    if (!bytes)
        return false;
    RegDocument document = parse(*bytes, m_path);
    if (!change(document))
        return false;
    return replaceFile(path, formatRegFile(document));
}

void RegistryStore::removeLock() const
{
    const QString target = linkTarget(m_path);
    const QByteArray path = QFile::encodeName(target);
    if (!QFileInfo::exists(target + QStringLiteral(".lock")))
        return;
    const Fd lock = lockStore(path);
    if (lock.valid())
        ::unlink(QByteArray(path + ".lock").constData());
}

} // namespace platform
