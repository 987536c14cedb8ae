#pragma once

class CItinerixApp;
class CItinerixDoc;
struct CFoundObject;

// Shows a hit of the find: a route in its window (a new one when none shows it); a sheet,
// or an object selected and scrolled into sight, in the active map window of the travel,
// else in another of its map windows, else in a new one. The window is activated.
void ShowFound(CItinerixApp& app, CItinerixDoc& doc, const CFoundObject& hit);
