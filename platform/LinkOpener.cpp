#include "platform/LinkOpener.h"

#include <QDesktopServices>
#include <QUrl>

#include <utility>

namespace {

LinkOpenerHook& hook()
{
    static LinkOpenerHook opener;
    return opener;
}

} // namespace

bool openLink(const QUrl& url)
{
    if (hook())
        return hook()(url);
    return QDesktopServices::openUrl(url);
}

void setLinkOpener(LinkOpenerHook opener)
{
    hook() = std::move(opener);
}
