#pragma once

#include <functional>

#include <QUrl>

// Hands a URL to the desktop's program for it (a web page to the browser), replaceable by
// tests, which must never start one.
using UrlOpenHook = std::function<bool(const QUrl&)>;

// Answers every hand-over instead of the desktop; an empty hook brings the desktop back.
// Returns the hook it replaces.
UrlOpenHook SetUrlOpenHook(UrlOpenHook hook);

// False when no program took it.
bool OpenUrl(const QUrl& url);
