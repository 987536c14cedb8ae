/*
 * Chooses a Russian noun's form by the last two digits of the count.
 */
#include "res/text/journal_texts.h"

namespace journal_text {

const char* Plural(const CPluralForms& forms, std::int64_t count) {
    // The remainder is taken before the sign is turned, because negating the smallest int64 would
    // overflow.
    const std::int64_t n = count < 0 ? -(count % 100) : count % 100;
    if (n >= 11 && n <= 14) return forms.many;
    switch (n % 10) {
    case 1: return forms.one;
    case 2:
    case 3:
    case 4: return forms.few;
    default: return forms.many;
    }
}

}  // namespace journal_text
