#include "USzkicLog.h"

#include <algorithm>
#include <cmath>

#include "TextCodec.h"

TSzkicLog SzkicLog;

void TSzkicLog::PutLabel(std::string& Line, const std::string& Text, int Col) {
  if (Text.empty() || Col < 1) return;
  // Columns count characters: a label overwrites whole characters, so that
  // a number with letters beyond ASCII leaves the log valid text.
  const size_t from = static_cast<size_t>(Col - 1), width = Utf8Length(Text), have = Utf8Length(Line);
  if (have < from + width) Line.append(from + width - have, ' ');
  Line = std::string(Utf8Mid(Line, 0, from)) + Text + std::string(Utf8Mid(Line, from + width));
}

void TSzkicLog::DrawSketch(TPlikPTS* Doc, int Rows) {
  if (Points.empty()) return;
  double minX = Points[0].X, maxX = minX, minY = Points[0].Y, maxY = minY;
  for (const TPktXYZ& p : Points) {
    minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
  }
  Draw(Doc, Rows, maxY, maxX, minY, minX);
}

void TSzkicLog::Draw(TPlikPTS* Doc, int Rows, double MaxY, double MaxX, double MinY, double MinX) {
  if (!Doc) return;
  for (const std::string& l : SketchLines(Rows, MaxY, MaxX, MinY, MinX)) Doc->AddLogLine(l);
}

std::vector<std::string> TSzkicLog::SketchLines(int Rows, double MaxY, double MaxX, double MinY, double MinX) const {
  std::vector<std::string> out;
  if (Rows < 1) return out;
  const double minX = MinX - 0.0001, minY = MinY - 0.0001;
  const double maxX = MaxX + 0.0001, maxY = MaxY + 0.0001;
  const int columns = 2 * Rows;
  const double cellW = (maxX - minX) / columns;
  const double cellH = (maxY - minY) / Rows;
  const std::string border(static_cast<size_t>(columns + 2), '-');
  out.push_back(border);
  for (int r = 1; r <= Rows; ++r) {
    std::string line(static_cast<size_t>(columns), ' ');
    const double low = (Rows - r) * cellH + minY;
    // The next row's lower bound, computed the same way, so that no point
    // falls into two rows through rounding.
    const double high = (Rows - r + 1) * cellH + minY;
    auto inRow = [&](const TPktXYZ& p) { return p.Selected && low <= p.Y && p.Y < high && minX <= p.X && p.X <= maxX; };
    auto column = [&](const TPktXYZ& p) { return static_cast<int>(std::trunc((p.X - minX) / cellW)); };
    for (const TPktXYZ& p : Points)
      if (inRow(p)) PutLabel(line, p.No, column(p) + 2);
    for (const TPktXYZ& p : Points)
      if (inRow(p)) {
        // A point on the right edge of the given bounds falls one column out.
        PutLabel(line, "*", column(p) + 1);
      }
    out.push_back("|" + line + "|");
  }
  out.push_back(border);
  return out;
}
