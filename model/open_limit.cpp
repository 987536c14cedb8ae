#include "model/open_limit.h"

#include <QSettings>

std::uint64_t OpenSizeLimitSetting() {
    const QSettings settings(QStringLiteral("Itinerix"), QStringLiteral("Itinerix"));
    bool number = false;
    const double megabytes = settings.value(QStringLiteral("Open/limit MB")).toDouble(&number);
    constexpr double kMegabyte = 1 << 20;
    // Beyond what a 64-bit size holds is as good as no limit.
    if (!number || !(megabytes > 0)) return kDefaultOpenSizeLimit;
    if (megabytes * kMegabyte >= 1.8e19) return UINT64_MAX;
    return static_cast<std::uint64_t>(megabytes * kMegabyte);
}
