#pragma once

#include <QString>

// The ".rtf" context-menu verb under HKEY_CLASSES_ROOT. The steps work through
// SettingsRegistry, called with no key open, and may leave a key of the association open.
// The desktop's "Open With" entry follows the verb in the store.

// Adds the verb to the class that ".rtf" names, or to a class of Mivra's own that ".rtf" is
// made to name when it names none. folder is the program's folder, used verbatim.
void AddRtfAssociation(const QString &folder);

// Deletes the verb from the class that ".rtf" names.
void RemoveRtfVerb();

// Deletes the verb, then ".rtf" and Mivra's own class when ".rtf" names that class; the
// "Open With" entry goes too.
void RemoveRtfAssociation();
