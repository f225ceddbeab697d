#include "editor/form1.h"
#include "platform/dialogs/fontdialog.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/flatcombobox.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/toolbar.h"
#include "tests/editor/quietwindow.h"
#include "tests/support/dialogscript.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace platform;

class TestCharFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { form.reset(); }

    void sizeBoxEnter_data();
    void sizeBoxEnter();
    void sizeBoxShowsOneMessagePerEnter();
    void sizeBoxPickAndTypingWithoutEnter();
    void nameBoxEnterAndArrowPick();
    void toggleMakesMixedSelectionUniform();
    void toggleWithEmptySelectionFormatsTypedText_data();
    void toggleWithEmptySelectionFormatsTypedText();
    void fontDialogCancelledChangesNothing();
    void fontDialogWithOnlyTheStyleChanged();
    void fontDialogMakesMixedSelectionOneFont();

private:
    TRxRichEdit *edit() const { return form->RichEdit1; }
    void select(int start, int length);
    TRxTextAttributes *at(int start, int length = 1);
    bool focusIn(QWidget *widget) const;

    std::unique_ptr<TForm1> form;
};

void TestCharFormat::init()
{
    form = makeQuietWindow();
    form->show();
    form->activateWindow();
    // Without an active window the application has no focus widget, and the focus checks in the
    // tests would fail for no fault of the editor.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    edit()->setPlainText(QStringLiteral("alpha beta"));
    edit()->SelectAll();
    // A known starting size, against which the tests show that a refused or cancelled change left
    // the text alone.
    edit()->SelAttributes()->setSize(10);
    edit()->setFocus();
}

void TestCharFormat::select(int start, int length)
{
    // The start comes first because the length is counted from it. A length of 0 leaves just a
    // caret.
    edit()->setSelStart(start);
    edit()->setSelLength(length);
}

// Selects the range as a side effect and returns the editor's attributes for the current
// selection. Finish with one result before calling at() or select() again, as the tests here do.
TRxTextAttributes *TestCharFormat::at(int start, int length)
{
    select(start, length);
    return edit()->SelAttributes();
}

bool TestCharFormat::focusIn(QWidget *widget) const
{
    QWidget *focus = QApplication::focusWidget();
    // A child counts too, since the keyboard may sit in a part of a compound control, such as the
    // line edit of a combo box. With no focus at all the answer is false.
    return focus == widget || (focus && widget->isAncestorOf(focus));
}

void TestCharFormat::sizeBoxEnter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Read only in the valid rows; the refused ones carry 0 as a filler.
    QTest::addColumn<int>("size");
    QTest::newRow("12") << "12" << true << 12;
    // Blanks are allowed before the number but not after it, as the "space after" row shows.
    QTest::newRow("space before") << " 12" << true << 12;
    // Both hexadecimal spellings count: 10 in base 16 is 16.
    QTest::newRow("dollar hex") << "$10" << true << 16;
    QTest::newRow("0x hex") << "0x10" << true << 16;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("negative") << "-4" << true << -4;
    QTest::newRow("large") << "500" << true << 500;
    QTest::newRow("space after") << "12 " << false << 0;
    QTest::newRow("decimal point") << "12.5" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    // This is 2 to the power of 32, one more than 32 bits can hold even without a sign. It must be
    // refused and not wrap round to 0, which would be a valid size.
    QTest::newRow("outside 32 bits") << "4294967296" << false << 0;
}

// A whole number goes to the selection and the editor takes the focus; anything else is
// refused with a warning, leaving the size, the text and the focus where they were.
void TestCharFormat::sizeBoxEnter()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, size);
    DialogScript script;
    // An answer is laid out only where a warning is due; a valid row must finish without opening a
    // dialog.
    if (!valid)
        script.answer(mrOk);

    form->FlatComboBox2->setFocus();
    form->FlatComboBox2->setEditText(text);
    QTest::keyClick(form->FlatComboBox2, Qt::Key_Return);

    if (valid) {
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(edit()->SelAttributes()->Size(), size);
        // The last character is checked alone, to show that the size reached the far end of the
        // selection and not just its start.
        QCOMPARE(at(9)->Size(), size);
        QVERIFY(focusIn(edit()));
        return;
    }
    QCOMPARE(script.shown().size(), 1);
    const DialogRequest &message = script.last();
    QCOMPARE(message.kind, QStringLiteral("message"));
    QCOMPARE(message.text, QStringLiteral("This is not a valid number"));
    QCOMPARE(message.caption, QStringLiteral("Mivra"));
    QCOMPARE(message.icon, QStringLiteral("warning"));
    QCOMPARE(message.buttons, QStringList{QStringLiteral("OK")});
    // Still the size from init.
    QCOMPARE(edit()->SelAttributes()->Size(), 10);
    QCOMPARE(form->FlatComboBox2->currentText(), text);
    QVERIFY(focusIn(form->FlatComboBox2));
}

// The Enter that closes the message is pressed in the message box; its release, which reaches
// the size box, must not bring the message back.
void TestCharFormat::sizeBoxShowsOneMessagePerEnter()
{
    DialogScript script;
    script.answer(mrOk);
    script.answer(mrOk);
    form->FlatComboBox2->setFocus();
    form->FlatComboBox2->setEditText(QStringLiteral("12.5"));

    QTest::keyClick(form->FlatComboBox2, Qt::Key_Return);
    QCOMPARE(script.shown().size(), 1);
    QTest::keyRelease(form->FlatComboBox2, Qt::Key_Return);
    QCOMPARE(script.shown().size(), 1);

    QTest::keyClick(form->FlatComboBox2, Qt::Key_Return);
    QTest::keyRelease(form->FlatComboBox2, Qt::Key_Return);
    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.pending(), 0);
}

void TestCharFormat::sizeBoxPickAndTypingWithoutEnter()
{
    DialogScript script; // no dialog may open
    form->FlatComboBox2->setFocus();
    // Emptied first so that the typed digits make up the whole text of the box. Until Enter or a
    // pick, they must not touch the selection.
    form->FlatComboBox2->setEditText(QString());
    QTest::keyClicks(form->FlatComboBox2, QStringLiteral("36"));
    QCOMPARE(edit()->SelAttributes()->Size(), 10);

    // A pick by arrow key: from entry 28, Down steps to the next one, 36, and the size reaches the
    // text without Enter.
    form->FlatComboBox2->setCurrentIndex(form->FlatComboBox2->findText(QStringLiteral("28")));
    QTest::keyClick(form->FlatComboBox2, Qt::Key_Down);
    QCOMPARE(form->FlatComboBox2->currentText(), QStringLiteral("36"));
    QCOMPARE(edit()->SelAttributes()->Size(), 36);
    QVERIFY(focusIn(edit()));
    QVERIFY(script.shown().isEmpty());
}

void TestCharFormat::nameBoxEnterAndArrowPick()
{
    const QString before = edit()->SelAttributes()->Name();
    // Longer than a face name may be: of its 41 characters the first 31 are kept, which gives "No
    // Such Face Installed Anywhere".
    const QString longName = QStringLiteral("No Such Face Installed Anywhere At All 40");
    QCOMPARE(longName.size(), 41);
    form->FlatComboBox1->setFocus();
    form->FlatComboBox1->setEditText(QString());
    QTest::keyClicks(form->FlatComboBox1, longName);
    // Typing alone changes nothing, just as in the size box.
    QCOMPARE(edit()->SelAttributes()->Name(), before);

    QTest::keyClick(form->FlatComboBox1, Qt::Key_Return);
    QCOMPARE(edit()->SelAttributes()->Name(), longName.left(31));
    QCOMPARE(at(9)->Name(), longName.left(31));
    QVERIFY(focusIn(edit()));

    // The check at position 9 left one character selected.
    edit()->SelectAll();
    // Two made-up entries make the result of the Down key independent of the fonts installed.
    form->FlatComboBox1->setItems({QStringLiteral("Face One"), QStringLiteral("Face Two")});
    form->FlatComboBox1->setCurrentIndex(0);
    form->FlatComboBox1->setFocus();
    QTest::keyClick(form->FlatComboBox1, Qt::Key_Down);
    QCOMPARE(edit()->SelAttributes()->Name(), QStringLiteral("Face Two"));
    QVERIFY(focusIn(edit()));
}

// The toggle follows the selection's first character, and the other three switches end as
// that character had them, over the whole selection.
void TestCharFormat::toggleMakesMixedSelectionUniform()
{
    // Three different runs: 0 to 4 bold and underlined, the space at 5 plain, 6 to 9 italic and
    // struck out.
    at(0, 5)->setStyle(fsBold | fsUnderline);
    at(6, 4)->setStyle(fsItalic | fsStrikeOut);
    edit()->SelectAll();

    // The first character is bold, so the click takes bold away. Its underline then spreads over
    // all ten characters, and the italic and strike-out of the second word disappear.
    QTest::mouseClick(form->ToolButton12, Qt::LeftButton);
    QVERIFY(!form->ToolButton12->Down());
    // Characters are read one at a time, because a single reading of a mixed selection could not
    // show that all of them agree.
    for (int position = 0; position < 10; ++position)
        QCOMPARE(at(position)->Style(), TFontStyles(fsUnderline));

    // The loop ended with only position 9 selected. Now the first character is not italic, so this
    // click adds italic to the underline everywhere, and the next one takes it off again.
    edit()->SelectAll();
    QTest::mouseClick(form->ToolButton13, Qt::LeftButton);
    QVERIFY(form->ToolButton13->Down());
    for (int position = 0; position < 10; ++position)
        QCOMPARE(at(position)->Style(), TFontStyles(fsUnderline | fsItalic));

    edit()->SelectAll();
    QTest::mouseClick(form->ToolButton13, Qt::LeftButton);
    QVERIFY(!form->ToolButton13->Down());
    QCOMPARE(at(7)->Style(), TFontStyles(fsUnderline));
}

void TestCharFormat::toggleWithEmptySelectionFormatsTypedText_data()
{
    QTest::addColumn<int>("button"); // 12, 13, 14 or 19
    QTest::addColumn<unsigned>("style");
    QTest::newRow("bold") << 12 << unsigned(fsBold);
    QTest::newRow("italic") << 13 << unsigned(fsItalic);
    QTest::newRow("underline") << 14 << unsigned(fsUnderline);
    QTest::newRow("strike-out") << 19 << unsigned(fsStrikeOut);
}

void TestCharFormat::toggleWithEmptySelectionFormatsTypedText()
{
    QFETCH(int, button);
    QFETCH(unsigned, style);
    TToolButton *toggle = button == 12   ? form->ToolButton12
                          : button == 13 ? form->ToolButton13
                          : button == 14 ? form->ToolButton14
                                         : form->ToolButton19;
    // The caret stands behind the last character with nothing selected, so the format has to wait
    // for the typing; "xy" lands at positions 10 and 11.
    select(10, 0);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(toggle->Down());
    QTest::keyClicks(edit(), QStringLiteral("xy"));

    QCOMPARE(edit()->toPlainText(), QStringLiteral("alpha betaxy"));
    QCOMPARE(at(0, 10)->Style(), TFontStyles(0));
    // The character next to the caret is checked by itself, as it is the one a stray format would
    // reach first.
    QCOMPARE(at(9)->Style(), TFontStyles(0));
    QCOMPARE(at(10, 2)->Style(), TFontStyles(style));
}

void TestCharFormat::fontDialogCancelledChangesNothing()
{
    at(0, 5)->setColor(clRed);
    // Both boxes get texts that differ from the selection's real font and size, so that refreshing
    // them after a cancelled dialog would show.
    form->FlatComboBox1->setEditText(QStringLiteral("Name Box"));
    form->FlatComboBox2->setEditText(QStringLiteral("8"));
    DialogScript script;
    script.answer(QDialog::Rejected);
    form->Font1->trigger();

    QCOMPARE(script.shown().size(), 1);
    QCOMPARE(script.last().kind, QStringLiteral("font"));
    QCOMPARE(edit()->SelAttributes()->Color(), clRed);
    QCOMPARE(edit()->SelAttributes()->Size(), 10);
    QCOMPARE(form->FlatComboBox1->currentText(), QStringLiteral("Name Box"));
    QCOMPARE(form->FlatComboBox2->currentText(), QStringLiteral("8"));
}

// Opened with neither face nor size chosen but the style preset; OK after picking bold
// writes back the face and size it was given and keeps the automatic colour.
void TestCharFormat::fontDialogWithOnlyTheStyleChanged()
{
    at(0, 10)->setName(QStringLiteral("Some Face"));
    edit()->SelAttributes()->setStyle(fsItalic);
    DialogScript script;
    script.answer([](DialogRequest &request) {
        QDialog *dialog = request.dialog;
        // The check macros leave their function with a plain return, which does not fit a lambda
        // that returns an int. In this inner one a failed check ends only the checks, and the
        // dialog still gets its answer.
        [&] {
            QVERIFY(dialog->findChild<QLineEdit *>(QStringLiteral("face"))->text().isEmpty());
            QVERIFY(dialog->findChild<QListWidget *>(QStringLiteral("faces"))
                        ->selectedItems()
                        .isEmpty());
            QVERIFY(dialog->findChild<QLineEdit *>(QStringLiteral("size"))->text().isEmpty());
            QCOMPARE(
                dialog->findChild<QListWidget *>(QStringLiteral("styles"))->currentItem()->text(),
                QStringLiteral("Italic"));
            // Asks whether the box would show whenever the dialog does, which does not depend on
            // the dialog being on screen at this moment.
            QVERIFY(dialog->findChild<QComboBox *>(QStringLiteral("colour"))->isVisibleTo(dialog));
        }();
        dialog->findChild<QListWidget *>(QStringLiteral("styles"))
            ->setCurrentRow(3); // "Bold Italic"
        return int(QDialog::Accepted);
    });
    form->Font2->trigger();
    QCOMPARE(script.shown().size(), 1);

    QCOMPARE(form->FontDialog1->Options(),
             TFontDialogOptions(fdEffects | fdNoFaceSel | fdNoSizeSel));
    // First and last character stand for the whole selection.
    for (int position : {0, 9}) {
        TRxTextAttributes *attributes = at(position);
        QCOMPARE(attributes->Name(), QStringLiteral("Some Face"));
        QCOMPARE(attributes->Size(), 10);
        QCOMPARE(attributes->Style(), TFontStyles(fsBold | fsItalic));
        QCOMPARE(attributes->Color(), clWindowText);
    }
    QCOMPARE(form->FlatComboBox1->currentText(), QStringLiteral("Some Face"));
    QCOMPARE(form->FlatComboBox2->currentText(), QStringLiteral("10"));
}

void TestCharFormat::fontDialogMakesMixedSelectionOneFont()
{
    // All settings of the first word are made before at() moves on to the second. The space at
    // position 5 keeps its original font, which makes a third run.
    TRxTextAttributes *first = at(0, 5);
    first->setName(QStringLiteral("Face A"));
    first->setSize(12);
    first->setStyle(fsBold);
    first->setColor(clRed);
    TRxTextAttributes *second = at(6, 4);
    second->setName(QStringLiteral("Face B"));
    second->setSize(20);
    second->setStyle(fsItalic | fsStrikeOut);
    edit()->SelectAll();

    DialogScript script;
    script.answer([](DialogRequest &request) {
        QDialog *dialog = request.dialog;
        auto *face = dialog->findChild<QLineEdit *>(QStringLiteral("face"));
        QTest::keyClicks(face, QStringLiteral("Chosen Face"));
        auto *size = dialog->findChild<QLineEdit *>(QStringLiteral("size"));
        QTest::keyClicks(size, QStringLiteral("14"));
        // The first style row has neither bold nor italic, so with the underline box ticked the
        // result must be underline alone; the strike-out of the second word has to go as well.
        dialog->findChild<QListWidget *>(QStringLiteral("styles"))->setCurrentRow(0);
        dialog->findChild<QCheckBox *>(QStringLiteral("underline"))->setChecked(true);
        auto *colour = dialog->findChild<QComboBox *>(QStringLiteral("colour"));
        const int navy = colour->findText(QStringLiteral("Navy"));
        colour->setCurrentIndex(navy);
        // Setting the index from code does not send activated, which a combo box keeps for choices
        // by the user, so the test sends it itself.
        Q_EMIT colour->activated(navy);
        return int(QDialog::Accepted);
    });
    form->Font1->trigger();

    // Includes the space between the words, which had neither of the two faces set above.
    for (int position = 0; position < 10; ++position) {
        TRxTextAttributes *attributes = at(position);
        QCOMPARE(attributes->Name(), QStringLiteral("Chosen Face"));
        QCOMPARE(attributes->Size(), 14);
        QCOMPARE(attributes->Style(), TFontStyles(fsUnderline));
        QCOMPARE(attributes->Color(), clNavy);
    }
    QCOMPARE(form->FlatComboBox1->currentText(), QStringLiteral("Chosen Face"));
    QCOMPARE(form->FlatComboBox2->currentText(), QStringLiteral("14"));
}

QTEST_MAIN(TestCharFormat)
#include "tst_charformat.moc"
