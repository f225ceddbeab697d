#include "platform/actions.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

namespace platform {

namespace {

enum class EditCommand
{
    Cut,
    Copy,
    Paste
};

// The focused edit control takes the command; any other control ignores it.
bool runOnFocusedEdit(EditCommand command)
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        focus = combo->lineEdit();
    if (auto *text = qobject_cast<QTextEdit *>(focus)) {
        command == EditCommand::Cut    ? text->cut()
        : command == EditCommand::Copy ? text->copy()
                                       : text->paste();
        return true;
    }
    if (auto *line = qobject_cast<QLineEdit *>(focus)) {
        command == EditCommand::Cut    ? line->cut()
        : command == EditCommand::Copy ? line->copy()
                                       : line->paste();
        return true;
    }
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
