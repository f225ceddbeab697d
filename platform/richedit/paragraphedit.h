#pragma once

namespace platform {

// An edit inside one paragraph: `removed` characters at `position`, counted from the
// paragraph's start, became `added` ones.
struct ParagraphEdit
{
    int position = 0;
    int removed = 0;
    int added = 0;
};

} // namespace platform
