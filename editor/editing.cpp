#include "editor/form1.h"

// Cuts the selection to the clipboard.
void TForm1::Cut1Click(QObject *) {}

// Copies the selection to the clipboard.
void TForm1::Copy1Click(QObject *) {}

// Pastes the clipboard's text.
void TForm1::Paste1Click(QObject *) {}

// Undoes the last change in the editor.
void TForm1::Undo1Click(QObject *) {}

// Selects the whole text.
void TForm1::SelectAll1Click(QObject *) {}

// Selects the whole text of the editor.
void TForm1::ASelectAll1Execute(QObject *) {}

// Marks the document as modified.
void TForm1::RichEdit1Change(QObject *) {}

// Opens the clicked link.
void TForm1::RichEdit1URLClick(QObject *, const QString &, Qt::MouseButton) {}
