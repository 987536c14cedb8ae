#include "model/label_cache.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include <QPaintDevice>

#include "core/parallel_tasks.h"
#include "model/map_drawing.h"
#include "model/map_object.h"

namespace {

// Below this many labels nothing is dropped: a full window of a dense sheet at the
// smallest legible zoom holds fewer.
constexpr std::size_t kLabelsKept = 1 << 15;
// Fewer labels than this are laid out as they are drawn, and there is a helper for each as many.
constexpr std::size_t kLaidOutApart = 64;

// A copy of the font with a private part of its own. Copies that share one keep the font
// engines of the thread that used it last: threads laying out with them would throw out
// each other's engines and look them up again, under the font database's lock, at every line.
QFont OwnCopy(const QFont& font) {
    QFont own = font;
    // A property set while it counts as unset makes the copy its own; the mask then says
    // again what the font's said.
    const uint mask = own.resolveMask();
    own.setResolveMask(mask & ~QFont::WeightResolved);
    own.setWeight(font.weight());
    own.setResolveMask(mask);
    return own;
}

}  // namespace

struct CLabelCache::CBatch {
    enum : std::uint8_t { kFree, kTaken, kDone };
    // Labels a thread takes at once: a run is laid out in about a tenth of a millisecond.
    static constexpr std::size_t kRun = 4;

    CBatch(std::vector<CKey> keys, LabelFit fit)
        : keys(std::move(keys)), laid(this->keys.size()), runCount((this->keys.size() + kRun - 1) / kRun),
          runs(std::make_unique<std::atomic<std::uint8_t>[]>(runCount)), fit(fit) {
        where.reserve(this->keys.size());
        for (std::size_t i = 0; i < this->keys.size(); ++i) where.emplace(this->keys[i], i);
    }

    bool Take(std::size_t run) {
        std::uint8_t expected = kFree;
        return runs[run].compare_exchange_strong(expected, kTaken);
    }
    void LayOut(std::size_t run, const QFont& font) {
        for (std::size_t i = run * kRun; i < std::min(keys.size(), (run + 1) * kRun); ++i) {
            laid[i] = LayOutLabel(keys[i].text, QSize(keys[i].width, keys[i].height), fit, font, true);
        }
        runs[run].store(kDone);
        runs[run].notify_all();
    }
    // A helper's share: the runs from the front that nobody has taken yet.
    void Help(const QFont& font) {
        for (std::size_t run = next.fetch_add(1); run < runCount; run = next.fetch_add(1)) {
            if (Take(run)) LayOut(run, font);
        }
    }
    const CLaidLabel& Get(std::size_t i, const QFont& font) {
        const std::size_t run = i / kRun;
        if (Take(run)) {
            LayOut(run, font);
        } else {
            runs[run].wait(kTaken);
        }
        return laid[i];
    }

    std::vector<CKey> keys;  // in the order they are drawn
    std::vector<CLaidLabel> laid;
    std::unordered_map<CKeyView, std::size_t, CKeyHash, CKeyEqual> where;  // views of `keys`
    const std::size_t runCount;
    std::unique_ptr<std::atomic<std::uint8_t>[]> runs;
    std::atomic<std::size_t> next{0};
    const LabelFit fit;
    bool current = true;  // false once the cache's font changed while drawing
};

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
    if (m_batch) m_batch->current = false;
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
    if (found == m_labels.end() && m_batch && m_batch->current) {
        if (const auto coming = m_batch->where.find(key); coming != m_batch->where.end()) {
            return m_batch->Get(coming->second, m_deviceFont);
        }
    }
    if (found == m_labels.end()) {
        CEntry entry{LayOutLabel(text, box, fit, m_deviceFont, true), 0};
        found = m_labels.emplace(CKey{text, key.width, key.height, fit}, std::move(entry)).first;
    }
    found->second.lastPaint = m_paint;
    return found->second.label;
}

void CLabelCache::DrawWhileLayingOut(std::span<const CMapObject* const> objects, LabelFit fit, const QFont& font,
                                     QPaintDevice* device, const std::function<void()>& draw,
                                     const std::function<void()>& aside) {
    Use(font, device);
    std::vector<CKey> missing;
    for (const CMapObject* object : objects) {
        // Pictures show no label.
        if (object->GetKind() == kKindPicture || object->GetName().empty()) continue;
        const QSize box = PixelBox(object->GetRect()).size();
        if (box.isEmpty() || m_labels.contains(CKeyView{object->GetName(), box.width(), box.height(), fit})) continue;
        missing.push_back(CKey{object->GetName(), box.width(), box.height(), fit});
    }
    const std::size_t helpers = std::min(AvailableHelpers(), missing.size() / kLaidOutApart);
    if (helpers == 0) {
        if (aside) {
            RunTasks(2, 1, [&](std::size_t task) { task == 0 ? draw() : aside(); });
        } else {
            draw();
        }
        return;
    }
    CBatch batch(std::move(missing), fit);
    std::vector<QFont> fonts;
    for (std::size_t i = 0; i < helpers; ++i) fonts.push_back(OwnCopy(m_deviceFont));
    m_batch = &batch;
    const std::size_t asideTasks = aside ? 1 : 0;
    RunTasks(1 + asideTasks + helpers, helpers, [&](std::size_t task) {
        if (task == 0) {
            draw();
        } else if (task <= asideTasks) {
            aside();
        } else {
            batch.Help(fonts[task - 1 - asideTasks]);
        }
    });
    m_batch = nullptr;
    if (!batch.current) return;
    for (std::size_t i = 0; i < batch.keys.size(); ++i) {
        m_labels.emplace(std::move(batch.keys[i]), CEntry{std::move(batch.laid[i]), m_paint});
    }
}

void CLabelCache::NextPaint() {
    if (m_labels.size() > kLabelsKept) {
        std::erase_if(m_labels, [this](const auto& entry) { return entry.second.lastPaint < m_paint; });
    }
    ++m_paint;
}
