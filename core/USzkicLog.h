#pragma once
// A character sketch of points (X to the right, Y upwards) written line by
// line into a calculation log: each selected point is a "*" with its number
// to its right, inside a border.
#include <string>
#include <vector>

#include "UPlikPTS.h"

class TSzkicLog {
 public:
  // Only selected points are drawn; all of them count for the extent.
  TLstPkt Points;

  // The extent of Points, then Draw. An empty list writes nothing.
  void DrawSketch(TPlikPTS* Doc, int Rows);
  // Writes the sketch into Doc's log; no document, nothing is written.
  void Draw(TPlikPTS* Doc, int Rows, double MaxY, double MaxX, double MinY, double MinX);
  // The lines Draw writes.
  std::vector<std::string> SketchLines(int Rows, double MaxY, double MaxX, double MinY, double MinX) const;
  // Writes Text into Line from 1-based position Col on, lengthening Line
  // first when it is shorter; an empty Text changes nothing.
  static void PutLabel(std::string& Line, const std::string& Text, int Col);
};

extern TSzkicLog SzkicLog;
