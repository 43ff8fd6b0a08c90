#include "data/Unit_TransferFile.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace {
const QString FormatName = QStringLiteral("Tarvanel.Transfer");
constexpr int FormatVersion = 1;

const QString BadStructure = QStringLiteral("ساختار فایل انتقال معتبر نیست.");

QString fTypeName(TransferType type)
{
    switch (type) {
    case TransferType::Integer:
        return QStringLiteral("Integer");
    case TransferType::SmallInt:
        return QStringLiteral("SmallInt");
    case TransferType::Boolean:
        return QStringLiteral("Boolean");
    case TransferType::Float:
        return QStringLiteral("Float");
    case TransferType::String:
        return QStringLiteral("String");
    }
    return {};
}

QCborValue fToCbor(const TransferField &field, const QVariant &value)
{
    if (value.isNull()) return QCborValue(QCborValue::Null);
    switch (field.type) {
    case TransferType::Integer:
    case TransferType::SmallInt:
        return QCborValue(value.toLongLong());
    case TransferType::Boolean:
        return QCborValue(value.toBool());
    case TransferType::Float:
        return QCborValue(value.toDouble());
    case TransferType::String:
        return QCborValue(value.toString());
    }
    return {};
}

// The value as the field's type allows it, or an invalid QVariant when it does not fit.
QVariant fFromCbor(const TransferField &field, const QCborValue &value, bool &ok)
{
    ok = true;
    if (value.isNull()) return {};
    switch (field.type) {
    case TransferType::Integer:
    case TransferType::SmallInt: {
        if (!value.isInteger()) break;
        const qint64 n = value.toInteger();
        const qint64 low = field.type == TransferType::Integer ? std::numeric_limits<qint32>::min()
                                                               : std::numeric_limits<qint16>::min();
        const qint64 high = field.type == TransferType::Integer ? std::numeric_limits<qint32>::max()
                                                                : std::numeric_limits<qint16>::max();
        if (n < low || n > high) break;
        return QVariant(int(n));
    }
    case TransferType::Boolean:
        if (!value.isBool()) break;
        return QVariant(value.toBool());
    case TransferType::Float: {
        if (!value.isDouble() && !value.isInteger()) break;
        const double number = value.toDouble();
        if (!std::isfinite(number)) break;
        return QVariant(number);
    }
    case TransferType::String:
        if (!value.isString() || value.toString().size() > field.size) break;
        return QVariant(value.toString());
    }
    ok = false;
    return {};
}

// The bytes must be exactly one CBOR map: a cut or padded file is refused.
bool fWholeMap(const QByteArray &bytes, QCborMap &map)
{
    QCborStreamReader reader(bytes);
    const QCborValue value = QCborValue::fromCbor(reader);
    if (reader.lastError() != QCborError::NoError || reader.currentOffset() != bytes.size() || !value.isMap())
        return false;
    map = value.toMap();
    return true;
}

QCborArray fLayout(const QList<TransferField> &fields)
{
    QCborArray layout;
    for (const TransferField &f : fields)
        layout.append(QCborArray{f.name, fTypeName(f.type), f.size});
    return layout;
}
} // namespace

int TransferTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString fWriteTransferFile(const QString &path, const TransferTable &table)
{
    QCborArray rows;
    for (const QVariantList &row : table.rows) {
        QCborArray values;
        for (int i = 0; i < table.fields.size(); ++i)
            values.append(fToCbor(table.fields.at(i), row.value(i)));
        rows.append(values);
    }
    QCborMap body;
    body.insert(QStringLiteral("server"), table.senderServer);
    body.insert(QStringLiteral("database"), table.senderDatabase);
    body.insert(QStringLiteral("company"), table.senderCompany);
    body.insert(QStringLiteral("table"), table.marker);
    body.insert(QStringLiteral("fields"), fLayout(table.fields));
    body.insert(QStringLiteral("rows"), rows);
    const QByteArray bodyBytes = body.toCborValue().toCbor();

    QCborMap envelope;
    envelope.insert(QStringLiteral("format"), FormatName);
    envelope.insert(QStringLiteral("version"), FormatVersion);
    envelope.insert(QStringLiteral("body"), bodyBytes);
    envelope.insert(QStringLiteral("sha256"),
                    QCryptographicHash::hash(bodyBytes, QCryptographicHash::Sha256));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(envelope.toCborValue().toCbor()) < 0 || !file.commit())
        return QStringLiteral("امکان ایجاد فایل انتقال وجود ندارد.");
    return {};
}

QString fReadTransferFile(const QString &path, TransferTable &table)
{
    table.rows.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("فایل انتقال باز نمی شود.");
    if (file.size() > TransferFileMaxBytes) return QStringLiteral("حجم فایل انتقال بیش از حد مجاز است.");
    const QByteArray data = file.read(TransferFileMaxBytes + 1);
    if (data.size() > TransferFileMaxBytes) return QStringLiteral("حجم فایل انتقال بیش از حد مجاز است.");

    QCborMap envelope;
    if (!fWholeMap(data, envelope)) return BadStructure;
    if (envelope.value(QStringLiteral("format")).toString() != FormatName ||
        envelope.value(QStringLiteral("version")).toInteger(-1) != FormatVersion ||
        !envelope.value(QStringLiteral("body")).isByteArray() ||
        !envelope.value(QStringLiteral("sha256")).isByteArray())
        return BadStructure;
    const QByteArray bodyBytes = envelope.value(QStringLiteral("body")).toByteArray();
    if (QCryptographicHash::hash(bodyBytes, QCryptographicHash::Sha256) !=
        envelope.value(QStringLiteral("sha256")).toByteArray())
        return QStringLiteral("فایل انتقال ناقص یا دستکاری شده است.");

    QCborMap body;
    if (!fWholeMap(bodyBytes, body)) return BadStructure;
    const QCborValue server = body.value(QStringLiteral("server"));
    const QCborValue database = body.value(QStringLiteral("database"));
    const QCborValue company = body.value(QStringLiteral("company"));
    if (!server.isString() || !database.isString() || !company.isInteger() ||
        company.toInteger() != qint64(int(company.toInteger())) ||
        !body.value(QStringLiteral("table")).isString() || !body.value(QStringLiteral("fields")).isArray() ||
        !body.value(QStringLiteral("rows")).isArray())
        return BadStructure;
    if (body.value(QStringLiteral("table")).toString() != table.marker)
        return QStringLiteral("این فایل، فایل انتقال این اطلاعات نیست.");
    if (body.value(QStringLiteral("fields")).toArray() != fLayout(table.fields))
        return QStringLiteral("فیلدهای فایل انتقال با ساختار مورد انتظار یکسان نیست.");

    QList<QVariantList> rows;
    const QCborArray fileRows = body.value(QStringLiteral("rows")).toArray();
    for (qsizetype r = 0; r < fileRows.size(); ++r) {
        const QCborValue rowValue = fileRows.at(r);
        if (!rowValue.isArray() || rowValue.toArray().size() != table.fields.size())
            return QStringLiteral("ردیف %1 فایل انتقال معتبر نیست.").arg(r + 1);
        const QCborArray values = rowValue.toArray();
        QVariantList row;
        for (int i = 0; i < table.fields.size(); ++i) {
            bool ok = false;
            row.append(fFromCbor(table.fields.at(i), values.at(i), ok));
            if (!ok)
                return QStringLiteral("مقدار فیلد %1 در ردیف %2 فایل انتقال معتبر نیست.")
                    .arg(table.fields.at(i).name)
                    .arg(r + 1);
        }
        rows.append(row);
    }
    table.senderServer = server.toString();
    table.senderDatabase = database.toString();
    table.senderCompany = int(company.toInteger());
    table.rows = rows;
    return {};
}
