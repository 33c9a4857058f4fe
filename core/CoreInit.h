#pragma once
// Creates the global objects of the point-data layer in their fixed order:
// settings (read from Configuration.ini), the job manager, the number order.
// Called once by start-up; tests call it again to start from a clean state.
void InitCoreGlobals();
