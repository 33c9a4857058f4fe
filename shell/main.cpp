#include "FlangesModule.h"
#include "MAIN.h"
#include "Startup.h"

int main(int argc, char** argv) {
  // Each module's dialogs join the main window here (AddModule).
  AddModule(RegisterFlangesModule);
  return RunMeridex(argc, argv);
}
