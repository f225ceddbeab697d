#include "editor/form1.h"

#include "editor/colourtable.h"
#include "platform/richedit/richedit.h"
#include "platform/system/clipboardtext.h"
#include "platform/widgets/flatcombobox.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/statusbar.h"
#include "platform/widgets/toolbar.h"

#include <initializer_list>

using platform::TMenuItem;
using platform::TToolButton;

namespace {

void setBoxText(platform::TFlatComboBox *box, const QString &text)
{
    if (box->currentText() != text)
        box->setEditText(text);
}

// Presses one alignment button and checks its menu item; the others are released and unchecked.
void showAlignment(TToolButton *down, std::initializer_list<TToolButton *> up, TMenuItem *checked,
                   std::initializer_list<TMenuItem *> unchecked)
{
    down->setDown(true);
    for (TToolButton *button : up)
        button->setDown(false);
    checked->setChecked(true);
    for (TMenuItem *item : unchecked)
        item->setChecked(false);
}

} // namespace

// Shows the caret's row and column and follows the selection's font.
void TForm1::RichEdit1SelectionChange(QObject *)
{
    // Only the matching button is pressed here; the next tick releases the other two.
    switch (RichEdit1->Paragraph()->Alignment()) {
    case platform::taLeftJustify:
        ToolButton15->setDown(true);
        break;
    case platform::taRightJustify:
        ToolButton17->setDown(true);
        break;
    case platform::taCenter:
        ToolButton16->setDown(true);
        break;
    default:
        break;
    }

    const platform::TFontStyles style = RichEdit1->SelAttributes()->Style();
    ToolButton12->setDown(style & platform::fsBold);
    ToolButton13->setDown(style & platform::fsItalic);
    ToolButton14->setDown(style & platform::fsUnderline);

    const int line = RichEdit1->LineFromChar(RichEdit1->SelStart());
    const int first = RichEdit1->LineIndex(line);
    const int start = RichEdit1->SelStart();
    ALStatusBar1->Panels(0)->setText(QStringLiteral("Row:%1").arg(line + 1));
    ALStatusBar1->Panels(1)->setText(QStringLiteral("Col:%1").arg(start - first + 1));

    setBoxText(FlatComboBox2, QString::number(RichEdit1->SelAttributes()->Size()));
    setBoxText(FlatComboBox1, RichEdit1->SelAttributes()->Name());
    ToolButton25->setDown(RichEdit1->Paragraph()->Numbering() == 1);
}

// Keeps indicators, buttons and menus in step with the document.
void TForm1::Timer1Timer(QObject *)
{
    UpdateStatusPanels();
    UpdateCommandStates();

    // A colour outside the sixteen, the automatic one among them, leaves the check where it is.
    const platform::TColor colour = RichEdit1->SelAttributes()->Color();
    for (const TextColour &entry : TextColours) {
        if (entry.colour == colour) {
            (this->*entry.item)->setChecked(true);
            break;
        }
    }
}

// Enables and presses the commands that follow the document.
void TForm1::UpdateCommandStates()
{
    const platform::TFontStyles style = RichEdit1->SelAttributes()->Style();
    ToolButton12->setDown(style & platform::fsBold);
    ToolButton13->setDown(style & platform::fsItalic);
    ToolButton14->setDown(style & platform::fsUnderline);
    ToolButton19->setDown(style & platform::fsStrikeOut);

    const bool selected = RichEdit1->SelLength() > 0;
    const bool pasteable = platform::ClipboardHasText();
    Cut2->setEnabled(selected);
    Copy2->setEnabled(Cut2->isEnabled());
    Paste2->setEnabled(pasteable);

    Cut1->setEnabled(selected);
    Copy1->setEnabled(Cut1->isEnabled());
    Paste1->setEnabled(pasteable);

    ToolButton7->setEnabled(selected);
    ToolButton8->setEnabled(ToolButton7->isEnabled());
    ToolButton9->setEnabled(pasteable);

    // A justified paragraph leaves the buttons and the menu as they were.
    switch (RichEdit1->Paragraph()->Alignment()) {
    case platform::taLeftJustify:
        showAlignment(ToolButton15, {ToolButton16, ToolButton17}, Left1, {Right1, Center1});
        break;
    case platform::taCenter:
        showAlignment(ToolButton16, {ToolButton15, ToolButton17}, Center1, {Left1, Right1});
        break;
    case platform::taRightJustify:
        showAlignment(ToolButton17, {ToolButton15, ToolButton16}, Right1, {Left1, Center1});
        break;
    default:
        break;
    }
}
