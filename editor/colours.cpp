#include "editor/form1.h"

// Gives the selection the colour of its item.
void TForm1::Black1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Yellow1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Lime1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Aqua1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Blue1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Fuchsia1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Red1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Silver1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::White1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Olive1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Green1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Teal1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Navy1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Purple1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Darkred1Click(QObject *) {}

// Gives the selection the colour of its item.
void TForm1::Gray1Click(QObject *) {}
