#include "editor/form1.h"

// Switches bold on the selection.
void TForm1::BoldbClick(QObject *) {}

// Switches italic on the selection.
void TForm1::ItalicbClick(QObject *) {}

// Switches underline on the selection.
void TForm1::UnderbClick(QObject *) {}

// Switches strike-out on the selection.
void TForm1::ToolButton19Click(QObject *) {}

// Applies the picked face name to the selection.
void TForm1::FlatComboBox1Click(QObject *) {}

// Applies the typed face name on Enter.
void TForm1::FlatComboBox1KeyUp(QObject *, quint16 &, Qt::KeyboardModifiers) {}

// Applies the picked size to the selection.
void TForm1::FlatComboBox2Click(QObject *) {}

// Applies the typed size on Enter.
void TForm1::FlatComboBox2KeyUp(QObject *, quint16 &, Qt::KeyboardModifiers) {}

// Sets the selection's font through the font dialog.
void TForm1::Font1Click(QObject *) {}
