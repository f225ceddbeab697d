#include "editor/form1.h"

#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/registry/registry.h"
#include "platform/richedit/richedit.h"
#include "platform/system/application.h"
#include "platform/system/commandline.h"
#include "platform/system/exception.h"
#include "platform/system/fontlist.h"
#include "platform/system/picture.h"
#include "platform/system/timeformat.h"
#include "platform/widgets/alignlayout.h"
#include "platform/widgets/controlbar.h"
#include "platform/widgets/flatcombobox.h"
#include "platform/widgets/lcd99.h"
#include "settings/registryoperation.h"

#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <cstdio>
#include <exception>

namespace {

const QString untitledTitle = QStringLiteral("Untitled.rtf - Mivra");

// "Default" and every installed family once, sorted without regard to case.
QStringList screenFonts()
{
    QStringList fonts = platform::installedFontFamilies();
    // Added before the sort, so "Default" lands at its alphabetical place and not at the head of
    // the list.
    fonts.prepend(QStringLiteral("Default"));
    fonts.removeDuplicates();
    platform::sortWithoutCase(fonts);
    return fonts;
}

// A missing document is made as an empty file; false when it cannot be.
bool ensureDocumentFile(const QString &fileName)
{
    if (QFileInfo(fileName).isFile())
        return true;
    QFile file(fileName);
    // NewOnly makes the open fail when the name is already taken, by a folder for instance. The
    // file closes again when the QFile goes out of scope, before the document is loaded from it.
    return file.open(QIODevice::ReadWrite | QIODevice::NewOnly);
}

QString displayName(const QString &fileName)
{
    // "docs/a.rtf" gives "a.rtf". Without a slash lastIndexOf returns -1, so the whole name is
    // kept.
    return fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
}

void storeProgramPath(const QString &folder)
{
    ProgramPath = folder;
    SettingsRegistry->WriteString(QStringLiteral("Path"), ProgramPath);
}

// Opens the document named on the command line, made first when missing. A name whose bytes
// the locale's encoding cannot hold would name another file, so it is refused.
void openCommandLineDocument(TForm1 *form)
{
    const QString fileName = platform::ParamStr(1);
    if (!platform::ParamIsExact(1) || !ensureDocumentFile(fileName)) {
        platform::MessageDlg(fileName + QStringLiteral("is not a valid filename"),
                             platform::MsgDlgType::mtError, platform::mbOK);
        return;
    }
    form->SaveDialog1->setFileName(fileName);
    form->RichEdit1->Lines()->LoadFromFile(fileName);
    form->RichEdit1->setModified(false);
    form->setWindowTitle(displayName(fileName) + QStringLiteral(" - Mivra"));
    platform::setApplicationTitle(form->windowTitle());
}

// Offers to store the running program's folder when the stored one differs.
void checkProgramPath()
{
    const QString newFolder = platform::ProgramFolder();
    // An empty stored path is filled without a question; the comparison below then finds both
    // folders equal and returns.
    if (ProgramPath.isEmpty())
        storeProgramPath(newFolder);
    if (ProgramPath == newFolder)
        return;
    const QString question = QStringLiteral("Do you want to change Mivra`s old path - ") +
                             ProgramPath + QStringLiteral("\n\r") + QStringLiteral(" with ") +
                             newFolder;
    if (platform::MessageDlg(question, platform::MsgDlgType::mtCustom,
                             platform::mbYes | platform::mbNo) == platform::mrYes)
        storeProgramPath(newFolder);
}

// The box names no cause, so the error's own text (a damaged store file's path and line, say)
// goes to standard error, where the user can find it.
void writeCauseToStandardError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "mivra: %s\n",
                     platform::exceptionMessage(e).toLocal8Bit().constData());
    } catch (...) {
    }
}

} // namespace

void TForm1::FormCreate(QObject *)
{
    platform::setApplicationTitle(untitledTitle);
    RegistryOperation operation;
    Uninstalled = false;
    try {
        SettingsRegistry->setRootKey(platform::HKEY_CURRENT_USER);
        SettingsRegistry->OpenKey(QStringLiteral("SOFTWARE\\Mivra"), true);
        CheckRegistryDefaults();
        ReadSettings();
        SaveDialog1->setInitialDir(SaveDirectory);
        OpenDialog1->setInitialDir(OpenDirectory);
        if (!SkinFile.isEmpty())
            ControlBar1->setPicture(platform::LoadPictureFromFile(SkinFile));
        FlatComboBox1->setItems(screenFonts());
        FlatComboBox1->setCurrentIndex(
            FlatComboBox1->findText(font().family(), Qt::MatchFixedString));
        SaveDialog1->setFileName(QStringLiteral("Untitled.rtf"));
        platform::setAlign(RichEdit1, platform::alClient);
        LCD->setValue(platform::longTimeText(QTime::currentTime()));
        RichEdit1->setModified(false);
        if (platform::ParamCount() >= 1)
            openCommandLineDocument(this);
        else
            checkProgramPath();
    } catch (...) {
        // Whatever failed, the window goes on as far as it was set up.
        writeCauseToStandardError(std::current_exception());
        platform::MessageDlg(QStringLiteral("There was a problem running the program."),
                             platform::MsgDlgType::mtError, platform::mbOK);
    }
}
