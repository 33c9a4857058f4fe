#pragma once
// The DKP point file: fixed-width point lines and flange blocks (text).
#include <stdexcept>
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
// A record the lines of a DKP file cannot hold; what() names it
// ("Point "E 1" cannot be written to a DKP file.").
class EDkpRecordError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};
// The message of a failed save: "ERROR saving a file " + FileName, followed
// on a line of its own by the record that kept it from being written when
// that was the Cause.
std::string SaveErrorText(const std::string& FileName, const std::exception& Cause);
// One point line.
std::string DkpPointLine(const TPktXYZ& P);
// A point line as the reader takes it (number upper-cased); false when the
// line is no point line.
bool ReadDkpPointLine(std::string_view Line, TPktXYZ& P);
