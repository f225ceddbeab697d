#include "platform/system/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

QColor toQColor(TColor color)
{
    if (isSystemColor(color)) {
        const QPalette palette = QGuiApplication::palette();
        switch (color) {
        case clWindowText:
            return palette.color(QPalette::WindowText);
        case clBtnFace:
            return palette.color(QPalette::Button);
        case clBtnShadow:
            return palette.color(QPalette::Dark);
        case clWindow:
            return palette.color(QPalette::Base);
        case clBtnText:
            return palette.color(QPalette::ButtonText);
        default:
            return palette.color(QPalette::WindowText);
        }
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor fromQColor(const QColor &color)
{
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

} // namespace platform
