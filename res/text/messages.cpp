/*
 * Turns a document message into text. The code picks a pattern, nested parts are formatted first
 * and joined into one more argument, and a single pass then puts the arguments in place of the
 * numbered placeholders. Since the parts come after the last argument, giving a message another
 * argument shifts the number by which its pattern must name them.
 */
#include "res/text/messages.h"

#include <string_view>

namespace {

// Whether the count a message gives first is one, which some words follow.
bool CountsOne(const CDocMessage& message) { return !message.args.empty() && message.args.front() == "1"; }

// Takes the whole message, not just its code, since some wordings depend on the count. The
// patterns are literals, so the view outlives the call. The switch has no default, which lets
// compilers that check enum switches point out a code without a text.
std::string_view TextOf(const CDocMessage& message) {
    switch (message.code) {
    case MsgCode::SaveInViewMode: return "Вы в режиме просмотра. Сохранение запрещено.";
    case MsgCode::ChangedOnDisk:
        return "Файл изменён другой программой после того, как он был открыт или сохранён здесь:\n%1\n\n"
               "Перезаписать его, потеряв изменения другой программы, сохранить документ под другим именем "
               "или отменить сохранение?";
    case MsgCode::SaveFailed: return "Failed to save the document \"%1\".\n%2";
    // A message with parts and no arguments of its own has the joined parts as %1, so they make up
    // its whole text.
    case MsgCode::OpenedWithLosses: return "%1";
    case MsgCode::JoinNotPlaces: return "Связь возможно только между объектами";
    case MsgCode::JoinSameNumber: return "У обоих объектов одинаковый ID. Такие объекты соединить невозможно.";

    case MsgCode::SystemError: return "%1";
    case MsgCode::FileEmpty: return "The file is empty.";
    case MsgCode::NotRegularFile: return "Not a regular file";
    case MsgCode::LargerThanMegabytes:
        return "The file is larger than %1 MB, the most a travel file may have (the setting \"Open/limit MB\").";
    case MsgCode::LargerThanBytes:
        return "The file is larger than %1 bytes, the most a travel file may have (the setting \"Open/limit MB\").";
    case MsgCode::ForeignByteOrderMark:
        return "The file begins with the byte-order mark of %1: it is not a travel file, which is text in UTF-8 or "
               "Windows-1251.";
    case MsgCode::NulByte:
        return "The file holds a NUL byte (at byte %1): it is not text, or it is text in UTF-16 or UTF-32, and not a "
               "travel file.";
    case MsgCode::NoXmlElement: return "The file holds no XML element: it is not a travel file.";
    case MsgCode::FirstElementNotRoot: return "The file's first element is <%1>, not <ROOT>: it is not a travel file.";
    case MsgCode::RootWithoutTravel: return "The file's <ROOT> holds no <TRAVEL>: it is not a travel file.";
    case MsgCode::LinkToNothing: return "The name is a symbolic link to a file that does not exist.";
    case MsgCode::ReadOnlyFile: return "The file is read-only.";

    case MsgCode::LossUnread: return "%1 could not be read";
    case MsgCode::LossReadTwice:
        // The singular wording leaves %1 out, but the list keeps the number %2, because the count
        // is still the first argument. With the argument "2" and the parts place "A" and way "B"
        // the text is: 2 elements (place "A", way "B") were read twice.
        return CountsOne(message) ? "1 element (%2) was read twice" : "%1 elements (%2) were read twice";
    case MsgCode::LossReadIncompletely:
        return CountsOne(message) ? "1 element (%2) was read incompletely: an attribute or the description is missing "
                                    "or damaged, or a value is not a number or a date where one belongs"
                                  : "%1 elements (%2) were read incompletely: an attribute or the description is "
                                    "missing or damaged, or a value is not a number or a date where one belongs";
    case MsgCode::LossEndTagMissing: return "the file ends without %1";
    case MsgCode::LossNotUtf8: return "the file is not UTF-8 and was read as Windows-1251";
    case MsgCode::LossBytesReplaced:
        // The three escaped bytes are U+FFFD, the replacement character, in UTF-8. A hex escape
        // runs on over any hex digits after it, so the escaped quote also ends the last one.
        return CountsOne(message) ? "bytes that are not UTF-8 show as \"\xEF\xBF\xBD\" in 1 place"
                                  : "bytes that are not UTF-8 show as \"\xEF\xBF\xBD\" in %1 places";
    // "them" points back to what was named before, so this clause makes sense only after a clause
    // that tells of a loss.
    case MsgCode::LossWillDrop: return "saving over the file will drop them";
    case MsgCode::LossKeepsBackup: return "the first save over it keeps the old file as \"%1\"";

    // The phrases from here on have no verb, so that they fit into another message as its parts.
    // LossUnread without arguments, with UnreadPlaces {3, 10} and UnreadWays {1, 4} as parts,
    // gives "3 of 10 places, 1 of 4 ways could not be read".
    case MsgCode::UnreadPlaces: return "%1 of %2 places";
    case MsgCode::UnreadWays: return "%1 of %2 ways";
    case MsgCode::UnreadPictures: return "%1 of %2 pictures";
    case MsgCode::UnreadSheets: return "%1 of %2 sheets";
    case MsgCode::UnreadSections: return "%1 of %2 sections";
    case MsgCode::UnreadRoutes: return "%1 of %2 routes";
    case MsgCode::UnreadTravel: return "the travel's dates and description";

    case MsgCode::ElementPlace: return "place \"%1\"";
    case MsgCode::ElementWay: return "way \"%1\"";
    case MsgCode::ElementPicture: return "picture \"%1\"";
    case MsgCode::ElementSheet: return "sheet \"%1\"";
    case MsgCode::ElementRoute: return "route \"%1\"";
    case MsgCode::ElementSectionOf: return "a section of route \"%1\"";
    case MsgCode::ElementAuthor: return "the author";
    case MsgCode::ElementTravel: return "the travel";
    case MsgCode::ElementsMore: return "%1 more";
    }
    // A value that matches no case ends here and formats as an empty text.
    return {};
}

// What stands between two parts: the warning's clauses are sentences of their own.
std::string_view PartSeparator(MsgCode code) { return code == MsgCode::OpenedWithLosses ? "; " : ", "; }

}  // namespace

std::string FormatMessage(const CDocMessage& message) {
    // Copied because the message is const and the joined parts are added at the end.
    std::vector<std::string> args = message.args;
    if (!message.parts.empty()) {
        std::string parts;
        for (const CDocMessage& part : message.parts) {
            // The test looks at the text gathered so far, so no separator comes before the first
            // part that has words.
            if (!parts.empty()) parts += PartSeparator(message.code);
            parts += FormatMessage(part);
        }
        args.push_back(std::move(parts));
    }
    const std::string_view pattern = TextOf(message);
    std::string text;
    // One pass, so that an argument holding "%2" is never replaced in its turn.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A placeholder has a single digit from 1 to 9: "%10" is read as %1 followed by "0". The
        // length is checked before the next character is read, so a "%" at the very end is plain
        // text.
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                                 pattern[i + 1] <= '9';
        const std::size_t arg = placeholder ? static_cast<std::size_t>(pattern[i + 1] - '1') : 0;
        if (placeholder && arg < args.size()) {
            text += args[arg];
            // Skips the digit; the loop's own step skips the "%".
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}
