#pragma once

#include <utility>

#include "framework/data_exchange.h"

// Exchanges one property of the object a dialog edits (its own copy, never a live object)
// through the object's accessors: shown from `get`, stored with `set` once the control's
// text parsed, so a failed exchange leaves the property as it was.
template <class Object, class Base, class Got, class Value>
void ExchangeProperty(CDataExchange& dx, void (CDataExchange::*field)(int, Value&), int id, Object& object,
                      Got (Base::*get)() const, void (Base::*set)(Value)) {
    Value value = (object.*get)();
    (dx.*field)(id, value);
    if (dx.IsSaving() && !dx.Failed()) (object.*set)(std::move(value));
}
