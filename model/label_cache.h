#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include "model/map_object.h"

class CMapObject;
class QPaintDevice;

// One line of a label laid out in a box whose top-left corner is at the origin.
struct CLaidLine {
    QString text;
    QPointF origin;           // left end of the baseline
    QRectF extent;            // the line's advance box
    QPointF glyphsAt;         // where the glyphs are drawn from
    QList<QGlyphRun> glyphs;  // shaped, in the line's own coordinates
};

// The lines of a label that show in a box of the size, as DrawLabel lays them out.
using CLaidLabel = std::vector<CLaidLine>;

// Labels laid out once and drawn again from their shaped glyphs while their text, box
// size, fit and font stay the same: shaping costs most of a dense sheet's repaint, and a
// scroll or a zoom changes none of them. Entries left out of a few paints go once there
// are many.
class CLabelCache {
public:
    // The label laid out for the font on the device, from the cache when it holds it.
    const CLaidLabel& Label(const std::string& text, QSize box, LabelFit fit, const QFont& font, QPaintDevice* device);
    // Runs `draw` on the calling thread while helpers lay out, in the objects' order, the
    // labels of the objects that the cache does not hold yet, when there are many: a window
    // full of new labels is drawn as they come. Label waits for one that a helper is laying
    // out, and lays out itself one that no helper has taken yet. `aside`, when given, is
    // further work for a helper meanwhile (the first to join does it before it helps with
    // the labels), done before this returns.
    void DrawWhileLayingOut(std::span<const CMapObject* const> objects, LabelFit fit, const QFont& font,
                            QPaintDevice* device, const std::function<void()>& draw,
                            const std::function<void()>& aside = {});
    // Starts another paint: when the cache has grown large, labels not drawn in the last
    // paint are dropped.
    void NextPaint();
    std::size_t Size() const { return m_labels.size(); }

private:
    // Looked up by a view of the text, kept with a copy of it.
    struct CKeyView {
        std::string_view text;
        int width;
        int height;
        LabelFit fit;
        bool operator==(const CKeyView&) const = default;
    };
    struct CKey {
        std::string text;
        int width;
        int height;
        LabelFit fit;
        operator CKeyView() const { return {text, width, height, fit}; }
    };
    struct CKeyHash {
        using is_transparent = void;
        std::size_t operator()(const CKeyView& key) const;
    };
    struct CKeyEqual {
        using is_transparent = void;
        bool operator()(const CKeyView& a, const CKeyView& b) const { return a == b; }
    };
    struct CEntry {
        CLaidLabel label;
        std::uint64_t lastPaint;
    };

    // The labels laid out for one drawing, in runs that the helpers and Label take.
    struct CBatch;

    // Forgets every label when the font or the device's resolution changes.
    void Use(const QFont& font, QPaintDevice* device);

    std::unordered_map<CKey, CEntry, CKeyHash, CKeyEqual> m_labels;
    QFont m_font;
    QFont m_deviceFont;  // m_font as the device has it
    int m_dpiX = 0;
    int m_dpiY = 0;
    std::uint64_t m_paint = 0;
    CBatch* m_batch = nullptr;  // while DrawWhileLayingOut draws
};
