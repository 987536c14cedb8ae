#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/doc_message.h"
#include "xml/text_scan.h"

// What a travel file's text holds against what opening it could read, so that the user
// hears of a damaged file before a save over it drops the rest.

// Elements of each kind, counted by their start tags or by what was read.
struct CElementTally {
    std::size_t authors = 0;
    std::size_t travels = 0;
    std::size_t sheets = 0;
    std::size_t places = 0;
    std::size_t ways = 0;
    std::size_t pictures = 0;
    std::size_t routes = 0;
    std::size_t sections = 0;
};

// What reading a travel's text found besides its objects: the start tags read as objects
// of their own, each once however often it was read; the elements read a second time
// (the reader pairs an end tag whose start tag is damaged with the next start tag, and
// then reads that element again); the elements read incompletely (an attribute this
// version writes missing, or not a number or a date where one belongs); and the first
// few of the last two by name (MsgCode::ElementPlace and its name, ...).
struct CReadFindings {
    CElementTally read;
    CElementTally twice;
    CElementTally incomplete;
    std::vector<CDocMessage> twiceNames;
    std::vector<CDocMessage> incompleteNames;
};

struct CLoadReport {
    CElementTally inText;  // CTagCounter of the text
    CReadFindings found;   // what reading it found
    bool travelEndMissing = false;
    bool rootEndMissing = false;
    bool windows1251 = false;    // the bytes were not UTF-8 and were read as Windows-1251
    std::size_t replaced = 0;    // ill-formed UTF-8 sequences replaced
};

// Elements AUTHOR, TRAVEL, MAP, PLACE, WAY, PICTURE, ROUTE and SECTION in a text, by
// their start or end tags, whichever are more, and whether TRAVEL or ROOT lacks its end tag.
// The tags are counted from a scan of the text, piece by piece (CTextScan).
class CTagCounter {
public:
    explicit CTagCounter(std::string_view text) : m_text(text) {}
    // Pieces may be counted in any order, on several threads at once.
    void Count(std::span<const CTextScan::Tag> tags);
    void Report(CLoadReport& report) const;

private:
    std::string_view m_text;
    // Start and end tags apart: a damaged start tag hides its element from the reader and
    // from the start-tag count alike, but not from the end-tag count.
    CElementTally m_starts, m_ends;
    bool m_root = false;
};

// One warning (MsgCode::OpenedWithLosses) that says what could not be read ("3 of 41
// places, 1 of 2 sheets could not be read; saving over the file will drop them"), or none
// when nothing was lost.
std::optional<CDocMessage> DescribeLosses(const CLoadReport& report, const std::string& backupName);
