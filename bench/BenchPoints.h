#pragma once
// The points of the document benchmarks: numbered 1 to n, spread over a
// plant, every seventh a station.
#include <random>
#include <string>

#include "UPunkty.h"

inline void FillPoints(TLstPkt& points, size_t n) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> c(-5000, 5000);
  points.reserve(points.size() + n);
  for (size_t i = 0; i < n; ++i) {
    TPktXYZ p;
    p.No = std::to_string(i + 1);
    p.X = c(rng), p.Y = c(rng), p.Z = c(rng);
    p.Code = i % 7 ? "21" : "STN";
    points.push_back(p);
  }
}
