#include "FitsModule.h"
#include "MAIN.h"
#include "MeasureDialogs.h"
#include "Startup.h"

int main(int argc, char** argv) {
  // Each module's dialogs join the main window here (AddModule).
  AddModule(RegisterFitsModule);
  AddModule(RegisterMeasureDialogs);
  return RunMeridex(argc, argv);
}
