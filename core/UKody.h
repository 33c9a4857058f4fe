#pragma once
// Point-code patterns of the firm: what a measured point is (flange face,
// bolt, circle, control, station, plane, bolt plane) and the flange or circle
// number carried inside its code.
//
// Pattern syntax: every character stands for itself, except "^" followed by a
// digit d, which stands for a run of d wildcard characters (the number part):
// "^21" is two wildcards followed by "1". Positions count characters.
#include <array>
#include <string>

// Pattern numbers, in the order of the firm's setup file.
enum TCodePatternNo : int {
  cpFace1 = 1,
  cpFace2 = 2,
  cpFace3 = 3,
  cpBolt = 4,
  cpCircle = 5,
  cpControl = 6,
  cpStation = 7,
  cpPlane = 8,
  cpBoltPlane = 9,
};
constexpr int kCodePatternCount = 9;

// Indexed by pattern number 1 to 9; slot 0 is unused. Set by InitCodePatterns.
extern std::array<std::string, kCodePatternCount + 1> CodePatterns;
// Each pattern with its wildcard run written as "X".
extern std::array<std::string, kCodePatternCount + 1> CodeMasks;
// First and last character position (from 0) of the wildcard run in the mask;
// both -1 when the pattern has none ("^0" gives an empty run: End = Start - 1).
extern std::array<int, kCodePatternCount + 1> CodeNumberStart;
extern std::array<int, kCodePatternCount + 1> CodeNumberEnd;

// Copies the nine patterns of CompanySetup and parses them; a bad pattern is
// reported once and kept with what could be parsed.
void InitCodePatterns();
// Empties the tables (no code then matches a pattern with a wildcard).
void ResetCodePatterns();

// "Wrong CODE definition: <pattern>" when "^" is not followed by a digit;
// the outputs then keep what was set before the fault.
void ParseCodePattern(const std::string& Pattern, std::string& Mask, int& NumStart, int& NumEnd);

// Number 1 to 9 of the first pattern the code matches (exact length,
// case-sensitive, wildcards take any character), or -1. NumberPart gets the
// characters at the wildcard positions (empty without a match or a wildcard).
int ClassifyPointCode(const std::string& Code, std::string& NumberPart);
int GetCodePattern(const std::string& Code);
std::string GetCodeNumber(const std::string& Code);
bool IsFaceCode(const std::string& Code);    // patterns 1 to 3
bool IsBoltCode(const std::string& Code);    // pattern 4
bool IsCircleCode(const std::string& Code);  // pattern 5
bool IsPlaneCode(const std::string& Code);   // pattern 8

// The code of pattern PatternIndex carrying Number, zero-padded on the left to
// the wildcard width (a longer number is put in whole). A pattern without a
// wildcard gives its mask (the pattern itself) unchanged; an index outside 1
// to 9 gives an empty text.
std::string MakePointCode(int PatternIndex, const std::string& Number);
