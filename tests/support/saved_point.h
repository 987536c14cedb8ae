#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "model/itinerix_doc.h"

namespace test_support {

// Brings the document to a saved point as a user does: a save, in edit mode, into a
// scratch folder of this process. Its pictures' images are copied there as any save
// copies them; the mode is put back.
inline void SaveToScratch(CItinerixDoc& doc) {
    static QTemporaryDir folder;
    const bool editMode = doc.IsEditMode();
    doc.SetEditMode(true);
    EXPECT_TRUE(doc.OnSaveDocument(folder.filePath("saved.trv").toStdString()));
    doc.SetEditMode(editMode);
}

// Changes the document as a user does: one more character in the travel's description,
// one step of the history.
inline void Touch(CItinerixDoc& doc) {
    CTravelData travel = doc.GetTravelData();
    travel.m_description += '.';
    doc.SetTravelData(travel);
}

}  // namespace test_support
