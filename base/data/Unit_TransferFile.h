#pragma once

// The one transfer-file format of the system (".ts" and ".cds" files that carry rows of one table from
// one server to another). A file is CBOR: an envelope with the format name, its version, the body as
// bytes and the SHA-256 of those bytes; the body holds the sender (server, database, company), the
// table marker, the fields (name, type, size) and then the rows. Texts are UTF-8 throughout.
// A received file is outside input: reading checks its size, structure, checksum, marker, layout and
// every value's type and size before a single row is handed to the caller.

#include <QList>
#include <QString>
#include <QVariant>

enum class TransferType
{
    Integer,
    SmallInt,
    Boolean,
    String,
    Float // a finite double
};

struct TransferField
{
    QString name;
    TransferType type = TransferType::Integer;
    int size = 0; // characters of a String field; 0 for the other types
    bool operator==(const TransferField &) const = default;

    // The fields of the layouts the exchanges declare.
    static TransferField integer(const char *name) { return {QLatin1String(name), TransferType::Integer}; }
    static TransferField smallInt(const char *name) { return {QLatin1String(name), TransferType::SmallInt}; }
    static TransferField boolean(const char *name) { return {QLatin1String(name), TransferType::Boolean}; }
    static TransferField real(const char *name) { return {QLatin1String(name), TransferType::Float}; }
    static TransferField string(const char *name, int size)
    {
        return {QLatin1String(name), TransferType::String, size};
    }
};

struct TransferTable
{
    QString marker; // which table the rows belong to
    QList<TransferField> fields;
    QList<QVariantList> rows; // one value per field; a null QVariant is an empty field
    QString senderServer;
    QString senderDatabase;
    int senderCompany = 0;

    int fieldIndex(const QString &name) const;
    // A row's value of the named field (null when the layout lacks it), and the same as text.
    QVariant value(const QVariantList &row, const QString &field) const
    {
        return row.value(fieldIndex(field));
    }
    QString text(const QVariantList &row, const QString &field) const { return value(row, field).toString(); }
};

// Files larger than this are refused unread.
constexpr qint64 TransferFileMaxBytes = 64 * 1024 * 1024;

// Writes the table to path (replacing an existing file only once the new one is complete).
// Empty on success, otherwise the Persian reason.
QString fWriteTransferFile(const QString &path, const TransferTable &table);

// Reads path into table, which must name the expected marker and fields beforehand; empty on success,
// otherwise the Persian reason and table's rows left empty.
QString fReadTransferFile(const QString &path, TransferTable &table);
