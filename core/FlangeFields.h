#pragma once
// The fields of a flange record in the order the point files hold them,
// listed once: the MRDX and DKP readers and writers all walk this table.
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
