#include "UHubFitF.h"

THubFitF* HubFitF = nullptr;
