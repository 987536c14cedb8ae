/*
 * Keeps the layouts of the route windows in the same form as res/dialogs.cpp and passes them on as
 * one span. DialogResource searches that span after its own table, so callers need not know which
 * table holds a layout.
 */
#include "res/route_dialogs.h"

#include "res/resource_ids.h"

namespace {

using K = ControlKind;

// The end place is read-only because a way joins two places: the start and the way already settle
// it. The hidden group box has an id of its own, unlike the other two, so its rectangle can be
// looked up; the description editor has no row because it is made while editing.
constexpr ControlTemplate kSectionFormControls[] = {
    {K::GroupBox, kIdStatic, "Время", 7, 2, 80, 61},
    {K::Static, kIdStatic, "Начало", 17, 9, 26, 8},
    {K::DatePicker, kSectionDateStart, "", 17, 19, 60, 15, kCalendarPopup},
    {K::Static, kIdStatic, "Окончание", 17, 35, 38, 8},
    {K::DatePicker, kSectionDateFinish, "", 16, 42, 61, 15, kCalendarPopup},
    {K::GroupBox, kIdStatic, "Участок", 93, 3, 127, 60},
    {K::Static, kIdStatic, "Начало", 97, 12, 26, 8},
    {K::DropList, kSectionStartPlace, "", 127, 12, 83, 60},
    {K::Static, kIdStatic, "Трасса", 99, 30, 26, 8},
    {K::DropList, kSectionWay, "", 127, 28, 81, 49},
    {K::Static, kIdStatic, "Конец", 101, 46, 22, 8},
    {K::Edit, kSectionEndPlace, "", 130, 44, 78, 14, kReadOnly},
    {K::GroupBox, kSectionDescriptionZone, "Зона описания", 223, 2, 88, 61, kHidden},
};

// Save starts hidden, yet its space is reserved: it ends at 440 + 60 = 500 within the width of
// 507.
constexpr ControlTemplate kSectionBarControls[] = {
    {K::PushButton, kBarAdd, "Добавить", 15, 7, 81, 15},
    {K::PushButton, kBarInsert, "Вставить", 103, 7, 81, 15},
    {K::PushButton, kBarDelete, "Удалить", 187, 7, 81, 15},
    {K::PushButton, kBarUp, "Вверх", 272, 7, 44, 15},
    {K::PushButton, kBarDown, "Вниз", 320, 7, 44, 15},
    {K::PushButton, kBarColor, "Цвет", 378, 7, 50, 15},
    {K::PushButton, kBarSave, "Сохранить", 440, 7, 60, 15, kHidden},
};

// The totals line has its own id instead of kIdStatic because its text starts empty and is filled
// in later.
constexpr ControlTemplate kRoutesControls[] = {
    {K::ListBox, kRoutesList, "", 7, 7, 204, 63},
    {K::Static, kRoutesTotals, "", 7, 74, 204, 8},
    {K::DefPushButton, kIdOk, "OK", 41, 88, 50, 16},
    {K::PushButton, kIdCancel, "Cancel", 108, 88, 50, 16},
};

constexpr ControlTemplate kRouteControls[] = {
    {K::DefPushButton, kIdOk, "OK", 268, 7, 50, 16},
    {K::PushButton, kIdCancel, "Cancel", 268, 33, 50, 16},
    {K::Static, kIdStatic, "Название", 19, 14, 34, 8},
    {K::Edit, kRouteName, "", 76, 7, 131, 17},
    {K::Static, kIdStatic, "Старт", 31, 34, 20, 8},
    {K::DatePicker, kRouteDateStart, "", 75, 30, 100, 15, kCalendarPopup},
    {K::Static, kIdStatic, "Финиш", 31, 49, 26, 8},
    {K::DatePicker, kRouteDateFinish, "", 75, 48, 100, 15, kCalendarPopup},
    {K::Edit, kRouteDescription, "", 7, 70, 303, 62, kMultiLine | kVScroll},
};

// A new id must differ from those in res/dialogs.cpp too, since that table is searched first.
constexpr DialogTemplate kTemplates[] = {
    {kIddSectionForm, "", "MS Sans Serif", 8, 326, 63, kSectionFormControls},
    {kIddSectionBar, "", "MS Sans Serif", 8, 507, 30, kSectionBarControls},
    {kIddRoutes, "Список маршрутов", "MS Sans Serif", 8, 218, 111, kRoutesControls},
    {kIddRoute, "Свойства маршрута", "MS Sans Serif", 8, 325, 139, kRouteControls},
};

}  // namespace

// kTemplates is local to this file, as is its namesake in res/dialogs.cpp, so the two do not
// clash.
std::span<const DialogTemplate> RouteDialogTemplates() { return kTemplates; }
