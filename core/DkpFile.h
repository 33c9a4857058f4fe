#pragma once
// The DKP point file: fixed-width point lines and flange blocks (text).
#include <string>
#include <string_view>

#include "UPunkty.h"

class AtomicFileWriter;

// Without Append the lists are emptied first. Reports failures itself; true
// when the whole file was read.
bool ReadPointFileDkp(const std::string& FileName, TLstPkt& Points, TLstFlange& Flanges, bool Append);

// Asks the deprecation question first; writes all points (or the selected
// ones) and, when OnlySelected is false or WithFlanges is true, every flange.
// Reports failures itself; true when written.
bool WritePointFileDkp(const std::string& FileName, const TLstPkt& Points, const TLstFlange& Flanges,
                       bool OnlySelected, bool WithFlanges);

// The deprecation question alone: true on Yes.
bool ConfirmDkpDeprecated();
// The file text only, into an open writer; throws on failure and for a
// record the lines cannot hold (a point number empty or with a blank, a line
// break in a text), which would read back as other records.
void WriteDkpContent(AtomicFileWriter& out, const TLstPkt& Points, const TLstFlange& Flanges, bool OnlySelected,
                     bool WithFlanges);
// One point line.
std::string DkpPointLine(const TPktXYZ& P);
// A point line as the reader takes it (number upper-cased); false when the
// line is no point line.
bool ReadDkpPointLine(std::string_view Line, TPktXYZ& P);
