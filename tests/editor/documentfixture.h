#pragma once

#include "editor/form1.h"
#include "platform/dialogs/dialogseam.h"

#include <QFileDialog>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A main window as start-up leaves it without a document: untitled, not modified.
std::unique_ptr<TForm1> makeUntitledWindow();

// What a file dialog shows in its name box.
QString nameBox(const platform::DialogRequest &request);

// Makes a file and its folder unwritable, for root too (which ignores permissions) by the
// immutable flag; restores both when it goes.
class LockedFolder
{
public:
    LockedFolder(const QString &folder, const QString &file);
    ~LockedFolder();
    LockedFolder(const LockedFolder &) = delete;
    LockedFolder &operator=(const LockedFolder &) = delete;

    bool holds() const; // no file can be written there

private:
    QString m_folder;
    QString m_file;
};
