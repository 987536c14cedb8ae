#include "res/text/messages.h"

#include <gtest/gtest.h>

namespace {

TEST(Messages, EachCodeSaysItsWordsWithItsArguments) {
    const struct {
        CDocMessage message;
        std::string text;
    } cases[] = {
        {{MsgCode::SaveInViewMode, {}}, "Вы в режиме просмотра. Сохранение запрещено."},
        {{MsgCode::JoinNotPlaces, {}}, "Связь возможно только между объектами"},
        {{MsgCode::JoinSameNumber, {}}, "У обоих объектов одинаковый ID. Такие объекты соединить невозможно."},
        {{MsgCode::ChangedOnDisk, {"/home/ivan/Поход.trv"}},
         "Файл изменён другой программой после того, как он был открыт или сохранён здесь:\n/home/ivan/Поход.trv\n\n"
         "Перезаписать его, потеряв изменения другой программы, сохранить документ под другим именем "
         "или отменить сохранение?"},
        {{MsgCode::SaveFailed, {"/tmp/a.trv", "The file is read-only."}},
         "Failed to save the document \"/tmp/a.trv\".\nThe file is read-only."},
        {{MsgCode::OpenedWithLosses, {"1 of 2 sheets could not be read"}}, "1 of 2 sheets could not be read"},
        // An argument is put in as it stands, even one that looks like a placeholder.
        {{MsgCode::SaveFailed, {"/tmp/100%2.trv", "%1"}}, "Failed to save the document \"/tmp/100%2.trv\".\n%1"},
        // A missing argument leaves its placeholder, an extra one is not shown.
        {{MsgCode::SaveFailed, {"/tmp/a.trv"}}, "Failed to save the document \"/tmp/a.trv\".\n%2"},
        {{MsgCode::JoinNotPlaces, {"extra"}}, "Связь возможно только между объектами"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatMessage(c.message), c.text) << static_cast<int>(c.message.code);
    }
}

}  // namespace
