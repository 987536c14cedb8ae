/*
 * Flattens map objects into plain drawing items once, then replays them through QPainter. The
 * constructor reads the model and copies out boxes, names, line ends and colours, so Draw touches
 * no map object. Items keep sheet coordinates and the order given, so later ones paint over
 * earlier ones.
 */
#include "bench/bare_loop.h"

#include <QPainter>
#include <QString>
#include <QTextOption>

#include "model/map_drawing.h"
#include "model/picture.h"
#include "model/place.h"
#include "model/route.h"
#include "model/way.h"

CBareLoop::CBareLoop(const std::vector<const CMapObject*>& visible, const QImage& image) : m_image(image) {
    for (const CMapObject* object : visible) {
        Item item{PixelBox(object->GetRect()), QString::fromStdString(object->GetName()), object->GetKind(), {}, {}, false, {}};
        if (item.kind == kKindWay) {
            const auto& way = static_cast<const CWay&>(*object);
            const QPoint b(CentreX(way.GetBegin()->GetRect()), CentreY(way.GetBegin()->GetRect()));
            const QPoint e(CentreX(way.GetEnd()->GetRect()), CentreY(way.GetEnd()->GetRect()));
            item.line = QLine(b, e);
            const QPoint d = b - e;
            // Parallel strokes are shifted across the line's shorter extent: a difference of (100,
            // 40) gives 10000 > 1600, so they move down by 3. The products are 64-bit so that long
            // lines can't overflow.
            const QPoint step = qint64(d.x()) * d.x() <= qint64(d.y()) * d.y() ? QPoint(3, 0) : QPoint(0, 3);
            QPoint offset;
            for (const CSection* section : way.GetSections()) {
                offset += step;
                const std::uint32_t c = section->GetRoute()->GetColor();
                // The lowest byte is red: 0x0000FF becomes QColor(255, 0, 0).
                item.strokes.push_back({item.line.translated(offset), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)});
            }
        } else if (item.kind == kKindPicture) {
            item.image = static_cast<const CPicture&>(*object).GetImage().HasImage();
        }
        item.laidOut.setText(item.text);
        // Otherwise Qt could take a name containing tags for rich text.
        item.laidOut.setTextFormat(Qt::PlainText);
        item.laidOut.setTextWidth(item.box.width());
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WordWrap);
        item.laidOut.setTextOption(option);
        m_items.push_back(std::move(item));
    }
}

void CBareLoop::Draw(QImage& target, QPoint scroll, const QFont& font, Text text) const {
    constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const auto label = [&](QPainter& dc, const Item& item) {
        if (text == Text::kLaidOutEachTime) {
            dc.drawText(item.box, kTextFlags, item.text);
            return;
        }
        dc.save();
        // The static text has a width but no height limit, so a long name would run out below its
        // box.
        dc.setClipRect(item.box, Qt::IntersectClip);
        dc.drawStaticText(item.box.topLeft(), item.laidOut);
        dc.restore();
    };
    target.fill(Qt::white);
    QPainter dc(&target);
    dc.translate(-scroll);
    dc.setFont(font);
    dc.setPen(QPen(Qt::black, 1));
    dc.setBrush(Qt::white);
    for (const Item& item : m_items) {
        if (item.kind == kKindWay) {
            dc.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            dc.drawLine(item.line);
            for (const auto& [line, colour] : item.strokes) {
                dc.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                dc.drawLine(line);
            }
            // Back to the thin black pen, which the label and the following boxes rely on.
            dc.setPen(QPen(Qt::black, 1));
            label(dc, item);
        } else {
            // A one-pixel outline covers one pixel more than its rectangle each way, so a 60 x 30
            // box is drawn as 59 x 29 to fill exactly 60 x 30.
            dc.drawRect(item.box.adjusted(0, 0, -1, -1));
            if (item.kind == kKindPlace) label(dc, item);
            if (item.image) dc.drawImage(item.box, m_image);
        }
    }
}
