#include "registration/tform28.h"

#include "core/font_fit.h"
#include "core/long_run.h"
#include "core/message_service.h"
#include "platform/memtable/table_model.h"
#include "platform/os/program_folder.h"
#include "registration/journal_list.h"
#include "registration/journal_windows.h"
#include "registration/leading_account_pick.h"
#include "registration/registration_context.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace registration {

TForm28::TForm28(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, QWidget* parent)
    : TForm28(kontekst, lista, platform::os::program_folder(), parent)
{
}

// The other constructor comes here with the program folder; folder_ is where Pokaz_Bledy() looks
// for the error list.
TForm28::TForm28(Kontekst_Rejestracji& kontekst, Lista_Dziennikow& lista, std::filesystem::path folder, QWidget* parent)
    : Okno_Z_Przebiegiem(parent), k_(kontekst), lista_(lista), folder_(std::move(folder))
{
    setObjectName(QStringLiteral("TForm28"));
    setWindowTitle(QStringLiteral("Wykaz kont wiodących Zespołu Nr 1"));
    resize(760, 480);

    model_ = new platform::memtable::TableModel(lista_.Tabela(), this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(model_);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setGeometry(8, 8, 700, 360);
    DBGrid1->installEventFilter(this);
    platform::memtable::follow_cursor(DBGrid1, model_);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // Wybierz_Konto() is given the list and no row number, so the table's cursor must stand on
        // the clicked row before the pick.
        lista_.Tabela().move_to(i.row());
        Wybierz();
    });

    auto przycisk = [this](const char* nazwa, const char* napis, int x, int y) {
        auto* p = new QPushButton(QString::fromUtf8(napis), this);
        p->setObjectName(QString::fromLatin1(nazwa));
        p->setAutoDefault(false);
        p->setGeometry(x, y, 170, 30);
        return p;
    };
    BitBtn2 = przycisk("BitBtn2", "[F4]-&Uzgodnienie", 8, 380);
    BitBtn3 = przycisk("BitBtn3", "&Start JPK_WB", 190, 420);
    BitBtn1 = przycisk("BitBtn1", "&Wyjście", 560, 380);
    BitBtn2->setEnabled(Okno_Dziennika_Dostepne(Okno_Dziennika::Uzgodnienie));
    BitBtn3->setEnabled(Okno_Dziennika_Dostepne(Okno_Dziennika::Start_JPK_WB));
    connect(BitBtn1, &QPushButton::clicked, this, &TForm28::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm28::Uzgodnienie);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm28::Start_JPK_WB);

    CheckBox1 = new QCheckBox(QStringLiteral("Export do JPK_WB"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(190, 384, 170, 22);
    CheckBox2 = new QCheckBox(QStringLiteral("Pokaż błędy JPK_WB"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setGeometry(370, 424, 170, 22);
    // The start button and the error check box have a use only with the export ticked, so they
    // follow this box. The signal comes only on a change of state, which is why Aktywuj() also
    // hides them itself.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool zaznaczony) {
        BitBtn3->setVisible(zaznaczony);
        CheckBox2->setVisible(zaznaczony);
    });
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm28::Pokaz_Bledy);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette paleta = Memo1->palette();
    paleta.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));  // light green
    Memo1->setPalette(paleta);
    Memo1->setGeometry(8, 8, 700, 360);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setGeometry(8, 450, 520, 20);
    ProgressBar1->hide();
    core::Dopasuj_Do_Czcionki(this);  // drawn for a smaller font than the desktop's
}

// The inner block ends the run object before the lines below it, so the progress bar and the error
// list are handled after the run is over. With the error box ticked the list is read again, since
// the text on screen dates from before the run.
void TForm28::Start_JPK_WB()
{
    if (trwa_)
        return;
    {
        core::Przebieg_Okna przebieg(trwa_, {DBGrid1, BitBtn1, BitBtn2, BitBtn3, CheckBox1, CheckBox2});
        Otworz_Okno_Dziennika(Okno_Dziennika::Start_JPK_WB, k_, lista_, this);
    }
    ProgressBar1->hide();
    if (CheckBox2->isChecked())
        Pokaz_Bledy(true);
}

void TForm28::Aktywuj()
{
    const bool inne = k_.stan.Typ_Dziennika == "I";
    const std::string tytul = Tytul_Listy_Kont(k_.stan);
    if (!tytul.empty())
        setWindowTitle(QString::fromStdString(tytul));
    BitBtn2->setVisible(!inne);
    // The column's place in the table and its place in the model are separate numbers, so the name
    // is looked up first and then translated for the grid.
    const int typ = model_->model_column(lista_.Tabela().require_column("typkf"));
    const int saldo = model_->model_column(lista_.Tabela().require_column("saldo"));
    DBGrid1->setColumnHidden(typ, inne);
    DBGrid1->setColumnHidden(saldo, inne);
    if (inne) {
        resize(503, height());
        DBGrid1->resize(450, DBGrid1->height());
        Memo1->resize(450, Memo1->height());
        // After the check box beside it, which stays shown in this window too.
        BitBtn1->move(std::max(320, CheckBox1->geometry().right() + 10), BitBtn1->y());
    }
    lista_.Tabela().first();
    CheckBox1->setVisible(true);
    CheckBox1->setChecked(false);
    // Clearing a ticked box calls Pokaz_Bledy(false) through its signal; a box already clear sends
    // nothing, so the memo is hidden explicitly below.
    CheckBox2->setChecked(false);
    BitBtn3->hide();
    CheckBox2->hide();
    Memo1->hide();
    if (inne)
        core::Dopasuj_Do_Czcionki(this);
}

void TForm28::Wybierz()
{
    Wybierz_Konto(k_.stan, lista_);
    accept();
}

// Esc and the exit button both end here. The choice is dropped before the window closes, so the
// caller finds no journal picked when the modal call returns.
void TForm28::reject()
{
    if (trwa_)
        return;
    Porzuc_Wybor(k_.stan);
    QDialog::reject();
}


// F4 calls this without looking at the button's state, so the running flag has to be tested here.
void TForm28::Uzgodnienie()
{
    if (trwa_)
        return;
    Otworz_Okno_Dziennika(Okno_Dziennika::Uzgodnienie, k_, lista_, this);
}

// An empty result means there is no list, which is told as information and not as an error; a read
// that throws is shown as an error. In both cases the memo is hidden, so the grid stays in view.
void TForm28::Pokaz_Bledy(bool pokaz)
{
    if (!pokaz) {
        Memo1->hide();
        return;
    }
    try {
        const auto bledy = Czytaj_Bledy_JPK_WB(folder_);
        if (!bledy) {
            core::Pokaz_Informacje(Komunikat_Brak_Bledow_JPK_WB);
            Memo1->hide();
            return;
        }
        Memo1->setPlainText(QString::fromStdString(*bledy).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        Memo1->show();
        // The memo and the grid share one rectangle (8, 8, 700 by 360), so the memo must be raised
        // to cover the rows.
        Memo1->raise();
    } catch (const std::exception& e) {
        core::Pokaz_Blad(e.what());
        Memo1->hide();
    }
}

void TForm28::showEvent(QShowEvent* zdarzenie)
{
    Aktywuj();
    QDialog::showEvent(zdarzenie);
}

void TForm28::keyPressEvent(QKeyEvent* zdarzenie)
{
    switch (zdarzenie->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Wybierz();
        return;
    case Qt::Key_F4:
        // F4 works in both list modes, also where its button is hidden.
        Uzgodnienie();
        return;
    default:
        QDialog::keyPressEvent(zdarzenie);
    }
}

// The grid would take Enter for itself; the window's keys act wherever the focus is.
bool TForm28::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (zdarzenie->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(zdarzenie);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_F4) {
            // The key goes through the same switch as the window's own keys; returning true then
            // keeps the grid from acting on it a second time.
            keyPressEvent(k);
            return true;
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

}  // namespace registration
