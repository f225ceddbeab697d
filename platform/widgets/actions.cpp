#include "platform/widgets/actions.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTextEdit>

namespace platform {

namespace {

enum class EditCommand
{
    Cut,
    Copy,
    Paste
};

bool clipboardHasText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// The target is the focused control when it is a text-edit control. A combo box is none,
// not even through its own line edit. Cut and copy need a selection, paste needs text on
// the clipboard; otherwise the command does nothing.
template <class Edit> bool runOn(Edit *edit, EditCommand command, bool hasSelection)
{
    switch (command) {
    case EditCommand::Cut:
        if (!hasSelection)
            return false;
        edit->cut();
        return true;
    case EditCommand::Copy:
        if (!hasSelection)
            return false;
        edit->copy();
        return true;
    case EditCommand::Paste:
        if (!clipboardHasText())
            return false;
        edit->paste();
        return true;
    }
    return false;
}

bool runOnFocusedEdit(EditCommand command)
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *text = qobject_cast<QTextEdit *>(focus))
        return runOn(text, command, text->textCursor().hasSelection());
    auto *line = qobject_cast<QLineEdit *>(focus);
    if (line && !qobject_cast<QComboBox *>(line->parentWidget()))
        return runOn(line, command, line->hasSelectedText());
    return false;
}

} // namespace

TAction::TAction(const QString &caption, QObject *parent) : QAction(caption, parent)
{
    connect(this, &QAction::triggered, this, [this] { Execute(); });
}

bool TAction::Execute()
{
    if (!isEnabled())
        return false;
    Q_EMIT OnExecute();
    return true;
}

TEditCut::TEditCut(QObject *parent) : TAction(QStringLiteral("Cu&t"), parent) {}

bool TEditCut::Execute()
{
    return runOnFocusedEdit(EditCommand::Cut);
}

TEditCopy::TEditCopy(QObject *parent) : TAction(QStringLiteral("&Copy"), parent) {}

bool TEditCopy::Execute()
{
    return runOnFocusedEdit(EditCommand::Copy);
}

TEditPaste::TEditPaste(QObject *parent) : TAction(QStringLiteral("&Paste"), parent) {}

bool TEditPaste::Execute()
{
    return runOnFocusedEdit(EditCommand::Paste);
}

} // namespace platform
