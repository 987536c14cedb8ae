/*
 * Opens a URL through a replaceable hook, with QDesktopServices as the function behind it.
 */
#include "framework/url_open.h"

#include <QDesktopServices>

#include "framework/hook.h"

UrlOpenHook SetUrlOpenHook(UrlOpenHook hook) { return ReplaceHook(std::move(hook)); }

bool OpenUrl(const QUrl& url) {
    return HookOr<UrlOpenHook>([](const QUrl& target) { return QDesktopServices::openUrl(target); }, url);
}
