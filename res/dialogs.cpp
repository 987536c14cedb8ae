#include "res/dialogs.h"

#include "res/resource_ids.h"
#include "res/route_dialogs.h"

namespace {

using K = ControlKind;

constexpr ControlTemplate kAboutControls[] = {
    {K::Icon, kIdStatic, "", 11, 17, 21, 20},
    {K::Static, kIdStatic, "Itinerix Version 2.0", 40, 10, 119, 8},
    {K::Static, kIdStatic, "Редактор описаний путешествий", 41, 25, 119, 11},
    {K::Static, kIdStatic, "Сборка для Linux на Qt 6", 40, 41, 122, 15},
    {K::DefPushButton, kIdOk, "OK", 181, 7, 50, 16},
};

// Labels stand at x = 7, level with their fields.
constexpr ControlTemplate kAuthorControls[] = {
    {K::Static, kIdStatic, "Фамилия", 7, 10, 74, 8},
    {K::Edit, kAuthorSecondName, "", 83, 7, 60, 14},
    {K::Static, kIdStatic, "Имя", 7, 31, 74, 8},
    {K::Edit, kAuthorFirstName, "", 83, 28, 60, 14},
    {K::Static, kIdStatic, "Отчество", 7, 52, 74, 8},
    {K::Edit, kAuthorThirdName, "", 83, 49, 60, 14},
    {K::Static, kIdStatic, "Возраст", 7, 73, 74, 8},
    {K::Edit, kAuthorAge, "", 83, 70, 60, 14, kDigitsOnly},
    {K::Static, kIdStatic, "serverId если есть", 7, 94, 74, 8},
    {K::Edit, kAuthorServerId, "", 83, 91, 60, 14, kDigitsOnly},
    {K::DefPushButton, kIdOk, "OK", 151, 7, 50, 16},
    {K::PushButton, kIdCancel, "Cancel", 151, 26, 50, 16},
};

constexpr ControlTemplate kTravelControls[] = {
    {K::Static, kIdStatic, "Данные на дату", 7, 19, 62, 8},
    {K::DatePicker, kTravelDateSeen, "", 71, 15, 124, 18},
    {K::Static, kIdStatic, "Начало", 215, 10, 45, 8},
    {K::DatePicker, kTravelBegin, "", 263, 7, 100, 15},
    {K::Static, kIdStatic, "Окончание", 215, 31, 48, 8},
    {K::DatePicker, kTravelEnd, "", 265, 28, 100, 15},
    {K::Edit, kTravelDescription, "", 7, 52, 428, 123, kMultiLine | kVScroll | kSunkenEdge},
    {K::DefPushButton, kIdOk, "OK", 385, 7, 50, 16},
    {K::PushButton, kIdCancel, "Cancel", 385, 26, 50, 16},
};

constexpr ControlTemplate kMapControls[] = {
    {K::Static, kIdStatic, "Название", 7, 10, 64, 8},
    {K::Edit, kMapName, "", 74, 7, 125, 14},
    {K::Static, kIdStatic, "Данные на дату", 7, 31, 64, 8},
    {K::DatePicker, kMapDateSeen, "", 74, 26, 124, 18},
    {K::Static, kIdStatic, "X", 22, 53, 9, 8},
    {K::Edit, kMapX, "", 33, 50, 40, 14, kDisabled},
    {K::Static, kIdStatic, "Y", 118, 53, 9, 8},
    {K::Edit, kMapY, "", 129, 50, 40, 14, kDisabled},
    {K::Static, kIdStatic, "Ширина карты", 205, 21, 60, 8},
    {K::Edit, kMapWidth, "", 268, 18, 40, 14},
    {K::Static, kIdStatic, "Высота карты", 205, 41, 60, 8},
    {K::Edit, kMapHeight, "", 268, 38, 40, 14},
    {K::Static, kIdStatic, "Описание", 7, 70, 64, 8},
    {K::Edit, kMapDescription, "", 7, 81, 358, 94, kMultiLine | kVScroll},
    {K::DefPushButton, kIdOk, "OK", 315, 7, 50, 16},
    {K::PushButton, kIdCancel, "Cancel", 315, 26, 50, 16},
};

constexpr DialogTemplate kTemplates[] = {
    {kIddAbout, "О программе Itinerix", "MS Shell Dlg", 8, 238, 63, kAboutControls},
    {kIddAuthor, "Author", "MS Sans Serif", 8, 208, 134, kAuthorControls},
    {kIddTravel, "Описание путешествия", "MS Sans Serif", 8, 442, 182, kTravelControls},
    {kIddMap, "Map Dialog", "MS Sans Serif", 8, 372, 182, kMapControls},
};

}  // namespace

const DialogTemplate* DialogResource(int id) {
    for (const std::span<const DialogTemplate> table : {std::span<const DialogTemplate>(kTemplates), RouteDialogTemplates()}) {
        for (const DialogTemplate& tmpl : table) {
            if (tmpl.id == id) return &tmpl;
        }
    }
    return nullptr;
}
