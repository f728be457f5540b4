#pragma once

#include <functional>

class QUrl;

// Opens a web or mail link with the desktop's handler for it (the browser, the mail program).
// Returns whether the desktop took it; nothing is shown to the user either way.
bool openLink(const QUrl& url);

// Tests catch the links here instead of starting a browser: the hook receives every link that
// openLink() would open and returns what the desktop would. An empty hook (the default) opens
// links through the desktop.
using LinkOpenerHook = std::function<bool(const QUrl&)>;
void setLinkOpener(LinkOpenerHook opener);
