#pragma once

#include "platform/dialogs/dialogseam.h"

#include <QList>
#include <functional>

// Answers the program's modal dialogs in a test and keeps what each one showed.
// Each answer is used for one dialog, in order; a dialog with no answer left fails the test.
class DialogScript
{
public:
    using Answer = std::function<int(platform::DialogRequest &)>;

    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    void answer(int result);    // a fixed result (a modal result, or QDialog::Accepted)
    void answer(Answer answer); // fill the dialog in, then return its result

    const QList<platform::DialogRequest> &shown() const { return m_shown; }
    const platform::DialogRequest &last() const { return m_shown.back(); }
    int pending() const { return int(m_answers.size()); }
    void clear() { m_shown.clear(); }

private:
    QList<Answer> m_answers;
    QList<platform::DialogRequest> m_shown;
};

// Types a name into a file dialog's name box and presses OK, as a person would.
int chooseFile(platform::DialogRequest &request, const QString &path);
