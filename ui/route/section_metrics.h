#pragma once

#include <string>

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QTextLayout>

class QPainter;
class QWidget;

// A description as an edit control shows it: a paragraph at each line break, words wrapped,
// and a word longer than the line broken where it reaches the edge.
class CDescriptionText {
public:
    CDescriptionText(const std::string& text, const QFont& font, int width);
    int Height() const { return m_height; }
    // The widest line, in pixels rounded up; meaningful only while no line was wrapped.
    int Widest() const { return m_widest; }
    // Some paragraph took more than one line.
    bool Wrapped() const { return m_wrapped; }
    void Draw(QPainter& dc, QPoint topLeft) const;

private:
    QTextLayout m_layout;
    int m_height = 0;
    int m_widest = 0;
    bool m_wrapped = false;
};

// A description's height in a form of one width, and from which form width on it keeps
// that height without being measured again: where every paragraph fits on its line.
struct CSectionMeasure {
    int height = 0;
    int unwrappedFrom = 0;  // INT_MAX when a paragraph wrapped
};

// Where a section form draws its description and how tall that makes it, known without
// making a form, so that a route window measures every section but makes forms only for
// those that show.
class CSectionMetrics {
public:
    // For forms made as children of parent: the template's font as parent resolves it, and
    // the description zone's corner in that font's dialog units.
    explicit CSectionMetrics(const QWidget& parent);

    const QFont& Font() const { return m_font; }
    // The template's width: forms are never narrower.
    int FormWidth() const { return m_formWidth; }
    // The zone from the corner to the form's right and bottom edges.
    QRect Zone(int formWidth, int formHeight) const;
    // At least 100: the bottom of the description wrapped in the zone of a form this wide.
    int Height(const std::string& description, int formWidth) const { return Measure(description, formWidth).height; }
    CSectionMeasure Measure(const std::string& description, int formWidth) const;

private:
    QFont m_font;
    QPoint m_zoneCorner;
    int m_formWidth = 0;
};
