/*
 * Edits pairs of account and bank number in an in-memory table that stands between the file and
 * the grid. The constructor reads the pairs through plik_ and, when that succeeds, sets wczytano_,
 * the condition for adding, deleting, editing and saving. The buttons change tabela_ directly and
 * the grid works on it through model_. On closing, done collects the rows with Pary and writes
 * them back.
 */
#include "core/tform99.h"

#include "core/exchange_records.h"
#include "core/message_service.h"
#include "platform/memtable/table_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace mt = platform::memtable;

namespace core {

namespace {

constexpr const char* kol_konto = "KONTO";
constexpr const char* kol_rachunek = "RACHUNEK";
constexpr const char* kol_bez = "BEZ_ROWNOSCI";

}  // namespace

TForm99::TForm99(QWidget* parent) : TForm99(Folder_Programu(), parent) {}

TForm99::TForm99(std::filesystem::path folder, QWidget* parent)
    : QDialog(parent),
      plik_(std::move(folder)),
      tabela_({mt::Column::text(kol_konto, 0, "konto"), mt::Column::text(kol_rachunek, 0, "Nr rachunku bankowego"),
               mt::Column::flag(kol_bez)})
{
    setObjectName("TForm99");
    setWindowTitle(QStringLiteral("Konta bankowe dla JPK_WB"));
    // The flag is hidden from the operator but still travels in its row, so a pair read from the
    // file is written with the flag it came with.
    tabela_.set_visible(tabela_.require_column(kol_bez), false);

    ValueListEditor1 = new QTableView(this);
    ValueListEditor1->setObjectName("ValueListEditor1");
    model_ = new mt::TableModel(tabela_, this);
    ValueListEditor1->setModel(model_);
    ValueListEditor1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ValueListEditor1->setSelectionMode(QAbstractItemView::SingleSelection);
    ValueListEditor1->setColumnWidth(0, 89);
    ValueListEditor1->setColumnWidth(1, 211);
    ValueListEditor1->verticalHeader()->hide();
    // Button2Click deletes at the table's own position, so the row selected in the grid has to
    // move that position too.
    mt::follow_cursor(ValueListEditor1, model_);
    connect(model_, &mt::TableModel::edit_refused, this, [](int, int, const QString& wpisane) {
        Pokaz_Blad("Niepoprawna wartość: " + wpisane.toStdString() + " ... !!!");
    });

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Button1 = new QPushButton(QStringLiteral("Dodaj"), this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton(QStringLiteral("Usuń"), this);
    Button2->setObjectName("Button2");
    Button3 = new QPushButton(QStringLiteral("Zakończ"), this);
    Button3->setObjectName("Button3");
    // With auto-default left on, Enter typed in Edit1 or Edit2 could press one of these buttons.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    Button3->setAutoDefault(false);

    auto* pola = new QGridLayout;
    pola->addWidget(new QLabel(QStringLiteral("konto"), this), 0, 0);
    pola->addWidget(Edit1, 0, 1);
    pola->addWidget(new QLabel(QStringLiteral("Nr rachunku"), this), 1, 0);
    pola->addWidget(Edit2, 1, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    przyciski->addStretch();
    przyciski->addWidget(Button3);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(ValueListEditor1);
    uklad->addLayout(pola);
    uklad->addLayout(przyciski);
    resize(340, 360);

    connect(Button1, &QPushButton::clicked, this, &TForm99::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm99::Button2Click);
    // Closing this way counts as a rejection for QDialog, yet the pairs are still saved, because
    // done does not look at the result.
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);

    try {
        // The reading is complete before the first row is appended, so a failed read leaves the
        // table empty rather than half filled.
        for (const auto& p : plik_.Czytaj())
            tabela_.append_row({p.konto, p.rachunek, p.bez_rownosci});
        tabela_.first();
        // Set last, so an exception from any step above leaves it false and the lines below the
        // handler switch editing off.
        wczytano_ = true;
    } catch (const std::exception& e) {
        Pokaz_Blad(e.what());
    }
    model_->set_editable(tabela_.require_column(kol_rachunek), wczytano_);
    Button1->setEnabled(wczytano_);
    Button2->setEnabled(wczytano_);
}

TForm99::~TForm99() = default;

std::vector<Konto_Bankowe_JPK> TForm99::Pary() const
{
    std::vector<Konto_Bankowe_JPK> pary;
    for (int r = 0; r < tabela_.count(); ++r) {
        // Rows are taken by index in table order, which becomes the order of the saved pairs.
        // std::get throws if the value is not a bool, so this column must remain a flag column.
        const auto w = tabela_.row(r);
        pary.push_back({w.text(kol_konto), w.text(kol_rachunek), std::get<bool>(w.value(kol_bez))});
    }
    return pary;
}

void TForm99::Button1Click()
{
    // The button is disabled in this state, but the method is public and can be called without it.
    if (!wczytano_)
        return;
    const std::string konto = Edit1->text().toStdString();
    // An empty answer means the account is accepted; otherwise the answer is the text to show, and
    // the edits keep what was typed. The bank number is not checked here.
    if (const std::string odmowa = Konta_Bankowe_JPK::Sprawdz_Konto(konto); !odmowa.empty()) {
        Pokaz_Informacje(odmowa);
        return;
    }
    tabela_.append_row({konto, Edit2->text().toStdString(), false});
    tabela_.last();
}

void TForm99::Button2Click()
{
    // Without a current row there is nothing to delete, which is also the case once the last pair
    // is gone.
    if (!wczytano_ || tabela_.empty() || tabela_.position() < 0)
        return;
    tabela_.remove();
}

void TForm99::done(int result)
{
    if (wczytano_ && !zapisano_) {
        // Set before the attempt, so a second call of done does not write or report again. A
        // failed write shows its error and the window still closes.
        zapisano_ = true;
        try {
            plik_.Zapisz(Pary());
        } catch (const std::exception& e) {
            Pokaz_Blad(e.what());
        }
    }
    QDialog::done(result);
}

}  // namespace core
