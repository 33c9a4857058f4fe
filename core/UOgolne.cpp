/*
 * Text and math helpers shared by the program. The number formatters take their decimals from
 * MngOb.CurrentSubJob, so their output follows whichever sub-job is current. Padding counts UTF-8
 * characters, not bytes. Folder listing and CopyFolderTree prepare sub-job folders from a
 * template, and RunConverter starts an external program without waiting for it. The vector
 * functions work in long double and raise EVectorError on zero or non-finite lengths.
 */
#include "UOgolne.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "Dialogs.h"
#include "FileSys.h"
#include "NumText.h"
#include "Process.h"
#include "TextCodec.h"
#include "UObiekty.h"

std::string VersionTitle() { return std::string("MERIDEX ver. ") + ProgramVersion; }

// With Precision 2, 3.14159 becomes "3.14"; FloatToStrPrec4 would give six decimals.
std::string FloatToStrPrec(long double Value) { return FormatFixed(Value, MngOb.CurrentSubJob.Precision); }
std::string FloatToStrPrec4(long double Value) { return FormatFixed(Value, MngOb.CurrentSubJob.Precision + 4); }
std::string FloatToStrPrecPad(long double Value) { return PadLeft(FloatToStrPrec(Value), 12); }
std::string FloatToStrPrecDefl(long double Value) { return FormatFixed(Value, MngOb.CurrentSubJob.PrecisionDefl); }

std::string PadLeft(std::string_view S, int Width) {
  // Characters, not bytes: "ąb" has length 2, so PadLeft("ąb", 4) adds 2 spaces.
  long len = static_cast<long>(Utf8Length(S));
  if (Width <= len) return std::string(S);
  return std::string(static_cast<size_t>(Width - len), ' ') + std::string(S);
}

void AppendPadLeft(std::string& Out, std::string_view S, int Width) {
  const long len = static_cast<long>(Utf8Length(S));
  if (Width > len) Out.append(static_cast<size_t>(Width - len), ' ');
  Out.append(S);
}

std::string PadLeftBracketed(std::string_view S, int Width) {
  long len = static_cast<long>(Utf8Length(S));
  if (Width <= len) return std::string(S);
  // The two angle brackets count toward Width: S "12" with Width 6 gives 2 spaces and then "<12>".
  long spaces = std::max<long>(0, Width - len - 2);
  return std::string(static_cast<size_t>(spaces), ' ') + "<" + std::string(S) + ">";
}

std::string WildcardToRegex(std::string_view S) {
  std::string r = "^";
  for (char c : S) {
    // Only "*" becomes ".*": "*.TXT" gives "^.*.TXT$".
    if (c == '*') r += '.';
    r += c;
  }
  return r + "$";
}

std::string ExtractFileNameNoExt(std::string_view FileName) {
  size_t sep = FileName.find_last_of("/\\");
  std::string_view name = sep == std::string_view::npos ? FileName : FileName.substr(sep + 1);
  // Only the last dot counts: "dir/b.c.txt" gives "b.c", and ".keep" gives an empty name.
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::string(name);
  return std::string(name.substr(0, dot));
}

std::string DateToStrDMY(const TDate& Date) {
  // Day 5, month 3 become "05" and "03"; the year is not padded.
  auto two = [](unsigned v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return two(static_cast<unsigned>(Date.day())) + "-" + two(static_cast<unsigned>(Date.month())) + "-" +
         std::to_string(static_cast<int>(Date.year()));
}

TDate StrToDateDMY(std::string_view S) {
  while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
  while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
  if (S.size() < 10) throw EDateError();
  int d = 0, m = 0, y = 0;
  // Day from positions 0-1, month from 3-4 and year from 6-9; the separators at 2 and 5 and any
  // text after position 9 are not checked.
  if (!ParseInt(S.substr(0, 2), d) || !ParseInt(S.substr(3, 2), m) || !ParseInt(S.substr(6, 4), y))
    throw EDateError();
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) throw EDateError();
  TDate date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
             std::chrono::day(static_cast<unsigned>(d))};
  // ok() rejects days past the month's end, such as day 31 of month 4.
  if (!date.ok()) throw EDateError();
  return date;
}

TDate Today() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // The local time zone gives the date; tm_year counts from 1900 and tm_mon from 0, hence the
  // offsets below.
  localtime_r(&t, &local);
  return TDate{std::chrono::year(local.tm_year + 1900), std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
               std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

void ListFilesRecursive(std::vector<std::string>& List, const std::string& Dir, const std::string& Extra, int Attr) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(Dir, ec), end; !ec && it != end; it.increment(ec)) {
    // A failed status read sets ec, which ends the loop and leads to the throw below.
    auto st = it->symlink_status(ec);
    bool match = (fs::is_directory(st) && (Attr & faDirectory)) || (fs::is_regular_file(st) && (Attr & faAnyFile));
    if (match) names.push_back(it->path().filename().string());
  }
  if (ec) throw FileError("Cannot list " + Dir);
  std::sort(names.begin(), names.end());
  // All entries of this level come first, then each subfolder's contents in name order.
  for (const auto& n : names) List.push_back(Dir + "/" + n);
  for (const auto& n : names) {
    // Only folders are descended into; a file name listed with faAnyFile fails this test.
    if (FolderExists(Dir + "/" + n)) ListFilesRecursive(List, Dir + "/" + n, Extra, Attr);
  }
}

bool CopyFolderTree(const std::string& SourceDir, const std::string& DestDir, int Mode) {
  bool copied = true;
  std::vector<std::string> folders;
  ListFilesRecursive(folders, SourceDir, "", faDirectory);
  for (const auto& folder : folders) {
    // Every listed path begins with SourceDir, so this is the part below it.
    std::string rel = folder.substr(SourceDir.size());  // begins with "/"
    fs::create_directories(DestDir + rel);  // throws on failure; the caller reports it
    // Any mode other than 63 recreates the folders only.
    if (Mode != 63) continue;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (fs::is_regular_file(it->symlink_status(ec))) files.push_back(it->path().filename().string());
    for (const auto& f : files) {
      if (f == ".keep") continue;  // an empty marker that only keeps a template folder in place
      std::error_code cec;
      fs::copy_file(folder + "/" + f, DestDir + rel + "/" + f, fs::copy_options::overwrite_existing, cec);
      if (cec) copied = false;
    }
  }
  return copied;
}

bool RunConverter(const std::string& ExeFile, const std::string& Params) {
  // A relative name is taken from the program folder, not from the current working folder.
  fs::path exe = fs::path(ExeFile).is_absolute() ? fs::path(ExeFile) : ProgramFolder() / ExeFile;
  if (!IsExecutableFile(exe)) {
    ShowMessage("There is no converter installed.");
    return false;
  }
  ProcessRequest r;
  r.program = exe;
  // Params is passed as one argument even when it contains spaces.
  r.args = {Params};
  r.workDir = exe.parent_path();
  std::string error;
  if (!StartProcess(r, error)) {
    ShowMessage("ERROR - cannot start " + exe.string() + ": " + error);
    return false;
  }
  return true;
}

namespace {
long double Length3(long double a, long double b, long double c) { return std::sqrt(a * a + b * b + c * c); }
void RequireNonZero(long double len) {
  // Written as !(len > 0) so a NaN length fails too, since every comparison with NaN is false.
  if (!(len > 0) || !std::isfinite(len)) throw EVectorError("ERROR - zero-length vector");
}
}  // namespace

bool VectorsParallel(long double A1, long double A2, long double A3, long double B1, long double B2, long double B3,
                     long double Tolerance) {
  long double la = Length3(A1, A2, A3), lb = Length3(B1, B2, B3);
  RequireNonZero(la);
  RequireNonZero(lb);
  A1 /= la, A2 /= la, A3 /= la;
  // After normalizing, the cross product's length is the sine of the angle, so Tolerance bounds
  // that sine. Opposite directions also count: (1,0,0) and (-2,0,0) give a zero cross product and
  // true.
  B1 /= lb, B2 /= lb, B3 /= lb;
  long double x, y, z;
  CrossProduct(x, y, z, A1, A2, A3, B1, B2, B3);
  return Length3(x, y, z) <= Tolerance;
}

void NormalizeVector(double& X, double& Y, double& Z) {
  long double len = Length3(X, Y, Z);
  RequireNonZero(len);
  X = static_cast<double>(X / len);
  Y = static_cast<double>(Y / len);
  Z = static_cast<double>(Z / len);
}

void CrossProduct(long double& X, long double& Y, long double& Z, long double A1, long double A2, long double A3,
                  long double B1, long double B2, long double B3) {
  X = A2 * B3 - A3 * B2;
  Y = A3 * B1 - A1 * B3;
  Z = A1 * B2 - A2 * B1;
}

long double AngleBetweenVectors(long double A1, long double A2, long double A3, long double B1, long double B2,
                                long double B3) {
  long double la = static_cast<double>(Length3(A1, A2, A3));
  long double lb = static_cast<double>(Length3(B1, B2, B3));
  RequireNonZero(la);
  RequireNonZero(lb);
  long double dot = A1 * B1 + A2 * B2 + A3 * B3;
  // Rounding can push the dot product past la*lb for equal directions; the result is then 0
  // instead of a NaN from the square root.
  if (dot > la * lb) return 0;
  long double x = std::clamp(dot / (la * lb), -1.0L, 1.0L);
  // sqrt((1+x)(1-x)) is the sine, and atan2 of sine and cosine stays accurate near 0 and pi, where
  // acos loses precision. For x = 0 it gives pi/2.
  return std::atan2(std::sqrt((1 + x) * (1 - x)), x);
}

void RotatePointAboutAxis(long double& X, long double& Y, long double& Z, long double P1, long double P2,
                          long double P3, long double U1, long double U2, long double U3, long double Angle) {
  long double uu = U1 * U1 + U2 * U2 + U3 * U3;
  RequireNonZero(uu);
  // Q is the foot of P on the axis through the origin along U; V is P's offset from the axis.
  long double t = (P1 * U1 + P2 * U2 + P3 * U3) / uu;
  long double Q1 = t * U1, Q2 = t * U2, Q3 = t * U3;
  long double V1 = P1 - Q1, V2 = P2 - Q2, V3 = P3 - Q3;
  long double W1, W2, W3;
  CrossProduct(W1, W2, W3, V1, V2, V3, U1, U2, U3);
  long double r = Length3(V1, V2, V3), m = Length3(W1, W2, W3);
  // A point on the axis stays where it is; this also avoids dividing by m = 0 below.
  if (std::fabs(r) < 1e-9L) {
    X = P1, Y = P2, Z = P3;
    return;
  }
  // W lies perpendicular to both V and U, and r/m scales it to the length of V, so c*V + s*W turns
  // V by Angle in the plane normal to the axis.
  long double c = std::cos(Angle), s = std::sin(Angle) * (r / m);
  X = Q1 + c * V1 + s * W1;
  Y = Q2 + c * V2 + s * W2;
  Z = Q3 + c * V3 + s * W3;
}
