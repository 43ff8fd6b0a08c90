#include "documents/Unit_Ass_DocumentSave.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "documents/Unit_Ass_AssetSave.h"
#include "forms/Unit_MyMsgDialog.h"
#include "register/Unit_Ass_Function.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonDocument>
#include <QSqlQuery>

namespace {
AssSavedDocument fRun(const QString &sql, const QVariantList &values)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(sql, values);
    if (!q.next()) throw SqlError(fLastSqlError());
    AssSavedDocument saved{q.value(0).toInt(), q.value(1).toInt(), 0};
    scope.commit();
    return saved;
}

void pRun(const QString &sql, const QVariantList &values)
{
    TransactionScope scope;
    pExecSQL(sql, values);
    scope.commit();
}
} // namespace

QString fAssStabCalculationDate(const QString &operationDate)
{
    const int rule = fSqlValue(QStringLiteral("SELECT coalesce(AssCalDepStab, 1) FROM Main.Tbl_SystemManager "
                                              "WHERE Company = ?"),
                               {Session.CompanyCode})
                         .toInt();
    return fAssCalculationDate(operationDate, rule == 0 ? 1 : rule);
}

AssSavedDocument fAssSaveEstablishment(const QVariantMap &asset, const QVariant &version)
{
    // The thread's life is the server's: it works it out from the rule, the dates and the amounts.
    QVariantMap p = asset;
    if (!p.contains(QStringLiteral("FiscalYear"))) p[QStringLiteral("FiscalYear")] = Session.FiscalYearStart;
    TransactionScope scope;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, DRecNo FROM dbo.SP_Ass_SaveEstablishment(?::jsonb, ?)"),
                   {fAssJson(p), version});
    if (!q.next()) throw SqlError(fLastSqlError());
    AssSavedDocument saved{q.value(0).toInt(), 0, q.value(1).toInt()};
    scope.commit();
    return saved;
}

void pAssDeleteEstablishment(int asset)
{
    pRun(QStringLiteral("SELECT dbo.SP_Ass_DeleteEstablishment(?)"), {asset});
}

AssSavedDocument fAssSaveExport(const QVariantMap &document, const QVariant &version)
{
    QVariantMap p = document;
    if (!p.contains(QStringLiteral("FiscalYear"))) p[QStringLiteral("FiscalYear")] = Session.FiscalYearStart;
    return fRun(QStringLiteral("SELECT RecNo, DocumentNo FROM dbo.SP_Ass_SaveExport(?::jsonb, ?)"),
                {fAssJson(p), version});
}

void pAssDeleteExport(int recNo)
{
    pRun(QStringLiteral("SELECT dbo.SP_Ass_DeleteExport(?)"), {recNo});
}

void pAssSaveExportInfo(int recNo, const QVariantMap &info, const QVariant &version)
{
    pRun(QStringLiteral("SELECT dbo.SP_Ass_SaveExportInfo(?, ?::jsonb, ?)"),
         {recNo, fAssJson(info), version});
}

void pAssSaveDocumentAccount(int kind, int recNo, const QVariantMap &accounts)
{
    pRun(QStringLiteral("SELECT dbo.SP_Ass_SaveDocumentAccount(?, ?, ?::jsonb)"),
         {kind, recNo, fAssJson(accounts)});
}

void pAssSavePriceChangeAmounts(int recNo, const QVariantMap &amounts, const QVariant &version)
{
    pRun(QStringLiteral("SELECT dbo.SP_Ass_SavePriceChangeAmounts(?, ?::jsonb, ?)"),
         {recNo, fAssJson(amounts), version});
}

AssSavedDocument fAssSavePriceChange(const QVariantMap &change, const QVariant &version)
{
    QVariantMap p = change;
    if (!p.contains(QStringLiteral("FiscalYear"))) p[QStringLiteral("FiscalYear")] = Session.FiscalYearStart;
    return fRun(QStringLiteral("SELECT RecNo, DocumentNo FROM dbo.SP_Ass_SavePriceChange(?::jsonb, ?)"),
                {fAssJson(p), version});
}

void pAssDeletePriceChange(int recNo)
{
    pRun(QStringLiteral("SELECT dbo.SP_Ass_DeletePriceChange(?)"), {recNo});
}

QList<std::pair<QString, QString>> fAssImportColumns()
{
    return {{QStringLiteral("CodeGroup"), QStringLiteral("کد گروه دارایی*")},
            {QStringLiteral("CodePlace"), QStringLiteral("کد محل استقرار*")},
            {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز مسئولیت*")},
            {QStringLiteral("CodeResponsible"), QStringLiteral("کد جمعدار*")},
            {QStringLiteral("CodeGrantee"), QStringLiteral("کد تحویل گیرنده*")},
            {QStringLiteral("RNInventory"), QStringLiteral("کد وضعیت دارایی*")},
            {QStringLiteral("NoDeliver"), QStringLiteral("کد روش ایجاد*")},
            {QStringLiteral("CodeProject"), QStringLiteral("کد پروژه*")},
            {QStringLiteral("NameAsset"), QStringLiteral("عنوان دارایی*")},
            {QStringLiteral("NoPlaque"), QStringLiteral("شماره پلاک")},
            {QStringLiteral("NoSecPlaque"), QStringLiteral("شماره پلاک فرعی")},
            {QStringLiteral("BarCode"), QStringLiteral("بارکد")},
            {QStringLiteral("BuyNo"), QStringLiteral("شماره خرید")},
            {QStringLiteral("CodeSeller"), QStringLiteral("کد تفضیلی خریدار")},
            {QStringLiteral("Tell"), QStringLiteral("تلفن")},
            {QStringLiteral("Address"), QStringLiteral("آدرس")},
            {QStringLiteral("BuyDate"), QStringLiteral("تاریخ خرید*")},
            {QStringLiteral("UseExploit"), QStringLiteral("تیک بهره برداری(1 فعال، 0 غیرفعال)*")},
            {QStringLiteral("ExploitDate"), QStringLiteral("تاریخ بهره برداری*")},
            {QStringLiteral("CalculationDate"), QStringLiteral("تاریخ محاسبه استهلاک*")},
            {QStringLiteral("Total"), QStringLiteral("قیمت تمام شده*")},
            {QStringLiteral("DepStock"), QStringLiteral("استهلاک انباشته*")},
            {QStringLiteral("MaxPricePaper"), QStringLiteral("ارزش اسقاط*")}};
}

QStringList fAssImportTitles()
{
    QStringList titles;
    for (const auto &column : fAssImportColumns())
        titles << column.second;
    return titles;
}

namespace {
// The key of a code among the company's rows (bound values), null when it names nothing.
QVariant fKey(const QString &sql, const QString &code, QVariant *kind = nullptr)
{
    if (code.isEmpty()) return {};
    QSqlQuery q = fOpenQuery(sql, {Session.CompanyCode, code});
    if (!q.next()) return {};
    if (kind) *kind = q.value(1);
    return q.value(0);
}
} // namespace

bool fAssImportEstablishments(const QString &path, int &saved, QStringList &report, QString &error)
{
    saved = 0;
    report.clear();
    XlsxWorkbook book;
    if (!fReadXlsx(path, book, error)) return false;
    if (book.sheets.isEmpty()) {
        error = QStringLiteral("خطا در خواندن فايل اکسل");
        return false;
    }
    const XlsxSheet &sheet = book.sheets.first();
    const auto cell = [&sheet](int row, int column) { return fCellText(sheet, row, column).trimmed(); };
    const QString formal =
        QStringLiteral("SELECT RecNo, StateFormal FROM View_Acc_ListFormal WHERE Company = ? "
                       "AND CodeFormal = ? AND StateFormal IN (%1) ORDER BY StateFormal LIMIT 1");
    const int columns = int(fAssImportColumns().size());
    QHash<QByteArray, int> seen; // like rows so far: the second of two like rows is an asset of its own
    int repeated = 0;
    for (int row = 3; row < sheet.rowCount(); ++row) {
        bool keyEmpty = false;
        for (int c = 0; c < 5; ++c)
            keyEmpty = keyEmpty || cell(row, c).isEmpty();
        if (keyEmpty) break;
        QByteArray cells;
        for (int c = 0; c < columns; ++c)
            cells += cell(row, c).toUtf8() + '\x1f';
        const int before = seen[cells]++;
        cells += QByteArray::number(before);
        QVariantMap a{
            {QStringLiteral("RecNo"), 0},
            {QStringLiteral("ImportKey"),
             QString::fromLatin1(QCryptographicHash::hash(cells, QCryptographicHash::Sha256).toHex())}};
        a[QStringLiteral("RNGroup")] =
            fKey(QStringLiteral("SELECT RecNo FROM Tbl_Ass_SpeciesAsset WHERE Company = ? AND Code = ?"),
                 cell(row, 0));
        a[QStringLiteral("RNPlace")] =
            fKey(QStringLiteral("SELECT RecNo FROM Tbl_Ass_PlaceAsset WHERE Company = ? AND Code = ?"),
                 cell(row, 1));
        a[QStringLiteral("RNCostCenter")] = fKey(formal.arg(4), cell(row, 2));
        a[QStringLiteral("RNResponsible")] = fKey(formal.arg(QStringLiteral("2, 3")), cell(row, 3));
        QVariant kind;
        const QVariant grantee = fKey(formal.arg(QStringLiteral("2, 3")), cell(row, 4), &kind);
        a[kind.toInt() == 3 ? QStringLiteral("RNGranteeCompany") : QStringLiteral("RNGranteePersona")] =
            grantee;
        a[QStringLiteral("RNInventory")] =
            cell(row, 5).toInt() > 0 ? QVariant(cell(row, 5).toInt()) : QVariant();
        a[QStringLiteral("NoDeliver")] = cell(row, 6).toInt();
        a[QStringLiteral("RNProject")] = fKey(formal.arg(5), cell(row, 7));
        a[QStringLiteral("NameAsset")] = cell(row, 8);
        a[QStringLiteral("NoPlaque")] = cell(row, 9);
        a[QStringLiteral("NoSecPlaque")] = cell(row, 10);
        a[QStringLiteral("BarCode")] = cell(row, 11);
        a[QStringLiteral("Qty")] = cell(row, 12);
        QVariant sellerKind;
        const QVariant seller = fKey(formal.arg(QStringLiteral("2, 3")), cell(row, 13), &sellerKind);
        a[sellerKind.toInt() == 3 ? QStringLiteral("RNCompany") : QStringLiteral("RNPersona")] = seller;
        a[QStringLiteral("Tel")] = cell(row, 14);
        a[QStringLiteral("Address")] = cell(row, 15);
        a[QStringLiteral("ReceiptDate")] = cell(row, 16);
        // An empty cell counts as in operation.
        a[QStringLiteral("IsExploit")] = cell(row, 17) == QLatin1String("0") ? 0 : 1;
        a[QStringLiteral("ExploitDate")] = cell(row, 18);
        a[QStringLiteral("CalculationDate")] = cell(row, 19);
        a[QStringLiteral("Total")] = cell(row, 20).remove(u',');
        a[QStringLiteral("DepStock")] = cell(row, 21).remove(u',');
        a[QStringLiteral("MaxPricePaper")] = cell(row, 22).remove(u',');
        try {
            fAssSaveEstablishment(a);
            ++saved;
        } catch (const SqlError &e) {
            if (e.state == QLatin1String("TV002")) {
                ++repeated;
                report << QStringLiteral("دارایی ردیف  %1 پیش از این وارد شده است و دوباره ثبت نشد")
                              .arg(row + 1);
                continue;
            }
            // The server's own reason, without the statement's context lines.
            const QString reason = fServerRefusalText(e);
            report << QStringLiteral("دارایی ردیف  %1 بدلیل خطا ثبت نشد:%2")
                          .arg(row + 1)
                          .arg(reason.isEmpty() ? e.text : reason);
        }
    }
    if (saved == 0 && report.isEmpty()) error = QStringLiteral("هيچ سطر معتبري وجود ندارد");
    if (saved == 0 && repeated > 0 && repeated == report.size())
        error = QStringLiteral("همه ردیف‌های این فایل پیش از این وارد شده‌اند و چیزی ثبت "
                               "نشد.");
    return error.isEmpty();
}
