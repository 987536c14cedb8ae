#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// User text in attribute values and descriptions is protected on writing so that quotes,
// "<", ">" and "&" cannot end a value, cut a description or fake an element when the
// file is read back. Text without those five characters passes through unchanged.

// & < > " '  become  &amp; &lt; &gt; &quot; &apos;
std::string EscapeText(std::string_view text);
void AppendEscapedText(std::string& out, std::string_view text);
// Decodes exactly those five entities, left to right in one pass; anything else stays as written.
std::string UnescapeText(std::string_view text);

// The position of the first of the five characters at or after `from`, or npos; the runs
// between them are copied as they are.
std::size_t FindProtected(std::string_view text, std::size_t from);
// The entity that stands for one of the five characters.
std::string_view EntityOf(char protectedCharacter);
