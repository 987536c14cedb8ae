#include "model/picture.h"

#include "model/map_drawing.h"
#include "model/object_elements.h"

std::int32_t CPicture::ReadFields(const CAttributeMap& attributes, std::string_view content, CDateMemo& dates) {
    CMapObject::ReadFields(attributes, content, dates);  // a picture is kept whatever it lacks
    ReadTextAttribute(attributes, "pictName", m_name);
    ReadTextAttribute(attributes, "fileUrl", m_fileUrl);
    m_description = ReadDescription(content);
    return 0;
}

auto CPicture::Attributes() const {
    // The file keeps only the name; the image is looked up beside the document. A path
    // that names no file (it ends in a separator) is left out, as reading it back gives none.
    const std::string_view path = m_fileUrl;
    const std::size_t separator = path.find_last_of("/\\");
    const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
    return std::tuple_cat(BaseAttributes(),
                          std::tuple{TextAttribute<"pictName">(m_name), TextAttributeIfAny<"fileUrl">(name)});
}

std::int32_t CPicture::WriteXml(CAttributeMap& attributes, std::string& content) const {
    SetAttributes(attributes, Attributes());
    content.clear();
    AppendDescription(content, m_description);
    return 0;
}

void CPicture::WriteElement(CXmlTextWriter& writer) const {
    WriteDescribedElement(writer, kPictureTags, Attributes(), m_description);
}

std::int32_t CPicture::Draw(QPainter& dc, LabelFit /*labels*/, CLabelCache* /*labelCache*/) const {
    const CImage::CStretched image = m_image.Stretch(dc, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), 0, 0,
                                                     m_image.GetWidth(), m_image.GetHeight());
    // The box lies within the image's pixels; under an opaque image it would be drawn
    // only to be painted over.
    if (!image.HidesDestination()) DrawBox(dc, m_rect);
    image.Draw(dc);
    return 0;
}

std::uint32_t CPicture::ReloadImage(CImageHeaders* headers) {
    m_image.Release();
    return headers != nullptr ? headers->Load(m_fileUrl, m_image) : m_image.Load(m_fileUrl);
}
