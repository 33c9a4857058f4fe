#pragma once
// The MRDX point file: one XML document with points, flanges, circles,
// planes, cylinders, lines and the calculation log.
#include <cstddef>
#include <string>

#include "UPunkty.h"

class AtomicFileWriter;

// Fixed identification text of every MRDX file (11 printable characters).
extern const char* const kMrdxFileId;

// Writes the file (replacing it safely) and, with the additional-log setting
// on, the companion ".log". Reports failures itself; true when written.
bool WritePointFileMrdx(const std::string& FileName, const TLstPkt& Points, const TLstFlange& Flanges,
                        const TLstPlane& Planes, const TLstCircle& Circles, const TLstCylinder& Cylinders,
                        const TLstLine& Lines, const std::string& LogText, bool OnlySelected, bool WithObjects);

// Reads the file. Without Append the six lists are emptied first and LogText
// gets the file's log; with Append records are added and the log is skipped.
// Reports failures itself; true when read.
bool ReadPointFileMrdx(const std::string& FileName, TLstPkt& Points, TLstFlange& Flanges, TLstPlane& Planes,
                       TLstCircle& Circles, TLstCylinder& Cylinders, TLstLine& Lines, std::string& LogText,
                       bool Append);

// How a large file is shared between threads: windows of about WindowBytes,
// each cut into up to Threads pieces, every piece read by its own parser.
// The result is the same as of one parser over the whole file, which reads
// what is not split cleanly (and a file no larger than one window).
struct TMrdxReadSplit {
  size_t WindowBytes = 0;        // 0: by the file's size
  unsigned Threads = 0;          // 0: one a processor core, at most 8; 1: no split
  size_t* PiecesRead = nullptr;  // when given: pieces read apart (0: the file was read whole)
};
bool ReadPointFileMrdx(const std::string& FileName, TLstPkt& Points, TLstFlange& Flanges, TLstPlane& Planes,
                       TLstCircle& Circles, TLstCylinder& Cylinders, TLstLine& Lines, std::string& LogText, bool Append,
                       const TMrdxReadSplit& Split);

// The XML text only, into an open writer (no message, no companion log);
// throws on failure. Used by the document's safe save.
void WriteMrdxContent(AtomicFileWriter& out, const TLstPkt& Points, const TLstFlange& Flanges,
                      const TLstPlane& Planes, const TLstCircle& Circles, const TLstCylinder& Cylinders,
                      const TLstLine& Lines, const std::string& LogText, bool OnlySelected, bool WithObjects);

// Name of the companion log of a point file: folder + name without extension + ".log".
std::string CompanionLogName(const std::string& FileName);
// A companion file beside FileName with another extension (".bak", ".bakL").
std::string SiblingName(const std::string& FileName, const std::string& Extension);
