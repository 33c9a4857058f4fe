/*
 * Builds the main window's command catalogue as constant data: the action rows, the menu-bar tree
 * and the tool bars. Each one is made once by a local builder and handed out by reference from a
 * function-local static. Menus and tool bars refer to actions only by their Name strings, and each
 * name they use has a row in the table. FindCommand indexes that table by name through a map whose
 * keys and values point into the table's static vector. ThemeIconName is a separate lookup from
 * some tool-bar actions to desktop icon-theme names.
 */
#include "CommandTable.h"

#include <string_view>
#include <unordered_map>

namespace {

using enum TEnableRule;
using enum TCommandKind;
using enum TModule;

// One-letter aliases keep each table row on a single line. P and N fill the PreparesAction column,
// the fifth field of every row.
constexpr bool P = true;   // ends point picking first
constexpr bool N = false;  // leaves pick mode alone
// These three aliases fill the Visible column, the tenth field. Only ASpoolTransform and
// AExportFlangesInfo use WithExtTS, and only AGSI_OBSCust uses WithConverter.
constexpr TVisibleRule Shown = TVisibleRule::Always;
constexpr TVisibleRule WithExtTS = TVisibleRule::ExtensionTS;
constexpr TVisibleRule WithConverter = TVisibleRule::CustomConverter;

// Rows are aggregate-initialised, so each row's values must follow the field order of TCommandDef
// as declared; the comment line below repeats that order. Inserting or reordering a field in the
// struct silently shifts every row. The vector's order is the action-list order, so moving a row
// can change which action a shared shortcut runs. Names must stay unique: FindCommand builds its
// map with emplace, which keeps the first row for a repeated name, so a later duplicate could
// never be found. Page is -1 in every row whose Kind is not PagedDialog.
std::vector<TCommandDef> BuildTable() {
  // Name, Caption, Hint, Rule, Prepares, Dialog, Module, Kind, Page, Visible, DesignShortCut
  return {
      // Modeless tool dialogs for the current point window.
      {"A2PlanesIntersection", "Two planes intersection", "Two planes intersection", W, P, "TPlaneIntTwoF", Fits, ToolDialog, -1, Shown, ""},
      {"A3PlanesIntersection", "Three planes intersection", "Three planes intersection", W, P, "TPlaneIntF", Fits, ToolDialog, -1, Shown, ""},
      {"AAbsrot", "Absolute orientation", "Absolute orientation", W, P, "TAbsrotF", Transform, ToolDialog, -1, Shown, ""},
      {"AAddComment", "Add comment to LOG", "Add comment to LOG", W, P, "TCommentF", Shell, ToolDialog, -1, Shown, ""},
      {"AAddDesignFlange", "Add Design Flange", "Add Design Flange", W, P, "TAddDesignFlangeF", Flanges, ToolDialog, -1, Shown, ""},
      {"AAngle", "Angle", "Angle", W, P, "TAngleF", Fits, ToolDialog, -1, Shown, ""},
      {"ACircleFit", "Circle Fit", "Circle Fit", W, P, "TCircleFitF", Fits, ToolDialog, -1, Shown, ""},
      {"AScale", "Scale points", "Scale points", W, P, "TScaleF", Transform, ToolDialog, -1, Shown, ""},
      {"ASearchPoint", "Search for the point", "Search for the point", W, P, "TSzukajF", Shell, ToolDialog, -1, Shown, ""},
      {"ALineFit", "Line fit", "Line fit", W, P, "TLineFitF", Fits, ToolDialog, -1, Shown, ""},
      {"ALineIntersection", "Line intersection", "Line intersection", W, P, "TLineIntersectionF", Fits, ToolDialog, -1, Shown, ""},
      {"ALinePlaneInt", "Line and plane intersection", "Line and plane intersection", W, P, "TLinePlaneIntF", Fits, ToolDialog, -1, Shown, ""},
      {"AMean", "Mean", "Mean", W, P, "TMeanF", Transform, ToolDialog, -1, Shown, ""},
      {"AOldToDKP", "Old File->DKP", "Old File->DKP", Always, P, "TConvertOldFilesF", Exchange, ToolDialog, -1, Shown, ""},
      {"ASpoolTransform", "Spool transformation", "Spool transformation", SpoolTransform, P, "TSpoolTransformationF", Transform, ToolDialog, -1, WithExtTS, ""},
      {"ASpoolComparision", "Spool comparison", "Spool comparison", W, P, "TSpoolComparisionF", Transform, ToolDialog, -1, Shown, ""},
      {"ATemperature", "Temperature", "Temperature", W, P, "TTempF", Transform, ToolDialog, -1, Shown, ""},
      {"ATranslate", "Translate", "Translate", W, P, "TTranslateF", Transform, ToolDialog, -1, Shown, ""},
      {"AEditPointsNo", "Renumber points", "Renumber points", W, P, "TEditPointsNoF", Shell, ToolDialog, -1, Shown, ""},
      {"AExportTXT", "Export to TXT", "Export to TXT", W, P, "TExportTxtF", Exchange, ToolDialog, -1, Shown, ""},
      {"AExportM01", "Export to M01", "Export to M01", W, P, "TExportToM01F", Exchange, ToolDialog, -1, Shown, ""},
      {"AExportToSC4W", "Export to SC4W", "Export to SC4W", W, P, "TExportToSC4WF", Exchange, ToolDialog, -1, Shown, ""},
      {"APlaneFit", "Plane Fit", "Plane Fit", W, P, "TPlaneFitF", Fits, ToolDialog, -1, Shown, ""},
      {"APointToLine", "Point->Line", "Point->Line", W, P, "TPointToLineF", Fits, ToolDialog, -1, Shown, ""},
      {"AReadOBS", "Read ARAY File", "Read ARAY File", J, P, "TObsbiegDKF", Exchange, ToolDialog, -1, Shown, ""},
      {"ARotate", "Rotate", "Rotate", W, P, "TRotateF", Transform, ToolDialog, -1, Shown, ""},
      {"AFlangeFit", "Flange Fit", "Flange Fit", W, P, "TFlangeFitF", Flanges, ToolDialog, -1, Shown, ""},
      {"AGSI_OBS", "RAYS->ARAYS", "RAYS->ARAYS", J, P, "TLeicaGSIF", Exchange, ToolDialog, -1, Shown, ""},
      {"AHubFit", "Hub Fit - Set", "Hub Fit - Set", W, P, "THubFitF", Flanges, ToolDialog, -1, Shown, ""},
      {"AHubSingleFit", "Hub Fit - Single", "Hub Fit - Single", W, P, "THubSingleFitF", Flanges, ToolDialog, -1, Shown, ""},
      {"ANTrans2", "Absrot - Multiple Files", "Absrot - Multiple Files", W, P, "TNTransF2", Transform, ToolDialog, -1, Shown, ""},
      {"AExtendLine", "Extend line", "Extend line", W, P, "TExtendLineF", Fits, ToolDialog, -1, Shown, ""},
      {"ACylinderFit2Circle", "Cylinder fit - two circles", "Cylinder fit - two circles", W, P, "TCylinderFit2CirclesF", Fits, ToolDialog, -1, Shown, ""},
      {"ACylinderFitCombined", "Cylinder Fit (approx 2 circles)", "Cylinder Fit (approx 2 circles)", W, P, "TCylinderFitCombinedF", Fits, ToolDialog, -1, Shown, ""},
      {"ACylinderFit", "Cylinder Fit -flexible", "Cylinder Fit", W, P, "TCylinderFitF", Fits, ToolDialog, -1, Shown, ""},
      {"ADistance", "Distance", "Distance", W, P, "TDistanceF", Fits, ToolDialog, -1, Shown, ""},
      // A second distance command with the same handlers, in no menu.
      {"Action1", "Distance", "Distance", W, P, "TDistanceF", Fits, ToolDialog, -1, Shown, ""},
      {"ADuplicate", "Find duplicate numbers", "Find duplicate numbers", W, P, "TDuplicateF", Shell, ToolDialog, -1, Shown, ""},
      {"AImportGSICoord", "Import GSI coordinates", "Import GSI coordinates", J, P, "TImportGSICoordinatesF", Exchange, ToolDialog, -1, Shown, ""},
      {"AImportTXT", "Import TXT", "Import TXT", J, P, "TImportTxtF", Exchange, ToolDialog, -1, Shown, ""},
      {"AInputPoint", "Input point", "Input point", W, P, "TInputPointF", Shell, ToolDialog, -1, Shown, ""},

      // Tabbed dialogs turned to a page (-1: left on its current page).
      {"ASelectPoints", "Select tool", "Select points", W, N, "TSelectPointsF", Shell, PagedDialog, -1, Shown, "S"},
      {"ASelectSingle", "Select single point", "", W, N, "TSelectPointsF", Shell, PagedDialog, 0, Shown, ""},
      {"ASelectNumber", "Select number", "", W, N, "TSelectPointsF", Shell, PagedDialog, 1, Shown, ""},
      {"ASelectCode", "Select code", "", W, N, "TSelectPointsF", Shell, PagedDialog, 2, Shown, ""},
      {"ASelectFlange", "Select flange", "", W, N, "TSelectPointsF", Shell, PagedDialog, 3, Shown, ""},
      {"ASelectCircle", "Select circle", "", W, N, "TSelectPointsF", Shell, PagedDialog, 4, Shown, ""},
      {"ASelectRegEx", "Select regular expressions", "", W, N, "TSelectPointsF", Shell, PagedDialog, 5, Shown, ""},
      {"ASelectEvenOdd", "Select even/odd", "Select even/odd", W, N, "TSelectPointsF", Shell, PagedDialog, 6, Shown, ""},
      {"AFilteringTool", "Filtering tool", "Filtering tool", W, N, "TFilteringF", Shell, PagedDialog, -1, Shown, ""},
      {"AFilteringNumbers", "Filtering numbers", "Filtering - numbers", W, N, "TFilteringF", Shell, PagedDialog, 0, Shown, ""},
      {"AFilteringCodes", "Filtering codes", "Filtering - codes", W, N, "TFilteringF", Shell, PagedDialog, 1, Shown, ""},
      {"ATranslateVector", "Translate - vector", "Translate - vector", W, P, "TTranslateF", Transform, PagedDialog, 0, Shown, ""},
      {"ATranslatePntToNewPos", "Translate - pnt to new pos", "Translate - point to new position", W, P, "TTranslateF", Transform, PagedDialog, 1, Shown, ""},
      {"ATranslatePntTo0", "Translate - point to 0,0,0", "Translate - point to 0,0,0", W, P, "TTranslateF", Transform, PagedDialog, 2, Shown, ""},
      {"ARotateXYZ", "Rotate - X,Y,Z axis", "Rotate - X,Y,Z axis", W, P, "TRotateF", Transform, PagedDialog, 0, Shown, ""},
      {"ARotateTwoPoints", "Rotate - two points", "Rotate - two points", W, P, "TRotateF", Transform, PagedDialog, 1, Shown, ""},
      {"AInputPointGlobal", "Input point - global", "Input point - global", W, P, "TInputPointF", Shell, PagedDialog, 0, Shown, ""},
      {"AInputPointRelToPrev", "Input point - relative to previous", "Input point - relative to previous", W, P, "TInputPointF", Shell, PagedDialog, 1, Shown, ""},
      {"AInputPointRelToExist", "Input point - relative to existing", "Input point - relative to existing", W, P, "TInputPointF", Shell, PagedDialog, 2, Shown, ""},
      // Not tabbed; its own OK button ends picking instead.
      {"ADXF_MRDX", "DXF->MRDX", "", J, N, "TDXF_MRDXF", Exchange, PagedDialog, -1, Shown, ""},

      // Carried out at once on the current point window.
      {"ASelectAll", "Select all points", "Select all points", W, N, "", Shell, PointWindow, -1, Shown, ""},
      {"ADeselectAll", "Deselect all points", "deselect all points", W, N, "", Shell, PointWindow, -1, Shown, ""},
      {"ASelectMarkedPoints", "Select marked points", "Select marked points", W, N, "", Shell, PointWindow, -1, Shown, ""},
      {"AUnselectMarkedPoints", "Deselect marked points", "Deselect marked points", W, N, "", Shell, PointWindow, -1, Shown, ""},
      {"ASelectDeselect", "Select/Deselect", "Select/Deselect", W, N, "", Shell, PointWindow, -1, Shown, ""},
      {"ASelectDeselectAll", "Select/Deselect All", "Select/Deselect All", W, N, "", Shell, PointWindow, -1, Shown, ""},
      {"ATurnONFiltering", "Filtering ON/OFF", "Turn ON/OFF filtering", W, N, "", Shell, PointWindow, -1, Shown, ""},
      {"AFilterSelected", "Filtering selected points", "Filtering - selected points", W, N, "", Shell, PointWindow, -1, Shown, ""},
      {"AOrderOFF", "Sort OFF", "Turn off order", SortMode0, N, "", Shell, PointWindow, -1, Shown, ""},
      {"AOrderABC", "Sort ABC", "Order ABC", SortMode1, N, "", Shell, PointWindow, -1, Shown, ""},
      {"AOrder123", "Sort 123", "Order 123", SortMode2, N, "", Shell, PointWindow, -1, Shown, ""},
      {"AOrderChange", "Sort - change method", "Change sort method", W, N, "", Shell, PointWindow, -1, Shown, ""},
      {"AListAll", "List all points", "List all points", W, N, "", Shell, PointWindow, -1, Shown, ""},
      {"AListSel", "List selected points", "List selected points", W, N, "", Shell, PointWindow, -1, Shown, ""},
      {"ASetFocusOnList", "Set focus on list of points", "Set focus on list of points", W, N, "", Shell, PointWindow, -1, Shown, ""},

      // Modal dialogs and single commands.
      {"AJobMngF", "Job manager", "Job manager", Always, P, "TJobMngF", Shell, Other, -1, Shown, ""},
      {"ASubJobConfF", "Job configuration", "Job configuration", V, P, "TSubJobConfF", Shell, Other, -1, Shown, ""},
      // Has no effect; kept because its name is a key of the shortcut file.
      {"AJobConfF", "Job configuration", "Job configuration", V, N, "", Shell, Other, -1, Shown, ""},
      {"AConf", "Configuration", "Configuration", Always, P, "TConfigF", Shell, Other, -1, Shown, ""},
      {"AShortcuts", "Shortcuts configuration", "Shortcuts configuration", Always, P, "TShortcutsF", Shell, Other, -1, Shown, ""},
      {"AYourNameF", "Your name", "Your name", Always, P, "TYourNameF", Shell, Other, -1, Shown, ""},
      {"AChangeCode", "Change code", "Change code", W, P, "TChangeCodeF", Shell, Other, -1, Shown, ""},
      {"ADeletePoints", "Delete points", "Delete points", W, P, "TDeletePointsF", Shell, Other, -1, Shown, ""},
      {"AEditSinglePoint", "Edit single point", "Edit single point", W, P, "TEditSinglePointF", Shell, Other, -1, Shown, ""},
      {"ACircles", "Circles", "Circles", W, P, "TCircleF", Shell, Other, -1, Shown, ""},
      {"APlanes", "Planes", "Planes", W, P, "TPlaneF", Shell, Other, -1, Shown, ""},
      {"AFlanges", "Flanges", "Flanges", W, P, "TFlangeF", Flanges, Other, -1, Shown, ""},
      {"AFlangeEditor", "Flanges Editor", "Flange Editor", Always, N, "TFlangeEditorF", Flanges, Other, -1, Shown, ""},
      {"AFlangeFitRecalculate", "Recalculate all flanges", "Recalculate all flanges", HasFlanges, N, "", Flanges, Other, -1, Shown, ""},
      {"ADatumSet", "Set datum", "Set datum", W, P, "", Transform, Other, -1, Shown, ""},
      {"ADatumRemove", "Remove datum", "Remove datum", W, P, "", Transform, Other, -1, Shown, ""},
      {"ADatumRestore", "Restore datum", "Restore datum", W, P, "", Transform, Other, -1, Shown, ""},
      {"AChangeXY", "Change X<->Y", "", W, P, "", Shell, Other, -1, Shown, ""},
      // The hint is computed from the undo list; "Undo" when it is empty.
      {"AUndo", "Undo", "Undo", UndoNotEmpty, P, "", Shell, Other, -1, Shown, ""},
      {"HelpAbout1", "&About...", "&About...", Always, N, "TAboutBox", Shell, Other, -1, Shown, ""},
      {"FileExit1", "E&xit", "Exit|Exit application", Always, N, "", Shell, Other, -1, Shown, ""},
      // Must stand before ACloseActiveWindow: both carry Esc, and the first
      // action with the key is the one the action list runs.
      {"APrzerwijTool", "", "", Always, N, "", Shell, Other, -1, Shown, ""},
      {"ACloseActiveWindow", "Close active window", "Close active window", Always, N, "", Shell, Other, -1, Shown, ""},
      {"AExploreSubJob", "Explore job folder", "Explore job folder", Always, N, "", Shell, Other, -1, Shown, ""},
      // The caption is replaced at start-up by one naming the company.
      {"AGSI_OBSCust", "RAYS-ARAYS Customized", "", CustomConverter, N, "", Shell, Other, -1, WithConverter, ""},

      // File and exchange commands.
      {"AFileNew1", "&New", "New DKP|Create a new file", J, P, "", Shell, FileCommand, -1, Shown, "Ctrl+N"},
      {"AFileOpen1", "&Open", "Open DKP|Open a file", J, P, "", Shell, FileCommand, -1, Shown, "Ctrl+O"},
      {"AFileClose1", "&Close", "Close DKP|Close current file", W, P, "", Shell, FileCommand, -1, Shown, ""},
      // The saves write the AutoCAD script only when asked to.
      {"AFileSave1", "&Save", "Save DKP|Save current file", FileSaveModified, P, "", Shell, FileCommand, -1, Shown, "Ctrl+S"},
      {"AFileSaveXMLAs", "Save MRDX &As...", "", W, P, "", Shell, FileCommand, -1, Shown, ""},
      {"AFileSaveAs1", "Save DKP As...", "Save DKP As|Save current file with different name", W, P, "", Shell, FileCommand, -1, Shown, ""},
      {"ASaveSelectedXML", "Save selected points as MRDX", "Save selected points as MRDX", W, P, "", Shell, FileCommand, -1, Shown, ""},
      {"ASaveSelected", "Save selected points as DKP", "Save selected points as DKP", W, P, "", Shell, FileCommand, -1, Shown, ""},
      {"ASaveScriptFile", "Save script file", "Save script file", W, P, "", Exchange, FileCommand, -1, Shown, ""},
      {"AAppendFile", "Append file", "Append file", W, P, "", Shell, FileCommand, -1, Shown, ""},
      {"AImportCRD", "Import CRD", "", J, P, "", Exchange, FileCommand, -1, Shown, ""},
      {"AImportDCO", "Import DCO", "", J, P, "", Exchange, FileCommand, -1, Shown, ""},
      // Needs the M01 importer and the scale dialog.
      {"AImportM01", "Import M01", "Import M01", J, P, "TScaleDlg", Transform, FileCommand, -1, Shown, ""},
      {"AExportDXF", "Export to DXF", "", W, P, "", Exchange, FileCommand, -1, Shown, ""},
      // The File menu shows it as "Export to scanner".
      {"ASaveAsKFile", "Save as K-File", "Save as K-File", W, P, "", Exchange, FileCommand, -1, Shown, ""},
      {"AExportFlangesInfo", "Export flange info", "Export flange info", ExtensionTSExport, P, "", Exchange, FileCommand, -1, WithExtTS, ""},

      // The standard MDI arrangement commands on the frame's children.
      {"WindowCascade1", "&Cascade", "&Cascade", WindowCommands, N, "", Shell, MdiWindow, -1, Shown, ""},
      {"WindowTileHorizontal1", "Tile &Horizontally", "Tile &Horizontally", WindowCommands, N, "", Shell, MdiWindow, -1, Shown, ""},
      {"WindowTileVertical1", "Tile &Vertically", "Tile &Vertically", WindowCommands, N, "", Shell, MdiWindow, -1, Shown, ""},
      {"WindowMinimizeAll1", "&Minimize All", "&Minimize All", WindowCommands, N, "", Shell, MdiWindow, -1, Shown, ""},
      {"WindowArrange1", "&Arrange All", "&Arrange All", WindowCommands, N, "", Shell, MdiWindow, -1, Shown, ""},
  };
}

// Makes a command menu item. The caption given here repeats the action's caption from the table.
// By TMenuItemDef's own rule, the main window shows the action's caption rather than this one
// unless OwnCaption is set. A caption typed differently here therefore has no effect, except
// through OwnItem.
TMenuItemDef Item(const char* action, const char* caption) {
  TMenuItemDef d;
  d.Caption = caption;
  d.Action = action;
  return d;
}

// A command item whose own caption wins over the action's. Its one use gives ASaveAsKFile the menu
// text "Export to scanner", while its table caption stays "Save as K-File" for every other place
// the action appears.
TMenuItemDef OwnItem(const char* action, const char* caption) {
  TMenuItemDef d = Item(action, caption);
  d.OwnCaption = true;
  return d;
}

// A sub-menu entry: Action stays "", which is what tells it apart from a command item, and the
// child list is moved in rather than copied. Sub-menus may nest, as File > Import or Calculations
// > Cylinder Fit do.
TMenuItemDef Sub(const char* caption, std::vector<TMenuItemDef> items) {
  TMenuItemDef d;
  d.Caption = caption;
  d.Items = std::move(items);
  return d;
}

// A separator sets both markers: Caption is "-" and Separator is true. A reader that tests either
// one therefore treats the entry as a separator.
TMenuItemDef Sep() {
  TMenuItemDef d;
  d.Caption = "-";
  d.Separator = true;
  return d;
}

// Returns the top-level menus in menu-bar order: File, Tools, Edit points, Calculations,
// Configuration, Window, Help. Not every action has a menu item; for example Action1,
// ASelectEvenOdd, AFilteringTool, AJobConfF, APrzerwijTool, ACloseActiveWindow, AYourNameF and
// AOrderChange appear in no menu. Menu items repeat the table's captions (the one exception is
// OwnItem), so a caption edited in the table needs the same edit here to keep the data consistent.
std::vector<TMenuItemDef> BuildMenu() {
  // The Window menu is built into a local first, rather than inline in the list below, because its
  // WindowList flag has to be set after Sub returns. Sub takes only a caption and items.
  TMenuItemDef window = Sub("&Window", {
      Item("WindowCascade1", "&Cascade"),
      Item("WindowTileHorizontal1", "Tile &Horizontally"),
      Item("WindowTileVertical1", "Tile &Vertically"),
      Item("WindowMinimizeAll1", "&Minimize All"),
      Item("WindowArrange1", "&Arrange All"),
  });
  // With this flag the open point windows are listed after the five arrangement items. Window is
  // the only menu that sets it.
  window.WindowList = true;

  // The vector is returned by value from a braced list. Each Sub call above moves its child vector
  // in, so no item tree is copied twice.
  return {
      Sub("&File", {
          Item("AJobMngF", "Job manager"),
          Item("AGSI_OBS", "RAYS->ARAYS"),
          Item("AGSI_OBSCust", "RAYS-ARAYS Customized"),
          Item("AReadOBS", "Read ARAY File"),
          Item("AFileNew1", "&New"),
          Item("AFileOpen1", "&Open"),
          Item("AFileClose1", "&Close"),
          Item("AFileSave1", "&Save"),
          Item("AFileSaveXMLAs", "Save MRDX &As..."),
          Item("AFileSaveAs1", "Save DKP As..."),
          Sub("Save selected points", {
              Item("ASaveSelectedXML", "Save selected points as MRDX"),
              Item("ASaveSelected", "Save selected points as DKP"),
          }),
          Item("ASaveScriptFile", "Save script file"),
          Sub("Import", {
              Item("ADXF_MRDX", "DXF->MRDX"),
              Item("AImportCRD", "Import CRD"),
              Item("AImportDCO", "Import DCO"),
              Item("AImportTXT", "Import TXT"),
              Item("AImportM01", "Import M01"),
              Item("AImportGSICoord", "Import GSI coordinates"),
          }),
          Sub("Export", {
              Item("AExportDXF", "Export to DXF"),
              OwnItem("ASaveAsKFile", "Export to scanner"),
              Item("AExportTXT", "Export to TXT"),
              Item("AExportM01", "Export to M01"),
              Item("AExportToSC4W", "Export to SC4W"),
              Item("AExportFlangesInfo", "Export flange info"),
          }),
          Item("AAppendFile", "Append file"),
          Item("AOldToDKP", "Old File->DKP"),
          Item("AExploreSubJob", "Explore job folder"),
          Sep(),
          Item("FileExit1", "E&xit"),
      }),
      Sub("Tools", {
          Item("AUndo", "Undo"),
          Sub("Select", {
              Item("ASelectPoints", "Select tool"),
              Item("ASelectAll", "Select all points"),
              Item("ADeselectAll", "Deselect all points"),
              Item("ASelectMarkedPoints", "Select marked points"),
              Item("AUnselectMarkedPoints", "Deselect marked points"),
              Item("ASelectSingle", "Select single point"),
              Item("ASelectNumber", "Select number"),
              Item("ASelectCode", "Select code"),
              Item("ASelectCircle", "Select circle"),
              Item("ASelectFlange", "Select flange"),
              Item("ASelectRegEx", "Select regular expressions"),
          }),
          Sub("Filtering", {
              Item("ATurnONFiltering", "Filtering ON/OFF"),
              Item("AFilterSelected", "Filtering selected points"),
              Item("AFilteringCodes", "Filtering codes"),
              Item("AFilteringNumbers", "Filtering numbers"),
          }),
          Sub("Sort", {
              Item("AOrderOFF", "Sort OFF"),
              Item("AOrderABC", "Sort ABC"),
              Item("AOrder123", "Sort 123"),
          }),
          Item("ASearchPoint", "Search for the point"),
          Item("AListAll", "List all points"),
          Item("AListSel", "List selected points"),
          Item("AAddComment", "Add comment to LOG"),
          Item("ADuplicate", "Find duplicate numbers"),
          Sep(),
          Item("AFlanges", "Flanges"),
          Item("AAddDesignFlange", "Add Design Flange"),
          Item("ASpoolComparision", "Spool comparison"),
          Item("ASpoolTransform", "Spool transformation"),
          Sep(),
          Item("APlanes", "Planes"),
          Item("ACircles", "Circles"),
      }),
      Sub("Edit points", {
          Item("AChangeCode", "Change code"),
          Item("AEditSinglePoint", "Edit single point"),
          Item("AEditPointsNo", "Renumber points"),
          Item("ADeletePoints", "Delete points"),
          Sub("Input point", {
              Item("AInputPoint", "Input point"),
              Item("AInputPointGlobal", "Input point - global"),
              Item("AInputPointRelToPrev", "Input point - relative to previous"),
              Item("AInputPointRelToExist", "Input point - relative to existing"),
          }),
          Item("AChangeXY", "Change X<->Y"),
      }),
      Sub("Calculations", {
          Sub("Translate", {
              Item("ATranslate", "Translate"),
              Item("ATranslateVector", "Translate - vector"),
              Item("ATranslatePntToNewPos", "Translate - pnt to new pos"),
              Item("ATranslatePntTo0", "Translate - point to 0,0,0"),
          }),
          Sub("Rotate", {
              Item("ARotate", "Rotate"),
              Item("ARotateXYZ", "Rotate - X,Y,Z axis"),
              Item("ARotateTwoPoints", "Rotate - two points"),
          }),
          Item("AAbsrot", "Absolute orientation"),
          Item("ANTrans2", "Absrot - Multiple Files"),
          Item("AMean", "Mean"),
          Sub("Scale", {
              Item("AScale", "Scale points"),
              Item("ATemperature", "Temperature"),
          }),
          Sub("Datum", {
              Item("ADatumSet", "Set datum"),
              Item("ADatumRestore", "Restore datum"),
              Item("ADatumRemove", "Remove datum"),
          }),
          Sep(),
          Item("APlaneFit", "Plane Fit"),
          Item("ACircleFit", "Circle Fit"),
          Item("AFlangeFit", "Flange Fit"),
          Item("AHubFit", "Hub Fit - Set"),
          Item("AHubSingleFit", "Hub Fit - Single"),
          Item("AFlangeFitRecalculate", "Recalculate all flanges"),
          Sub("Cylinder Fit", {
              Item("ACylinderFit", "Cylinder Fit -flexible"),
              Item("ACylinderFit2Circle", "Cylinder fit - two circles"),
              Item("ACylinderFitCombined", "Cylinder Fit (approx 2 circles)"),
          }),
          Item("ALineFit", "Line fit"),
          Sep(),
          Item("ADistance", "Distance"),
          Item("AAngle", "Angle"),
          Item("AExtendLine", "Extend line"),
          Item("ALineIntersection", "Line intersection"),
          Item("APointToLine", "Point->Line"),
          Item("ALinePlaneInt", "Line and plane intersection"),
          Sub("Planes intersection", {
              Item("A2PlanesIntersection", "Two planes intersection"),
              Item("A3PlanesIntersection", "Three planes intersection"),
          }),
      }),
      Sub("Configuration", {
          Item("AFlangeEditor", "Flanges Editor"),
          Item("AConf", "Configuration"),
          Item("ASubJobConfF", "Job configuration"),
          Item("AShortcuts", "Shortcuts configuration"),
      }),
      window,
      Sub("&Help", {
          Item("HelpAbout1", "&About..."),
      }),
  };
}

// Each button is either a plain {Action}, with PopupMenu and DropDown left at their defaults ""
// and {}, or {Action, PopupMenu, DropDown}. In the second form the button keeps its own action and
// the named pop-up lists the page variants. For example, AInputPoint opens the input dialog, and
// its PInputPoint drop-down offers the global, relative-to-previous and relative-to-existing
// pages. AOrderChange is the only tool-bar button whose action appears in no menu; its drop-down
// holds the three sort commands.
std::vector<TToolBarDef> BuildToolBars() {
  return {
      {"File", {{"AJobMngF"}, {"AFileNew1"}, {"AFileOpen1"}, {"AFileSave1"}, {"AUndo"}, {"AExploreSubJob"}}},
      {"Selection",
       {{"ASelectPoints"}, {"ASelectMarkedPoints"}, {"AUnselectMarkedPoints"}, {"ASelectAll"}, {"ADeselectAll"}}},
      {"Edit points",
       {{"AEditSinglePoint"},
        {"AInputPoint", "PInputPoint", {"AInputPointGlobal", "AInputPointRelToPrev", "AInputPointRelToExist"}},
        {"AChangeCode"},
        {"ADeletePoints"}}},
      {"Filtering",
       {{"ATurnONFiltering"},
        {"AFilterSelected"},
        {"AFilteringCodes"},
        {"AFilteringNumbers"},
        {"AOrderChange", "PopupMenuOrder", {"AOrderOFF", "AOrderABC", "AOrder123"}}}},
      {"Calculations",
       {{"ATranslate", "PopupMenuTranslate", {"ATranslateVector", "ATranslatePntToNewPos", "ATranslatePntTo0"}},
        {"ARotate", "PopupMenuRotate", {"ARotateXYZ", "ARotateTwoPoints"}},
        {"AAbsrot"},
        {"AMean"},
        {"APlaneFit"},
        {"ACircleFit"},
        {"AFlangeFit"},
        {"ACylinderFit"}}},
  };
}

}  // namespace

// The table is built on the first call, and C++11 makes that initialisation happen once even with
// concurrent callers. The vector lives until program exit and is const. FindCommand keeps pointers
// to its elements, so those pointers stay valid for the whole run.
const std::vector<TCommandDef>& CommandTable() {
  static const std::vector<TCommandDef> table = BuildTable();
  return table;
}

const TCommandDef* FindCommand(const std::string& name) {
  // The map is built once, on the first FindCommand call, and its initialiser calls CommandTable.
  // Its keys are string_views over each row's Name string literal, and its values point into the
  // static table; both have static lifetime, so neither can dangle. With 122 rows, lookups are
  // hashed rather than scanned.
  static const std::unordered_map<std::string_view, const TCommandDef*> byName = [] {
    std::unordered_map<std::string_view, const TCommandDef*> m;
    for (const TCommandDef& c : CommandTable()) m.emplace(c.Name, &c);
    return m;
  }();
  // The std::string converts to a string_view for the lookup, and matching is exact and
  // case-sensitive. For example, "AUndo" finds its row, while "aundo" or "AUndo " returns nullptr.
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

// Same lazy static pattern as CommandTable: the menu tree is built on the first call and shared by
// reference afterwards. Callers must not keep anything that outlives the program's static data.
const std::vector<TMenuItemDef>& MainMenuDef() {
  static const std::vector<TMenuItemDef> menu = BuildMenu();
  return menu;
}

// Only some tool-bar actions have an icon name here. The File, Selection and Edit points bars are
// covered in full, but from the Filtering and Calculations bars only AOrderChange and ARotate are.
// ATranslate, AAbsrot or AFilterSelected, for instance, return "". Keys are string literals, so
// the map's string_views stay valid, and the map is built once on the first call.
const char* ThemeIconName(std::string_view action) {
  static const std::unordered_map<std::string_view, const char*> icons = {
      {"AJobMngF", "folder"},
      {"AFileNew1", "document-new"},
      {"AFileOpen1", "document-open"},
      {"AFileSave1", "document-save"},
      {"AUndo", "edit-undo"},
      {"AExploreSubJob", "system-file-manager"},
      {"ASelectPoints", "edit-find"},
      {"ASelectMarkedPoints", "list-add"},
      {"AUnselectMarkedPoints", "list-remove"},
      {"ASelectAll", "edit-select-all"},
      {"ADeselectAll", "edit-clear"},
      {"AEditSinglePoint", "document-properties"},
      {"AInputPoint", "insert-object"},
      {"AChangeCode", "insert-text"},
      {"ADeletePoints", "edit-delete"},
      {"AOrderChange", "view-sort-ascending"},
      {"ARotate", "object-rotate-right"},
  };
  // A miss returns "" rather than nullptr, so callers can test for emptiness without a null check.
  // Matching is case-sensitive, as in FindCommand.
  auto it = icons.find(action);
  return it == icons.end() ? "" : it->second;
}

// Tool bars in left-to-right order, built once like the table and the menu. Each button's Action,
// and each DropDown entry, is the name of a row in the command table.
const std::vector<TToolBarDef>& ToolBarDefs() {
  static const std::vector<TToolBarDef> bars = BuildToolBars();
  return bars;
}
