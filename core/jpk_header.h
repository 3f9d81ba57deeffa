#pragma once
// The opening of every JPK file: the XML declaration, the root JPK with its two namespaces,
// Naglowek and Podmiot1. The files differ in their form (code, schema version, namespace), their
// period and the order of the root's namespace declarations; the rest is the firm's data of the
// shared state and the office and address of jpk.ini. The JPK_VAT forms also choose the root's
// namespace declarations, the prefixes of the taxpayer's elements and which office and address
// values are left out with a message when empty (Formularz_JPK); the defaults are JPK_WB's and
// JPK_KR's.
//
// Values: def:NIP the firm's NIP without hyphens; def:PelnaNazwa the two lines of the full name,
// each trimmed, joined by a blank; every other value trimmed. def:Ulica and def:REGON are left out
// when empty (the schema allows them out, never empty). DataWytworzeniaJPK is yyyy-mm-ddThh:mm:ss
// of the given moment, never in a locale's format.
#include "core/settings.h"
#include "platform/xml/xml_writer.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace core {

struct Stan_Wspolny;

// The namespace of the tax office's shared definitions (prefix def).
inline constexpr std::string_view Przestrzen_Definicji_JPK =
    "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";

struct Formularz_JPK {
    std::string kod;               // "JPK_KR"
    std::string kod_systemowy;     // "JPK_KR (1)"
    std::string wersja_schemy;     // "1-0"
    std::string przestrzen;        // the form's namespace, the default one of the file
    bool def_pierwszy = false;     // xmlns:def declared before xmlns
    std::string wariant = "1";     // WariantFormularza
    std::string cel = "1";         // CelZlozenia

    // The root's namespace declarations in the file's order. Empty: xmlns and xmlns:def, ordered
    // by def_pierwszy.
    platform::xml::Attributes przestrzenie;
    // The prefixes of the identification elements (NIP, PelnaNazwa, REGON) and of the address
    // elements (KodKraju ... Poczta), which differ between the forms' schemas.
    std::string prefiks_identyfikatora = "def:";
    std::string prefiks_adresu = "def:";
    // KodUrzedu and the address values named here (without prefix: "Wojewodztwo") are left out
    // when empty, with the message given, instead of being written as they stand.
    std::map<std::string, std::string, std::less<>> pomijane;
};

// The firm's data the header writes: NIP, the two lines of the full name and REGON.
struct Podmiot_JPK {
    std::string nip, nzwpe1, nzwpe2, regon;
};
Podmiot_JPK Podmiot_Z_Stanu(const Stan_Wspolny& stan);

// Called once per required element written with an empty value, with its name as in the file.
using Brak_Wartosci_JPK = std::function<void(std::string_view element)>;
// Called with the message of a value of Formularz_JPK::pomijane left out.
using Pominieta_Wartosc_JPK = std::function<void(std::string_view komunikat)>;

// Writes the opening up to and including </Podmiot1>; the root JPK stays open for the caller.
void Pisz_Naglowek_JPK(platform::xml::Writer& w, const Formularz_JPK& formularz, QDate od, QDate do_,
                       const QDateTime& wytworzenie, const Stan_Wspolny& stan, const Ustawienia_JPK& jpk,
                       const Brak_Wartosci_JPK& brak = {});
void Pisz_Naglowek_JPK(platform::xml::Writer& w, const Formularz_JPK& formularz, QDate od, QDate do_,
                       const QDateTime& wytworzenie, const Podmiot_JPK& podmiot, const Ustawienia_JPK& jpk,
                       const Brak_Wartosci_JPK& brak = {}, const Pominieta_Wartosc_JPK& pominieta = {});

}  // namespace core
