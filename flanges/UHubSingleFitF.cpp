/*
 * Defines the global pointer to the Single Hub Fit window; it starts null.
 */
#include "UHubSingleFitF.h"

THubSingleFitF* HubSingleFitF = nullptr;
