#include "platform/richedit.h"

// A placeholder until the control lands: the interface compiles, the behaviour comes next.
namespace platform {

TRxRichEdit::TRxRichEdit(QWidget *parent) : QTextEdit(parent) {}
TRxRichEdit::~TRxRichEdit() = default;

} // namespace platform
