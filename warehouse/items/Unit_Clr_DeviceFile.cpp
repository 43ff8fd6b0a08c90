#include "items/Unit_Clr_DeviceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

namespace {
const QChar Quote = u'"';

// The device's layout, with its widths held by the file itself.
const char *const CreateTable = "CREATE TABLE inventorydata ("
                                " pid nvarchar(13) NOT NULL CHECK (length(pid) <= 13),"
                                " pname nvarchar(60) NOT NULL CHECK (length(pname) <= 60),"
                                " phname nvarchar(50) NULL CHECK (length(phname) <= 50),"
                                " pqty smallint NOT NULL,"
                                " preadcount smallint NULL,"
                                " pplaces nvarchar(20) NULL CHECK (length(pplaces) <= 20))";

QString fSqliteError(sqlite3 *db)
{
    return QStringLiteral("خطا در ایجاد فایل: ") + QString::fromUtf8(sqlite3_errmsg(db));
}

// The item that does not fit, in the words the device's limits are told with.
QString fTooLong(const DeviceItem &item)
{
    return QStringLiteral("کالای '") + item.name + QStringLiteral("'\r\n کد کالا: (") + item.code +
           QStringLiteral(") \r\n داری بارکد ") + Quote + item.barCode + Quote +
           QStringLiteral("\r\nحداکثر طول بارکد 13 و کالا 60 کاراکتر می باشد");
}

bool fBindText(sqlite3_stmt *statement, int index, const QString &text)
{
    if (text.isNull()) return sqlite3_bind_null(statement, index) == SQLITE_OK;
    return sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(char16_t)),
                               SQLITE_TRANSIENT) == SQLITE_OK;
}

QString fWriteInto(sqlite3 *db, const QList<DeviceItem> &items)
{
    // The encoding is fixed before the first table exists.
    if (sqlite3_exec(db, "PRAGMA encoding = 'UTF-16le'", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, CreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fSqliteError(db);
    sqlite3_stmt *insert = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO inventorydata (pid, pname, phname, pqty, preadcount, pplaces)"
                           " VALUES (?, ?, ?, 0, 0, NULL)",
                           -1, &insert, nullptr) != SQLITE_OK)
        return fSqliteError(db);
    QString error;
    for (const DeviceItem &item : items) {
        if (item.barCode.size() > 13 || item.name.size() > 60 || item.groupPath.size() > 50) {
            error = fTooLong(item);
            break;
        }
        sqlite3_reset(insert);
        if (!fBindText(insert, 1, item.barCode) || !fBindText(insert, 2, item.name) ||
            !fBindText(insert, 3, item.groupPath.isEmpty() ? QString() : item.groupPath) ||
            sqlite3_step(insert) != SQLITE_DONE) {
            error = fSqliteError(db) + QStringLiteral("\r\n") + fTooLong(item);
            break;
        }
    }
    sqlite3_finalize(insert);
    if (error.isEmpty() && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = fSqliteError(db);
    return error;
}
} // namespace

QString fWriteDeviceFile(const QString &path, const QList<DeviceItem> &items)
{
    const QFileInfo target(path);
    QTemporaryFile temporary(
        target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporary.open()) return QStringLiteral("امکان ایجاد فایل وجود ندارد: ") + temporary.errorString();
    const QString work = temporary.fileName();
    temporary.close();
    sqlite3 *db = nullptr;
    QString error;
    if (sqlite3_open_v2(QFile::encodeName(work).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        error = fSqliteError(db);
    else
        error = fWriteInto(db, items);
    if (sqlite3_close(db) != SQLITE_OK && error.isEmpty())
        error = QStringLiteral("امکان بستن فایل وجود ندارد.");
    if (!error.isEmpty()) return error;
    QFile::remove(path);
    if (!QFile::rename(work, path)) return QStringLiteral("امکان ذخیره فایل وجود ندارد: ") + path;
    temporary.setAutoRemove(false);
    return {};
}
