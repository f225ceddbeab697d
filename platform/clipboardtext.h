#pragma once

namespace platform {

// Whether the clipboard holds text of any kind; a picture or an object alone does not count.
// The answer is kept until the clipboard reports a change, since asking the display server
// costs a round trip and the refresher asks a few hundred times a second.
bool ClipboardHasText();

} // namespace platform
