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

// Parts are said in their own words as the argument after the last: a failure's reason, a
// warning's clauses (apart by semicolons) and their lists (by commas); a count decides the
// words that follow it.
TEST(Messages, PartsAreSaidInsideTheirMessage) {
    const struct {
        CDocMessage message;
        std::string text;
    } cases[] = {
        {{MsgCode::SaveFailed, {"/tmp/a.trv"}, {{MsgCode::ReadOnlyFile}}},
         "Failed to save the document \"/tmp/a.trv\".\nThe file is read-only."},
        {{MsgCode::SaveFailed, {"/tmp/a.trv"}, {{MsgCode::SystemError, {"No space left on device"}}}},
         "Failed to save the document \"/tmp/a.trv\".\nNo space left on device"},
        {{MsgCode::OpenedWithLosses,
          {},
          {{MsgCode::LossUnread, {}, {{MsgCode::UnreadPlaces, {"3", "41"}}, {MsgCode::ElementAuthor}}},
           {MsgCode::LossReadTwice,
            {"5"},
            {{MsgCode::ElementPlace, {"Ростов"}}, {MsgCode::ElementSectionOf, {"%1"}}, {MsgCode::ElementsMore, {"3"}}}},
           {MsgCode::LossWillDrop},
           {MsgCode::LossKeepsBackup, {"a.trv.bak"}}}},
         "3 of 41 places, the author could not be read; 5 elements (place \"Ростов\", a section of route \"%1\", 3 "
         "more) were read twice; saving over the file will drop them; the first save over it keeps the old file as "
         "\"a.trv.bak\""},
        {{MsgCode::LossReadTwice, {"1"}, {{MsgCode::ElementTravel}}}, "1 element (the travel) was read twice"},
        {{MsgCode::LossBytesReplaced, {"1"}}, "bytes that are not UTF-8 show as \"\xEF\xBF\xBD\" in 1 place"},
        {{MsgCode::LossBytesReplaced, {"11"}}, "bytes that are not UTF-8 show as \"\xEF\xBF\xBD\" in 11 places"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatMessage(c.message), c.text) << static_cast<int>(c.message.code);
    }
}

}  // namespace
