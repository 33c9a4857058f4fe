#include "MAIN.h"
#include "Startup.h"
#include "TransformModule.h"

int main(int argc, char** argv) {
  // Each module's dialogs join the main window here (AddModule).
  AddModule(RegisterTransformModule);
  return RunMeridex(argc, argv);
}
