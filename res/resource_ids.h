#pragma once

// Identifiers of commands, resources and controls, one name each, so that tables,
// handlers and tests agree on them.

// Commands. The file, edit, window and view commands keep their customary numbers.
enum CommandId : int {
    kCmdInsertPlace = 133,
    kCmdPasteHere = 134,  // the context menu's paste, at the point where it was opened
    kCmdInsertPicture = 135,
    kCmdNewSheet = 136,
    kCmdDeleteSheet = 138,
    kCmdSheetProperties = 139,
    kCmdAuthor = 140,
    kCmdTravelDescription = 141,
    kCmdGoToSheetFirst = 145,  // the "Перейти" items: 145 + the sheet's place in the list
    kCmdGoToSheetLast = 175,   // the last one handled
    kCmdEditMode = 189,
    kCmdRouteProperties = 190,
    kCmdOpenRoute = 191,
    kCmdNewRoute = 192,
    kCmdDeleteRoute = 194,
    kCmdDeleteObjects = 32775,
    kCmdFileExportSheet = 32800,
    kCmdFileExportHtml = 32801,
    kCmdZoomIn = 32802,
    kCmdZoomOut = 32803,
    kCmdZoomReset = 32804,
    kIndicatorZoom = 32805,  // the status bar's zoom pane: its update handler gives the text
    kCmdGoToOtherSheet = 32806,  // the last item of "Перейти" when it cannot hold every sheet
    kCmdFind = 32820,          // the find bar, its text selected
    kCmdFindNext = 32821,      // the next hit of the find bar, shown
    kCmdFindPrevious = 32822,  // the previous one
    kCmdObjectProperties = 32823,  // the context menu's object: its dialog
    kCmdObjectDelete = 32824,      // the context menu's object, after a question
    kCmdShowRouteOnMap = 32825,    // the route window's route emphasised on the travel's maps
    kCmdSectionUp = 32826,    // the route window's selected section, one place earlier
    kCmdSectionDown = 32827,  // and one later

    kCmdFileNew = 57600,
    kCmdFileOpen = 57601,
    kCmdFileClose = 57602,
    kCmdFileSave = 57603,
    kCmdFileSaveAs = 57604,
    kCmdFilePrintSetup = 57606,
    kCmdFilePrint = 57607,
    kCmdFilePrintDirect = 57608,
    kCmdFilePrintPreview = 57609,
    kCmdFileMruFirst = 57616,  // the recent-file list: 4 entries
    kCmdFileMruLast = 57619,
    kCmdEditCopy = 57634,
    kCmdEditCut = 57635,
    kCmdEditPaste = 57637,
    kCmdEditUndo = 57643,
    kCmdEditRedo = 57644,
    kCmdWindowNew = 57648,
    kCmdWindowArrange = 57649,
    kCmdWindowCascade = 57650,
    kCmdWindowTile = 57651,
    kCmdAppAbout = 57664,
    kCmdAppExit = 57665,
    kCmdNextPane = 57680,
    kCmdPrevPane = 57681,
    kCmdViewToolbar = 59392,
    kCmdViewStatusBar = 59393,
};

// Menus, accelerators, toolbar, icons and the document type.
enum ResourceId : int {
    kIdrMainFrame = 128,   // menu, accelerators, toolbar and icon of the main frame
    kIdrTravelType = 129,  // menu and icon of document windows
    kIdrContextMenu = 130, // the map view's context menu: its first popup
    kIdrRouteContextMenu = 131, // the route view's context menu
};

// Strings.
enum StringId : int {
    kIdsAppTitle = 128,      // "Itinerix"
    kIdsTravelType = 129,    // the document type, seven fields separated by "\n"
    kIdsStartupFile = 130,   // "default.trv"
    kIdsRefListsFile = 131,  // "data.ini"
    kIdsFrameworkAppTitle = 57344,
    kIdsIdleMessage = 57345,  // the status bar's message pane when nothing is going on
    kIdsIndicatorCaps = 59137,
    kIdsIndicatorNum = 59138,
    kIdsIndicatorScroll = 59139,
};

// Fields of the document type string kIdsTravelType.
enum TravelTypeField : int {
    kTypeWindowTitle = 0,
    kTypeDocName = 1,
    kTypeFileNewName = 2,
    kTypeFilterName = 3,
    kTypeFilterExt = 4,
    kTypeRegFileTypeId = 5,
    kTypeRegFileTypeName = 6,
};

// Dialog and form templates.
enum DialogId : int {
    kIddAbout = 100,
    kIddPlace = 104,
    kIddPicture = 105,
    kIddWay = 106,
    kIddAuthor = 107,
    kIddTravel = 108,
    kIddMap = 109,
};

// The image preview and file choice of the place and picture dialogs (kIddPlace, kIddPicture).
enum PreviewControl : int {
    kPreviewFrame = 1047,
    kPreviewChoose = 1000,
    kPreviewPath = 1002,
};

// Controls of the place dialog (kIddPlace).
enum PlaceDlgControl : int {
    kPlaceName = 1041,
    kPlaceDescription = 1010,
    kPlaceDateSeen = 1012,
    kPlaceZOrder = 1013,
    kPlaceId = 1043,
    kPlaceServerId = 1044,
    kPlaceType = 1024,
    kPlaceLevel = 1025,
    kPlaceWays = 1014,
    kPlaceEditWay = 1015,
    kPlaceDeleteWay = 1016,
};

// Controls of the way dialog (kIddWay).
enum WayDlgControl : int {
    kWayName = 1041,
    kWayDateSeen = 1012,
    kWayZOrder = 1013,
    kWayDescription = 1010,
    kWayBegin = 1017,
    kWayEnd = 1018,
    kWayType = 1024,
    kWayLevel = 1025,
    kWayLength = 1026,
    kWayMetric = 1027,
    kWayRoutes = 1045,
};

// Controls of the picture dialog (kIddPicture).
enum PictDlgControl : int {
    kPictName = 1011,
    kPictZOrder = 1013,
    kPictDescription = 1010,
};

// Controls of the sheet dialog (kIddMap).
enum MapDlgControl : int {
    kMapName = 1011,
    kMapDescription = 1010,
    kMapWidth = 1021,
    kMapHeight = 1022,
    kMapX = 1019,
    kMapY = 1020,
    kMapDateSeen = 1012,
};

// Controls of the travel dialog (kIddTravel).
enum TravelDlgControl : int {
    kTravelBegin = 1008,
    kTravelEnd = 1009,
    kTravelDateSeen = 1011,
    kTravelDescription = 1010,
};

// Controls of the author dialog (kIddAuthor).
enum AuthorDlgControl : int {
    kAuthorSecondName = 1003,
    kAuthorFirstName = 1004,
    kAuthorThirdName = 1005,
    kAuthorAge = 1006,
    kAuthorServerId = 1007,
};

// Route windows: the section form (110), the editing bar (111), the routes list (112)
// and the route dialog (113).
enum RouteDialogId : int {
    kIddSectionForm = 110,
    kIddSectionBar = 111,
    kIddRoutes = 112,
    kIddRoute = 113,
};

// Controls of the section form (110); the description editor is made while editing.
enum SectionFormControl : int {
    kSectionDateStart = 1003,
    kSectionDateFinish = 1004,
    kSectionStartPlace = 1005,
    kSectionWay = 1008,
    kSectionEndPlace = 1035,
    kSectionDescriptionZone = 1037,
    kSectionDescriptionEditor = 1010,
};

// Buttons of the editing bar (111).
enum SectionBarControl : int {
    kBarAdd = 1029,
    kBarInsert = 1030,
    kBarDelete = 1016,
    kBarColor = 1046,
    kBarSave = 1040,
    kBarUp = 1050,
    kBarDown = 1051,
};

// Controls of the routes list (112) and of the route dialog (113).
enum RouteDlgControl : int {
    kRoutesList = 1032,
    kRoutesTotals = 1033,  // what the current route adds up to
    kRouteName = 1011,
    kRouteDateStart = 1003,
    kRouteDateFinish = 1004,
    kRouteDescription = 1010,
};
