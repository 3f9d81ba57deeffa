// The journal register (TForm25, its editor TForm26) against a real embedded database: "&Nowy",
// the rights on the lock, saves that leave other operators' locks alone, deletion, no log.
#include "core/dictionary_navigator.h"
#include "core/journal_register.h"
#include "core/tform25.h"
#include "core/tform26.h"
#include "dictionaries_fixture.h"
#include "window_helpers.h"
#include "layout_guard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <QTableView>

#include <gtest/gtest.h>

namespace {

using tests::Jako;

// Works the journal list TForm25 by buttons and keys and its editor TForm26 by scripted answers,
// then checks each change in the database and in the list's current row. The fixture's register
// starts with two journals, F and S, which the row counts rely on. Answers for a modal window or
// question are queued before the key that opens it, because that key press does not return until
// the window is closed.
class Dzienniki : public tests::Slowniki_Baza {
protected:
    std::vector<std::string> Dzienniki_W_Bazie()
    {
        // Each row becomes one string such as F|101|Kasa|N, so that the whole register can be
        // compared at once.
        return Kolumna("select TYPR || '|' || trim(KONR) || '|' || trim(NAZW) || '|' || BLOK from FJ_DKSI "
                       "order by TYPR, KONR");
    }
};

TEST_F(Dzienniki, NowyAddsThePlaceholderJournalAndStandsOnItTwiceFailsOnTheKey)
{
    core::TForm25 f(*dm);
    f.show();
    tests::Sprawdz_Uklad_Okna(&f);
    f.Przycisk("BitBtn1")->click();
    // The columns are 25 characters wide and padded with spaces: "." plus 24, and "Inne" plus 21
    // below.
    EXPECT_EQ(tests::Tekst(*druga, "select KONR from FJ_DKSI where TYPR = 'I'"), "." + std::string(24, ' '));
    EXPECT_EQ(tests::Tekst(*druga, "select NAZW from FJ_DKSI where TYPR = 'I'"), "Inne" + std::string(21, ' '));
    EXPECT_EQ(Pole("select BLOK from FJ_DKSI where TYPR = 'I'"), "N");
    EXPECT_EQ(Biezace(f.Lista(), "TYPR") + Biezace(f.Lista(), "KONR"), "I.");
    EXPECT_TRUE(f.Lista().Nowa_Pozycja);
    EXPECT_TRUE(skrypt.Pokazane().empty());

    const auto przed = Dzienniki_W_Bazie();
    tests::Nacisnij(f.Siatka(), Qt::Key_Insert);  // as "&Nowy"
    ASSERT_EQ(skrypt.Pokazane().size(), 1u);
    EXPECT_EQ(skrypt.Pokazane()[0].rodzaj, core::Rodzaj_Komunikatu::Blad_Bazy);
    EXPECT_EQ(Dzienniki_W_Bazie(), przed);
    // Two starting journals and the first placeholder; the refused row must not linger in the
    // list.
    EXPECT_EQ(f.Lista().Tabela().count(), 3);
    EXPECT_FALSE(Log_Istnieje());
}

TEST_F(Dzienniki, NewJournalIsNamedInTheEditorAndTheListFollowsIt)
{
    core::TForm25 f(*dm);
    f.Nowy();
    tests::Okna okna;
    // A cancel first: the journal stays, and so does the insertion under way.
    okna.Potem(tests::Edytor({{"NAZW", "Nic"}}, false));
    // Answers are used in the order they were queued: the cancel goes to Otworz_Edytor, this one
    // to the Return key.
    okna.Potem(tests::Edytor({{"NAZW", "Kasa walutowa"}, {"KONR", "132-ab"}}));
    f.Otworz_Edytor(false);
    EXPECT_TRUE(f.Lista().Nowa_Pozycja);
    EXPECT_EQ(Biezace(f.Lista(), "KONR"), ".");
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    // The account typed as 132-ab is stored in capitals. The list has to find the row again under
    // its new key, since KONR was "." before the save.
    EXPECT_EQ(Biezace(f.Lista(), "TYPR") + "|" + Biezace(f.Lista(), "KONR"), "I|132-AB");
    EXPECT_FALSE(f.Lista().Nowa_Pozycja);
    EXPECT_EQ(Pole("select NAZW from FJ_DKSI where TYPR = 'I' and KONR = '132-AB'"), "Kasa walutowa");
    EXPECT_FALSE(Log_Istnieje());
}

TEST_F(Dzienniki, LockChangesNeedFullRightsNameAndAccountDoNot)
{
    dm->Stan().Poziom_Dostepu = 1;
    core::TForm25 f(*dm);
    // Everything below acts on the current row, so the test stops if F is not found.
    ASSERT_TRUE(f.Lista().Tabela().locate({"TYPR"}, {"F"}));
    {
        // Kept to this block, so the editor is gone before the list is saved directly.
        core::TForm26 e(f.Lista());
        EXPECT_TRUE(e.Pole("BLOK")->isReadOnly());
        EXPECT_TRUE(e.Pole("TYPR")->isReadOnly());
        EXPECT_FALSE(e.Pole("NAZW")->isReadOnly());
        EXPECT_FALSE(e.Pole("KONR")->isReadOnly());
    }
    // Through the logic, as any other control would.
    EXPECT_EQ(f.Lista().Zapisz({{"BLOK", "T"}, {"NAZW", "Kasa"}}), core::Wynik_Zapisu::Popraw);
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Za niskie uprawnienia ... pa,pa ..."});
    // The save is refused as a whole: the name sent along with the lock is not written either.
    EXPECT_EQ(Pole("select BLOK || trim(NAZW) from FJ_DKSI where TYPR = 'F'"), "NDziennik Finansowy");
    tests::Okna okna;
    // The script also tries to set the type, which is read-only in the editor; only the name and
    // the account may get through.
    okna.Potem(tests::Edytor({{"NAZW", "Kasa główna"}, {"KONR", "131"}, {"TYPR", "Z"}}));
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    EXPECT_EQ(Pole("select trim(NAZW) || '|' || BLOK from FJ_DKSI where TYPR = 'F' and KONR = '131'"), "Kasa główna|N");
    EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_DKSI where TYPR = 'Z'"), 0) << "the type stays";

    // Level 0 has the full rights. The level changes while the list is open, so the new editor
    // must go by the current one.
    dm->Stan().Poziom_Dostepu = 0;
    core::TForm26 e(f.Lista());
    EXPECT_FALSE(e.Pole("BLOK")->isReadOnly());
    // A lower case t is accepted and stored as T.
    EXPECT_EQ(f.Lista().Zapisz({{"BLOK", "t"}}), core::Wynik_Zapisu::Zapisano);
    EXPECT_EQ(Pole("select BLOK from FJ_DKSI where TYPR = 'F'"), "T");
}

TEST_F(Dzienniki, RenameLeavesTheLockAnotherOperatorSet)
{
    core::TForm25 f(*dm);
    ASSERT_TRUE(f.Lista().Tabela().locate({"TYPR"}, {"S"}));
    // The list was read before this update and still holds the earlier lock. Writing that back
    // with the new name would undo the other operator's change.
    tests::Wykonaj(*druga, "update FJ_DKSI set BLOK = 'T' where TYPR = 'S'");  // the journal choice
    tests::Okna okna;
    okna.Potem(tests::Edytor({{"NAZW", "Sprzedaż"}}));
    tests::Nacisnij(f.Siatka(), Qt::Key_Return);
    EXPECT_EQ(Pole("select trim(NAZW) || '|' || BLOK from FJ_DKSI where TYPR = 'S'"), "Sprzedaż|T");
    // After the save the list must show the lock from the database, not the one it had loaded.
    EXPECT_EQ(Biezace(f.Lista(), "BLOK"), "T");
}

TEST_F(Dzienniki, DeletionAsksOnceAndTheJournalIsGoneForEveryone)
{
    core::TForm25 f(*dm);
    f.show();
    tests::Sprawdz_Uklad_Okna(&f);
    ASSERT_TRUE(f.Lista().Tabela().locate({"TYPR"}, {"S"}));
    skrypt.Tak();
    tests::Nacisnij(f.Siatka(), Qt::Key_Delete);
    // The exact comparison also proves that the question came once and nothing else was shown.
    EXPECT_EQ(skrypt.Teksty(), std::vector<std::string>{"Czy napewno wykasować daną pozycję ?"});
    EXPECT_EQ(tests::Liczba(*druga, "select count(*) from FJ_DKSI where TYPR = 'S'"), 0);
    EXPECT_EQ(f.Lista().Tabela().count(), 1);
    EXPECT_FALSE(Log_Istnieje());
}

TEST_F(Dzienniki, NavigatorHasNoInsertEditOrPost)
{
    core::TForm25 f(*dm);
    using A = core::Akcja_Nawigatora;
    for (A a : {A::Pierwszy, A::Poprzedni, A::Nastepny, A::Ostatni, A::Usun, A::Cofnij, A::Odswiez})
        EXPECT_NE(f.Nawigator()->Przycisk(a), nullptr);
    // Przycisk gives a null pointer for an action that has no button, which is how absence is
    // tested here.
    for (A a : {A::Dodaj, A::Edycja, A::Zapisz})
        EXPECT_EQ(f.Nawigator()->Przycisk(a), nullptr);
}

}  // namespace
