#include "app/programmain.h"
#include "platform/system/commandline.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The document's name as the bytes the system gave, not Qt's decoded copy of it.
    platform::setArguments(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Mivra"));
    QApplication::setApplicationName(QStringLiteral("mivra"));
    QApplication::setDesktopFileName(QStringLiteral("mivra"));
    return ProgramMain();
}
