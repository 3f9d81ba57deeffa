/*
 * Builds a log line from the current moment, the text and two user names, and appends it to a file
 * in Windows-1250. Dopisz takes the line from Linia, which asks the clock and the operator source
 * anew each time, while the login name stays as the constructor cut it. The file is opened and
 * closed for each line, and a failure leaves as std::system_error with the errno value.
 */
#include "core/activity_log.h"

#include "platform/os/os_user.h"
#include "platform/os/program_folder.h"
#include "platform/text/text.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace core {
namespace {

namespace text = platform::text;

// The date as yyyy-mm-dd everywhere; at exactly midnight the time is left out, as in the log
// files the units already keep.
std::string Data_Czas(const QDateTime& chwila)
{
    QString s = chwila.date().toString(QStringLiteral("yyyy-MM-dd"));
    // The comparison includes milliseconds, so a moment of 00:00:00.500 still prints 00:00:00.
    if (chwila.time() != QTime(0, 0))
        s += QLatin1Char(' ') + chwila.time().toString(QStringLiteral("hh:mm:ss"));
    return s.toStdString();
}

[[noreturn]] void Blad_Zapisu(int kod, const std::filesystem::path& plik)
{
    throw std::system_error(kod, std::generic_category(), "Błąd zapisu pliku logów " + plik.string());
}

}  // namespace

std::filesystem::path Sciezka_Logu()
{
    return platform::os::program_folder() / std::string(Nazwa_Pliku_Logu);
}

TPlikRejestrowania::TPlikRejestrowania(std::filesystem::path nazwaPliku_, Zrodlo_Operatora nazwa_operatora,
                                       std::string uzytkownik_, Zegar zegar)
    : nazwaPliku(std::move(nazwaPliku_)),
      uzytkownik(text::cut(uzytkownik_, 256)),
      nazwa_operatora_(std::move(nazwa_operatora)),
      zegar_(std::move(zegar))
{
}

std::string TPlikRejestrowania::Uzytkownik_Systemu()
{
    return platform::os::os_login_name();
}

std::string TPlikRejestrowania::Linia(std::string_view tekst) const
{
    // Calling an empty std::function would throw, so without a source the name is simply empty.
    const std::string operator_ = nazwa_operatora_ ? text::trim(nazwa_operatora_()) : std::string();
    return Data_Czas(zegar_()) + "  " + std::string(tekst) + " (uzytkownik: " + uzytkownik + " --> " +
           operator_ + ")";
}

void TPlikRejestrowania::Dopisz(std::string_view tekst) const
{
    const std::string bajty = text::encode(Linia(tekst), text::CodePage::Windows1250) + "\r\n";
    // One write of the whole line in append mode: two programs logging at once never interleave
    // their lines.
    const int fd = ::open(nazwaPliku.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        Blad_Zapisu(errno, nazwaPliku);
    std::size_t zapisane = 0;
    // write may take fewer bytes than asked; the loop goes on from the first unwritten byte and
    // repeats a call interrupted by a signal.
    while (zapisane < bajty.size()) {
        const ssize_t n = ::write(fd, bajty.data() + zapisane, bajty.size() - zapisane);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Kept before close, which may overwrite errno.
            const int kod = errno;
            ::close(fd);
            Blad_Zapisu(kod, nazwaPliku);
        }
        zapisane += std::size_t(n);
    }
    // close can report a delayed write error, so its result counts as well.
    if (::close(fd) != 0)
        Blad_Zapisu(errno, nazwaPliku);
}

}  // namespace core
