#include "editor/form1.h"

#include "platform/dialogs/finddialog.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/menus.h"

using namespace platform;

namespace {

// Only whole word and match case are read: the search always runs forward.
TRichSearchTypes searchTypes(TFindOptions options)
{
    TRichSearchTypes types = 0;
    if (options & frWholeWord)
        types |= stWholeWord;
    if (options & frMatchCase)
        types |= stMatchCase;
    return types;
}

// Searches from the end of the selection to the end of the document, never wrapping round,
// and selects the first occurrence. An empty text is never found.
bool selectNextOccurrence(TRxRichEdit *edit, const TFindDialog *dialog)
{
    const QString text = dialog->FindText();
    if (text.isEmpty())
        return false;
    const int start = edit->SelStart() + edit->SelLength();
    const int position =
        edit->FindText(text, start, edit->GetTextLen(), searchTypes(dialog->Options()));
    if (position < 0)
        return false;
    edit->setSelStart(position);
    edit->setSelLength(int(text.size()));
    return true;
}

QString missText(const TFindDialog *dialog)
{
    return QStringLiteral("Cannot find ") + dialog->FindText();
}

} // namespace

void TForm1::Find1Click(QObject *)
{
    FindDialog1->Execute();
}

void TForm1::FindDialog1Find(QObject *)
{
    if (!selectNextOccurrence(RichEdit1, FindDialog1)) {
        MessageDlg(missText(FindDialog1), MsgDlgType::mtError, mbOK);
        return;
    }
    FindDialog1->CloseDialog();
    Findnext1->setEnabled(true);
}

void TForm1::Findnext1Click(QObject *)
{
    if (!selectNextOccurrence(RichEdit1, FindDialog1))
        MessageDlg(missText(FindDialog1), MsgDlgType::mtInformation, mbOK);
}
