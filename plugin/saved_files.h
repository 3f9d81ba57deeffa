#pragma once
// The wizard's saved files: the signed document (or the declaration with authorising data) and
// the reference-number file, chosen in the host's save dialog and written through the host's file
// system.
#include "plugin/host_interface.h"

#include <optional>
#include <string>
#include <string_view>

namespace equandel {

inline constexpr const char* NoAccessNote = "Nie można uzyskać dostępu do pliku.";
inline constexpr const char* CannotSaveNote = "Nie można zapisać danego pliku.";
inline constexpr const char* WriteErrorNote = "Nastąpił błąd zapisu.";

// The initial names: the document's file name without its last four characters (its extension),
// the reference file's followed by "_" and today's date as year-month-day without leading zeros.
inline constexpr const char* SignedFileNameScript =
    "var n = String(this.documentFileName); event.value = (n.length > 4) ? n.substring(0, n.length - 4) : '';";
inline constexpr const char* ReferenceFileNameScript =
    "var n = String(this.documentFileName); var d = new Date(); "
    "event.value = ((n.length > 4) ? n.substring(0, n.length - 4) : '') + '_' + d.getFullYear() + '-' + "
    "(d.getMonth() + 1) + '-' + d.getDate();";

// The save dialog over `owner` (none: the host main window); nothing when it was cancelled.
// The signed file is offered as "Dokumenty xml" (.xml) with authorising data, else as
// "Dokumenty sig" (.sig).
std::optional<std::string> ChooseSignedFile(EqWindow owner = nullptr);
std::optional<std::string> ChooseReferenceFile(EqWindow owner = nullptr);

// Writes the text's bytes (and nothing after them) into the file, created or emptied. Failures
// are the host's alert notes: no path, the file cannot be opened, fewer bytes written.
bool WriteHostFile(const std::optional<std::string>& path, std::string_view text);

}  // namespace equandel
