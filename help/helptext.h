#pragma once

#include <QString>

// The help page's text, with the maker, the mail address and the download address filled in.
QString HelpText();
