#pragma once
// Moves a whole flange through one point operation: its three points and a
// frame of construction points are moved, and the design bearings, the
// deflections and the bearing correction are derived again from the moved
// frame. A descendant supplies the point operation.
#include "UPunkty.h"

class TTransFlange {
 public:
  virtual ~TTransFlange() = default;

  TFlange Flange;

  // True when the flange was moved and its values derived again; False when
  // the frame cannot be built, and then nothing has changed. The bolt points
  // are not moved.
  bool TransformFlange();

  virtual void TransformPoint(const TPktXYZ& P, TPktXYZ& R) = 0;

 protected:
  // False when the point operation cannot be applied as set up.
  virtual bool CanTransform() const { return true; }
  // True when the point operation turns every direction round (a point
  // reflection).
  virtual bool ReversesDirections() const { return false; }
};

// Point reflection through CentrePoint followed by a shift of Offset along
// the axis from AxisPoint towards CentrePoint.
class TMirrorFlange : public TTransFlange {
 public:
  double Offset = 0;
  TPktXYZ CentrePoint;
  TPktXYZ AxisPoint;

  void TransformPoint(const TPktXYZ& P, TPktXYZ& R) override;

 protected:
  bool CanTransform() const override;
  bool ReversesDirections() const override { return true; }
};
