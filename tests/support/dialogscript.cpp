/*
 * Answers modal dialogs from a queue while a DialogScript lives, recording each request before its
 * answer runs.
 */
#include "tests/support/dialogscript.h"

#include <QFileDialog>
#include <QTest>

DialogScript::DialogScript()
{
    platform::setDialogAnswerer([this](platform::DialogRequest &request) {
        m_shown.append(request);
        if (m_answers.isEmpty()) {
            qWarning("unexpected dialog: %s %s: %s", qPrintable(request.kind),
                     qPrintable(request.caption), qPrintable(request.text));
            return 0;
        }
        // The answer leaves the queue before it runs, so a dialog opened meanwhile gets the next
        // one.
        return m_answers.takeFirst()(request);
    });
}

DialogScript::~DialogScript()
{
    // The installed lambda captures this, so it must not outlive the object.
    platform::setDialogAnswerer({});
}

void DialogScript::answer(int result)
{
    m_answers.append([result](platform::DialogRequest &) { return result; });
}

void DialogScript::answer(Answer answer)
{
    m_answers.append(std::move(answer));
}

int chooseFile(platform::DialogRequest &request, const QString &path)
{
    static_cast<QFileDialog *>(request.dialog)->selectFile(path);
    return QDialog::Accepted;
}
