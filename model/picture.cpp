#include "model/picture.h"

#include "model/map_drawing.h"

std::int32_t CPicture::ReadXml(const CAttributeMap& attributes, std::string_view content) {
    CMapObject::ReadXml(attributes, content);  // a picture is kept whatever it lacks
    ReadTextAttribute(attributes, "pictName", m_name);
    ReadTextAttribute(attributes, "fileUrl", m_fileUrl);
    m_description = ReadDescription(content);
    return 0;
}

std::int32_t CPicture::WriteXml(CAttributeMap& attributes, std::string& content) const {
    CMapObject::WriteXml(attributes, content);
    attributes.SetAt("pictName", m_name);
    // The file keeps only the name; the image is looked up beside the document. A path
    // that names no file (it ends in a separator) is left out, as reading it back gives none.
    const std::size_t separator = m_fileUrl.find_last_of("/\\");
    const std::string name = separator == std::string::npos ? m_fileUrl : m_fileUrl.substr(separator + 1);
    if (!name.empty()) attributes.SetAt("fileUrl", name);
    content.clear();
    AppendDescription(content, m_description);
    return 0;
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
