#include "res/text/messages.h"

#include <string_view>

namespace {

std::string_view TextOf(MsgCode code) {
    switch (code) {
    case MsgCode::SaveInViewMode: return "Вы в режиме просмотра. Сохранение запрещено.";
    case MsgCode::ChangedOnDisk:
        return "Файл изменён другой программой после того, как он был открыт или сохранён здесь:\n%1\n\n"
               "Перезаписать его, потеряв изменения другой программы, сохранить документ под другим именем "
               "или отменить сохранение?";
    case MsgCode::SaveFailed: return "Failed to save the document \"%1\".\n%2";
    case MsgCode::OpenedWithLosses: return "%1";
    case MsgCode::JoinNotPlaces: return "Связь возможно только между объектами";
    case MsgCode::JoinSameNumber: return "У обоих объектов одинаковый ID. Такие объекты соединить невозможно.";
    }
    return {};
}

}  // namespace

std::string FormatMessage(const CDocMessage& message) {
    const std::string_view pattern = TextOf(message.code);
    std::string text;
    // One pass, so that an argument holding "%2" is never replaced in its turn.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                                 pattern[i + 1] <= '9';
        const std::size_t arg = placeholder ? static_cast<std::size_t>(pattern[i + 1] - '1') : 0;
        if (placeholder && arg < message.args.size()) {
            text += message.args[arg];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}
