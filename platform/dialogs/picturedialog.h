#pragma once

#include "platform/dialogs/filedialogs.h"

namespace platform {

// The open dialog with a preview of the picture under the cursor.
class TOpenPictureDialog : public TOpenDialog
{
    Q_OBJECT

public:
    explicit TOpenPictureDialog(QObject *owner = nullptr);

protected:
    QString kind() const override;
    void prepare(QFileDialog &dialog) override;
};

} // namespace platform
