/*
 * Prepares SQL, sends parameter values to Firebird and turns the returned row bytes into C++
 * values. A Statement describes its values in a message layout, fills a byte buffer and runs; a
 * Cursor owns the buffer that each fetched row overwrites, and a Field is a view into it that
 * converts on request. Cursors share ownership of the prepared statement, so it lives on while
 * rows are read. The count of open cursors tells the per-database cache whether a prepared
 * statement may be handed out again. Blobs are read on request, so their transaction must still be
 * running.
 */
#include "platform/db/fb_internal.h"

#include <QTime>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

using Firebird::IMessageMetadata;
using Firebird::ThrowStatusWrapper;

namespace platform::db {
namespace {

// Firebird counts days from 1858-11-17; QDate counts Julian days.
constexpr qint64 kFirebirdDateOffset = 2400001;

// Gives 1 for zero or a negative n. The largest power that fits is 10^18, so n must not exceed 18.
std::int64_t power_of_ten(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Owns one reference to a metadata object and releases it once. Copying is disabled because the
// same reference would then be released twice; moving leaves the source empty.
struct MetadataHolder {
    IMessageMetadata* meta = nullptr;
    MetadataHolder() = default;
    explicit MetadataHolder(IMessageMetadata* m) : meta(m) {}
    MetadataHolder(const MetadataHolder&) = delete;
    MetadataHolder& operator=(const MetadataHolder&) = delete;
    MetadataHolder(MetadataHolder&& o) noexcept : meta(std::exchange(o.meta, nullptr)) {}
    MetadataHolder& operator=(MetadataHolder&& o) noexcept
    {
        // The source is emptied before reset runs, so moving an object onto itself keeps its
        // reference.
        reset(std::exchange(o.meta, nullptr));
        return *this;
    }
    ~MetadataHolder() { reset(); }
    // Takes over the caller's reference without adding one, and releases the one held before.
    void reset(IMessageMetadata* m = nullptr)
    {
        if (meta)
            meta->release();
        meta = m;
    }
};

// How each bound value travels: the engine converts it to the parameter's own type, so a value
// that does not fit the column fails there instead of being cut or wrapped here.
struct ParamType {
    unsigned type;
    int scale;
    unsigned length;
    unsigned charset;
    // bind compares whole lists of these to decide whether the last message layout still fits.
    bool operator==(const ParamType&) const = default;
};

// Chooses the wire type from the value, not from the column. original and index matter for a Null,
// which has no type of its own.
ParamType type_of(const Value& v, IMessageMetadata* original, unsigned index)
{
    return std::visit(
        [&](const auto& x) -> ParamType {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Null>) {
                // A Null borrows the prepared parameter's own description, so no conversion is
                // involved.
                return fb::call([&](ThrowStatusWrapper& st) {
                    return ParamType{original->getType(&st, index), original->getScale(&st, index),
                                     original->getLength(&st, index), original->getCharSet(&st, index)};
                });
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return {SQL_INT64, 0, 8, 0};
            } else if constexpr (std::is_same_v<T, platform::Money>) {
                // Money travels as whole hundredths with scale -2: 12.34 is sent as 1234.
                return {SQL_INT64, -2, 8, 0};
            } else if constexpr (std::is_same_v<T, std::string>) {
                // The length is in bytes, not characters: a four-letter word with one two-byte
                // letter needs 5. An empty string still declares 1. Since the length is part of
                // the type, strings of different lengths need different layouts.
                return {SQL_VARYING, 0, static_cast<unsigned>(std::max<size_t>(x.size(), 1)), 4 /* UTF8 */};
            } else if constexpr (std::is_same_v<T, QDate>) {
                return {SQL_TYPE_DATE, 0, 4, 0};
            } else if constexpr (std::is_same_v<T, QDateTime>) {
                return {SQL_TIMESTAMP, 0, 8, 0};
            } else {
                return {SQL_DOUBLE, 0, 8, 0};
            }
        },
        v);
}

// Writes one value at its offset in the layout that type_of described, so the branches of the two
// functions must agree in type and size. Null has no branch here: bind sets its null flag and does
// not call this. memcpy is used because the target is a plain byte buffer.
void store(unsigned char* buffer, unsigned offset, const Value& v)
{
    unsigned char* p = buffer + offset;
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::int64_t>) {
                std::memcpy(p, &x, 8);
            } else if constexpr (std::is_same_v<T, platform::Money>) {
                std::int64_t h = x.hundredths();
                std::memcpy(p, &h, 8);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // A VARYING value is a two-byte length followed by the bytes, without a
                // terminator.
                auto len = static_cast<std::uint16_t>(x.size());
                std::memcpy(p, &len, 2);
                std::memcpy(p + 2, x.data(), x.size());
            } else if constexpr (std::is_same_v<T, QDate>) {
                // For 2000-01-01 the Julian day is 2451545, so 51544 is stored.
                ISC_DATE d = static_cast<ISC_DATE>(x.toJulianDay() - kFirebirdDateOffset);
                std::memcpy(p, &d, 4);
            } else if constexpr (std::is_same_v<T, QDateTime>) {
                ISC_TIMESTAMP ts;
                ts.timestamp_date = static_cast<ISC_DATE>(x.date().toJulianDay() - kFirebirdDateOffset);
                // Firebird counts time in ten-thousandths of a second: one second after midnight
                // is 1000 ms and is stored as 10000.
                ts.timestamp_time = static_cast<ISC_TIME>(x.time().msecsSinceStartOfDay()) * 10;
                std::memcpy(p, &ts, 8);
            } else if constexpr (std::is_same_v<T, double>) {
                std::memcpy(p, &x, 8);
            }
        },
        v);
}

// Cuts a blank-padded UTF-8 CHAR(n) buffer back to n characters.
std::string first_characters(const char* data, size_t bytes, size_t characters)
{
    size_t pos = 0;
    size_t count = 0;
    while (pos < bytes && count < characters) {
        unsigned char c = static_cast<unsigned char>(data[pos]);
        // The lead byte tells how long the character is: 0xC5 shifted right by 5 is 6, so two
        // bytes. A byte that fits no pattern counts as one character, which keeps the loop moving.
        size_t step = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        pos += step;
        ++count;
    }
    // A sequence cut off at the end of the buffer can push pos past it, so the copy is limited to
    // the bytes present.
    return std::string(data, std::min(pos, bytes));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Field

struct Field::Data {
    // Points into the buffer of the Cursor::Impl that holds this Data, so the next fetch changes
    // what a Field returns, and the buffer must not be reallocated after describe.
    const unsigned char* buffer = nullptr;
    IMessageMetadata* meta = nullptr;
    unsigned index = 0;
    unsigned type = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    // Offset of the two-byte null flag, which lies in the message apart from the value.
    unsigned null_offset = 0;
    std::string name;
    // These two are used for blobs alone: the row holds just an id, and the content is fetched
    // through them.
    Firebird::IAttachment* attachment = nullptr;
    Firebird::ITransaction* transaction = nullptr;

    // Marked noreturn so that callers can go on using a variable that is set only when the type
    // matched.
    [[noreturn]] void wrong(const char* wanted) const
    {
        throw DbError(ErrorKind::Other, "Pole " + name + " nie jest typu " + wanted);
    }

    // Exact numeric as (value, scale).
    bool exact(std::int64_t* value) const
    {
        // Widens each integer type to 64 bits and leaves the scale to the caller, so 12.34 in a
        // column of scale -2 gives 1234. A boolean gives 1 or 0. For other types the result is
        // false and *value is untouched.
        const unsigned char* p = buffer + offset;
        switch (type) {
        case SQL_SHORT: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            *value = v;
            return true;
        }
        case SQL_LONG: {
            std::int32_t v;
            std::memcpy(&v, p, 4);
            *value = v;
            return true;
        }
        case SQL_INT64: {
            std::int64_t v;
            std::memcpy(&v, p, 8);
            *value = v;
            return true;
        }
        case SQL_BOOLEAN:
            *value = *p ? 1 : 0;
            return true;
        default:
            return false;
        }
    }

    std::string blob_text() const
    {
        ISC_QUAD id;
        std::memcpy(&id, buffer + offset, sizeof id);
        return fb::call([&](ThrowStatusWrapper& st) {
            std::string out;
            auto* blob = attachment->openBlob(&st, transaction, &id, 0, nullptr);
            char chunk[16384];
            // getSegment may return part of a segment or a short one; the pieces are joined as
            // they come until it reports no more data.
            for (;;) {
                unsigned got = 0;
                int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
                if (rc == Firebird::IStatus::RESULT_NO_DATA)
                    break;
                out.append(chunk, got);
            }
            blob->close(&st);
            return out;
        });
    }
};

bool Field::is_null() const
{
    std::int16_t flag;
    std::memcpy(&flag, d_->buffer + d_->null_offset, 2);
    return flag != 0;
}

// Returns a whole number or throws; it does not round. NULL throws too, so a caller that expects
// it has to test is_null first.
std::int64_t Field::integer() const
{
    if (is_null())
        throw DbError(ErrorKind::Other, "Pole " + d_->name + " jest puste (NULL)");
    std::int64_t v;
    if (!d_->exact(&v))
        d_->wrong("całkowitego");
    if (d_->scale == 0)
        return v;
    if (d_->scale < 0) {
        // At scale -2 the divisor is 100: a stored 1200 gives 12, while 1250 leaves 50 and throws.
        std::int64_t p = power_of_ten(-d_->scale);
        if (v % p != 0)
            throw DbError(ErrorKind::Other, "Pole " + d_->name + " ma część ułamkową");
        return v / p;
    }
    std::int64_t r;
    // A positive scale means trailing zeros were left out of the stored number; multiplying them
    // back can exceed 64 bits, which is reported instead of wrapping.
    if (__builtin_mul_overflow(v, power_of_ten(d_->scale), &r))
        throw DbError(ErrorKind::Other, "Pole " + d_->name + ": przekroczenie zakresu");
    return r;
}

// Converts an exact number of whatever scale to hundredths, and throws when that would lose digits
// or overflow.
platform::Money Field::money() const
{
    if (is_null())
        throw DbError(ErrorKind::Other, "Pole " + d_->name + " jest puste (NULL)");
    std::int64_t v;
    if (!d_->exact(&v))
        d_->wrong("kwotowego");
    // shift is the power of ten still missing. At scale 0 it is 2, so 12 becomes 1200 hundredths;
    // at scale -4 it is -2, so 123400 becomes 1234.
    int shift = d_->scale + 2;  // scale -2 holds hundredths already
    if (shift == 0)
        return platform::Money::from_hundredths(v);
    if (shift > 0) {
        std::int64_t r;
        if (__builtin_mul_overflow(v, power_of_ten(shift), &r))
            throw DbError(ErrorKind::Other, "Pole " + d_->name + ": przekroczenie zakresu kwoty");
        return platform::Money::from_hundredths(r);
    }
    std::int64_t p = power_of_ten(-shift);
    // At scale -4 a stored 123450 leaves 50 after division by 100, a third decimal place, so it is
    // refused.
    if (v % p != 0)
        throw DbError(ErrorKind::Other, "Pole " + d_->name + " ma więcej niż dwa miejsca po przecinku");
    return platform::Money::from_hundredths(v / p);
}

// Formats the value by its column type. NULL gives an empty string, the same as an empty text;
// is_null tells them apart.
std::string Field::text() const
{
    if (is_null())
        return {};
    const auto* p = reinterpret_cast<const char*>(d_->buffer + d_->offset);
    switch (d_->type) {
    case SQL_TEXT: {
        // d_->length counts bytes for the widest characters. A CHAR(3) in UTF-8 takes 12 bytes at
        // 4 per character, so 3 characters are kept. Blanks that belong to the declared width stay
        // in the result.
        unsigned per = fb::bytes_per_char(d_->charset);
        if (per == 1)
            return std::string(p, d_->length);
        return first_characters(p, d_->length, d_->length / per);
    }
    case SQL_VARYING: {
        std::uint16_t len;
        std::memcpy(&len, p, 2);
        return std::string(p + 2, len);
    }
    case SQL_BLOB:
        return d_->blob_text();
    case SQL_TYPE_DATE:
        return date().toString(Qt::ISODate).toStdString();
    case SQL_TIMESTAMP:
        return timestamp().toString("yyyy-MM-dd hh:mm:ss").toStdString();
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        char buf[64];
        // to_chars ignores the locale and writes the shortest text that reads back as the same
        // double.
        auto r = std::to_chars(buf, buf + sizeof buf, floating());
        return std::string(buf, r.ptr);
    }
    default: {
        // What is left are exact numbers and booleans, the latter as "1" or "0". Types that exact
        // does not know, such as a time column, end in an error.
        std::int64_t v;
        if (!d_->exact(&v))
            d_->wrong("tekstowego");
        if (d_->scale >= 0)
            return std::to_string(v * power_of_ten(d_->scale));
        std::int64_t p10 = power_of_ten(-d_->scale);
        std::string sign = v < 0 ? "-" : "";
        // The magnitude is taken in unsigned arithmetic because the smallest 64-bit value has no
        // positive counterpart. The sign is kept apart, since a whole part of 0 would lose it.
        std::uint64_t a = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
        std::string frac = std::to_string(a % std::uint64_t(p10));
        // Pads the fraction to the full scale: -5 at scale -2 gives "5", then "05", and the result
        // is "-0.05".
        frac.insert(0, size_t(-d_->scale) - frac.size(), '0');
        return sign + std::to_string(a / std::uint64_t(p10)) + "." + frac;
    }
    }
}

// NULL gives an invalid QDate. Other types than date and timestamp throw.
QDate Field::date() const
{
    if (is_null())
        return {};
    const unsigned char* p = d_->buffer + d_->offset;
    ISC_DATE d;
    // A timestamp starts with its date, so the first four bytes serve both types.
    if (d_->type == SQL_TYPE_DATE || d_->type == SQL_TIMESTAMP)
        std::memcpy(&d, p, 4);
    else
        d_->wrong("daty");
    return QDate::fromJulianDay(qint64(d) + kFirebirdDateOffset);
}

QDateTime Field::timestamp() const
{
    if (is_null())
        return {};
    const unsigned char* p = d_->buffer + d_->offset;
    // A plain date becomes midnight of that day.
    if (d_->type == SQL_TYPE_DATE)
        return QDateTime(date(), QTime(0, 0));
    if (d_->type != SQL_TIMESTAMP)
        d_->wrong("znacznika czasu");
    ISC_TIMESTAMP ts;
    std::memcpy(&ts, p, 8);
    // Division by 10 turns ten-thousandths into milliseconds and drops the last digit: 12345
    // becomes 1234 ms.
    return QDateTime(QDate::fromJulianDay(qint64(ts.timestamp_date) + kFirebirdDateOffset),
                     QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)));
}

// Accepts exact numbers as well as floating ones. NULL gives 0, unlike integer() and money(),
// which throw.
double Field::floating() const
{
    if (is_null())
        return 0;
    const unsigned char* p = d_->buffer + d_->offset;
    if (d_->type == SQL_DOUBLE || d_->type == SQL_D_FLOAT) {
        double v;
        std::memcpy(&v, p, 8);
        return v;
    }
    if (d_->type == SQL_FLOAT) {
        float v;
        std::memcpy(&v, p, 4);
        return v;
    }
    std::int64_t v;
    if (!d_->exact(&v))
        d_->wrong("liczbowego");
    double r = double(v);
    // Applies the scale one decimal step at a time: 1234 at scale -2 becomes 123.4, then 12.34.
    for (int s = d_->scale; s < 0; ++s)
        r /= 10;
    for (int s = d_->scale; s > 0; --s)
        r *= 10;
    return r;
}

// ---------------------------------------------------------------------------------------------
// Statement

struct Statement::Impl {
    Firebird::IStatement* statement = nullptr;
    Firebird::IAttachment* attachment = nullptr;
    MetadataHolder input;   // as prepared
    MetadataHolder output;  // as prepared
    std::vector<ParamType> cached_types;
    MetadataHolder cached_input;  // the input message for cached_types
    int open_cursors = 0;         // a statement with an open cursor cannot be run again meanwhile

    ~Impl()
    {
        if (statement) {
            try {
                // A successful free also gives up the interface. If it throws, for instance
                // because the connection is gone, release drops the reference, and no exception
                // leaves the destructor.
                fb::call([&](ThrowStatusWrapper& st) { statement->free(&st); });
            } catch (...) {
                statement->release();
            }
        }
    }

    // Builds the input message for these values; returns its metadata and fills the buffer.
    IMessageMetadata* bind(const Params& params, std::vector<unsigned char>& buffer)
    {
        return fb::call([&](ThrowStatusWrapper& st) -> IMessageMetadata* {
            // The count is checked first because the loops below index params by the statement's
            // own parameter count.
            unsigned count = input.meta->getCount(&st);
            if (params.size() != count)
                throw DbError(ErrorKind::Other, "Zapytanie oczekuje " + std::to_string(count) +
                                                    " parametrów, podano " + std::to_string(params.size()));
            // The buffer stays empty here, and the callers then pass a null pointer as the
            // message.
            if (count == 0)
                return input.meta;
            std::vector<ParamType> types;
            types.reserve(count);
            for (unsigned i = 0; i < count; ++i)
                types.push_back(type_of(params[i].value, input.meta, i));
            // Repeated runs with the same value types and string lengths reuse the layout and only
            // refill the buffer.
            if (!cached_input.meta || types != cached_types) {
                auto* builder = input.meta->getBuilder(&st);
                for (unsigned i = 0; i < count; ++i) {
                    // The low bit marks the parameter as nullable. It is set for each one, so the
                    // null flag may be used whatever the column says.
                    builder->setType(&st, i, types[i].type | 1);
                    builder->setSubType(&st, i, 0);
                    builder->setLength(&st, i, types[i].length);
                    builder->setScale(&st, i, types[i].scale);
                    if (types[i].type == SQL_VARYING || types[i].type == SQL_TEXT)
                        builder->setCharSet(&st, i, types[i].charset);
                }
                // The layout and its type list are replaced together, after the calls that can
                // throw. If building fails, the old pair stays intact and still matches.
                cached_input.reset(builder->getMetadata(&st));
                builder->release();
                cached_types = std::move(types);
            }
            IMessageMetadata* meta = cached_input.meta;
            // Clearing the buffer also gives NULL parameters and unused string bytes a defined
            // content.
            buffer.assign(meta->getMessageLength(&st), 0);
            for (unsigned i = 0; i < count; ++i) {
                // -1 marks NULL and 0 a value; is_null reads the same convention on the way back.
                std::int16_t null_flag = std::holds_alternative<Null>(params[i].value) ? -1 : 0;
                std::memcpy(buffer.data() + meta->getNullOffset(&st, i), &null_flag, 2);
                if (!null_flag)
                    store(buffer.data(), meta->getOffset(&st, i), params[i].value);
            }
            // The metadata is still owned by this object and is replaced by a later bind with
            // other types, so callers use it at once and do not release it.
            return meta;
        });
    }
};

struct Cursor::Impl {
    std::shared_ptr<Statement::Impl> statement;  // keeps the prepared statement alive
    Firebird::IResultSet* result_set = nullptr;
    Firebird::ITransaction* transaction = nullptr;
    std::vector<unsigned char> buffer;
    std::vector<Field::Data> fields;
    bool single_row = false;  // RETURNING: the row is in the buffer already
    bool single_row_taken = false;
    bool has_row = false;

    // The body runs before the members are destroyed, so close can still reach the shared
    // statement.
    ~Impl() { close(); }

    void close()
    {
        if (result_set) {
            auto* rs = result_set;
            // The pointer is cleared and the count lowered before the call that may fail. A second
            // close then does nothing, and a failed one does not leave the statement marked as
            // busy.
            result_set = nullptr;
            --statement->open_cursors;
            try {
                fb::call([&](ThrowStatusWrapper& st) { rs->close(&st); });
            } catch (...) {
                rs->release();  // its transaction has ended already
            }
        }
    }

    // Sizes the row buffer and records where each column lies in it. It must run before a row is
    // fetched or returned, and after transaction is set, because each field copies that pointer.
    void describe(Firebird::IAttachment* att)
    {
        fb::call([&](ThrowStatusWrapper& st) {
            IMessageMetadata* meta = statement->output.meta;
            unsigned count = meta->getCount(&st);
            buffer.assign(meta->getMessageLength(&st), 0);
            fields.resize(count);
            for (unsigned i = 0; i < count; ++i) {
                Field::Data& f = fields[i];
                // A raw pointer into the vector: moving the Cursor keeps it valid, because the
                // Impl stays where it is.
                f.buffer = buffer.data();
                f.meta = meta;
                f.index = i;
                f.type = meta->getType(&st, i);
                f.scale = meta->getScale(&st, i);
                f.length = meta->getLength(&st, i);
                f.charset = meta->getCharSet(&st, i);
                f.offset = meta->getOffset(&st, i);
                f.null_offset = meta->getNullOffset(&st, i);
                f.name = meta->getAlias(&st, i);
                f.attachment = att;
                f.transaction = transaction;
            }
        });
    }
};

Statement::Statement(Transaction& tr, std::string_view sql) : impl_(std::make_shared<Impl>())
{
    auto* att = attachment_of(tr.database());
    auto* tra = transaction_of(tr);
    impl_->attachment = att;
    // prepare gets length 0 and so reads up to a terminator, which a string_view need not have;
    // the copy supplies it.
    std::string text(sql);
    fb::call([&](ThrowStatusWrapper& st) {
        impl_->statement = att->prepare(&st, tra, 0, text.c_str(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        impl_->input.reset(impl_->statement->getInputMetadata(&st));
        impl_->output.reset(impl_->statement->getOutputMetadata(&st));
    });
}

Statement::Statement(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

namespace {

// Only data statements are kept prepared. A kept statement holds its tables, so definitions
// (and the reindexing's ALTER INDEX) clear the attachment's cache before they run.
bool reusable(std::string_view sql)
{
    size_t i = 0;
    while (i < sql.size() && std::isspace((unsigned char)sql[i]))
        ++i;
    std::string word;
    while (i < sql.size() && std::isalpha((unsigned char)sql[i]))
        word += char(std::toupper((unsigned char)sql[i++]));
    return word == "SELECT" || word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "MERGE" ||
           word == "WITH";
}

constexpr size_t kMaxKeptStatements = 512;

}  // namespace

// Finds or prepares the statement for this exact text; a difference in spacing or case makes a
// separate entry. Clearing the cache does not harm running cursors, since each holds its own share
// of its statement.
std::shared_ptr<Statement::Impl> reusable_statement(Transaction& tr, std::string_view sql)
{
    auto& cache = tr.database().impl().statements;
    if (!reusable(sql)) {
        cache.clear();
        return Statement(tr, sql).shared_impl();
    }
    std::string key(sql);
    auto it = cache.find(key);
    // When the kept statement is still being read, as with the same query nested in its own loop,
    // a fresh one is prepared for this call and stays out of the cache.
    if (it != cache.end() && it->second->open_cursors == 0)
        return it->second;
    auto fresh = Statement(tr, sql).shared_impl();
    if (it == cache.end()) {
        // A full cache is emptied as a whole, so the map holds at most kMaxKeptStatements entries.
        if (cache.size() >= kMaxKeptStatements)
            cache.clear();
        cache.emplace(std::move(key), fresh);
    }
    return fresh;
}

Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

// Runs the statement without a cursor and returns the number of affected records.
std::uint64_t Statement::execute(Transaction& tr, const Params& params)
{
    auto* tra = transaction_of(tr);
    std::vector<unsigned char> in;
    IMessageMetadata* in_meta = impl_->bind(params, in);
    return fb::call([&](ThrowStatusWrapper& st) -> std::uint64_t {
        // A statement with a RETURNING clause needs room for its output even though the row is
        // dropped here; execute_returning keeps it.
        bool has_output = impl_->output.meta->getCount(&st) > 0;
        std::vector<unsigned char> out;
        if (has_output)
            out.assign(impl_->output.meta->getMessageLength(&st), 0);
        impl_->statement->execute(&st, tra, in_meta, in.empty() ? nullptr : in.data(),
                                  has_output ? impl_->output.meta : nullptr, has_output ? out.data() : nullptr);
        return impl_->statement->getAffectedRecords(&st);
    });
}

Cursor Statement::execute_returning(Transaction& tr, const Params& params)
{
    auto* tra = transaction_of(tr);
    std::vector<unsigned char> in;
    IMessageMetadata* in_meta = impl_->bind(params, in);
    auto c = std::make_unique<Cursor::Impl>();
    c->statement = impl_;
    c->transaction = tra;
    // Must come before the execution, which writes the returned row straight into the buffer sized
    // here.
    c->describe(impl_->attachment);
    // There is no result set, so open_cursors stays as it was and closing has nothing to release.
    c->single_row = true;
    fb::call([&](ThrowStatusWrapper& st) {
        impl_->statement->execute(&st, tra, in_meta, in.empty() ? nullptr : in.data(), impl_->output.meta,
                                  c->buffer.data());
    });
    return Cursor(std::move(c));
}

Cursor Statement::open(Transaction& tr, const Params& params)
{
    auto* tra = transaction_of(tr);
    std::vector<unsigned char> in;
    IMessageMetadata* in_meta = impl_->bind(params, in);
    auto c = std::make_unique<Cursor::Impl>();
    c->statement = impl_;
    c->transaction = tra;
    c->describe(impl_->attachment);
    c->result_set = fb::call([&](ThrowStatusWrapper& st) {
        return impl_->statement->openCursor(&st, tra, in_meta, in.empty() ? nullptr : in.data(),
                                            impl_->output.meta, 0);
    });
    // Counted only once the cursor is open. If openCursor throws, result_set is still null, and
    // destroying c does not lower the count.
    ++impl_->open_cursors;
    return Cursor(std::move(c));
}

// ---------------------------------------------------------------------------------------------
// Cursor

Cursor::Cursor(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

// Moves to the next row and overwrites the shared buffer, so Fields taken earlier then show the
// new row. False means that no row is current.
bool Cursor::next()
{
    if (impl_->single_row) {
        // The returned row is reported once; later calls say there are no more.
        if (impl_->single_row_taken)
            return impl_->has_row = false;
        impl_->single_row_taken = true;
        return impl_->has_row = true;
    }
    if (!impl_->result_set)
        return impl_->has_row = false;
    int rc = fb::call([&](ThrowStatusWrapper& st) { return impl_->result_set->fetchNext(&st, impl_->buffer.data()); });
    impl_->has_row = rc == Firebird::IStatus::RESULT_OK;
    // Closing at the end of the rows lets the statement be reused at once, even while the Cursor
    // object lives on.
    if (!impl_->has_row)
        impl_->close();
    return impl_->has_row;
}

int Cursor::column_count() const
{
    return static_cast<int>(impl_->fields.size());
}

std::string Cursor::column_name(int index) const
{
    // A negative index turns into a huge size_t, so at() throws std::out_of_range for it as well.
    return impl_->fields.at(size_t(index)).name;
}

ColumnInfo Cursor::column_info(int index) const
{
    const Field::Data& f = impl_->fields.at(size_t(index));
    ColumnInfo info{f.name, ColumnKind::Other, 0, f.scale};
    switch (f.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        info.kind = ColumnKind::Text;
        // Bytes are turned into characters: a UTF-8 column of 40 bytes has length 10. For types
        // other than text the length stays 0.
        info.length = int(f.length / fb::bytes_per_char(f.charset));
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // Scale alone decides: 0 is Integer, -2 is Money, and others, such as -4, are Scaled.
        info.kind = f.scale == 0 ? ColumnKind::Integer : f.scale == -2 ? ColumnKind::Money : ColumnKind::Scaled;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        info.kind = ColumnKind::Floating;
        break;
    case SQL_TYPE_DATE:
        info.kind = ColumnKind::Date;
        break;
    case SQL_TIMESTAMP:
        info.kind = ColumnKind::Timestamp;
        break;
    case SQL_TYPE_TIME:
        info.kind = ColumnKind::Time;
        break;
    case SQL_BOOLEAN:
        info.kind = ColumnKind::Boolean;
        break;
    case SQL_BLOB:
        info.kind = ColumnKind::Blob;
        break;
    default:
        break;
    }
    return info;
}

Field Cursor::operator[](int index) const
{
    if (index < 0 || size_t(index) >= impl_->fields.size())
        throw DbError(ErrorKind::Other, "Brak kolumny numer " + std::to_string(index));
    // Before the first next and after the last row the buffer holds no current data, so access is
    // refused instead of returning stale bytes.
    if (!impl_->has_row)
        throw DbError(ErrorKind::Other, "Brak bieżącego wiersza");
    return Field(&impl_->fields[size_t(index)]);
}

Field Cursor::operator[](std::string_view name) const
{
    // Letters are compared without regard to case, and the first match wins when two columns share
    // a name. The lengths are compared first because std::equal does not know where name ends.
    for (size_t i = 0; i < impl_->fields.size(); ++i) {
        const std::string& n = impl_->fields[i].name;
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) { return std::toupper((unsigned char)a) == std::toupper((unsigned char)b); }))
            return (*this)[int(i)];
    }
    throw DbError(ErrorKind::Other, "Brak kolumny " + std::string(name));
}

void Cursor::close()
{
    impl_->close();
    // Field access throws from here on, while column names and types can still be read.
    impl_->has_row = false;
}

}  // namespace platform::db
