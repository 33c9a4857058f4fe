/*
 * Creates each transformation dialog with the main window as parent, stores it in its global, and
 * registers command handlers. The two datum commands in the map run directly on the active point
 * window and then refresh its grid, while restore refreshes only when RestoreDatum reports true.
 * Each command-table entry whose dialog class is a key of the shows map opens that dialog, handing
 * the entry's page to the translate and rotate dialogs; entries naming other classes get no
 * handler here.
 */
#include "TransformModule.h"

#include <functional>
#include <map>
#include <string>

#include "CommandTable.h"
#include "MAIN.h"
#include "OrientationWidgets.h"
#include "TransformDialogs.h"
#include "UAbsRotF.h"
#include "UDatum.h"
#include "UMeanF.h"
#include "UNTransF2.h"
#include "UPointsF.h"
#include "URotateF.h"
#include "UScaleF.h"
#include "UTranslateF.h"
#include "USpoolComparisionF.h"
#include "USpoolTransformationF.h"

void RegisterTransformModule(TMainForm& main) {
  // The dialogs belong to this main window; the globals may be taken over by
  // a later one (tests make several).
  ListOfDuplicateControlPointsF = new TListOfDuplicateControlPointsF(&main);
  // The handlers capture these locals, not the globals, so they keep opening this main window's
  // dialogs after a later call replaces the globals.
  auto* absrot = AbsrotF = new TAbsrotF(&main);
  auto* spoolT = SpoolTransformationF = new TSpoolTransformationF(&main);
  auto* spoolC = SpoolComparisionF = new TSpoolComparisionF(&main);
  auto* translate = TranslateF = new TTranslateF(&main);
  auto* rotate = RotateF = new TRotateF(&main);
  auto* mean = MeanF = new TMeanF(&main);
  MeanPktF = new TMeanPktF(&main);
  auto* scale = ScaleF = new TScaleF(&main);
  auto* temp = TempF = new TTempF(&main);
  auto* many = NTransF2 = new TNTransF2(&main);
  std::map<std::string, std::function<void(int page)>> shows = {
      {"TAbsrotF", [absrot](int) { ShowToolWindow(absrot); }},
      {"TSpoolTransformationF", [spoolT](int) { ShowToolWindow(spoolT); }},
      {"TSpoolComparisionF", [spoolC](int) { ShowToolWindow(spoolC); }},
      {"TTranslateF", [translate](int page) { translate->ShowOnPage(page); }},
      {"TRotateF", [rotate](int page) { rotate->ShowOnPage(page); }},
      {"TMeanF", [mean](int) { ShowToolWindow(mean); }},
      {"TScaleF", [scale](int) { ShowToolWindow(scale); }},
      {"TTempF", [temp](int) { ShowToolWindow(temp); }},
      {"TNTransF2", [many](int) { ShowToolWindow(many); }},
  };
  // The datum commands act at once on the active point window.
  const std::map<std::string, void (TDatum::*)(TPlikPTS&)> datum = {
      {"ADatumSet", &TDatum::DefineDatum}, {"ADatumRemove", &TDatum::RemoveDatum}};
  for (const auto& [name, op] : datum)
    main.Handle(name, [op] {
      // With no active point window the command does nothing.
      if (TPointsF* w = ActiveWindow()) {
        (Datum.*op)(w->PlikPTS());
        w->RefreshGrid();
      }
    });
  main.Handle("ADatumRestore", [] {
    TPointsF* w = ActiveWindow();
    if (w && Datum.RestoreDatum(w->PlikPTS())) w->RefreshGrid();
  });
  for (const TCommandDef& def : CommandTable()) {
    auto it = shows.find(def.DialogClass);
    if (it == shows.end()) continue;
    // The page is copied into each handler, so every command opens its own page.
    const int page = def.Page;
    auto show = it->second;
    main.Handle(def.Name, [show, page] { show(page); });
  }
}
