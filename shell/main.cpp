#include "Startup.h"

int main(int argc, char** argv) { return RunMeridex(argc, argv); }
