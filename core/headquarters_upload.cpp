/*
 * Drives one FTP session through connecting, listing the remote folder and storing three files in
 * a fixed order. Connecting, listing, storing and the keep-alive go through Wykonaj, which lets
 * the window run them elsewhere; Sprobuj adds to this the turning of exceptions into a shown
 * message and a bool. The flag polaczony_ links the calls: Polacz sets it, a lost connection or
 * Rozlacz clears it, and Wyslij_Plik sends nothing without it.
 */
#include "core/headquarters_upload.h"

#include "core/message_service.h"
#include "core/routines.h"
#include "core/shared_state.h"
#include "platform/net/net_error.h"
#include "platform/text/text.h"


namespace core {

namespace {

const std::string Linia_Przerwy(73, '-');
const std::string Linia_Konca =
    std::string(23, '-') + "KONIEC TRANSMISJI" + std::string(66, '-');

}  // namespace

std::vector<std::string> Folder_Zdalny_YBN(const Stan_Wspolny& stan)
{
    return {platform::text::trim(stan.Setup.sywoj), platform::text::trim(stan.Setup.nrjed), "IN"};
}

Wysylanie_YBN::Wysylanie_YBN(Stan_Wspolny& stan, std::filesystem::path folder_programu,
                             std::filesystem::path plik_klucza, Zdarzenia zdarzenia)
    : stan_(stan), folder_(std::move(folder_programu)), plik_klucza_(std::move(plik_klucza)),
      zdarzenia_(std::move(zdarzenia))
{
}

// The supplied runner must not return before the work has ended: Sprobuj and Podtrzymaj read
// locals that the work fills by reference.
void Wysylanie_YBN::Wykonaj(const std::function<void()>& praca)
{
    if (zdarzenia_.wykonaj)
        zdarzenia_.wykonaj(praca);
    else
        praca();
}

bool Wysylanie_YBN::Sprobuj(const std::function<void()>& praca)
{
    std::string blad;
    bool utracone = false;
    // Exceptions are caught inside the work, so none has to cross the runner, which may use
    // another thread; only the text and the flag come out.
    Wykonaj([&] {
        try {
            praca();
        } catch (const platform::net::Net_Error& e) {
            blad = e.what();
            utracone = e.connection_lost();
        } catch (const std::exception& e) {
            blad = e.what();
        }
    });
    if (blad.empty())
        return true;
    // Other errors, such as a refused store, leave the state connected, so the next file is still
    // tried.
    if (utracone)
        polaczony_ = false;
    Pokaz_Blad(blad);
    return false;
}

bool Wysylanie_YBN::Polacz(const Dane_FTP& dane, bool zapamietaj_haslo)
{
    // Cleared first, so that a bad address or a failed connection can't leave an earlier connected
    // state standing.
    polaczony_ = false;
    const auto adres = Rozbierz_Adres_FTP(dane.serwer);
    if (!adres) {
        Pokaz_Blad("Nieprawidłowy adres serwera FTP: " + platform::text::trim(dane.serwer));
        return false;
    }
    platform::net::Ftp_Account konto{adres->host, adres->port, dane.login, dane.haslo};
    if (Sprobuj([&] { sesja_.connect(konto); })) {
        polaczony_ = true;
        zdarzenia_.log("Połączono się z " + platform::text::trim(dane.serwer));
        zdarzenia_.log("Użytkownik=" + dane.login);
        Odtworz_Dzwiek("notify.wav");
        // Settings that can't be saved are reported, but the connection stays usable.
        try {
            Zapisz_FTP_Ini(folder_, dane, zapamietaj_haslo, plik_klucza_);
        } catch (const std::exception& e) {
            Pokaz_Blad(e.what());
        }
    }
    // The listing can itself find the connection gone, so the result is read from polaczony_ after
    // it.
    Listuj();
    return polaczony_;
}

void Wysylanie_YBN::Listuj()
{
    platform::net::Ftp_Listing lista;
    if (Sprobuj([&] { lista = sesja_.list(Folder_Zdalny_YBN(stan_)); }) && zdarzenia_.lista)
        zdarzenia_.lista(lista);
}

bool Wysylanie_YBN::Wyslij_Plik(const std::string& lokalny, const std::string& rozszerzenie)
{
    if (!polaczony_)
        return false;
    // The remote name comes from naarch and not from the local path: naarch "ABC " with ".zip" is
    // stored as "ABC.zip".
    const std::string zdalny = platform::text::trim(stan_.Setup.naarch) + rozszerzenie;
    return Sprobuj([&] { sesja_.store(lokalny, Folder_Zdalny_YBN(stan_), zdalny); });
}

bool Wysylanie_YBN::Wyslij()
{
    zdarzenia_.log("Trwa wysyłanie ...");
    const bool zip = Wyslij_Plik(stan_.Setup.nazip, ".zip");
    if (zip) {
        zdarzenia_.log(Linia_Przerwy);
        zdarzenia_.log("Zakończone wysyłanie pliku Archiwum z danymi " + stan_.Setup.nazip);
        Odtworz_Dzwiek("notify.wav");
    }
    // The checksum goes after a failed archive too, as it always did; only the semaphore waits
    // for both.
    const bool md5 = Wyslij_Plik(stan_.Setup.namd5, ".md5");
    if (md5) {
        zdarzenia_.log(Linia_Przerwy);
        zdarzenia_.log("Zakończone wysyłanie pliku Sumy Kontrolnej do Archiwum z danymi " + stan_.Setup.namd5);
        Odtworz_Dzwiek("notify.wav");
    }
    bool wszystkie = false;
    if (zip && md5) {
        if (Wyslij_Plik(stan_.Setup.nasem, ".sem")) {
            zdarzenia_.log(Linia_Przerwy);
            zdarzenia_.log("Zakończone wysyłanie pliku Semafora " + stan_.Setup.nasem);
            zdarzenia_.log(Linia_Konca);
            Odtworz_Dzwiek("notify.wav");
            Pokaz_Informacje(Komunikat_Wyslania_Udanego);
            wszystkie = true;
        }
    } else {
        Pokaz_Blad(Komunikat_Wyslania_Nieudanego);
    }
    // Skipped after a lost connection, where listing would only show one more error.
    if (polaczony_)
        Listuj();
    return wszystkie;
}

// Doesn't use Sprobuj, because a failed keep-alive must not bring up a message; it can only end
// the connected state.
void Wysylanie_YBN::Podtrzymaj()
{
    if (!polaczony_)
        return;
    bool utracone = false;
    Wykonaj([&] {
        try {
            sesja_.noop();
        } catch (const platform::net::Net_Error& e) {
            utracone = e.connection_lost();
        } catch (const std::exception&) {
        }
    });
    if (utracone)
        polaczony_ = false;
}

void Wysylanie_YBN::Rozlacz()
{
    if (polaczony_)
        sesja_.quit();
    polaczony_ = false;
}

}  // namespace core
