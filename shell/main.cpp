#include "ExchangeModule.h"

#include "FitsModule.h"
#include "MAIN.h"
#include "MeasureDialogs.h"
#include "Startup.h"

int main(int argc, char** argv) {
  // Each module's dialogs join the main window here (AddModule).
  AddModule(RegisterExchangeModule);

  AddModule(RegisterFitsModule);
  AddModule(RegisterMeasureDialogs);
  return RunMeridex(argc, argv);
}
