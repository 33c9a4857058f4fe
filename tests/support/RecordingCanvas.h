/*
 * A headless ISketchCanvas that turns each drawing call into a Call holding its kind, its integer
 * arguments and the pen, brush and font colours current at that moment, so tests can check what
 * was drawn and in which colours. The setters only change that current state and record nothing
 * themselves.
 */
#pragma once
// A sketch canvas that records every drawing call as text, for headless tests
// of the station sketch.
#include <string>
#include <vector>

#include "USzkic.h"

class RecordingCanvas : public ISketchCanvas {
 public:
  RecordingCanvas(int w, int h) : w_(w), h_(h) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void SetPen(TSketchColor color, int width) override { pen = color, penWidth = width; }
  int PenWidth() const override { return penWidth; }
  void SetBrush(TSketchColor color) override { brush = color; }
  void SetFont(TSketchColor color, int height) override { font = color, fontHeight = height; }
  void Rectangle(int l, int t, int r, int b) override { Add("rect", l, t, r, b); }
  void FrameRect(int l, int t, int r, int b) override { Add("frame", l, t, r, b); }
  void Ellipse(int l, int t, int r, int b) override { Add("ellipse", l, t, r, b); }
  void Line(int x1, int y1, int x2, int y2) override { Add("line", x1, y1, x2, y2); }
  void Polyline(const std::vector<TSketchPoint>& p) override {
    calls.push_back({"poly", {}, pen, brush, font});
    // The points go flat into v as x, y, x, y, in their order.
    for (const auto& q : p) calls.back().v.push_back(q.X), calls.back().v.push_back(q.Y);
  }
  void Text(int x, int y, const std::string& text) override {
    calls.push_back({"text", {x, y}, pen, brush, font, text});
  }
  // Six per byte of the text, so every layout that measures text is the same on each run; a
  // multibyte UTF-8 character counts once per byte.
  int TextWidth(const std::string& text) override { return static_cast<int>(text.size()) * 6; }

  struct Call {
    std::string what;
    std::vector<int> v;
    TSketchColor pen = 0, brush = 0, font = 0;
    std::string text;
  };
  std::vector<Call> calls;
  TSketchColor pen = 0, brush = 0, font = 0;
  int penWidth = 1, fontHeight = 10;

  // Returns the first text call with exactly this text, or nullptr; the pointer is valid only
  // until calls grows.
  const Call* FindText(const std::string& t) const {
    for (const auto& c : calls)
      if (c.what == "text" && c.text == t) return &c;
    return nullptr;
  }

 private:
  void Add(const char* what, int a, int b, int c, int d) { calls.push_back({what, {a, b, c, d}, pen, brush, font}); }
  int w_, h_;
};
