#include "platform/os/desktop_open.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

namespace platform::os {
namespace {

// By absolute path: never a program of that name found through PATH or the working folder.
const char* const opener = "/usr/bin/xdg-open";

Recorded_Desktop_Open* recorder = nullptr;

bool without_screen()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return platform && std::strcmp(platform, "offscreen") == 0;
}

}  // namespace

// Starts the opener for a file or an address (declared a friend of the recorder).
bool start_opener(const std::string& target, std::function<void()> on_failure);

bool open_with_desktop(const fs::path& file, std::function<void()> on_failure)
{
    return start_opener(file.string(), std::move(on_failure));
}

bool desktop_open_available()
{
    if (recorder)
        return recorder->succeed_;
    std::error_code e;
    return fs::exists(opener, e);
}

bool open_address_with_desktop(std::string_view address, std::function<void()> on_failure)
{
    const QString a = QString::fromUtf8(address.data(), qsizetype(address.size()));
    const bool known = a.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
                       a.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ||
                       a.startsWith(QLatin1String("http:"), Qt::CaseInsensitive);
    if (!known)
        return false;
    return start_opener(std::string(address), std::move(on_failure));
}

bool start_opener(const std::string& target, std::function<void()> on_failure)
{
    if (recorder) {
        recorder->opened_.push_back(target);
        return recorder->succeed_;
    }
    if (without_screen())
        return true;
    std::error_code ec;
    if (!fs::exists(opener, ec))
        return false;

    // Owned by the application, so the process outlives the window that asked for it; it deletes
    // itself when the opener ends.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(QString::fromUtf8(opener));
    process->setArguments({QString::fromStdString(target)});
    QObject::connect(process, &QProcess::finished, process,
                     [process, on_failure](int exit_code, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || exit_code != 0) && on_failure)
                             on_failure();
                         process->deleteLater();
                     });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

Recorded_Desktop_Open::Recorded_Desktop_Open(bool succeed) : previous_(recorder), succeed_(succeed)
{
    recorder = this;
}

Recorded_Desktop_Open::~Recorded_Desktop_Open()
{
    recorder = previous_;
}

}  // namespace platform::os
