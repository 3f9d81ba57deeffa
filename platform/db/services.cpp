/*
 * Runs Firebird service manager actions such as backup, restore, validation and statistics, and
 * hands back the text they print. Each of them passes run a small function that fills the start
 * parameter block; run opens an attachment, starts the action and keeps asking for lines until the
 * output ends, so the call returns after the action's last line. The connection parameters are the
 * one state kept between calls. The version request starts no action, so it attaches and queries
 * by itself.
 */
#include "platform/db/fb_internal.h"

using Firebird::IService;
using Firebird::IXpbBuilder;
using Firebird::ThrowStatusWrapper;

namespace platform::db {

struct Services::Impl {
    ServiceParams params;

    // One service attachment per action: each action runs to its end before the next starts.
    IService* attach(ThrowStatusWrapper& st)
    {
        // The builder owns the bytes that getBuffer returns, so it is disposed of only after
        // attachServiceManager has read them.
        auto* spb = fb::util()->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        spb->insertString(&st, isc_spb_user_name, params.user.c_str());
        std::string name;
        // An empty server name means the embedded engine: the provider list is pinned to Engine12
        // and no password is sent. With a server such as "db1" the password goes along and the
        // name becomes "db1:service_mgr".
        if (params.server.empty()) {
            spb->insertString(&st, isc_spb_config, "Providers=Engine12");
            name = "service_mgr";
        } else {
            spb->insertString(&st, isc_spb_password, params.password.c_str());
            name = params.server + ":service_mgr";
        }
        auto* svc = fb::provider()->attachServiceManager(&st, name.c_str(), spb->getBufferLength(&st), spb->getBuffer(&st));
        spb->dispose();
        return svc;
    }

    // Starts the action the builder describes and reads its output line by line to the end.
    std::vector<std::string> run(const std::function<void(ThrowStatusWrapper&, IXpbBuilder*)>& describe,
                                 const LineCallback& on_line = {})
    {
        std::vector<std::string> lines;
        fb::call([&](ThrowStatusWrapper& st) {
            IService* svc = attach(st);
            try {
                auto* spb = fb::util()->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
                describe(st, spb);
                svc->start(&st, spb->getBufferLength(&st), spb->getBuffer(&st));
                spb->dispose();
                const unsigned char items[] = {isc_info_svc_line};
                unsigned char result[16384];
                // Leaving the inner loop without done set, at the end marker or on a tag that says
                // truncated, timed out or not ready, simply queries again. An empty line or an
                // unknown tag ends the whole loop.
                for (bool done = false; !done;) {
                    svc->query(&st, 0, nullptr, sizeof items, items, sizeof result, result);
                    const unsigned char* p = result;
                    const unsigned char* end = result + sizeof result;
                    while (p < end && *p != isc_info_end) {
                        unsigned char tag = *p++;
                        if (tag == isc_info_svc_line) {
                            // The length is two bytes, low byte first: 0x2C 0x01 gives 44 + 256 =
                            // 300.
                            unsigned len = unsigned(p[0]) | (unsigned(p[1]) << 8);
                            p += 2;
                            if (len == 0) {
                                done = true;
                                break;
                            }
                            std::string line(reinterpret_cast<const char*>(p), len);
                            p += len;
                            // The callback sees the line before it is moved into the list. If it
                            // throws, the catch below drops the attachment and the exception goes
                            // on to the caller.
                            if (on_line)
                                on_line(line);
                            lines.push_back(std::move(line));
                        } else if (tag == isc_info_truncated || tag == isc_info_svc_timeout ||
                                   tag == isc_info_data_not_ready) {
                            break;
                        } else {
                            done = true;  // nothing more we understand
                            break;
                        }
                    }
                }
                svc->detach(&st);
            } catch (...) {
                // A detach could itself throw here and replace the original error; release only
                // drops the reference.
                svc->release();
                throw;
            }
        });
        return lines;
    }
};

Services::Services(ServiceParams params) : impl_(std::make_unique<Impl>())
{
    fb::require_prepared();
    impl_->params = std::move(params);
}

// Defined here because Impl must be a complete type where the unique_ptr destroys it.
Services::~Services() = default;

void Services::backup(const std::string& database, const std::string& backup_file, const LineCallback& verbose)
{
    // The list that run returns is dropped, so a caller that wants the output passes verbose. Both
    // paths are opened by the Firebird server process: with a remote server they name files on
    // that machine.
    impl_->run(
        [&](ThrowStatusWrapper& st, IXpbBuilder* spb) {
            spb->insertTag(&st, isc_action_svc_backup);
            spb->insertString(&st, isc_spb_dbname, database.c_str());
            spb->insertString(&st, isc_spb_bkp_file, backup_file.c_str());
            spb->insertTag(&st, isc_spb_verbose);
        },
        verbose);
}

void Services::restore(const std::string& backup_file, const std::string& database, bool replace,
                       const LineCallback& verbose)
{
    // A backup that ends early (a truncated or damaged file) makes the restore stop after what it
    // could read, and the service manager reports no error for it: the restore is whole only when
    // the restore said its closing line.
    bool finished = false;
    const auto lines = impl_->run(
        [&](ThrowStatusWrapper& st, IXpbBuilder* spb) {
            spb->insertTag(&st, isc_action_svc_restore);
            spb->insertString(&st, isc_spb_bkp_file, backup_file.c_str());
            spb->insertString(&st, isc_spb_dbname, database.c_str());
            // With replace false the restore refuses an existing database instead of overwriting
            // it.
            spb->insertInt(&st, isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
            // Needed even when the caller passes no callback: finished is set from the verbose
            // output alone.
            spb->insertTag(&st, isc_spb_verbose);
        },
        [&](const std::string& line) {
            // This depends on the exact English wording of the service's message. The flag is set
            // before the caller's callback runs.
            if (line.find("finishing, closing, and going home") != std::string::npos)
                finished = true;
            if (verbose)
                verbose(line);
        });
    if (!finished)
        throw DbError(ErrorKind::Other, "Odtwarzanie bazy " + database + " z kopii " + backup_file +
                                            " nie zostało ukończone (kopia niepełna lub uszkodzona)" +
                                            (lines.empty() ? std::string() : ": " + lines.back()) + " ... !!!");
}

std::vector<std::string> Services::validate_offline(const std::string& database)
{
    // The two flags are joined into one options value. The result holds whatever lines the service
    // printed, so the caller has to read them to learn what was found.
    return impl_->run([&](ThrowStatusWrapper& st, IXpbBuilder* spb) {
        spb->insertTag(&st, isc_action_svc_repair);
        spb->insertString(&st, isc_spb_dbname, database.c_str());
        spb->insertInt(&st, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full);
    });
}

std::vector<std::string> Services::validate_online(const std::string& database)
{
    // Sends the database name alone, which leaves the options of the validation at the service's
    // defaults.
    return impl_->run([&](ThrowStatusWrapper& st, IXpbBuilder* spb) {
        spb->insertTag(&st, isc_action_svc_validate);
        spb->insertString(&st, isc_spb_dbname, database.c_str());
    });
}

std::vector<std::string> Services::statistics(const std::string& database)
{
    return impl_->run([&](ThrowStatusWrapper& st, IXpbBuilder* spb) {
        spb->insertTag(&st, isc_action_svc_db_stats);
        spb->insertString(&st, isc_spb_dbname, database.c_str());
        // Both kinds of pages are asked for in one run, so their figures come back in one list.
        spb->insertInt(&st, isc_spb_options, isc_spb_sts_data_pages | isc_spb_sts_idx_pages);
    });
}

std::string Services::server_version()
{
    return fb::call([&](ThrowStatusWrapper& st) {
        IService* svc = impl_->attach(st);
        std::string version;
        try {
            const unsigned char items[] = {isc_info_svc_server_version};
            unsigned char result[1024];
            svc->query(&st, 0, nullptr, sizeof items, items, sizeof result, result);
            // The answer is a tag byte, a two-byte length with the low byte first, then the text
            // from offset 3. Another first tag leaves version empty.
            if (result[0] == isc_info_svc_server_version) {
                unsigned len = unsigned(result[1]) | (unsigned(result[2]) << 8);
                version.assign(reinterpret_cast<const char*>(result + 3), len);
            }
            svc->detach(&st);
        } catch (...) {
            svc->release();
            throw;
        }
        return version;
    });
}

}  // namespace platform::db
