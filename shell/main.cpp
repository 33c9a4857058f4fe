#include "ExchangeModule.h"
#include "FitsModule.h"
#include "FlangesModule.h"
#include "MAIN.h"
#include "MeasureDialogs.h"
#include "Startup.h"
#include "TransformModule.h"
#include "USpoolComparisionF.h"

int main(int argc, char** argv) {
  // Each module's dialogs join the main window here.
  AddModule(RegisterFitsModule);
  AddModule(RegisterMeasureDialogs);
  AddModule(RegisterFlangesModule);
  AddModule(RegisterExchangeModule);
  AddModule(RegisterTransformModule);
  // The spool comparison draws its deflection arrows through the DXF export.
  AddModule([](TMainForm& m) { SpoolDxfExport = ActiveWindowDxfExport(m); });
  return RunMeridex(argc, argv);
}
