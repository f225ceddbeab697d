#include "editor/form1.h"

#include "editor/sendercast.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/toolbar.h"

namespace {

constexpr int kNoNumbering = 0;
constexpr int kBullet = 1;

// The sender's Tag is the alignment it stands for.
template <class Control> void alignFromTag(platform::TRxRichEdit *edit, QObject *sender)
{
    edit->Paragraph()->setAlignment(senderAs<Control>(sender)->Tag());
}

} // namespace

void TForm1::Alignleft1Click(QObject *Sender)
{
    alignFromTag<platform::TToolButton>(RichEdit1, Sender);
}

void TForm1::Center1Click(QObject *Sender)
{
    alignFromTag<platform::TToolButton>(RichEdit1, Sender);
}

void TForm1::Alignright1Click(QObject *Sender)
{
    alignFromTag<platform::TToolButton>(RichEdit1, Sender);
}

// A bulleted first paragraph takes the bullet off the selection; anything else, numbers
// included, becomes bulleted. Setting the numbering adjusts the offsets.
void TForm1::ToolButton25Click(QObject *)
{
    platform::TRxParaAttributes *paragraph = RichEdit1->Paragraph();
    if (paragraph->Numbering() == kBullet) {
        paragraph->setNumbering(kNoNumbering);
        ToolButton25->setDown(false);
    } else {
        paragraph->setNumbering(kBullet);
        ToolButton25->setDown(true);
    }
}

void TForm1::Alignleft2Click(QObject *Sender)
{
    alignFromTag<platform::TMenuItem>(RichEdit1, Sender);
}

void TForm1::Center2Click(QObject *Sender)
{
    alignFromTag<platform::TMenuItem>(RichEdit1, Sender);
}

void TForm1::Alignright2Click(QObject *Sender)
{
    alignFromTag<platform::TMenuItem>(RichEdit1, Sender);
}
