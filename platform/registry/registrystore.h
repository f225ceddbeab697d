#pragma once

#include "platform/registry/regfile.h"

#include <functional>
#include <optional>

namespace platform {

// The store file of both hives, looked at afresh for every read so that running copies
// of the program see each other's changes; it is parsed again only when it has changed.
class RegistryStore
{
public:
    explicit RegistryStore(QString path);

    // The file as it is now, empty when there is none; nothing when it cannot be read.
    // A file that cannot be parsed raises ERegistryException.
    std::optional<RegDocument> read() const;

    // Under the lock file: reads the file again, applies change and, when change says
    // so, replaces the file through a temporary file and a rename, synced to disk. A store
    // file that is a link is replaced at the link's target.
    // False when change declined or the file could not be read or written.
    bool modify(const std::function<bool(RegDocument &)> &change) const;

    // Deletes the lock file under the lock; a later change makes it again.
    void removeLock() const;

private:
    QString m_path;
};

} // namespace platform
