#pragma once

namespace platform {

// Whether the clipboard holds text of any kind; a picture or an object alone does not count.
// Never waits on another program: the answer is kept until the clipboard reports a change,
// and another program's new clipboard is asked once, answering later; one that is slow to
// answer counts as holding no text until it does.
bool ClipboardHasText();

} // namespace platform
