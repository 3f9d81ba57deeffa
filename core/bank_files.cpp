#include "core/bank_files.h"

#include "core/ini_file.h"
#include "core/routines.h"
#include "platform/text/text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace text = platform::text;

namespace {

std::size_t awaria_po_ = 0;

std::string W_Cudzyslowie(std::string_view s)
{
    return "\"" + std::string(s) + "\"";
}

std::string Przytnij(std::string_view s, std::size_t n)
{
    return text::cut(text::trim(s), n);
}

[[noreturn]] void Blad_Pliku(const std::filesystem::path& plik, std::string_view powod)
{
    throw Blad("Nie można zapisać pliku " + plik.string() + " ... !!!\r" + std::string(powod));
}

void Dopisz(const std::filesystem::path& plik, const std::string& bajty)
{
    struct stat st {};
    const bool istnial = ::stat(plik.c_str(), &st) == 0;
    const int fd = ::open(plik.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        Blad_Pliku(plik, std::strerror(errno));
    struct stat przed {};
    if (::fstat(fd, &przed) != 0) {
        const int e = errno;
        ::close(fd);
        Blad_Pliku(plik, std::strerror(e));
    }
    const std::size_t limit = std::exchange(awaria_po_, 0);
    std::size_t zapisane = 0;
    int blad = 0;
    while (zapisane < bajty.size()) {
        std::size_t ile = bajty.size() - zapisane;
        if (limit > 0) {
            if (zapisane >= limit) {
                blad = EIO;
                break;
            }
            ile = std::min(ile, limit - zapisane);
        }
        const ssize_t n = ::write(fd, bajty.data() + zapisane, ile);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            blad = errno;
            break;
        }
        zapisane += std::size_t(n);
    }
    if (blad == 0 && ::fsync(fd) != 0)
        blad = errno;
    if (blad != 0) {
        // Half a line would be read by the bank as a transfer of its own: the file goes back to
        // what it held before.
        if (::ftruncate(fd, przed.st_size) != 0) {
            // The reason shown is the first one; the file is removed below when it is new.
        }
        ::close(fd);
        if (!istnial)
            ::unlink(plik.c_str());
        Blad_Pliku(plik, std::strerror(blad));
    }
    if (::close(fd) != 0)
        Blad_Pliku(plik, std::strerror(errno));
}

}  // namespace

std::string Linia_VideoTel(const Pola_VideoTel& p)
{
    const std::string pola[] = {
        Przytnij(p.bank, 35),
        Przytnij(p.nazwa, 34) + "???" + Przytnij(p.adres1, 34) + "???" + Przytnij(p.adres2, 34),
        Przytnij(p.rachunek, 35),
        "1",
        p.kwota,
        " ",
        " ",
        Przytnij(p.rachunek_zleceniodawcy, 35),
        p.tytul,
        "PLN",
        p.nazwa_11,
        p.nazwa_12,
        "N",
        "SF",
    };
    std::string linia;
    for (const std::string& pole : pola) {
        if (!linia.empty())
            linia += ' ';
        linia += W_Cudzyslowie(pole);
    }
    return linia;
}

std::string Linia_Wzoru(const Pola_Wzoru& p)
{
    const std::string pola[] = {
        p.data,    p.nazwa1,   p.nazwa2,    "",        " ",        p.rachunek1, p.nazwa, p.adres1,
        p.adres2,  " ",        p.rachunek2, p.tytul,   "",         p.kwota,     p.data,  "B3",
        Spacje(27), Spacje(27), Spacje(10), "1",       Spacje(14), "S",         "01",
    };
    std::string linia;
    bool pierwsze = true;
    for (const std::string& pole : pola) {
        if (!pierwsze)
            linia += ',';
        pierwsze = false;
        linia += pole;
    }
    return linia;
}

std::string Plik_VideoTel(std::string_view data_yyyymmdd)
{
    return std::string(data_yyyymmdd) + ".IMP";
}

void Zapisz_Linie_Banku(const std::filesystem::path& plik, std::string_view linia, bool od_nowa)
{
    const std::string bajty = text::encode(linia, text::CodePage::Windows1250) + "\r\n";
    if (!od_nowa) {
        Dopisz(plik, bajty);
        return;
    }
    try {
        Zapis_Atomowy z(plik);
        z.Pisz(bajty);
        z.Zatwierdz();
    } catch (const std::exception& e) {
        Blad_Pliku(plik, e.what());
    }
}

void Awaria_Dopisania_Dla_Testow(std::size_t po_bajtach)
{
    awaria_po_ = po_bajtach;
}

int Nastepny_Numer_Przelewu(platform::db::Transaction& tr, int paczka)
{
    auto c = tr.query("select max(KODPP) as M from PRZELEWY where KODP = ?", {std::int64_t(paczka)});
    if (!c.next() || c["M"].is_null())
        return 1;
    return int(c["M"].integer()) + 1;
}

void Pasek_Raz(QProgressBar* pasek)
{
    if (!pasek)
        return;
    pasek->setRange(0, 100);
    pasek->show();
    QElapsedTimer zegar;
    zegar.start();
    for (int i = 0; i <= 100; i += 10) {
        pasek->setValue(i);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // At most about a fifth of a second in all, whatever the machine.
        if (zegar.elapsed() < 200)
            QThread::msleep(10);
    }
    pasek->hide();
}

}  // namespace core
