#include "editor/form1.h"

#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/guard.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/richedit/richedit.h"
#include "platform/system/application.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>

using namespace platform;

namespace {

const QString UntitledName = QStringLiteral("Untitled.rtf");
const QString UntitledCaption = QStringLiteral("Untitled.rtf - Mivra");
const QString CaptionTail = QStringLiteral(" - Mivra");

// The part of the path after its last "/".
QString DisplayName(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

void TForm1::DesignFileDialogs()
{
    OpenDialog1->setTitle(QStringLiteral("Open... "));
    OpenDialog1->setFilter(QStringLiteral("Text Files|*.txt|RichText Files|*.rtf|All Files|*.*|"
                                          "Supported formats|*.txt;*.rtf"));
    OpenDialog1->setFilterIndex(4);
    OpenDialog1->setDefaultExt(QStringLiteral("txt"));
    OpenDialog1->setFileName(QStringLiteral("*.txt;*.rtf"));
    OpenDialog1->setOptions(ofHideReadOnly | ofFileMustExist | ofShareAware);

    SaveDialog1->setTitle(QStringLiteral("Save as..."));
    SaveDialog1->setFilter(QStringLiteral("Rich Text Files|*.rtf"));
    SaveDialog1->setFilterIndex(1);
    SaveDialog1->setDefaultExt(QStringLiteral("rtf"));
    SaveDialog1->setOptions(ofHideReadOnly | ofEnableSizing);
}

// The desktop session ends the program only when the close query lets it.
void TForm1::WatchSessionEnd()
{
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (manager.allowsInteraction() && !CloseQuery())
            manager.cancel();
        manager.release();
    });
}

bool TForm1::IsUntitled() const
{
    return windowTitle() == UntitledCaption;
}

void TForm1::ShowDocumentName(const QString &path)
{
    const QString caption = DisplayName(path) + CaptionTail;
    setWindowTitle(caption);
    setApplicationTitle(caption);
}

bool TForm1::CloseQuery()
{
    // A close query that fails, a failed save inside it above all, keeps the window open.
    bool canClose = false;
    guarded([&] {
        bool allowed = true;
        FormCloseQuery(this, allowed);
        canClose = allowed;
    });
    return canClose;
}

int TForm1::AskToSaveChanges(const QString &ending)
{
    return MessageDlg(QStringLiteral("Save changes to ") + DisplayName(SaveDialog1->FileName()) +
                          ending,
                      MsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel);
}

// True when the command that asked may go on: No, or Yes with the document saved.
bool TForm1::OfferToSave(const QString &ending)
{
    switch (AskToSaveChanges(ending)) {
    case mrYes:
        // A failed save throws and so ends the caller's command too.
        return SaveDocument();
    case mrNo:
        return true;
    default:
        return false;
    }
}

void TForm1::FormCloseQuery(QObject *, bool &CanClose)
{
    if (!RichEdit1->Modified())
        return;
    CanClose = OfferToSave(QStringLiteral(" ?"));
}

void TForm1::New2Click(QObject *)
{
    if (!RichEdit1->Modified() && IsUntitled())
        return;
    if (!OfferToSave(QStringLiteral("?")))
        return;
    RichEdit1->Clear();
    SaveDialog1->setFileName(UntitledName);
    ShowDocumentName(UntitledName);
    RichEdit1->setModified(false);
}

void TForm1::Open1Click(QObject *)
{
    if (RichEdit1->Modified() && !OfferToSave(QStringLiteral("?")))
        return;
    if (!OpenDialog1->Execute())
        return;
    const QString path = OpenDialog1->FileName();
    RichEdit1->Lines()->LoadFromFile(path);
    ShowDocumentName(path);
    SaveDialog1->setFileName(path);
    OpenDialog1->setFileName(QString());
    RichEdit1->setModified(false);
}

// Shows the save dialog and asks before an existing file is replaced; any answer but Yes
// leaves the document's path as it was. True when a file was chosen.
bool TForm1::ChooseSaveFile()
{
    const QString previous = SaveDialog1->FileName();
    if (!SaveDialog1->Execute())
        return false;
    const QString chosen = SaveDialog1->FileName();
    if (QFileInfo(chosen).isFile() &&
        MessageDlg(QStringLiteral("Overwrite ") + chosen + QStringLiteral(" ?"),
                   MsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel) != mrYes) {
        SaveDialog1->setFileName(previous);
        return false;
    }
    return true;
}

bool TForm1::SaveDocument()
{
    if (IsUntitled()) {
        if (!ChooseSaveFile())
            return false;
        RichEdit1->Lines()->SaveToFile(SaveDialog1->FileName());
        ShowDocumentName(SaveDialog1->FileName());
    } else {
        RichEdit1->Lines()->SaveToFile(SaveDialog1->FileName());
    }
    RichEdit1->setModified(false);
    return true;
}

void TForm1::Save1Click(QObject *)
{
    SaveDocument();
}

void TForm1::SaveAs1Click(QObject *)
{
    if (!ChooseSaveFile())
        return;
    const QString chosen = SaveDialog1->FileName();
    RichEdit1->Lines()->SaveToFile(chosen);
    ShowDocumentName(chosen);
    RichEdit1->setModified(false);
}

void TForm1::Exit1Click(QObject *)
{
    close();
}

void TForm1::New1Click(QObject *)
{
    RichEdit1->Clear();
    RichEdit1->setModified(false);
}
