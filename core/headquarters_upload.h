#pragma once
// Sending the last headquarters delivery by FTP: the archive, its checksum and, only when both
// arrived, the semaphore that releases the delivery to the receiving side. The files are the
// shared nazip, namd5 and nasem (from setup.ini at start or from this run's archive step), sent
// as E + ".zip", ".md5" and ".sem" (E the shared naarch) into sywoj/nrjed/IN under the login
// folder.
//
// "Connected" is this class's own state: true after a successful connection, false when a
// transfer finds the connection gone and after Rozlacz(). Sending stores only while connected.
#include "core/ftp_settings.h"
#include "platform/net/ftp_session.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

struct Stan_Wspolny;

// {sywoj, nrjed, "IN"}, each trimmed.
std::vector<std::string> Folder_Zdalny_YBN(const Stan_Wspolny& stan);

inline constexpr std::string_view Komunikat_Wyslania_Udanego =
    "Transmisja danych do YBN zakończona pomyślnie ... pliki z danymi zostały bezbłędnie umieszczone na serwerze "
    "FTP KG JQT";
inline constexpr std::string_view Komunikat_Wyslania_Nieudanego =
    "Transmisja danych do YBN nie powiodła się .... spróbuj ponownie ....";

class Wysylanie_YBN {
public:
    struct Zdarzenia {
        std::function<void(const std::string&)> log;                       // a line of the log memo
        std::function<void(const platform::net::Ftp_Listing&)> lista;      // the remote folder listed
        // Runs one network call; the window runs it off the UI thread. Empty: run it here.
        std::function<void(const std::function<void()>&)> wykonaj;
    };

    Wysylanie_YBN(Stan_Wspolny& stan, std::filesystem::path folder_programu, std::filesystem::path plik_klucza,
                  Zdarzenia zdarzenia);

    void Ustaw_Tryb_Pasywny(bool pasywny) { sesja_.set_passive(pasywny); }
    bool Polaczony() const { return polaczony_; }

    // "&Połącz": connect, log, FTP.ini, then change to the remote folder and list it (also after
    // a failed connection, whose listing then fails with its own text). True when connected.
    bool Polacz(const Dane_FTP& dane, bool zapamietaj_haslo);
    // "&Wyślij". True when all three files were stored.
    bool Wyslij();
    // Keeps an idle connection open; a connection found gone ends the connected state.
    void Podtrzymaj();
    // Quits the session when connected.
    void Rozlacz();

private:
    void Wykonaj(const std::function<void()>& praca);
    // One network call; its error is shown and ends the connected state when the connection is
    // gone. True when it succeeded.
    bool Sprobuj(const std::function<void()>& praca);
    void Listuj();
    bool Wyslij_Plik(const std::string& lokalny, const std::string& rozszerzenie);

    Stan_Wspolny& stan_;
    std::filesystem::path folder_;
    std::filesystem::path plik_klucza_;
    Zdarzenia zdarzenia_;
    platform::net::Ftp_Session sesja_;
    bool polaczony_ = false;
};

}  // namespace core
