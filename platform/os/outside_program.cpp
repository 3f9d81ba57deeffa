/*
 * Checks that a path names an executable file before anything is started, then either lets the
 * program go detached or runs it under a local event loop until it ends. Both starts use the same
 * check and the same conversion of arguments to Qt strings. The waiting one also collects the
 * output and cuts it into lines.
 */
#include "platform/os/outside_program.h"

#include <QEventLoop>
#include <QProcess>
#include <QStringList>

#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace platform::os {
namespace {

QStringList to_qt(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const auto& a : arguments)
        list << QString::fromStdString(a);
    return list;
}

QString native(const fs::path& p)
{
    return QString::fromStdString(p.string());
}

// Cuts at \n and drops one \r before it: "a\r\n\nb\n" gives "a", "" and "b", so blank lines stay
// and the last line end adds no empty line.
std::vector<std::string> split_lines(const QByteArray& bytes)
{
    std::vector<std::string> lines;
    if (bytes.isEmpty())
        return lines;
    std::string all = bytes.toStdString();
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        std::string line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

bool is_startable_program(const fs::path& program)
{
    if (program.empty() || !program.is_absolute())
        return false;
    std::error_code ec;
    if (!fs::is_regular_file(program, ec))
        return false;
    // access() judges by the real user id, not the effective one.
    return ::access(program.c_str(), X_OK) == 0;
}

bool start_program(const fs::path& program, const std::vector<std::string>& arguments)
{
    if (!is_startable_program(program))
        return false;
    return QProcess::startDetached(native(program), to_qt(arguments));
}

std::optional<Program_Result> run_program(const fs::path& program, const std::vector<std::string>& arguments,
                                          const fs::path& working_folder)
{
    if (!is_startable_program(program))
        return std::nullopt;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!working_folder.empty())
        process.setWorkingDirectory(native(working_folder));
    QEventLoop loop;
    bool ended = false;
    bool failed = false;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    // Only a failed start ends the wait here; after a crash the finished signal still comes and
    // ends it.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            failed = true;
            loop.quit();
        }
    });
    process.start(native(program), to_qt(arguments), QIODevice::ReadOnly);
    // A failed start may already be signalled inside start(). A quit() before exec() has no
    // effect, so entering the loop then would wait forever.
    if (!failed && !ended)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (failed)
        return std::nullopt;
    Program_Result result;
    result.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.lines = split_lines(process.readAll());
    return result;
}

}  // namespace platform::os
