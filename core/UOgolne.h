#pragma once
// General helpers: number text with the current sub-job's precision, padding,
// patterns, file names, dates, folders, the converter start and 3D vectors.
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The program's version, as the title, the About box, logs and saved files show it.
inline constexpr char ProgramVersion[] = "1.66c";
// "MERIDEX ver. " + ProgramVersion: the start of the window title and of every log.
std::string VersionTitle();

// Fixed decimals of the current sub-job (12 significant digits at most).
std::string FloatToStrPrec(long double Value);      // Precision decimals
std::string FloatToStrPrec4(long double Value);     // Precision + 4 decimals
std::string FloatToStrPrecPad(long double Value);   // FloatToStrPrec, PadLeft to 12
std::string FloatToStrPrecDefl(long double Value);  // PrecisionDefl decimals

// Width counts characters; the text is never cut.
std::string PadLeft(std::string_view S, int Width);
// PadLeft(S, Width) appended to Out, without a temporary (for long runs of lines).
void AppendPadLeft(std::string& Out, std::string_view S, int Width);
std::string PadLeftBracketed(std::string_view S, int Width);

// "^" + S + "$" with a "." before every "*"; nothing else is escaped.
std::string WildcardToRegex(std::string_view S);

// File name without folder and without its last extension.
std::string ExtractFileNameNoExt(std::string_view FileName);

using TDate = std::chrono::year_month_day;

class EDateError : public std::runtime_error {
 public:
  EDateError() : std::runtime_error("Date Error") {}
};

std::string DateToStrDMY(const TDate& Date);  // dd-mm-yyyy
TDate StrToDateDMY(std::string_view S);       // throws EDateError
TDate Today();

// Attribute masks of ListFilesRecursive: a folder, or a regular file.
constexpr int faDirectory = 16;
constexpr int faAnyFile = 47;

// Adds Dir/name for every entry of Dir matching Attr (sorted by name), then
// descends into each listed entry. Symbolic links are not followed.
void ListFilesRecursive(std::vector<std::string>& List, const std::string& Dir, const std::string& Extra, int Attr);

// Recreates every folder below SourceDir under DestDir; with Mode 63 also
// copies the files inside those folders (overwriting; a failed copy of one
// file does not stop the others). Files directly in SourceDir are not copied.
// False when a file could not be copied; a folder that cannot be made throws.
bool CopyFolderTree(const std::string& SourceDir, const std::string& DestDir, int Mode);

// Starts an external converter with its parameter file as the one argument,
// the converter's folder as working folder, without waiting. A missing or not
// executable program gives "There is no converter installed.". True when the
// program was started.
bool RunConverter(const std::string& ExeFile, const std::string& Params);

class EVectorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Zero-length vectors raise EVectorError: no NaN flows on.
bool VectorsParallel(long double A1, long double A2, long double A3, long double B1, long double B2, long double B3,
                     long double Tolerance);
void NormalizeVector(double& X, double& Y, double& Z);
void CrossProduct(long double& X, long double& Y, long double& Z, long double A1, long double A2, long double A3,
                  long double B1, long double B2, long double B3);
long double AngleBetweenVectors(long double A1, long double A2, long double A3, long double B1, long double B2,
                                long double B3);
void RotatePointAboutAxis(long double& X, long double& Y, long double& Z, long double P1, long double P2,
                          long double P3, long double U1, long double U2, long double U3, long double Angle);
