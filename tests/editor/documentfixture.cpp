#include "tests/editor/documentfixture.h"

#include "platform/dialogs/filedialogs.h"
#include "platform/system/application.h"
#include "tests/editor/quietwindow.h"

#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<TForm1> makeUntitledWindow()
{
    auto form = makeQuietWindow();
    form->SaveDialog1->setFileName(QStringLiteral("Untitled.rtf"));
    form->ShowDocumentName(QStringLiteral("Untitled.rtf"));
    form->show();
    return form;
}

QString nameBox(const platform::DialogRequest &request)
{
    return request.dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
}

namespace {

void setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return;
    int flags = 0;
    // The flags are read first so that only the immutable bit changes; a file system without such
    // flags is left alone.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}

} // namespace

LockedFolder::LockedFolder(const QString &folder, const QString &file)
    : m_folder(folder), m_file(file)
{
    ::chmod(QFile::encodeName(m_file).constData(), 0444);
    ::chmod(QFile::encodeName(m_folder).constData(), 0555);
    if (::geteuid() == 0) {
        setImmutable(m_file, true);
        setImmutable(m_folder, true);
    }
}

LockedFolder::~LockedFolder()
{
    // The flag has to go first, since an immutable file or folder refuses chmod even from root.
    if (::geteuid() == 0) {
        setImmutable(m_folder, false);
        setImmutable(m_file, false);
    }
    ::chmod(QFile::encodeName(m_folder).constData(), 0755);
    ::chmod(QFile::encodeName(m_file).constData(), 0644);
}

bool LockedFolder::holds() const
{
    QFile file(m_file);
    QFile beside(m_folder + QStringLiteral("/probe"));
    return !file.open(QIODevice::Append) && !beside.open(QIODevice::WriteOnly);
}
