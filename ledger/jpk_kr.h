#pragma once
// The JPK_KR file of a month: the trial balance of every account but the off-balance ones (ZOiS),
// every document of the month (Dziennik) and every entry line (KontoZapis), each part followed by
// its control totals, in the form of the JPK_KR (1) schema. Beside it the error list JPK_KR.TXT.
//
// The month of the whole file is the system month: the header's period, the booking dates, and
// the month's document and entry tables. The statement rows are given (the preparation of the
// trial balance, or the rows as shown for "Test  JPK_KR").
//
// Amounts of documents and entry lines are what each line adds to the turnovers
// (Udzial_W_Obrotach): in złoty for a currency document, and a transfer between two financial
// journals counted once, in the journal that leads the account. So the file's control sums agree
// with its own ZOiS.
//
// The file is streamed into a temporary file in JPK/ and renamed over
// "JPK_KR_" + yyyy-mm-dd + ".XML" (or "..._TEST.XML" for the test run) only after </JPK>; a
// failure, or a month the schema cannot hold, leaves the day's earlier file as it was.
#include "core/shared_state.h"
#include "ledger/ledger_context.h"
#include "ledger/trial_balance_engine.h"
#include "platform/db/db.h"
#include "platform/memtable/table.h"
#include "platform/money/money.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ledger {

inline constexpr std::string_view Plik_Bledow_JPK_KR = "JPK_KR.TXT";
inline constexpr std::string_view Naglowek_Bledow_JPK_KR = "Wykaz błędów znalezionych w pliku danych dla JPK_KR:";
inline constexpr std::string_view Komunikat_Brak_Bledow_JPK_KR = "Brak pliku błędów --> JPK_KR.TXT";
inline constexpr std::string_view Przestrzen_JPK_KR = "http://jpk.mf.gov.pl/wzor/2016/03/09/03091/";

// Appends one line to JPK_KR.TXT of the folder, creating the file when it is missing.
void Dopisz_Blad_JPK(const std::filesystem::path& folder, std::string_view linia);

// One entry line of the month with its document (the document's fields empty when no document
// of the month has its NUMEWI).
struct Linia_JPK {
    std::int64_t numewi = 0;
    std::int64_t numpoz = 0;
    std::string strona;
    std::string konto;
    platform::Money kwota;
    bool jest_dokument = false;
    std::string typrej, kontow;
    std::int64_t numdok = 0, dok_numpoz = 0;
    std::optional<std::int64_t> datdok;
    std::string doktyp, doknum;
    QDate dokdat;
    std::string kto, opis1, opis2;
};

// The month's entry lines in the order NUMEWI, NUMPOZ, STRONA, read row by row.
class Zrodlo_Linii_JPK {
public:
    virtual ~Zrodlo_Linii_JPK() = default;
    virtual bool Nastepna(Linia_JPK& linia) = 0;
};

class Linie_JPK_Z_Bazy : public Zrodlo_Linii_JPK {
public:
    Linie_JPK_Z_Bazy(platform::db::Transaction& tr, int miesiac);
    bool Nastepna(Linia_JPK& linia) override;

private:
    platform::db::Cursor kursor_;
};

// The journal text of a document: the journal's name + " [" + NUMDOK + "/" + NUMPOZ + "]", at
// most 50 characters ("Zakupu [2/0]", "Finansowy " + the 25 characters of KONTOW + " [2/1]").
std::string Tekst_Dziennika_JPK(std::string_view typrej, std::string_view kontow, std::int64_t numdok,
                                std::int64_t numpoz);

// "JPK_KR_2024-04-02.XML", or "JPK_KR_2024-04-02_TEST.XML".
std::string Nazwa_Pliku_JPK_KR(QDate dzien, bool test);

class Tworz_JPK_KR {
public:
    // `folder`: the program folder (JPK/ and JPK_KR.TXT go there).
    Tworz_JPK_KR(Kontekst_Ksiegi& kontekst, std::filesystem::path folder);

    // The moment of DataWytworzeniaJPK and the date in the file's name.
    std::function<QDateTime()> Zegar;
    // Where the entry lines come from (each of the two passes opens its own); tests wrap it.
    std::function<std::unique_ptr<Zrodlo_Linii_JPK>(platform::db::Transaction&, int miesiac)> Linie;
    // Once per statement row and per entry line read, with the progress bar's position.
    Postep_Zestawienia Postep;

    enum class Wynik {
        Zapisany,     // the file renamed into place, the final message shown
        Brak_Danych,  // a part the schema needs would be empty: no file, the refusal shown
        Blad,         // the error shown, no file
    };
    // Writes the file from the statement rows (`test`: the test run's own file name). Messages
    // and the sound go through the message service.
    Wynik Zapisz(const platform::memtable::Table& zestawienie, bool test = false);

    // The target of the last run.
    const std::filesystem::path& Plik() const { return plik_; }

private:
    Kontekst_Ksiegi& k_;
    std::filesystem::path folder_;
    std::filesystem::path plik_;
};

}  // namespace ledger
