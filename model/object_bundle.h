#pragma once

#include <memory>
#include <vector>

#include "model/picture.h"
#include "model/place.h"
#include "model/way.h"

// Objects made for a sheet but not yet in one. Each way's m_begin and m_end point into
// places; the places do not list their ways yet, whoever puts the bundle into a sheet
// attaches them. The members go in reverse order, ways before the places they point to.
struct CObjectBundle {
    std::vector<std::unique_ptr<CPlace>> places;
    std::vector<std::unique_ptr<CWay>> ways;
    std::vector<std::unique_ptr<CPicture>> pictures;
};
