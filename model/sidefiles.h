#pragma once
// Side files of the point lists (".CNTR") and engraving texts (".STR").
// Lines are written with CR LF; LF and CR LF are read alike. Numbers always
// have four decimals and "." as the decimal point whatever the unit or
// locale. Reading never fails loudly: a file that cannot be opened leaves the
// list or text in memory as it was.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/cntrpnt.h"
#include "model/kinds.h"

namespace pralvex {

// Base name of the side file of (kind, objNo): "CP%d", "CDOut%d" / "CDIn%d"
// (inner = true), "IDr%d", "ITp%d", "CS%d", "CC%d", "SC%d". Empty for kinds
// without a side file or an object number outside 1..4, so a caller can never
// build a name from anything but these formats.
std::string sideFileBase(InsKind kind, int objNo, bool inner = false);

// One point as a line without its line break: "%.4f %.4f %d %.4f %d " of
// posX, posY, pntType, radius, vecMode.
std::string cntrPntToLine(const CntrPnt& p);
// The reverse: pieces cut at single blanks; missing or non-numeric pieces
// give 0, every other field is 0.
CntrPnt lineToCntrPnt(std::string_view line);

// Splits text into lines at LF, dropping a CR before it; a last line without
// a break counts, an empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

// Writes the file atomically; false, with the system's reason in `ec`, when
// it cannot be written.
bool saveCntrFile(std::string_view base, const PntList& list, const std::filesystem::path& dir,
                  std::error_code& ec);
bool saveCntrFile(std::string_view base, const PntList& list,
                  const std::filesystem::path& dir = ".");
// Returns false (list unchanged) when the file cannot be opened.
bool loadCntrFile(std::string_view base, PntList& list, const std::filesystem::path& dir = ".");

// Texts are UTF-8 in memory and Latin-1 in the file (a character outside
// Latin-1 becomes "?"), followed by one line break.
bool saveStrFile(std::string_view base, std::string_view text, const std::filesystem::path& dir,
                 std::error_code& ec);
bool saveStrFile(std::string_view base, std::string_view text,
                 const std::filesystem::path& dir = ".");
// Lines of the file are joined without separator. Returns false (text
// unchanged) when the file cannot be opened.
bool loadStrFile(std::string_view base, std::string& text, const std::filesystem::path& dir = ".");

std::string utf8ToLatin1(std::string_view utf8);
std::string latin1ToUtf8(std::string_view latin1);

// The longest engraving text: the text editor takes no more characters.
constexpr std::size_t kMaxTextChars = 40;

// An engraving text as read from a ".STR" file or a project section (its
// lines already joined, Latin-1): its first kMaxTextChars characters, as
// UTF-8. A longer text cannot come from the editor; cut as a paste into the
// editor is cut, it cannot make the engraving run away.
std::string engravingTextFromFile(std::string_view latin1);

} // namespace pralvex
