#include "platform/dialogs/dialogseam.h"

#include <QDialog>

namespace platform {

namespace {
DialogAnswerer &answerer()
{
    static DialogAnswerer current;
    return current;
}
} // namespace

int execDialog(DialogRequest &request, const std::function<int()> &realExec)
{
    if (answerer())
        return answerer()(request);
    return realExec();
}

int execDialog(DialogRequest &request)
{
    return execDialog(request, [&request] { return request.dialog->exec(); });
}

void setDialogAnswerer(DialogAnswerer newAnswerer)
{
    answerer() = std::move(newAnswerer);
}

} // namespace platform
