#pragma once

#include "editor/form1.h"

#include <QTimer>
#include <memory>

// A main window whose refresher and clock stand still, so that they change nothing under the
// test's feet.
inline std::unique_ptr<TForm1> makeQuietWindow()
{
    auto form = std::make_unique<TForm1>();
    form->Timer1->stop();
    form->Timer2->stop();
    return form;
}
