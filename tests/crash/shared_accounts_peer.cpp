// One of several programs saving at once into the same journals and the same busy accounts (the
// VAT account, a contractor, the bank), for the tests of concurrent saves through a server:
//   shared_accounts_peer FOLDER DATABASE ID COUNT
// The server password comes from MOXU_PEER_PASSWORD (never from the command line).
//
// The program counts itself into the connection count at its start and out at its end, as the
// program does, then saves COUNT new documents, alternately in journals S and Z of month 3, each
// under the number the registration window proposes. A save that fails (the number taken by
// another program meanwhile, an update conflict the save's own retries did not get past) is
// reported as the operator would see it and done again under a fresh proposal. Output, one line
// each: "zapisany LITERA NUMDOK NUMEWI PRZEBIEGI", "zgloszony <message>", and at the end
// "koniec ZAPISANE PONOWIONE ZGLOSZONE" (transaction runs repeated inside saves; saves reported).
#include "core/account_check.h"
#include "core/data_module.h"
#include "core/shared_state.h"
#include "platform/db/db.h"
#include "platform/text/text.h"
#include "registration/decree.h"
#include "registration/document_save.h"
#include "registration/registration_header.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace db = platform::db;
using platform::Money;

namespace {

registration::Dokument_Do_Zapisu Dokument(int numdok, int id, int k)
{
    registration::Dokument_Do_Zapisu d;
    d.naglowek.numdok = numdok;
    d.naglowek.numpoz = 0;
    d.naglowek.dzien = "5";
    d.naglowek.doktyp = "FV";
    d.naglowek.dokdat = "2024-03-05";
    d.naglowek.terdni = "0";
    d.naglowek.opis1 = "program " + std::to_string(id) + " dokument " + std::to_string(k);
    registration::Dekret dekret;
    dekret.Nowy_Dekret(10);
    d.linie = dekret.Linie();
    // The invoice to the contractor, its VAT and its payment through the bank: every program
    // touches the same turnover rows.
    const Money netto = Money::from_hundredths(100 * (id + 1) + k);
    const Money vat = Money::from_hundredths(23 * (id + 1) + k);
    const struct {
        Money kwota;
        const char* wn;
        const char* ma;
    } linie[] = {{netto, "201/00001", "401"}, {vat, "201/00001", "221"}, {netto + vat, "130", "201/00001"}};
    for (std::size_t i = 0; i < std::size(linie); ++i) {
        d.linie[i].kwota = linie[i].kwota;
        d.linie[i].konwn = platform::text::pad(linie[i].wn, 25);
        d.linie[i].konma = platform::text::pad(linie[i].ma, 25);
    }
    return d;
}

int Proponowany_Numer(db::Database& baza, const std::string& litera)
{
    db::Transaction tr(baza);
    const auto ostatni = registration::Ostatni_Numer(tr, 3, litera, platform::text::pad(".", 25));
    tr.commit();
    return registration::Zaproponuj_Numer(ostatni, false).numer;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::cerr << "usage: shared_accounts_peer FOLDER DATABASE ID COUNT\n";
        return 2;
    }
    const std::string folder = argv[1];
    const int id = std::atoi(argv[3]);
    const int ile = std::atoi(argv[4]);
    db::ConnectParams params;
    params.name = argv[2];
    if (const char* h = std::getenv("MOXU_PEER_PASSWORD"))
        params.password = h;
    try {
        db::prepare_firebird(folder);
        auto baza = db::Database::attach(params);
        core::Zmien_Licznik_Polaczen(*baza, +1);
        core::Stan_Wspolny stan;
        stan.Rok_Ksiegowy = 24;
        stan.Miesiac_Ksiegowy = stan.Miesiac_Roboczy = 3;
        stan.Miesiac_Otwarty = true;
        stan.Tryb_Podgladu = "N";
        stan.Nazwa_Operatora = "Program " + std::to_string(id);
        stan.Obro = "T";  // the switches of the books fixture
        stan.Doku = "N";
        stan.Konto_Biezace = platform::text::pad(".", 25);
        core::Sprawdzanie_Konta sprawdzanie{stan.Wyniki};
        if (!sprawdzanie.Otworz_Zapytania(*baza))
            throw std::runtime_error("the account dictionaries did not open");
        std::cout << "gotowy" << std::endl;

        int zapisane = 0, ponowione = 0, zgloszone = 0;
        for (int k = 0; k < ile; ++k) {
            const std::string litera = (id + k) % 2 == 0 ? "S" : "Z";
            stan.Typ_Dziennika = litera;
            auto p = registration::Parametry_Zapisu::Z_Stanu(stan);
            p.przerwa = std::chrono::milliseconds(2);
            for (int proba = 1;; ++proba) {
                if (proba > 100)
                    throw std::runtime_error("document " + std::to_string(k) + " not saved after 100 attempts");
                const int numer = Proponowany_Numer(*baza, litera);
                registration::Zapis_Dokumentu zapis(*baza, sprawdzanie, p);
                const auto r = zapis.Zapisz_Transakcje(Dokument(numer, id, k));
                ponowione += std::max(r.przebiegi - 1, 0);
                if (r.wynik == registration::Wynik_Zapisu::Zapisany && r.numewi) {
                    std::cout << "zapisany " << litera << " " << numer << " " << *r.numewi << " "
                              << r.przebiegi << std::endl;
                    ++zapisane;
                    break;
                }
                ++zgloszone;
                std::cout << "zgloszony " << r.komunikat << std::endl;
                std::this_thread::sleep_for(std::chrono::milliseconds(1 + proba % 7));
            }
        }
        core::Zmien_Licznik_Polaczen(*baza, -1);
        baza->detach();
        db::shutdown_firebird();
        std::cout << "koniec " << zapisane << " " << ponowione << " " << zgloszone << std::endl;
    } catch (const std::exception& e) {
        std::cout << "error: " << e.what() << std::endl;
        return 3;
    }
    return 0;
}
