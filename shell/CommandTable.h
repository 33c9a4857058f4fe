#pragma once
// The main window's commands as plain data: every action of the action list
// with its caption, hint, enabling rule and what it opens, and the menus and
// tool bars that are bound to those actions. The main window builds its
// actions, menus and tool bars from this; nothing here knows Qt.
#include <string>
#include <string_view>
#include <vector>

// When an action is enabled (evaluated at idle time and again just before the
// action runs; a disabled action does not run).
enum class TEnableRule {
  Always,             // no rule
  W,                  // a point window is current (HasActivePointsWindow)
  J,                  // a sub-job is current (the current sub-job has a folder name)
  V,                  // the current survey folder SurveyDir is set
  FileSaveModified,   // W and the current document is modified
  UndoNotEmpty,       // W and the current document's undo list is not empty
  HasFlanges,         // W and the current document has at least one flange
  ExtensionTSExport,  // W and the ExtensionTS setting is on
  SpoolTransform,     // W (the action is visible only with ExtensionTS)
  CustomConverter,    // J (the action is visible only when a raw-file converter is named)
  SortMode0,          // W; checked while the current window's sort mode is 0
  SortMode1,          // W; checked while the current window's sort mode is 1
  SortMode2,          // W; checked while the current window's sort mode is 2
  WindowCommands,     // the frame has at least one MDI child
};

// When an action is visible at all. Visibility is fixed at start-up except
// for the converter, which follows the company setup.
enum class TVisibleRule {
  Always,
  ExtensionTS,      // only with the ExtensionTS setting on
  CustomConverter,  // only when the company setup names a raw-file converter program
};

// How the command works, which tells the main window what its handler does.
enum class TCommandKind {
  ToolDialog,   // shows a modeless tool dialog for the current point window
  PagedDialog,  // shows a tabbed dialog turned to Page (or on its current page)
  PointWindow,  // acts at once on the current point window
  Other,        // modal dialogs and single commands with their own handler
  FileCommand,  // file and exchange commands (open, save, import, export)
  MdiWindow,    // the standard MDI window arrangement commands
};

// The part of the program whose dialogs or routines a command runs.
enum class TModule {
  Shell,      // point windows, editing, selection, settings and jobs
  Fits,       // fits, intersections and measurements
  Flanges,    // flange and hub fits, the flange catalogue
  Exchange,   // imports, exports, scripts and instrument data
  Transform,  // orientation and transformations of point sets
};

struct TCommandDef {
  const char* Name;     // action name, also the key in Shortcuts.ini
  const char* Caption;  // with "&" marking the accelerator where the menu has one
  // Hint text; "" for none. "Short|Long": the part before "|" is the tool tip,
  // the part after it the status-bar text; without "|" both are the whole text.
  // A hint taken over from the caption keeps the caption's "&".
  const char* Hint;
  TEnableRule Rule;
  // True: the command first ends point picking (PrepareActionExecute).
  // False: it leaves pick mode alone (APrzerwijTool ends it itself).
  bool PreparesAction;
  const char* DialogClass;  // the form it shows, "" when none
  // The module that provides what the command cannot run without.
  TModule Module;
  TCommandKind Kind;
  int Page;  // PagedDialog: the page index; -1 for "the dialog's current page" and elsewhere
  TVisibleRule Visible;
  // The shortcut the action has before the shortcut file is loaded. Loading
  // replaces every action's shortcut, so this only matters for the factory
  // shortcut file; "" for none.
  const char* DesignShortCut;
};

// Every action, in action-list order. The order matters: Esc runs the first
// action that carries it, and APrzerwijTool stands before ACloseActiveWindow.
const std::vector<TCommandDef>& CommandTable();

// nullptr when no action has that name (names compare case-sensitively).
const TCommandDef* FindCommand(const std::string& name);

// A menu entry: a command item, a sub-menu or a separator.
struct TMenuItemDef {
  // What the item shows. For a command item this is the action's caption,
  // except where OwnCaption is set ("Export to scanner").
  const char* Caption = "";
  const char* Action = "";  // "" for a sub-menu or a separator
  std::vector<TMenuItemDef> Items;  // the sub-menu's entries
  bool Separator = false;
  bool OwnCaption = false;  // the item keeps Caption instead of the action's caption
  bool WindowList = false;  // the open point windows are listed at the end of this menu
};

// The menu bar: one entry per top-level menu, in order, each with its items.
const std::vector<TMenuItemDef>& MainMenuDef();

struct TToolButtonDef {
  const char* Action;
  const char* PopupMenu = "";  // name of the drop-down pop-up menu, "" for none
  std::vector<const char*> DropDown = {};  // the pop-up's actions, in order
};

struct TToolBarDef {
  const char* Caption;
  std::vector<TToolButtonDef> Buttons = {};  // left to right
};

// The tool bars, left to right on the control bar.
const std::vector<TToolBarDef>& ToolBarDefs();

// The desktop icon-theme name that pictures a tool-bar command, "" when no
// theme icon fits (the button then shows the caption).
const char* ThemeIconName(std::string_view action);
