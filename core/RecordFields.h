#pragma once
// The fields of the flange and fitted-object records in the order the point
// files hold them, listed once: the MRDX and DKP readers and writers walk
// these tables.
#include <span>

#include "UPunkty.h"

enum class TFlangeFieldKind { Text, Point, Number, Integer, Flag };

struct TFlangeField {
  const char* Name;  // MRDX attribute; a point field's five attributes take it as prefix
  TFlangeFieldKind Kind;
  std::string TFlange::*Text = nullptr;
  TPktXYZ TFlange::*Point = nullptr;
  long double TFlange::*Number = nullptr;
  int TFlange::*Integer = nullptr;
  bool TFlange::*Flag = nullptr;
  // MRDX: a missing optional attribute gives Default.
  bool Optional = false;
  long double Default = 0;
  // DKP: whether the block holds the field, the text after a value or flag,
  // and the first block version with the field (older blocks give OlderValue).
  bool InDkp = true;
  const char* DkpLabel = "";
  int DkpSince = 1;
  long double OlderValue = 0;
};

// Every field except the bolt points, which follow in MRDX files only.
std::span<const TFlangeField> FlangeFields();

// A fitted object's numbers after its name ("No" in MRDX files), in file order.
template <typename T>
struct TObjectField {
  const char* attr;
  long double T::*member;
};
std::span<const TObjectField<TCircle>> CircleFields();
std::span<const TObjectField<TPlane>> PlaneFields();
std::span<const TObjectField<TCylinder>> CylinderFields();
std::span<const TObjectField<TLine>> LineFields();
