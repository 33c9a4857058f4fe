#pragma once
// Setting and clearing the Selected flag of points by number or code
// pattern, flange or circle number and parity; copying the selected points.
// Only Selected flags change: no log line, no modified flag.
#include <string>

#include "UPunkty.h"

void DeselectAllPoints(TLstPkt& Points);
// Mask: "*" is any run of characters, other characters keep their
// regular-expression meaning; the whole number (or code) must match. A mask
// that does not compile, or is too complex to search (pathological
// backtracking), gives "Wrong regular expression" and changes nothing.
void SelectPointsByNumber(TLstPkt& Points, const std::string& Mask, bool Value);
void SelectPointsByCode(TLstPkt& Points, const std::string& Mask, bool Value);
void SelectFlangePoints(TLstPkt& Points, const std::string& FlangeNo, bool Value);
void SelectCirclePoints(TLstPkt& Points, const std::string& CircleNo, bool Value);
void SelectPointsByParity(TLstPkt& Points, bool Even, bool Value, bool OnlySelected);
void GetSelectedPoints(const TLstPkt& Points, TLstPkt& Selected);
