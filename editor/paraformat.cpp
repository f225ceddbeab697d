#include "editor/form1.h"

// Aligns the selected paragraphs left.
void TForm1::Alignleft1Click(QObject *) {}

// Centres the selected paragraphs.
void TForm1::Center1Click(QObject *) {}

// Aligns the selected paragraphs right.
void TForm1::Alignright1Click(QObject *) {}

// Switches bullets on the selected paragraphs.
void TForm1::ToolButton25Click(QObject *) {}

// Aligns the selected paragraphs left.
void TForm1::Alignleft2Click(QObject *) {}

// Centres the selected paragraphs.
void TForm1::Center2Click(QObject *) {}

// Aligns the selected paragraphs right.
void TForm1::Alignright2Click(QObject *) {}
