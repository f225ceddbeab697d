#include "platform/widgets/pagecontrol.h"

#include <QTabBar>

namespace platform {

namespace {
const char *const flatButtonsStyle = R"(
QTabBar::tab {
    padding: 3px 8px; margin: 2px 1px;
    border: 1px solid transparent; background: transparent;
}
QTabBar::tab:hover {
    border-top-color: palette(light); border-left-color: palette(light);
    border-bottom-color: palette(dark); border-right-color: palette(dark);
}
QTabBar::tab:selected {
    border-top-color: palette(dark); border-left-color: palette(dark);
    border-bottom-color: palette(light); border-right-color: palette(light);
    background: palette(midlight);
}
)";
} // namespace

TvgPageControl::TvgPageControl(QWidget *parent) : QTabWidget(parent)
{
    setDocumentMode(true);
    tabBar()->setDrawBase(false);
    tabBar()->setAttribute(Qt::WA_Hover);
    tabBar()->setStyleSheet(QString::fromLatin1(flatButtonsStyle));
}

} // namespace platform
