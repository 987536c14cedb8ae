#pragma once

#include <vector>

#include <QAbstractTableModel>

#include "model/travel_find.h"

// The hits of a find as rows of name, kind and sheet, read from the objects as the list
// shows them: whoever holds it sets the hits again before the objects change.
class CFoundList : public QAbstractTableModel {
public:
    enum Column { kName, kKind, kSheet, kColumns };

    using QAbstractTableModel::QAbstractTableModel;

    void SetHits(std::vector<CFoundObject> hits);
    const std::vector<CFoundObject>& Hits() const { return m_hits; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<CFoundObject> m_hits;
};
