/*
 * Holds descriptor tables for the flange, circle, plane, cylinder and line records and hands them
 * out as spans. A flange entry ties a field name to one member pointer of the matching kind, a
 * DkpLabel, and the optional-value, DkpSince and InDkp settings. The object tables are pairs of a
 * name and a member pointer. Small constexpr helpers build the common flange entries and wrappers
 * adjust them, so one entry reads as a chain of calls.
 */
#include "RecordFields.h"

namespace {

using K = TFlangeFieldKind;

// Each helper sets Kind to match the one member pointer it fills, and the other fields keep their
// defaults. Number and flag entries also carry a DkpLabel.
constexpr TFlangeField Txt(const char* name, std::string TFlange::*m) {
  return {.Name = name, .Kind = K::Text, .Text = m};
}
constexpr TFlangeField Pnt(const char* name, TPktXYZ TFlange::*m) {
  return {.Name = name, .Kind = K::Point, .Point = m};
}
constexpr TFlangeField Num(const char* name, long double TFlange::*m, const char* dkpLabel) {
  return {.Name = name, .Kind = K::Number, .Number = m, .DkpLabel = dkpLabel};
}
constexpr TFlangeField Flg(const char* name, bool TFlange::*m, const char* dkpLabel) {
  return {.Name = name, .Kind = K::Flag, .Flag = m, .DkpLabel = dkpLabel};
}
// Number fields only newer files hold.
constexpr TFlangeField Opt(TFlangeField f, long double def) {
  f.Optional = true;
  f.Default = def;
  return f;
}
// Since records the DkpSince version and OlderValue. Like Opt and MrdxOnly, it changes a copy
// taken by value, so the wrappers nest in any order, as in MrdxOnly(Opt(Num(...), 0)).
constexpr TFlangeField Since(TFlangeField f, int version, long double older) {
  f.DkpSince = version;
  f.OlderValue = older;
  return f;
}
constexpr TFlangeField MrdxOnly(TFlangeField f) {
  f.InDkp = false;
  return f;
}

// FlangeFields hands out the entries in this order. PCDcalc is optional with default 0, is kept
// out of DKP and has an empty label. NoBolt and BoltSquare are integer entries written with
// designators, which C++ requires in member declaration order, so .Optional must stay before
// .Default and .InDkp. BoltSquare defaults to 2 and is not in DKP. RadialOffset and PlaneOffset
// are optional with default 0, and for DKP versions before 3 they take 0.
const TFlangeField kFields[] = {
    Txt("Name", &TFlange::Name),
    Txt("No", &TFlange::No),
    Pnt("TP", &TFlange::TP),
    Pnt("BP", &TFlange::BP),
    Pnt("SrFace", &TFlange::SrFace),
    Num("Dia", &TFlange::Dia, "   Dia"),
    Num("DiaRF", &TFlange::DiaRF, "   DiaRF"),
    Num("Thc", &TFlange::Thc, "   Thc"),
    Num("ThcRF", &TFlange::ThcRF, "   ThcRF"),
    Num("ThcLAP", &TFlange::ThcLAP, "   ThcLAP"),
    Num("DiaBolt", &TFlange::DiaBolt, "   DiaBolt"),
    Num("PCD", &TFlange::PCD, "   PCD"),
    MrdxOnly(Opt(Num("PCDcalc", &TFlange::PCDcalc, ""), 0)),
    {.Name = "NoBolt", .Kind = K::Integer, .Integer = &TFlange::NoBolt, .DkpLabel = "   NoBolt"},
    Txt("ScriptAs", &TFlange::ScriptAs),
    Num("HzDeflDl", &TFlange::HzDeflDl, "   HzDeflDist"),
    Num("VDeflDl", &TFlange::VDeflDl, "   VDeflDist"),
    Num("NDeflDl", &TFlange::NDeflDl, "   NDeflDist"),
    Num("EDeflDl", &TFlange::EDeflDl, "   EDeflDist"),
    Num("HzDefl", &TFlange::HzDefl, "   HzDefl"),
    Num("VDefl", &TFlange::VDefl, "   VDefl"),
    Num("NDefl", &TFlange::NDefl, "   NDefl"),
    Num("EDefl", &TFlange::EDefl, "   EDefl"),
    Flg("ShowHzVDefl", &TFlange::ShowHzVDefl, " Show_Hz_V_Defl"),
    Flg("ShowNEDefl", &TFlange::ShowNEDefl, " Show_N_E_Defl"),
    // The first DKP blocks had no design bearings: 999 marks them unknown.
    Since(Num("DesignedHzBrg", &TFlange::DesignedHzBrg, " DesignHzBrg"), 2, 999),
    Since(Num("DesignedVBrg", &TFlange::DesignedVBrg, " DesignVBrg"), 2, 999),
    Num("MeanBHCorr", &TFlange::MeanBHCorr, "   MeanBHCorr"),
    Num("OPCRCorr", &TFlange::OPCRCorr, "   MeanBHCorrDist"),
    {.Name = "BoltSquare", .Kind = K::Integer, .Integer = &TFlange::BoltSquare, .Optional = true, .Default = 2,
     .InDkp = false},
    Txt("FlType", &TFlange::FlType),
    Txt("FlClass", &TFlange::FlClass),
    Txt("FlFace", &TFlange::FlFace),
    Txt("FlEnd", &TFlange::FlEnd),
    Txt("FlSize", &TFlange::FlSize),
    Flg("Mirrored", &TFlange::Mirrored, " Mirrored"),
    Num("Gap", &TFlange::Gap, "  Gap"),
    Since(Opt(Num("RadialOffset", &TFlange::RadialOffset, "  Radial offset"), 0), 3, 0),
    Since(Opt(Num("PlaneOffset", &TFlange::PlaneOffset, "  Plane offset"), 0), 3, 0),
};

// The circle, plane and cylinder tables have seven entries each and the line table six.
const TObjectField<TCircle> kCircleFields[] = {{"X", &TCircle::X},   {"Y", &TCircle::Y},   {"Z", &TCircle::Z},
                                               {"vX", &TCircle::vX}, {"vY", &TCircle::vY}, {"vZ", &TCircle::vZ},
                                               {"R", &TCircle::R}};
const TObjectField<TPlane> kPlaneFields[] = {{"X", &TPlane::X},   {"Y", &TPlane::Y},   {"Z", &TPlane::Z},
                                             {"vX", &TPlane::vX}, {"vY", &TPlane::vY}, {"vZ", &TPlane::vZ},
                                             {"Limit", &TPlane::Limit}};
const TObjectField<TCylinder> kCylinderFields[] = {{"X1", &TCylinder::X1}, {"Y1", &TCylinder::Y1},
                                                   {"Z1", &TCylinder::Z1}, {"X2", &TCylinder::X2},
                                                   {"Y2", &TCylinder::Y2}, {"Z2", &TCylinder::Z2},
                                                   {"R", &TCylinder::R}};
const TObjectField<TLine> kLineFields[] = {{"X1", &TLine::X1}, {"Y1", &TLine::Y1}, {"Z1", &TLine::Z1},
                                           {"X2", &TLine::X2}, {"Y2", &TLine::Y2}, {"Z2", &TLine::Z2}};

}  // namespace

// Each accessor returns a span over a static array, so the span stays valid for the whole run and
// nothing is copied.
std::span<const TFlangeField> FlangeFields() { return kFields; }
std::span<const TObjectField<TCircle>> CircleFields() { return kCircleFields; }
std::span<const TObjectField<TPlane>> PlaneFields() { return kPlaneFields; }
std::span<const TObjectField<TCylinder>> CylinderFields() { return kCylinderFields; }
std::span<const TObjectField<TLine>> LineFields() { return kLineFields; }
