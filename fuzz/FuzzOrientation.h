#pragma once
// Shared by the fuzz targets of the orientations: the file under test as a
// point file, and a document measured in another frame that the file's
// points can orient.
#include <cmath>
#include <string>

#include "FuzzDocument.h"

// The input as a point file (MRDX when it begins with "<", else DKP) read
// into Doc as an open would read it.
inline bool LoadPointFileInput(const uint8_t* data, size_t size, const std::string& stem, TPlikPTS& Doc) {
  const auto path = ScratchFile(stem + (size > 0 && data[0] == '<' ? ".MRDX" : ".DKP"));
  WriteBytes(path, data, size);
  return Doc.LoadFromFile(path.string());
}

// The points of From turned about Z by a fixed angle and shifted, with
// their numbers and codes (a point whose moved place is not finite is left
// out), and its flanges as they are.
inline void MeasuredCopy(const TPlikPTS& From, TPlikPTS& To) {
  const double c = std::cos(0.5), s = std::sin(0.5);
  for (const TPktXYZ& p : From.Points) {
    TPktXYZ m = p;
    m.X = c * p.X - s * p.Y + 1000, m.Y = s * p.X + c * p.Y - 2000, m.Z = p.Z + 30;
    if (Finite(m)) To.AddPoint(m);
  }
  for (const TFlange& f : From.Flanges) To.AddFlange(f);
}
