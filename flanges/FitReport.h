#pragma once
// Pieces the flange and hub stores share: the report's table lines, the
// removal of older results under the same numbers, and taking the code off
// points left out of a fit.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FlangeFit.h"
#include "UPlikPTS.h"

namespace fitreport {
std::string P(long double x);  // the job's precision
std::string D(long double x);  // the job's deflection precision
long double Deg(long double rad);
std::string F(long double rad);  // degrees, 4 decimals
std::string Pad(const std::string& s, int w);
std::string PointHeader();
std::string PointLine(const TPktXYZ& p);
std::string AxisLine(const char* label, const TPktXYZ& p);
std::string Row(const std::string& label, const std::string& a, const std::string& b = "");
std::string DistLabel(const TFlange& f);
std::string MeanCorrLine(long double meanCorr, long double arc);
std::string Dim(const char* label, const std::string& calc, long double design);
// The ON points, their residuals, the statistics and the bearing spread.
void CircleBlock(std::vector<std::string>& L, const TLstPkt& Points, const std::vector<TFaceResidual>& Residuals,
                 const TCircleStats& Stats);
// The "NON STANDARD DESIGN BEARING !!!" rule of a horizontal and of a vertical axis.
bool NonStandardHorizontal(long double DesignHz, long double DesignV);
bool NonStandardVertical(long double DesignHz, long double DesignV);
// The unmirrored partner's block; Defl2D printed for a horizontal one when given.
void PartnerBlock(std::vector<std::string>& L, const TFlange& Partner, std::optional<long double> Defl2D,
                  bool MeanCorr);
}  // namespace fitreport

// The first point of each number and the first flange of the TP number,
// then the same with a trailing "M" toggled.
void RemoveOlderResults(TPlikPTS& Doc, const std::string& TPNumber, const std::string& OENumber);
// Where "Code has been removed from points:" goes: before the first point of
// the list (a hub's circle), or before the first point whose code is
// actually taken off (a flange: no line when none is found).
enum class TUncodeHeading { BeforeFirstPoint, BeforeFirstUncoded };
// Each point (with the name shown when it is missing) loses its code in the
// document; the log lists them under "Code has been removed from points:".
void UncodePoints(TPlikPTS& Doc, const std::vector<std::pair<TPktXYZ, std::string>>& Points,
                  TUncodeHeading Heading = TUncodeHeading::BeforeFirstPoint);
