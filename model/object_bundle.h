#pragma once

#include <memory>
#include <vector>

#include "model/picture.h"
#include "model/place.h"
#include "model/way.h"

// New map objects not yet on any sheet: the ways' ends point into the places.
struct CObjectBundle {
    std::vector<std::unique_ptr<CPlace>> places;
    std::vector<std::unique_ptr<CWay>> ways;
    std::vector<std::unique_ptr<CPicture>> pictures;
};
