#pragma once

#include <QTabWidget>

namespace platform {

// A page control whose tabs are drawn as flat buttons: raised while the mouse is over them
// (hot tracking), pressed for the active page, with no frame around the pages.
class TvgPageControl : public QTabWidget
{
    Q_OBJECT

public:
    explicit TvgPageControl(QWidget *parent = nullptr);
};

} // namespace platform
