// TForm29's tools beside the typing: the account fills (Ctrl+F2, F7, Ctrl+F7), the expenditure
// pick (F12), the number check, the help documents, the standard comments, the JPK markings and
// the printed document. Their decisions live in account_fills.h, number_check.h,
// standard_comments.h, jpk_markings.h and document_print.h.
#include "registration/tform29.h"

#include "core/drugi_opis.h"
#include "core/help_file.h"
#include "core/message_service.h"
#include "core/print_service.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"
#include "registration/account_fills.h"
#include "registration/decree.h"
#include "registration/decree_grid.h"
#include "registration/document_print.h"
#include "registration/jpk_markings.h"
#include "registration/journal_list.h"
#include "registration/number_check.h"
#include "registration/registration_context.h"
#include "registration/registration_header.h"
#include "registration/standard_comments.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace registration {

namespace db = platform::db;
namespace text = platform::text;

namespace {

// The length is passed explicitly because a string_view need not end in a zero byte; the bytes are
// read as UTF-8, so Polish letters survive.
QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Gives the text of an edit field or a label, so the print header can read Label_Typu the same way
// as the fields. A null pointer or another kind of widget gives an empty string, since
// qobject_cast then yields null.
std::string S(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text().toStdString();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text().toStdString();
    return {};
}

// Turns a grid column into an account side. Columns such as the amount give nullopt, which the
// fills take as a reason to do nothing.
std::optional<Kolumna_Dekretu> Kolumna(int kolumna)
{
    if (kolumna == K_Wn)
        return Kolumna_Dekretu::Wn;
    if (kolumna == K_Ma)
        return Kolumna_Dekretu::Ma;
    return std::nullopt;
}

}  // namespace

// Must run after the buttons exist, because each Przycisk result is used without a null check, and
// before the first key reaches Klawisz_Narzedzi, which reads ListBox1.
void TForm29::Zbuduj_Narzedzia()
{
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(112, 140, 577, 57);
    ListBox1->hide();
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Wybierz_Komentarz(); });

    connect(Przycisk("BitBtn6"), &QPushButton::clicked, this, [this] { Uzupelnij_Klasyfikacje(); });
    connect(Przycisk("BitBtn11"), &QPushButton::clicked, this, [this] { Wybierz(core::Slownik::Wydatki); });
    connect(Przycisk("BitBtn14"), &QPushButton::clicked, this, [this] { Sprawdz_Numery(); });
    connect(Przycisk("BitBtn15"), &QPushButton::clicked, this, [] { core::Otworz_Plik_Pomocy("opis2.doc"); });
    connect(Przycisk("BitBtn16"), &QPushButton::clicked, this, [] { core::Otworz_Plik_Pomocy("opis3.doc"); });
    connect(Przycisk("BitBtn17"), &QPushButton::clicked, this, [this] { Komentarze(); });
    connect(Przycisk("Button4"), &QPushButton::clicked, this, [this] { Oznaczenia_JPK(); });
    connect(Przycisk("BitBtn18"), &QPushButton::clicked, this, [this] { Drukuj(); });
    // BitBtn6 and BitBtn11 are left out of this list; F12 reads the enabled state of BitBtn11
    // before it opens the picker.
    for (const char* b : {"BitBtn14", "BitBtn15", "BitBtn16", "BitBtn17", "Button4", "BitBtn18"})
        Przycisk(b)->setEnabled(true);
}

// True means the key is used up. F2, F7 and F12 count as used even when their modifiers start
// nothing, so Shift+F7 does no fill and still returns true.
bool TForm29::Klawisz_Narzedzi(QKeyEvent* z)
{
    // Other flags, such as the keypad one, are masked off so that the comparisons below can be
    // exact: Ctrl+F2 fills, Ctrl+Shift+F2 does not.
    const auto mod = z->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (z->key()) {
    case Qt::Key_F2:
        if (mod == Qt::ControlModifier)
            Uzupelnij_Konto_Kontrahenta();
        return true;
    case Qt::Key_F7:
        if (mod == Qt::NoModifier)
            Uzupelnij_Klasyfikacje();
        else if (mod == Qt::ControlModifier)
            Linia_998();
        return true;
    case Qt::Key_F12:
        if (mod == Qt::NoModifier && Przycisk("BitBtn11")->isEnabled())
            Wybierz(core::Slownik::Wydatki);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter belongs to the comment list only while the list has the focus. Otherwise false is
        // returned and the caller can treat the key as an ordinary Enter.
        if (ListBox1->isVisible() && QApplication::focusWidget() == ListBox1) {
            Wybierz_Komentarz();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// ---- Account fills ----------------------------------------------------------------------------------

bool TForm29::Mozna_Uzupelniac()
{
    if (!dekret_ || !st_.Edycja || model_->rowCount() == 0)
        return false;
    // The open cell is posted before any fill reads the line, so the fill works from what was just
    // typed and not from the earlier value.
    siatka_->Zatwierdz_Edycje();
    return Zapytania_Gotowe();
}

// Writes an account straight into the line, past the account check. The caller guarantees that
// dekret_ exists and that the line is in range; a column other than Wn or Ma goes to konrv.
void TForm29::Wpisz_Bez_Sprawdzenia(int wiersz, int kolumna, const std::string& konto)
{
    Linia_Dekretu& l = dekret_->Linie()[std::size_t(wiersz)];
    std::string& cel = kolumna == K_Wn ? l.konwn : kolumna == K_Ma ? l.konma : l.konrv;
    cel = text::fit(text::upper(konto), 25);
    model_->Odswiez_Wiersz(wiersz);
    // A settled entry keeps its account here as when its cell is left.
    if ((kolumna == K_Wn && l.rozwn) || (kolumna == K_Ma && l.rozma))
        Ochrona_Rozliczonego(wiersz, kolumna == K_Wn);
}

void TForm29::Fokus_Na_Siatke()
{
    // Entering the grid's panel anew would move the cursor to the amount column.
    QWidget* w = QApplication::focusWidget();
    // A cell editor is a descendant of the grid, so typing in a cell already counts as being in
    // the grid and the cursor is left alone.
    if (w == siatka_ || (w && siatka_->isAncestorOf(w)))
        return;
    siatka_->setFocus();
    // A header field left on the way may pass the focus on (the contractor to the description);
    // one that refused what was typed keeps it.
    QWidget* po = QApplication::focusWidget();
    if (po != siatka_ && po != w)
        siatka_->setFocus();
}

// Takes the contractor from Edit11 and fills the Ma account of the current line, whichever column
// the cursor is in. Without a current cell the first line is used.
void TForm29::Uzupelnij_Konto_Kontrahenta()
{
    if (!Mozna_Uzupelniac())
        return;
    const QModelIndex c = siatka_->currentIndex();
    const int wiersz = c.isValid() ? c.row() : 0;
    const auto konto = Uzupelnienia_Kont(k_.sprawdzanie).Konto_Kontrahenta(dekret_->Linie()[std::size_t(wiersz)], S(Edit11));
    if (!konto)
        return;
    Wpisz_Bez_Sprawdzenia(wiersz, K_Ma, *konto);
    Fokus_Na_Siatke();
}

// Works on the cell under the cursor, Wn or Ma, and has no default line. Linia_998 also ends here,
// so it has to put the cursor on the right cell beforehand.
void TForm29::Uzupelnij_Klasyfikacje()
{
    if (!Mozna_Uzupelniac())
        return;
    const QModelIndex c = siatka_->currentIndex();
    const auto kolumna = c.isValid() ? Kolumna(c.column()) : std::nullopt;
    if (!kolumna)
        return;
    const auto konto = Uzupelnienia_Kont(k_.sprawdzanie).Klasyfikacja(dekret_->Linie()[std::size_t(c.row())], *kolumna);
    if (!konto)
        return;
    Wpisz_Bez_Sprawdzenia(c.row(), c.column(), *konto);
    // The same column stays selected: the user completes the account in front of the tail.
    Fokus_Na_Siatke();
    siatka_->setCurrentIndex(model_->index(c.row(), c.column()));
}

// Fills the current line from the one above. From row index 3 the cursor steps to row 2, the
// account is derived from that line, the cursor returns to row 3, the amount and account are
// written, and the classification fill completes the account.
void TForm29::Linia_998()
{
    if (!Mozna_Uzupelniac())
        return;
    const QModelIndex c = siatka_->currentIndex();
    const auto kolumna = c.isValid() ? Kolumna(c.column()) : std::nullopt;
    // Line 1 has no previous line to take from.
    if (!kolumna || c.row() == 0)
        return;
    const int wiersz = c.row();
    const int poprzedni = wiersz - 1;
    // The focus comes before the cursor moves, because entering the grid can itself shift the
    // cursor to the amount column.
    Fokus_Na_Siatke();
    siatka_->setCurrentIndex(model_->index(poprzedni, c.column()));
    // A copy, so the values taken stay fixed through the cursor moves and writes that follow.
    const Linia_Dekretu poprzednia = dekret_->Linie()[std::size_t(poprzedni)];
    const auto konto = Uzupelnienia_Kont(k_.sprawdzanie).Konto_998(poprzednia, *kolumna);
    if (!konto)
        return;  // the cursor stays on the previous line
    siatka_->setCurrentIndex(model_->index(wiersz, c.column()));
    Linia_Dekretu& l = dekret_->Linie()[std::size_t(wiersz)];
    // The amount of a settled entry stays, as when it is typed.
    if (Cofnij_Zmiane_Kwoty(l, l.kwota, poprzednia.kwota)) {
        // A refusal turns saving off in both the state and the window, and returns before the
        // previous line's amount or account is written.
        st_.Mozna_Zapisac = false;
        Ustaw_Zapis(false);
        Dzwiek("mail.wav");
        core::Pokaz_Informacje(Komunikat_Zapis_Rozliczony);
        return;
    }
    // The amount goes in first, so the row refresh inside Wpisz_Bez_Sprawdzenia shows both new
    // values.
    l.kwota = poprzednia.kwota;
    Wpisz_Bez_Sprawdzenia(wiersz, c.column(), *konto);
    // Reads the current cell again, and so relies on the cursor having been moved back to this
    // line above.
    Uzupelnij_Klasyfikacje();
}

void TForm29::Wykonaj_Wyd()
{
    core::Wybierak* w = core::Wybierak_W_Uzyciu();
    if (!w)
        return;
    // The fields are read before the picker is closed. For example 801, 4210 and 01 give
    // "801-4210-01"; an empty ANAL leaves the closing hyphen, "801-4210-".
    const std::string konto =
        text::trim(w->Pole("ROZDZ")) + "-" + text::trim(w->Pole("PARAG")) + "-" + text::trim(w->Pole("ANAL"));
    w->Zamknij();
    // Zone "2" means the Wn account and "3" the Ma account. With another zone, or without a
    // decree, the pick is dropped and just the focus returns to the grid.
    if (dekret_ && (st_.Strefa_Wyboru == "2" || st_.Strefa_Wyboru == "3")) {
        const int kolumna = st_.Strefa_Wyboru == "2" ? K_Wn : K_Ma;
        const QModelIndex c = siatka_->currentIndex();
        const int wiersz = c.isValid() ? c.row() : 0;
        // Posting closes an open editor first, so its text cannot later replace the picked
        // account.
        siatka_->Zatwierdz_Edycje();
        Wpisz_Bez_Sprawdzenia(wiersz, kolumna, konto);
        siatka_->setCurrentIndex(model_->index(wiersz, kolumna));
    }
    siatka_->setFocus();
}

// ---- Number check -----------------------------------------------------------------------------------

void TForm29::Sprawdz_Numery()
{
    std::string komunikat;
    try {
        db::Transaction tr(k_.baza);
        komunikat = Komunikat_Numerow(tr, k_.stan, lista_.Konto());
        // The transaction ends before the message is shown, so it is not held open while the
        // operator reads.
        tr.commit();
    } catch (const std::exception& e) {
        // A month that could not be read must not show as a month without documents.
        core::Pokaz_Blad_Bazy(e);
        return;
    }
    core::Pokaz_Informacje(komunikat);
}

// ---- Standard comments ------------------------------------------------------------------------------

void TForm29::Komentarze()
{
    // The button works as a switch: a second press hides the list and leaves the description
    // unchanged.
    if (ListBox1->isVisible()) {
        ListBox1->hide();
        Edit9->setFocus();
        return;
    }
    std::optional<std::vector<std::string>> linie;
    try {
        linie = Czytaj_Komentarze(platform::os::program_folder());
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        return;
    }
    // No value gets its own message, apart from a read error, which was reported above. A list
    // that was read but has no lines is still shown, empty.
    if (!linie) {
        core::Pokaz_Informacje(Komunikat_Brak_Komentarzy(k_.stan.Setup.www_komentarze));
        return;
    }
    ListBox1->clear();
    for (const std::string& l : *linie)
        ListBox1->addItem(Q(l));
    // The first comment is preselected so that Enter works at once, without an arrow key.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    ListBox1->show();
    ListBox1->raise();
    ListBox1->setFocus();
}

// Shared by Enter and the double click. The chosen comment replaces the whole description; with no
// current item the text stays and the list just closes.
void TForm29::Wybierz_Komentarz()
{
    if (QListWidgetItem* i = ListBox1->currentItem())
        Edit9->setText(Q(Komentarz_Do_Opisu(i->text().toStdString())));
    ListBox1->hide();
    Edit9->setFocus();
}

// ---- JPK markings -----------------------------------------------------------------------------------

void TForm29::Oznaczenia_JPK()
{
    // The namespace is spelled out because inside this method the plain name means the method
    // itself. No value leaves the second description as it was.
    const auto nowy = registration::Oznaczenia_JPK(k_.stan, *opis2_, platform::os::program_folder(), this);
    if (!nowy)
        return;
    *opis2_ = *nowy;
    Pokaz_Opis2();
}

// ---- Print ------------------------------------------------------------------------------------------

void TForm29::Drukuj()
{
    // The grid keeps the focus of a cell editor that the posting closes.
    QWidget* w = QApplication::focusWidget();
    QPointer<QWidget> fokus = w && siatka_->isAncestorOf(w) ? siatka_ : w;
    // The cell being edited is posted first, with its checks, so the printed lines and the
    // printed sums are the same lines.
    siatka_->Zatwierdz_Edycje();
    // Taken after the posting, so it is the cell to return to once printing is over.
    const QModelIndex c = siatka_->currentIndex();
    // The sums are refreshed before Parametry_Dokumentu reads them.
    Licz_Sumy();

    Naglowek_Wydruku n;
    // The header comes from the fields on screen, so changes not yet saved are printed too.
    n.nr = S(Edit1);
    n.poz = S(Edit2);
    n.dzien = S(Edit3);
    n.typ = S(Edit4);
    n.nrdok = S(Edit5);
    n.zdnia2 = S(Edit6);
    n.kontr = S(Edit11);
    n.nip = S(Edit12);
    n.nazwa = S(Edit13);
    n.adres1 = S(Edit14);
    n.adres2 = S(Edit15);
    n.opis1 = S(Edit9);
    n.opis2 = S(Edit10);
    n.nazwadok = S(Label_Typu);
    n.dzienik = windowTitle().toStdString();
    n.ktozap = Autor->text().toStdString();
    n.miesiac = Miesiac();
    n.rok = k_.stan.Rok_Ksiegowy;
    // Without a confirmed number there is no decree, and the document is printed with an empty
    // table.
    const auto tabela = Tabela_Wydruku(dekret_ ? dekret_->Linie() : std::vector<Linia_Dekretu>{});
    core::Drukuj_Raport(k_.stan, "reje2", *tabela, Parametry_Dokumentu(n, *sumy_), this);

    // Printing changes nothing in the window.
    if (fokus && QApplication::focusWidget() != fokus)
        fokus->setFocus();
    // Restored after the focus, since giving the focus back to the grid may move its cursor.
    if (c.isValid() && siatka_->currentIndex() != c)
        siatka_->setCurrentIndex(c);
}

}  // namespace registration
