#include "ExchangeModule.h"
#include "FitsModule.h"
#include "FlangesModule.h"
#include "MAIN.h"
#include "MeasureDialogs.h"
#include "Startup.h"
#include "TransformModule.h"

int main(int argc, char** argv) {
  // Each module's dialogs join the main window here.
  AddModule(RegisterFitsModule);
  AddModule(RegisterMeasureDialogs);
  AddModule(RegisterFlangesModule);
  AddModule(RegisterExchangeModule);
  AddModule(RegisterTransformModule);
  return RunMeridex(argc, argv);
}
