#include "UObiekty.h"

TMngOb MngOb;
std::string SurveyDir;
