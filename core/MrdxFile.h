#pragma once
// The MRDX point file: one XML document with points, flanges, circles,
// planes, cylinders, lines and the calculation log.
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

// The XML text only, into an open writer (no message, no companion log);
// throws on failure. Used by the document's safe save.
void WriteMrdxContent(AtomicFileWriter& out, const TLstPkt& Points, const TLstFlange& Flanges,
                      const TLstPlane& Planes, const TLstCircle& Circles, const TLstCylinder& Cylinders,
                      const TLstLine& Lines, const std::string& LogText, bool OnlySelected, bool WithObjects);

// Name of the companion log of a point file: folder + name without extension + ".log".
std::string CompanionLogName(const std::string& FileName);
// A companion file beside FileName with another extension (".bak", ".bakL").
std::string SiblingName(const std::string& FileName, const std::string& Extension);
