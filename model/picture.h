#pragma once

#include "image/image.h"
#include "image/image_headers.h"
#include "model/map_object.h"

// An image file shown stretched into a rectangle of the sheet.
class CPicture : public CMapObject {
public:
    CPicture() = default;
    explicit CPicture(std::int32_t id) { m_id = id; }
    ~CPicture() override = default;

    std::int32_t ReadXml(const CAttributeMap& attributes, std::string_view content) override {
        CDateMemo dates;
        return ReadFields(attributes, content, dates);
    }  // always 0
    // ReadXml with the dates through the memo of the reading the element belongs to.
    std::int32_t ReadFields(const CAttributeMap& attributes, std::string_view content, CDateMemo& dates);
    // fileUrl only when m_fileUrl is set, reduced to the part after its last "/" or "\".
    std::int32_t WriteXml(CAttributeMap& attributes, std::string& content) const override;
    // The element WriteXml describes, written straight into the writer.
    void WriteElement(CXmlTextWriter& writer) const;
    std::int32_t Draw(QPainter& dc, LabelFit labels = LabelFit::Box, CLabelCache* labelCache = nullptr) const override;
    std::int32_t GetKind() const override { return kKindPicture; }

    // Releases the image and loads it from m_fileUrl, through `headers` when given, so that
    // the pictures of one file read it once; a failure leaves no image.
    std::uint32_t ReloadImage(CImageHeaders* headers = nullptr);

    const CImage& GetImage() const { return m_image; }
    const std::string& GetFileUrl() const { return m_fileUrl; }
    // The image stays as it is until ReloadImage.
    void SetFileUrl(std::string path) { m_fileUrl = std::move(path); }

private:
    friend class CModelAccess;

    auto Attributes() const;

    CImage m_image;
    std::string m_fileUrl;
};
