/*
 * Keeps the layouts of seven dialogs as constant tables and finds a layout by its number. An array
 * of controls gives one dialog's contents, and kTemplates ties that array to an id, a caption, a
 * font and a size. DialogResource searches kTemplates first and then the table that
 * RouteDialogTemplates returns, so route windows are reached through the same call. The tables
 * have static storage, so a returned pointer stays valid for the whole run and the caller frees
 * nothing.
 */
#include "res/dialogs.h"

#include "res/resource_ids.h"
#include "res/route_dialogs.h"

namespace {

using K = ControlKind;

// ITX_VERSION must expand to a string literal, because the compiler joins it to the literal before
// it; a bare number there would not compile.
constexpr ControlTemplate kAboutControls[] = {
    {K::Icon, kIdStatic, "", 11, 17, 21, 20},
    {K::Static, kIdStatic, "Itinerix Version " ITX_VERSION, 40, 10, 119, 8},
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

// Ids are distinct within one table only, apart from the kIdStatic that labels share. 1011 is the
// date picker kTravelDateSeen here but the name field kMapName in kMapControls, so a handler has
// to use the enum of its own dialog.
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

// X and Y are shown but disabled, while width and height can be edited.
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

// A combo box's height includes its dropped list, as in Windows dialog templates, so it may run
// over the controls below: kPlaceType spans y = 176 to 230 although the level label starts at 197.
// Shrinking it to the visible field would leave no room for the list. The two id fields are
// read-only.
constexpr ControlTemplate kPlaceControls[] = {
    {K::Static, kIdStatic, "Название", 219, 8, 60, 8},
    {K::ComboBox, kPlaceName, "", 219, 18, 143, 61},
    {K::Edit, kPlaceDescription, "", 208, 43, 210, 99, kMultiLine | kVScroll},
    {K::Static, kIdStatic, "Информация на дату", 208, 151, 97, 8},
    {K::DatePicker, kPlaceDateSeen, "", 307, 148, 100, 15, kCalendarPopup},
    {K::Static, kIdStatic, "Тип", 258, 166, 60, 8},
    {K::ComboBox, kPlaceType, "", 258, 176, 68, 54},
    {K::Static, kIdStatic, "Уровень", 259, 197, 60, 8},
    {K::ComboBox, kPlaceLevel, "", 259, 207, 68, 50},
    {K::Static, kIdStatic, "Z Order", 335, 172, 32, 8},
    {K::Edit, kPlaceZOrder, "", 370, 169, 40, 14},
    {K::Static, kIdStatic, "ID", 335, 194, 30, 8},
    {K::Edit, kPlaceId, "", 367, 191, 43, 14, kReadOnly},
    {K::Static, kIdStatic, "SERV_ID", 335, 215, 32, 8},
    {K::Edit, kPlaceServerId, "", 368, 212, 40, 14, kReadOnly},
    {K::GroupBox, kIdStatic, "Список трасс", 7, 168, 245, 59},
    {K::ListBox, kPlaceWays, "", 7, 180, 178, 47},
    {K::PushButton, kPlaceEditWay, "Изменить", 193, 194, 50, 14},
    {K::PushButton, kPlaceDeleteWay, "Удалить", 191, 213, 50, 14},
    {K::BlackFrame, kPreviewFrame, "", 7, 5, 197, 139},
    {K::PushButton, kPreviewChoose, "Картинка", 7, 148, 50, 14},
    {K::Edit, kPreviewPath, "", 63, 150, 95, 14},
    {K::DefPushButton, kIdOk, "OK", 368, 5, 50, 16},
    {K::PushButton, kIdCancel, "Cancel", 368, 23, 50, 16},
};

// The three preview controls have the same ids as in kPlaceControls, so code that finds them by id
// can serve both dialogs. Their positions, and the caption of the choose button, differ between
// the two.
constexpr ControlTemplate kPictureControls[] = {
    {K::Static, kIdStatic, "Название", 7, 7, 60, 8},
    {K::Edit, kPictName, "", 7, 17, 172, 14},
    {K::BlackFrame, kPreviewFrame, "", 7, 34, 174, 118},
    {K::PushButton, kPreviewChoose, "File", 7, 159, 50, 14},
    {K::Edit, kPreviewPath, "", 59, 159, 76, 14},
    {K::Static, kIdStatic, "Z Order", 236, 30, 32, 8},
    {K::Edit, kPictZOrder, "", 270, 27, 40, 14},
    {K::Static, kIdStatic, "Описание", 186, 40, 60, 8},
    {K::Edit, kPictDescription, "", 186, 50, 188, 102, kMultiLine | kVScroll},
    {K::DefPushButton, kIdOk, "OK", 324, 7, 50, 16},
    {K::PushButton, kIdCancel, "Cancel", 324, 26, 50, 16},
};

// The two ends are read-only, in keeping with CWay, which has public setters for type, level,
// length and metric but none for its places. Length and metric are separate controls side by side,
// as they are separate fields of the way.
constexpr ControlTemplate kWayControls[] = {
    {K::Static, kIdStatic, "Название", 7, 10, 38, 8},
    {K::ComboBox, kWayName, "", 47, 7, 154, 30},
    {K::Static, kIdStatic, "Информация на дату", 7, 31, 92, 8},
    {K::DatePicker, kWayDateSeen, "", 101, 28, 100, 15, kCalendarPopup},
    {K::Static, kIdStatic, "Z Order", 7, 51, 60, 8},
    {K::Edit, kWayZOrder, "", 101, 48, 40, 14},
    {K::Edit, kWayDescription, "", 7, 68, 357, 38, kMultiLine | kVScroll},
    {K::Static, kIdStatic, "Соединяет объекты", 7, 113, 149, 8},
    {K::Edit, kWayBegin, "", 7, 124, 149, 14, kReadOnly},
    {K::Edit, kWayEnd, "", 7, 169, 158, 14, kReadOnly},
    {K::Static, kIdStatic, "Тип", 217, 17, 40, 8},
    {K::ComboBox, kWayType, "", 259, 14, 63, 49},
    {K::Static, kIdStatic, "Уровень", 217, 36, 40, 8},
    {K::ComboBox, kWayLevel, "", 259, 33, 64, 41},
    {K::Static, kIdStatic, "Протяженность", 195, 118, 60, 8},
    {K::Edit, kWayLength, "", 257, 115, 40, 14, kDigitsOnly},
    {K::ComboBox, kWayMetric, "", 303, 115, 48, 39},
    {K::Static, kIdStatic, "Проходящие маршруты", 217, 133, 163, 8},
    {K::ListBox, kWayRoutes, "", 217, 143, 163, 40},
    {K::DefPushButton, kIdOk, "OK", 341, 7, 50, 16},
    {K::PushButton, kIdCancel, "Cancel", 341, 26, 50, 16},
};

// Width and height have to enclose the controls in the same units. In the place dialog the
// description ends at 208 + 210 = 418, which leaves a margin of 7 in the width of 425. Moving a
// control outwards therefore means enlarging its row here too.
constexpr DialogTemplate kTemplates[] = {
    {kIddPlace, "Place Dialog", "MS Sans Serif", 8, 425, 234, kPlaceControls},
    {kIddPicture, "Dialog", "MS Sans Serif", 8, 381, 188, kPictureControls},
    {kIddWay, "WAY Dialog", "MS Sans Serif", 8, 398, 190, kWayControls},
    {kIddAbout, "О программе Itinerix", "MS Shell Dlg", 8, 238, 63, kAboutControls},
    {kIddAuthor, "Author", "MS Sans Serif", 8, 208, 134, kAuthorControls},
    {kIddTravel, "Описание путешествия", "MS Sans Serif", 8, 442, 182, kTravelControls},
    {kIddMap, "Map Dialog", "MS Sans Serif", 8, 372, 182, kMapControls},
};

}  // namespace

// Scans row by row and returns the first match, so an id used in both tables would hide the route
// template. The ids here (100 and 104 to 109) and those of the route windows (110 to 113) do not
// meet.
const DialogTemplate* DialogResource(int id) {
    // The explicit span around kTemplates gives both list elements one type; an array next to a
    // span would leave the braced list without a type to deduce.
    for (const std::span<const DialogTemplate> table : {std::span<const DialogTemplate>(kTemplates), RouteDialogTemplates()}) {
        for (const DialogTemplate& tmpl : table) {
            // The address is that of the row in the static table, because the loop variable is a
            // reference. With a copy the pointer would dangle on return.
            if (tmpl.id == id) return &tmpl;
        }
    }
    // An id such as 101, present in neither table, ends here, so callers must be ready for null.
    return nullptr;
}
