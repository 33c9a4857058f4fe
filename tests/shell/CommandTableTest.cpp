/*
 * Checks the static command, menu and toolbar definitions against each other: CommandTable holds
 * each command with caption, hint, enable rule, kind, dialog class, page and module; FindCommand
 * looks one up by name; MainMenuDef and ToolBarDefs refer to commands by name. The helpers walk
 * the menu tree: IndexOf gives a command's table position, CollectMenuActions flattens every item
 * and counts command references, FindSubMenu finds an action-less item by caption, and ActionsOf
 * lists a sub-menu's direct entries. Together the tests require every menu item and button to name
 * a known command, no command to appear twice, and each drop-down to match its sub-menu.
 */
#include "CommandTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

// Linear search by exact name; an unknown name gives t.size(), which is past every real index.
size_t IndexOf(const std::string& name) {
  const auto& t = CommandTable();
  for (size_t i = 0; i < t.size(); ++i)
    if (name == t[i].Name) return i;
  return t.size();
}

// Every command item of the menus, depth first, with how often it appears.
void CollectMenuActions(const std::vector<TMenuItemDef>& items, std::map<std::string, int>& seen,
                        std::vector<const TMenuItemDef*>& all) {
  // Each item is added before its children, so all is in depth-first order.
  for (const TMenuItemDef& m : items) {
    all.push_back(&m);
    // Action is a C string; an empty one marks a separator or sub-menu, so only command items are
    // counted.
    if (*m.Action) ++seen[m.Action];
    CollectMenuActions(m.Items, seen, all);
  }
}

const TMenuItemDef* FindSubMenu(const std::vector<TMenuItemDef>& items, const std::string& caption) {
  for (const TMenuItemDef& m : items) {
    // A sub-menu is an item with no action that is not a separator; the first match in depth-first
    // order wins, so an earlier item with the same caption would hide a later one.
    if (!*m.Action && !m.Separator && caption == m.Caption) return &m;
    if (const TMenuItemDef* s = FindSubMenu(m.Items, caption)) return s;
  }
  return nullptr;
}

std::vector<std::string> ActionsOf(const TMenuItemDef& sub) {
  std::vector<std::string> r;
  // Only direct children are listed; a separator would appear as an empty string.
  for (const TMenuItemDef& m : sub.Items) r.push_back(m.Action);
  return r;
}

}  // namespace

TEST(CommandTable, HoldsEveryActionOnceAndEscOrderHolds) {
  const auto& t = CommandTable();
  // The fixed size makes adding or removing a command fail here until the count is updated.
  EXPECT_EQ(t.size(), 122u);
  std::set<std::string> names;
  for (const TCommandDef& c : t) {
    EXPECT_TRUE(names.insert(c.Name).second) << "duplicate " << c.Name;
    // Only paged dialogs carry a page; every other kind must use -1.
    if (c.Kind != TCommandKind::PagedDialog) {
      EXPECT_EQ(c.Page, -1) << c.Name;
    }
    // Only the pick cancel has no caption (and so no row in the shortcut dialog).
    EXPECT_EQ(std::string(c.Caption).empty(), std::string(c.Name) == "APrzerwijTool") << c.Name;
  }
  // Esc runs the first action that carries it: the pick cancel must win.
  EXPECT_LT(IndexOf("APrzerwijTool"), IndexOf("ACloseActiveWindow"));
  // Without this, a missing ACloseActiveWindow would also give t.size() and could let the ordering
  // check pass.
  EXPECT_LT(IndexOf("ACloseActiveWindow"), t.size());
}

TEST(CommandTable, FindCommandIsExactByName) {
  const TCommandDef* c = FindCommand("AFileOpen1");
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->Caption, "&Open");
  // Matching is case-sensitive, and empty or unknown names give nullptr.
  EXPECT_EQ(FindCommand("afileopen1"), nullptr);
  EXPECT_EQ(FindCommand(""), nullptr);
  EXPECT_EQ(FindCommand("ANoSuchAction"), nullptr);
}

TEST(CommandTable, SampleFieldsAreExact) {
  struct Row {
    const char* name;
    const char* caption;
    const char* hint;
    TEnableRule rule;
    bool prepares;
    const char* dialog;
    int page;
    TModule module;
  };
  using R = TEnableRule;
  using M = TModule;
  // An empty dialog means no dialog class and -1 means no page: ASelectPoints and ASelectCircle
  // share TSelectPointsF, but only the second opens page 4. ASubJobConfF and AJobConfF share a
  // caption yet differ in PreparesAction and dialog.
  const Row rows[] = {
      {"AFileNew1", "&New", "New DKP|Create a new file", R::J, true, "", -1, M::Shell},
      {"AFileOpen1", "&Open", "Open DKP|Open a file", R::J, true, "", -1, M::Shell},
      {"AFileSave1", "&Save", "Save DKP|Save current file", R::FileSaveModified, true, "", -1, M::Shell},
      {"AFileSaveXMLAs", "Save MRDX &As...", "", R::W, true, "", -1, M::Shell},
      {"AFileSaveAs1", "Save DKP As...", "Save DKP As|Save current file with different name", R::W, true, "", -1, M::Shell},
      {"FileExit1", "E&xit", "Exit|Exit application", R::Always, false, "", -1, M::Shell},
      {"ASaveAsKFile", "Save as K-File", "Save as K-File", R::W, true, "", -1, M::Exchange},
      {"AExportFlangesInfo", "Export flange info", "Export flange info", R::ExtensionTSExport, true, "", -1, M::Exchange},
      {"AUndo", "Undo", "Undo", R::UndoNotEmpty, true, "", -1, M::Shell},
      {"AFlangeFitRecalculate", "Recalculate all flanges", "Recalculate all flanges", R::HasFlanges, false, "", -1, M::Flanges},
      {"ASpoolTransform", "Spool transformation", "Spool transformation", R::SpoolTransform, true,
       "TSpoolTransformationF", -1, M::Transform},
      {"AGSI_OBSCust", "RAYS-ARAYS Customized", "", R::CustomConverter, false, "", -1, M::Shell},
      {"AOrderABC", "Sort ABC", "Order ABC", R::SortMode1, false, "", -1, M::Shell},
      {"ADeselectAll", "Deselect all points", "deselect all points", R::W, false, "", -1, M::Shell},
      {"ASelectPoints", "Select tool", "Select points", R::W, false, "TSelectPointsF", -1, M::Shell},
      {"ASelectCircle", "Select circle", "", R::W, false, "TSelectPointsF", 4, M::Shell},
      {"ASelectEvenOdd", "Select even/odd", "Select even/odd", R::W, false, "TSelectPointsF", 6, M::Shell},
      {"AFilteringCodes", "Filtering codes", "Filtering - codes", R::W, false, "TFilteringF", 1, M::Shell},
      {"ATranslatePntToNewPos", "Translate - pnt to new pos", "Translate - point to new position", R::W, true,
       "TTranslateF", 1, M::Transform},
      {"AInputPointRelToExist", "Input point - relative to existing", "Input point - relative to existing", R::W,
       true, "TInputPointF", 2, M::Shell},
      {"ADXF_MRDX", "DXF->MRDX", "", R::J, false, "TDXF_MRDXF", -1, M::Exchange},
      {"ACylinderFit", "Cylinder Fit -flexible", "Cylinder Fit", R::W, true, "TCylinderFitF", -1, M::Fits},
      {"AExtendLine", "Extend line", "Extend line", R::W, true, "TExtendLineF", -1, M::Fits},
      {"AOldToDKP", "Old File->DKP", "Old File->DKP", R::Always, true, "TConvertOldFilesF", -1, M::Exchange},
      {"AReadOBS", "Read ARAY File", "Read ARAY File", R::J, true, "TObsbiegDKF", -1, M::Exchange},
      {"Action1", "Distance", "Distance", R::W, true, "TDistanceF", -1, M::Fits},
      {"ASubJobConfF", "Job configuration", "Job configuration", R::V, true, "TSubJobConfF", -1, M::Shell},
      {"AJobConfF", "Job configuration", "Job configuration", R::V, false, "", -1, M::Shell},
      {"AFlangeEditor", "Flanges Editor", "Flange Editor", R::Always, false, "TFlangeEditorF", -1, M::Flanges},
      {"APrzerwijTool", "", "", R::Always, false, "", -1, M::Shell},
      {"WindowTileVertical1", "Tile &Vertically", "Tile &Vertically", R::WindowCommands, false, "", -1, M::Shell},
  };
  for (const Row& r : rows) {
    const TCommandDef* c = FindCommand(r.name);
    ASSERT_NE(c, nullptr) << r.name;
    EXPECT_STREQ(c->Caption, r.caption) << r.name;
    EXPECT_STREQ(c->Hint, r.hint) << r.name;
    EXPECT_EQ(c->Rule, r.rule) << r.name;
    EXPECT_EQ(c->PreparesAction, r.prepares) << r.name;
    EXPECT_STREQ(c->DialogClass, r.dialog) << r.name;
    EXPECT_EQ(c->Page, r.page) << r.name;
    EXPECT_EQ(c->Module, r.module) << r.name;
  }
  // Visibility rules are separate from enable rules: AExportFlangesInfo is enabled by
  // ExtensionTSExport but shown by ExtensionTS.
  EXPECT_EQ(FindCommand("AExportFlangesInfo")->Visible, TVisibleRule::ExtensionTS);
  EXPECT_EQ(FindCommand("ASpoolTransform")->Visible, TVisibleRule::ExtensionTS);
  EXPECT_EQ(FindCommand("AGSI_OBSCust")->Visible, TVisibleRule::CustomConverter);
  EXPECT_EQ(FindCommand("AFileOpen1")->Visible, TVisibleRule::Always);
}

TEST(CommandTable, ModelessToolDialogsEndPickingAndSelectionCommandsDoNot) {
  for (const TCommandDef& c : CommandTable()) {
    // The kind fixes PreparesAction for four kinds: tool dialogs and file commands set it, point
    // and MDI window commands clear it, and other kinds may have either.
    if (c.Kind == TCommandKind::ToolDialog || c.Kind == TCommandKind::FileCommand) {
      EXPECT_TRUE(c.PreparesAction) << c.Name;
    }
    if (c.Kind == TCommandKind::PointWindow || c.Kind == TCommandKind::MdiWindow) {
      EXPECT_FALSE(c.PreparesAction) << c.Name;
    }
    // Both dialog kinds must name the dialog class they open.
    if (c.Kind == TCommandKind::ToolDialog || c.Kind == TCommandKind::PagedDialog) {
      EXPECT_NE(std::string(c.DialogClass), "") << c.Name;
    }
  }
}

TEST(MainMenu, ItemsNameExistingActionsWithTheirCaptions) {
  const auto& menu = MainMenuDef();
  std::vector<std::string> top;
  for (const TMenuItemDef& m : menu) top.push_back(m.Caption);
  EXPECT_EQ(top, (std::vector<std::string>{"&File", "Tools", "Edit points", "Calculations", "Configuration",
                                            "&Window", "&Help"}));

  std::map<std::string, int> seen;
  std::vector<const TMenuItemDef*> all;
  CollectMenuActions(menu, seen, all);
  // An item is either a separator with no action and no children, a sub-menu with no action and
  // some children, or a leaf whose action names a table entry.
  for (const TMenuItemDef* m : all) {
    if (m->Separator) {
      EXPECT_STREQ(m->Action, "");
      EXPECT_TRUE(m->Items.empty());
      continue;
    }
    if (!*m->Action) {
      EXPECT_FALSE(m->Items.empty()) << "empty sub-menu " << m->Caption;
      continue;
    }
    const TCommandDef* c = FindCommand(m->Action);
    ASSERT_NE(c, nullptr) << "menu item names unknown action " << m->Action;
    EXPECT_TRUE(m->Items.empty());
    // OwnCaption is checked both ways: a flagged item must differ from its command's caption, an
    // unflagged one must match it exactly.
    if (m->OwnCaption) {
      EXPECT_STRNE(m->Caption, c->Caption) << m->Action;
    } else {
      EXPECT_STREQ(m->Caption, c->Caption) << m->Action;
    }
  }
  // seen counts references over the whole tree, so a command may appear in one place only.
  for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name << " appears twice in the menus";

  // Only "Export to scanner" carries a caption of its own.
  int own = 0;
  for (const TMenuItemDef* m : all)
    if (m->OwnCaption) {
      ++own;
      EXPECT_STREQ(m->Action, "ASaveAsKFile");
      EXPECT_STREQ(m->Caption, "Export to scanner");
    }
  EXPECT_EQ(own, 1);

  // The actions that no menu shows.
  std::set<std::string> unlisted;
  // Commands reached by no menu item; the fixed set fails if a new command gets no menu item or
  // one of these is put into a menu.
  for (const TCommandDef& c : CommandTable())
    if (!seen.count(c.Name)) unlisted.insert(c.Name);
  EXPECT_EQ(unlisted, (std::set<std::string>{"Action1", "ASelectEvenOdd", "AFilteringTool", "ASelectDeselect",
                                             "ASelectDeselectAll", "ASetFocusOnList", "AJobConfF", "AYourNameF",
                                             "ACloseActiveWindow", "APrzerwijTool", "AOrderChange"}));

  // The window list follows the five arrangement commands.
  EXPECT_TRUE(menu[5].WindowList);
  // menu[5] is the Window menu by the top-level order checked above, and only it carries the
  // window list.
  EXPECT_EQ(ActionsOf(menu[5]), (std::vector<std::string>{"WindowCascade1", "WindowTileHorizontal1",
                                                          "WindowTileVertical1", "WindowMinimizeAll1",
                                                          "WindowArrange1"}));
  for (size_t i = 0; i < menu.size(); ++i) {
    if (i != 5) {
      EXPECT_FALSE(menu[i].WindowList) << menu[i].Caption;
    }
  }
}

TEST(MainMenu, SubMenusKeepTheirOrder) {
  const auto& menu = MainMenuDef();
  // FindSubMenu searches the whole tree, so the Export sub-menu is found at any depth.
  const TMenuItemDef* exp = FindSubMenu(menu, "Export");
  ASSERT_NE(exp, nullptr);
  EXPECT_EQ(ActionsOf(*exp), (std::vector<std::string>{"AExportDXF", "ASaveAsKFile", "AExportTXT", "AExportM01",
                                                       "AExportToSC4W", "AExportFlangesInfo"}));
  const TMenuItemDef* datum = FindSubMenu(menu, "Datum");
  ASSERT_NE(datum, nullptr);
  EXPECT_EQ(ActionsOf(*datum), (std::vector<std::string>{"ADatumSet", "ADatumRestore", "ADatumRemove"}));

  // The File menu ends with a separator and Exit.
  const auto& file = menu[0].Items;
  ASSERT_GE(file.size(), 2u);
  // The second-to-last File item is the separator before Exit.
  EXPECT_TRUE(file[file.size() - 2].Separator);
  EXPECT_STREQ(file.back().Action, "FileExit1");
}

TEST(ToolBars, ButtonsAndDropDownsNameExistingActions) {
  const auto& bars = ToolBarDefs();
  std::vector<std::string> captions;
  for (const TToolBarDef& b : bars) captions.push_back(b.Caption);
  EXPECT_EQ(captions,
            (std::vector<std::string>{"File", "Selection", "Edit points", "Filtering", "Calculations"}));

  std::map<std::string, std::vector<std::string>> dropDowns;
  for (const TToolBarDef& b : bars)
    for (const TToolButtonDef& btn : b.Buttons) {
      EXPECT_NE(FindCommand(btn.Action), nullptr) << btn.Action;
      // A button names a popup menu exactly when it has drop-down entries.
      EXPECT_EQ(std::string(btn.PopupMenu).empty(), btn.DropDown.empty()) << btn.Action;
      for (const char* a : btn.DropDown) {
        EXPECT_NE(FindCommand(a), nullptr) << a;
        // Entries are gathered per popup name, so buttons sharing a popup would add to one list.
        dropDowns[btn.PopupMenu].push_back(a);
      }
    }
  // Each drop-down offers the same variants as the matching sub-menu.
  const auto& menu = MainMenuDef();
  // skip drops leading entries of the sub-menu: for Input point, Translate and Rotate the first
  // sub-menu entry is not in the drop-down, while Sort offers all of its entries.
  auto variants = [&](const char* sub, size_t skip) {
    auto a = ActionsOf(*FindSubMenu(menu, sub));
    return std::vector<std::string>(a.begin() + skip, a.end());
  };
  EXPECT_EQ(dropDowns["PInputPoint"], variants("Input point", 1));
  EXPECT_EQ(dropDowns["PopupMenuTranslate"], variants("Translate", 1));
  EXPECT_EQ(dropDowns["PopupMenuRotate"], variants("Rotate", 1));
  EXPECT_EQ(dropDowns["PopupMenuOrder"], variants("Sort", 0));
  // Exactly four popups exist, so a new drop-down needs its own expectation here.
  EXPECT_EQ(dropDowns.size(), 4u);

  // bars[4] is Calculations and bars[3] is Filtering, by the caption order checked above.
  ASSERT_EQ(bars[4].Buttons.size(), 8u);
  EXPECT_STREQ(bars[4].Buttons.back().Action, "ACylinderFit");
  EXPECT_STREQ(bars[3].Buttons.back().Action, "AOrderChange");
}
