/*
 * Asks the user where to save and writes bytes there through the host. A form script proposes the
 * file name, the host's dialog hands the chosen path to a receiver, and the writer takes that
 * optional path and reports each failure by a note.
 */
#include "plugin/saved_files.h"

#include "plugin/commands.h"
#include "plugin/message_box.h"
#include "plugin/plugin_state.h"

namespace equandel {

namespace {

// Copies the text, which is valid only during the call.
void przyjmij(void* client, const char* text, size_t length)
{
    *static_cast<std::optional<std::string>*>(client) = std::string(text, length);
}

std::optional<std::string> zapisz_jako(EqWindow owner, const char* skrypt_nazwy, const char* filtr,
                                       const char* rozszerzenie, const char* tytul)
{
    const EqAcroViewTable* view = AcroViewTable();
    if (!view)
        return std::nullopt;
    // A script without an answer opens the dialog with an empty name.
    const std::string nazwa = RunFormScript(State().ActiveDocument, skrypt_nazwy).answer.value_or("");
    std::optional<std::string> sciezka;
    if (!view->save_dialog(owner ? owner : State().HostMainWindow, nazwa.c_str(), filtr, rozszerzenie, tytul,
                           &przyjmij, &sciezka))
        return std::nullopt;
    return sciezka;
}

}  // namespace

std::optional<std::string> ChooseSignedFile(EqWindow owner)
{
    const bool dane = State().UseAuthorisingData;
    return zapisz_jako(owner, SignedFileNameScript, dane ? "Dokumenty xml" : "Dokumenty sig", dane ? "xml" : "sig",
                       "Zapisz podpisany dokument XML jako");
}

std::optional<std::string> ChooseReferenceFile(EqWindow owner)
{
    return zapisz_jako(owner, ReferenceFileNameScript, "Pliki tekstowe", "txt", "Wybierz plik");
}

bool WriteHostFile(const std::optional<std::string>& path, std::string_view text)
{
    // A cancelled dialog's empty optional, if passed on, ends here with a note too.
    if (!path || path->empty()) {
        AlertNote(NoAccessNote);
        return false;
    }
    const EqAcroSupportTable* pliki = AcroSupportTable();
    EqFile plik = pliki ? pliki->file_open_write(path->c_str()) : nullptr;
    if (!plik) {
        AlertNote(CannotSaveNote);
        return false;
    }
    const int64_t zapisane = pliki->file_write(plik, text.data(), text.size());
    // Closed before the write is judged, so a failed write also gives up its handle. The negative
    // count is tested before the cast, as -1 turned into size_t would pass for a full write.
    const bool zamkniety = pliki->file_close(plik) != 0;
    // A close that fails may have lost what the write accepted.
    if (zapisane < 0 || std::size_t(zapisane) < text.size() || !zamkniety) {
        AlertNote(WriteErrorNote);
        return false;
    }
    return true;
}

}  // namespace equandel
