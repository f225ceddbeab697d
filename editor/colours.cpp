#include "editor/form1.h"

#include "editor/sendercast.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/menus.h"

namespace {

// Gives the selection the item's colour, leaving font, size and styles alone, and checks the
// item; its radio group unchecks the one checked before.
void chooseColour(platform::TRxRichEdit *edit, QObject *sender, platform::TColor colour)
{
    // The cast comes before the write, so a cast that throws would leave the selection's colour as
    // it was.
    platform::TMenuItem *item = senderAs<platform::TMenuItem>(sender);
    edit->SelAttributes()->setColor(colour);
    item->setChecked(true);
}

} // namespace

void TForm1::Black1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clBlack);
}

void TForm1::Yellow1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clYellow);
}

// The caption of this item is Green; the item named Green1 is captioned Dark green and gives
// clGreen.
void TForm1::Lime1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clLime);
}

void TForm1::Aqua1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clAqua);
}

void TForm1::Blue1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clBlue);
}

void TForm1::Fuchsia1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clFuchsia);
}

void TForm1::Red1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clRed);
}

void TForm1::Silver1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clSilver);
}

void TForm1::White1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clWhite);
}

// Shown in the menu as Dark yellow.
void TForm1::Olive1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clOlive);
}

void TForm1::Green1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clGreen);
}

void TForm1::Teal1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clTeal);
}

void TForm1::Navy1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clNavy);
}

void TForm1::Purple1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clPurple);
}

// The one handler whose item and constant have different names: Dark red is clMaroon, as in
// TextColours.
void TForm1::Darkred1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clMaroon);
}

void TForm1::Gray1Click(QObject *Sender)
{
    chooseColour(RichEdit1, Sender, platform::clGray);
}
