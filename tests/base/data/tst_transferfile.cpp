#include "data/Unit_TransferFile.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString Marker = QStringLiteral("Tbl_Acc_DefineGroup");

TransferTable layout()
{
    TransferTable t;
    t.marker = Marker;
    t.fields = {{QStringLiteral("RecNo"), TransferType::Integer, 0},
                {QStringLiteral("CodeGroup"), TransferType::String, 3},
                {QStringLiteral("Kind"), TransferType::SmallInt, 0},
                {QStringLiteral("Active"), TransferType::Boolean, 0}};
    return t;
}

QCborArray layoutCbor()
{
    return {QCborArray{"RecNo", "Integer", 0}, QCborArray{"CodeGroup", "String", 3},
            QCborArray{"Kind", "SmallInt", 0}, QCborArray{"Active", "Boolean", 0}};
}

QCborMap body(const QCborArray &rows, const QString &marker = Marker, const QCborArray &fields = layoutCbor())
{
    QCborMap b;
    b.insert(QStringLiteral("server"), QStringLiteral("master"));
    b.insert(QStringLiteral("database"), QStringLiteral("db"));
    b.insert(QStringLiteral("company"), 1);
    b.insert(QStringLiteral("table"), marker);
    b.insert(QStringLiteral("fields"), fields);
    b.insert(QStringLiteral("rows"), rows);
    return b;
}

// A table of one row (braces alone would copy the row instead of holding it).
QCborArray one(const QCborArray &row)
{
    QCborArray rows;
    rows.append(row);
    return rows;
}

// A file as a sender would write it, with a checksum that matches its body.
QByteArray envelope(const QByteArray &bodyBytes, const QByteArray &sum)
{
    QCborMap e;
    e.insert(QStringLiteral("format"), QStringLiteral("Tarvanel.Transfer"));
    e.insert(QStringLiteral("version"), 1);
    e.insert(QStringLiteral("body"), bodyBytes);
    e.insert(QStringLiteral("sha256"), sum);
    return e.toCborValue().toCbor();
}

QByteArray sealed(const QCborMap &b)
{
    const QByteArray bytes = b.toCborValue().toCbor();
    return envelope(bytes, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
}
} // namespace

class tst_TransferFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString put(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("file.ts"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }

private Q_SLOTS:
    // Persian text survives byte for byte (the single-byte code page lost "ی"), empty fields stay empty,
    // the sender's identity comes back, and an empty table is still a file.
    void roundTrip_data()
    {
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::newRow("persian and nulls")
            << QList<QVariantList>{{7, QStringLiteral("یکی"), 2, true},
                                   {-2147483647 - 1, QVariant(), QVariant(), false},
                                   {2147483647, QStringLiteral("ک ی"), -32768, QVariant()}};
        QTest::newRow("no rows") << QList<QVariantList>{};
    }
    void roundTrip()
    {
        QFETCH(QList<QVariantList>, rows);
        TransferTable out = layout();
        out.rows = rows;
        out.senderServer = QStringLiteral("سرور اصلی");
        out.senderDatabase = QStringLiteral("tarvanel");
        out.senderCompany = 12;
        const QString path = dir.filePath(QStringLiteral("round.ts"));
        QCOMPARE(fWriteTransferFile(path, out), QString());

        TransferTable in = layout();
        QCOMPARE(fReadTransferFile(path, in), QString());
        QCOMPARE(in.senderServer, out.senderServer);
        QCOMPARE(in.senderDatabase, out.senderDatabase);
        QCOMPARE(in.senderCompany, 12);
        QCOMPARE(in.rows.size(), rows.size());
        for (int r = 0; r < rows.size(); ++r)
            for (int i = 0; i < rows[r].size(); ++i) {
                QCOMPARE(in.rows[r][i].isNull(), rows[r][i].isNull());
                if (!rows[r][i].isNull()) QCOMPARE(in.rows[r][i].toString(), rows[r][i].toString());
            }
        if (!rows.isEmpty()) QCOMPARE(in.rows[0][1].toString().toUtf8(), QStringLiteral("یکی").toUtf8());
    }

    // Every hostile or damaged file is refused with its reason before a single row is handed over.
    void hostile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray good = sealed(body({QCborArray{1, "001", 1, true}, QCborArray{2, "002", 0, false}}));
        const QString structure = QStringLiteral("ساختار فایل انتقال معتبر نیست.");

        QTest::newRow("empty") << QByteArray() << structure;
        QTest::newRow("not cbor") << QByteArray("RecNo;CodeGroup\n1;001\n") << structure;
        QTest::newRow("truncated") << good.left(good.size() - 5) << structure;
        QTest::newRow("trailing bytes") << good + QByteArray("\x01", 1) << structure;
        QTest::newRow("not an envelope") << QCborValue(QCborArray{1, 2}).toCbor() << structure;
        {
            QCborMap e = QCborValue::fromCbor(good).toMap();
            e.insert(QStringLiteral("format"), QStringLiteral("Other"));
            QTest::newRow("wrong format") << e.toCborValue().toCbor() << structure;
        }
        {
            const QByteArray bytes = body(one(QCborArray{1, "001", 1, true})).toCborValue().toCbor();
            QByteArray sum = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
            sum[0] = char(sum[0] ^ 1);
            QTest::newRow("wrong checksum")
                << envelope(bytes, sum) << QStringLiteral("فایل انتقال ناقص یا دستکاری شده است.");
            QByteArray changed = bytes;
            changed.replace("001", "009");
            QTest::newRow("body changed after sealing")
                << envelope(changed, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256))
                << QStringLiteral("فایل انتقال ناقص یا دستکاری شده است.");
        }
        QTest::newRow("wrong marker") << sealed(body({}, QStringLiteral("Tbl_Acc_DefineTotal")))
                                      << QStringLiteral("این فایل، فایل انتقال این اطلاعات نیست.");
        QCborArray wider = layoutCbor();
        wider[1] = QCborArray{"CodeGroup", "String", 300};
        const QCborArray reordered{QCborArray{"CodeGroup", "String", 3}, QCborArray{"RecNo", "Integer", 0},
                                   QCborArray{"Kind", "SmallInt", 0}, QCborArray{"Active", "Boolean", 0}};
        QCborArray shorter = layoutCbor();
        shorter.removeLast();
        const QString fields = QStringLiteral("فیلدهای فایل انتقال با ساختار مورد انتظار یکسان نیست.");
        QTest::newRow("wider field") << sealed(body({}, Marker, wider)) << fields;
        QTest::newRow("fields reordered") << sealed(body({}, Marker, reordered)) << fields;
        QTest::newRow("field missing") << sealed(body({}, Marker, shorter)) << fields;

        const auto bad = [](const char *field, int row) {
            return QStringLiteral("مقدار فیلد %1 در ردیف %2 فایل انتقال معتبر نیست.")
                .arg(QLatin1String(field))
                .arg(row);
        };
        QTest::newRow("text in integer")
            << sealed(body(one(QCborArray{"1", "001", 1, true}))) << bad("RecNo", 1);
        QTest::newRow("integer overflow")
            << sealed(body({QCborArray{1, "001", 1, true}, QCborArray{qint64(1) << 40, "002", 1, true}}))
            << bad("RecNo", 2);
        QTest::newRow("smallint overflow")
            << sealed(body(one(QCborArray{1, "001", 40000, true}))) << bad("Kind", 1);
        QTest::newRow("string too long")
            << sealed(body(one(QCborArray{1, "0001", 1, true}))) << bad("CodeGroup", 1);
        QTest::newRow("number as boolean")
            << sealed(body(one(QCborArray{1, "001", 1, 1}))) << bad("Active", 1);
        QTest::newRow("bytes as text")
            << sealed(body(one(QCborArray{1, QByteArray("001"), 1, true}))) << bad("CodeGroup", 1);
        QTest::newRow("short row") << sealed(body(one(QCborArray{1, "001", 1})))
                                   << QStringLiteral("ردیف 1 فایل انتقال معتبر نیست.");
        QTest::newRow("row not an array") << sealed(body(QCborArray{QCborValue(QCborMap{})}))
                                          << QStringLiteral("ردیف 1 فایل انتقال معتبر نیست.");
        QTest::newRow("oversized") << QByteArray(TransferFileMaxBytes + 1, '\0')
                                   << QStringLiteral("حجم فایل انتقال بیش از حد مجاز است.");
    }
    void hostile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TransferTable in = layout();
        in.rows = {{1, QStringLiteral("x"), 1, true}};
        QCOMPARE(fReadTransferFile(put(bytes), in), reason);
        QVERIFY(in.rows.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_TransferFile)
#include "tst_transferfile.moc"
