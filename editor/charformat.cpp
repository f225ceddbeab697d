#include "editor/form1.h"

#include "platform/dialogs/fontdialog.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/richedit/richedit.h"
#include "platform/system/wholenumber.h"
#include "platform/widgets/flatcombobox.h"
#include "platform/widgets/toolbar.h"

using platform::TFontStyle;
using platform::TRxRichEdit;
using platform::TToolButton;

namespace {

constexpr quint16 VK_RETURN = 13;
constexpr int kSizeForNoNumber = 8;

// Writes the selection's style with the switch flipped, which makes all four switches uniform
// over the selection, and shows the switch's new state on its button at once.
void toggleStyle(TRxRichEdit *edit, TToolButton *button, TFontStyle style)
{
    platform::TRxTextAttributes *attributes = edit->SelAttributes();
    const platform::TFontStyles read = attributes->Style();
    if (read & style) {
        attributes->setStyle(read & ~style);
        button->setDown(false);
    } else {
        attributes->setStyle(read | style);
        button->setDown(true);
    }
}

} // namespace

void TForm1::BoldbClick(QObject *)
{
    toggleStyle(RichEdit1, ToolButton12, platform::fsBold);
}

void TForm1::ItalicbClick(QObject *)
{
    toggleStyle(RichEdit1, ToolButton13, platform::fsItalic);
}

void TForm1::UnderbClick(QObject *)
{
    toggleStyle(RichEdit1, ToolButton14, platform::fsUnderline);
}

void TForm1::ToolButton19Click(QObject *)
{
    toggleStyle(RichEdit1, ToolButton19, platform::fsStrikeOut);
}

// The picked name, installed or not, becomes the selection's face name.
void TForm1::FlatComboBox1Click(QObject *)
{
    RichEdit1->SelAttributes()->setName(FlatComboBox1->currentText());
    RichEdit1->setFocus();
}

void TForm1::FlatComboBox1KeyUp(QObject *, quint16 &Key, Qt::KeyboardModifiers)
{
    if (Key != VK_RETURN)
        return;
    RichEdit1->SelAttributes()->setName(FlatComboBox1->currentText());
    RichEdit1->setFocus();
}

// A pick never fails: a text that is no whole number gives the smallest listed size.
void TForm1::FlatComboBox2Click(QObject *)
{
    const int size = platform::wholeNumber(FlatComboBox2->currentText()).value_or(kSizeForNoNumber);
    RichEdit1->SelAttributes()->setSize(size);
    RichEdit1->setFocus();
}

// Enter writes the typed size; whatever fails on the way is reported as a bad number, and the
// text and the focus stay in the box.
void TForm1::FlatComboBox2KeyUp(QObject *, quint16 &Key, Qt::KeyboardModifiers)
{
    if (Key != VK_RETURN)
        return;
    try {
        // value() throws when the text is no whole number.
        const int size = platform::wholeNumber(FlatComboBox2->currentText()).value();
        RichEdit1->SelAttributes()->setSize(size);
        RichEdit1->setFocus();
    } catch (...) {
        platform::MessageBox(QStringLiteral("This is not a valid number"), QStringLiteral("Mivra"),
                             platform::mbOK, platform::MessageIcon::Warning);
    }
}

// The dialog opens on the selection's font with no face and no size chosen; OK writes the
// whole font back, the colour last so that an automatic colour stays automatic.
void TForm1::Font1Click(QObject *)
{
    platform::TRxTextAttributes *attributes = RichEdit1->SelAttributes();
    platform::TFont font;
    font.Name = attributes->Name();
    font.Size = attributes->Size();
    font.Color = attributes->Color();
    font.Style = attributes->Style();
    FontDialog1->setFont(font);
    FontDialog1->setOptions(FontDialog1->Options() | platform::fdNoFaceSel | platform::fdNoSizeSel);
    if (!FontDialog1->Execute())
        return;

    const platform::TFont chosen = FontDialog1->Font();
    attributes->setName(chosen.Name);
    attributes->setSize(chosen.Size);
    attributes->setStyle(chosen.Style);
    attributes->setColor(chosen.Color);
    FlatComboBox1->setEditText(chosen.Name);
    FlatComboBox2->setEditText(QString::number(chosen.Size));
}
