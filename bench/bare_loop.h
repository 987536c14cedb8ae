#pragma once

#include <utility>
#include <vector>

#include <QColor>
#include <QLine>
#include <QRect>
#include <QString>

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QStaticText>

class CMapObject;

// The yardstick of a map view's repaint: the same objects drawn with QPainter's own calls
// (boxes, lines with their route strokes, images and word-wrapped text), everything the
// model would work out found beforehand.
class CBareLoop {
public:
    // How the labels are drawn: laid out by QPainter in each drawing, or laid out once
    // (QStaticText, which keeps its shaped glyphs) and clipped to their boxes.
    enum class Text { kLaidOutEachTime, kLaidOutOnce };

    // The objects in their drawing order; pictures that show an image show `image`.
    CBareLoop(const std::vector<const CMapObject*>& visible, const QImage& image);
    // Draws them on the target, white first, the sheet's point `scroll` at its top-left corner.
    void Draw(QImage& target, QPoint scroll, const QFont& font, Text text = Text::kLaidOutEachTime) const;
    std::size_t Size() const { return m_items.size(); }

private:
    struct Item {
        QRect box;
        QString text;
        int kind;
        QLine line;
        std::vector<std::pair<QLine, QColor>> strokes;
        bool image = false;
        QStaticText laidOut;
    };
    std::vector<Item> m_items;
    QImage m_image;
};
