#pragma once

// Qt's private text engine and Unicode tools, for long paragraphs laid out again only where
// an edit changed them. Their fields are read and written as Qt 6.4 keeps them: another Qt
// must be checked against this code before it builds.
#include <QtGlobal>
#include <private/qtextengine_p.h>
#include <private/qunicodetables_p.h>
#include <private/qunicodetools_p.h>

static_assert(QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0),
              "the text engine's internals were checked against Qt 6.4 only");
