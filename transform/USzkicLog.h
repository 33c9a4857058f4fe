#pragma once
// A character sketch of points (X to the right, Y upwards) written line by
// line into a document's calculation log. Only selected points are drawn;
// every point of the list counts for the extent.
#include <string>

#include "UPlikPTS.h"
#include "UPunkty.h"

class TSzkicLog {
 public:
  TLstPkt Points;

  // The bounds of Points, then Draw. An empty list writes nothing.
  void DrawSketch(TPlikPTS& Doc, int Rows);
  void Draw(TPlikPTS& Doc, int Rows, double MaxY, double MaxX, double MinY, double MinX);
  // Writes Text into Line from 1-based position Col on, lengthening Line.
  static void PutLabel(std::string& Line, const std::string& Text, int Col);
};

extern TSzkicLog SzkicLog;
