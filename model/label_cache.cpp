#include "model/label_cache.h"

#include <algorithm>
#include <functional>

#include <QPaintDevice>

#include "model/map_drawing.h"
#include "model/map_object.h"
#include "core/parallel_tasks.h"

namespace {

// Below this many labels nothing is dropped: a full window of a dense sheet at the
// smallest legible zoom holds fewer.
constexpr std::size_t kLabelsKept = 1 << 15;
// Fewer labels than this are laid out as they are drawn, and each thread takes at least as many.
constexpr std::size_t kLaidOutApart = 64;

}  // namespace

std::size_t CLabelCache::CKeyHash::operator()(const CKeyView& key) const {
    std::size_t hash = std::hash<std::string_view>()(key.text);
    for (const std::size_t part : {std::size_t(key.width), std::size_t(key.height), std::size_t(key.fit)}) {
        hash = hash * 31 + part;
    }
    return hash;
}

void CLabelCache::Use(const QFont& font, QPaintDevice* device) {
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    if (font == m_font && dpiX == m_dpiX && dpiY == m_dpiY) return;
    m_labels.clear();
    m_font = font;
    m_deviceFont = device ? QFont(font, device) : font;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
}

const CLaidLabel& CLabelCache::Label(const std::string& text, QSize box, LabelFit fit, const QFont& font,
                                     QPaintDevice* device) {
    Use(font, device);
    const CKeyView key{text, box.width(), box.height(), fit};
    auto found = m_labels.find(key);
    if (found == m_labels.end()) {
        CEntry entry{LayOutLabel(text, box, fit, m_deviceFont, true), 0};
        found = m_labels.emplace(CKey{text, key.width, key.height, fit}, std::move(entry)).first;
    }
    found->second.lastPaint = m_paint;
    return found->second.label;
}

void CLabelCache::Prepare(std::span<const CMapObject* const> objects, LabelFit fit, const QFont& font,
                          QPaintDevice* device) {
    Use(font, device);
    std::vector<CKey> missing;
    for (const CMapObject* object : objects) {
        // Pictures show no label.
        if (object->GetKind() == kKindPicture || object->GetName().empty()) continue;
        const QSize box = PixelBox(object->GetRect()).size();
        if (box.isEmpty() || m_labels.contains(CKeyView{object->GetName(), box.width(), box.height(), fit})) continue;
        missing.push_back(CKey{object->GetName(), box.width(), box.height(), fit});
    }
    const std::size_t helpers = AvailableHelpers();
    if (missing.size() < kLaidOutApart || helpers == 0) return;
    const std::size_t tasks = std::min(helpers + 1, missing.size() / kLaidOutApart);
    std::vector<CLaidLabel> laid(missing.size());
    RunTasks(tasks, helpers, [&](std::size_t task) {
        // Shared fonts are used on several threads through copies of their own.
        const QFont own = m_deviceFont;
        for (std::size_t i = task; i < missing.size(); i += tasks) {
            laid[i] = LayOutLabel(missing[i].text, QSize(missing[i].width, missing[i].height), fit, own, true);
        }
    });
    for (std::size_t i = 0; i < missing.size(); ++i) m_labels.emplace(std::move(missing[i]), CEntry{std::move(laid[i]), m_paint});
}

void CLabelCache::NextPaint() {
    if (m_labels.size() > kLabelsKept) {
        std::erase_if(m_labels, [this](const auto& entry) { return entry.second.lastPaint < m_paint; });
    }
    ++m_paint;
}
