/*
 * Sets up the QApplication and the names Qt knows the program by, then lets ProgramMain run it and
 * returns its result as the exit code.
 */
#include "app/programmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Mivra"));
    QApplication::setApplicationName(QStringLiteral("mivra"));
    QApplication::setDesktopFileName(QStringLiteral("mivra"));
    return ProgramMain();
}
