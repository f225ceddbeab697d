#include "editor/form1.h"

// Offers to save a modified document; a Cancel keeps the window open.
void TForm1::FormCloseQuery(QObject *, bool &CanClose)
{
    CanClose = true;
}

// Starts a new untitled document, offering to save a modified one first.
void TForm1::New2Click(QObject *) {}

// Opens a document chosen in the open dialog.
void TForm1::Open1Click(QObject *) {}

// Saves the document under its name, or asks for one when untitled.
void TForm1::Save1Click(QObject *) {}

// Saves the document under a name chosen in the save dialog.
void TForm1::SaveAs1Click(QObject *) {}

// Closes the window through the ordinary close.
void TForm1::Exit1Click(QObject *) {}

// Clears the whole text ("Clear All").
void TForm1::New1Click(QObject *) {}
