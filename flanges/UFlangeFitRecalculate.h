#pragma once
// Fits every flange of one point window again through the flange-fit
// window, without questions; flanges failing a hard check stay as they were.
class TPointsF;
void RecalculateAllFlanges(TPointsF& Window);
