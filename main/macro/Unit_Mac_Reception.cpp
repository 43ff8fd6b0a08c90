#include "macro/Unit_Mac_Reception.h"

#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
constexpr int MaxRows = 2000000;

// The workbook's columns A to S; P to S are the consumed items of production, staged as they come.
const QStringList &fColumns()
{
    static const QStringList columns{
        QStringLiteral("DocumentNo"),    QStringLiteral("DocumentDate"), QStringLiteral("FinalNo"),
        QStringLiteral("CustomerCode"),  QStringLiteral("CodeProject"),  QStringLiteral("Row"),
        QStringLiteral("KindOfService"), QStringLiteral("BarCode"),      QStringLiteral("CodeObject"),
        QStringLiteral("MethodsCode"),   QStringLiteral("RNScruple"),    QStringLiteral("Qty"),
        QStringLiteral("Rate"),          QStringLiteral("CodeValuta"),   QStringLiteral("Des"),
        QStringLiteral("CodeObject1"),   QStringLiteral("Qty1"),         QStringLiteral("CodeObject2"),
        QStringLiteral("Qty2")};
    return columns;
}
constexpr int DescriptionColumn = 14;

// Staged columns, each with the cast its text takes on the server (a text that is not a number fails the
// row's insert there).
const QList<QPair<QString, QString>> &fStaged()
{
    static const QList<QPair<QString, QString>> staged{
        {QStringLiteral("Row"), QStringLiteral("integer")},
        {QStringLiteral("KindOfService"), QStringLiteral("integer")},
        {QStringLiteral("DocumentNo"), QStringLiteral("integer")},
        {QStringLiteral("DocumentDate"), QStringLiteral("varchar")},
        {QStringLiteral("FinalNo"), QStringLiteral("varchar")},
        {QStringLiteral("CustomerCode"), QStringLiteral("varchar")},
        {QStringLiteral("CodeProject"), QStringLiteral("varchar")},
        {QStringLiteral("Des"), QStringLiteral("varchar")},
        {QStringLiteral("CodeObject"), QStringLiteral("varchar")},
        {QStringLiteral("BarCode"), QStringLiteral("varchar")},
        {QStringLiteral("Qty"), QStringLiteral("numeric")},
        {QStringLiteral("Rate"), QStringLiteral("numeric")},
        {QStringLiteral("RNScruple"), QStringLiteral("integer")},
        {QStringLiteral("MethodsCode"), QStringLiteral("integer")},
        {QStringLiteral("CodeValuta"), QStringLiteral("varchar")},
        {QStringLiteral("CodeObject1"), QStringLiteral("varchar")},
        {QStringLiteral("Qty1"), QStringLiteral("numeric")},
        {QStringLiteral("CodeObject2"), QStringLiteral("varchar")},
        {QStringLiteral("Qty2"), QStringLiteral("numeric")},
        {QStringLiteral("RefSale"), QStringLiteral("integer")}};
    return staged;
}

const QStringList &fTemplateColumns()
{
    static const QStringList columns{
        QStringLiteral("RefPeriod"),     QStringLiteral("RefActivity"),     QStringLiteral("RefStation"),
        QStringLiteral("RefShift"),      QStringLiteral("RefCellarUse"),    QStringLiteral("RefCellarPro"),
        QStringLiteral("RefProcess"),    QStringLiteral("RefForm"),         QStringLiteral("RefSaleCenter"),
        QStringLiteral("RefSaleMethod"), QStringLiteral("RefDeliverySite"), QStringLiteral("isUsePor"),
        QStringLiteral("IsUseClr"),      QStringLiteral("IsUseSal")};
    return columns;
}

// Persian and Arabic digits as Latin ones, thousands separators dropped: what a number cell may hold.
QString fNumberText(QString text)
{
    for (QChar &c : text) {
        const ushort u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u == 0x066B)
            c = u'.';
    }
    return text.remove(u',').remove(QChar(0x066C));
}

IMacroSales &fSales()
{
    IMacroSales *sales = Registry::fService<IMacroSales>();
    if (!sales) throw SqlError(QStringLiteral("سیستم فروش در دسترس نیست"));
    return *sales;
}

IMacroProduction &fProduction()
{
    IMacroProduction *production = Registry::fService<IMacroProduction>();
    if (!production) throw SqlError(QStringLiteral("سیستم تولید در دسترس نیست"));
    return *production;
}

bool fFlag(const QVariantMap &macro, const char *flag)
{
    return macro.value(QLatin1String(flag)).toInt() == 1;
}

QString fFirstLine(const SqlError &error)
{
    static const QRegularExpression prefix(QStringLiteral("^[A-Z]+:\\s+"));
    return error.text.section(u'\n', 0, 0).remove(prefix).trimmed();
}

// The user's staging rows serve one reception at a time: a second session of the same user is refused
// while the first holds them, instead of clearing them under it.
class ReceptionLock
{
public:
    ReceptionLock()
    {
        QSqlQuery query = fOpenQuery(QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"), {Key, fUser()});
        if (!query.next() || !query.value(0).toBool())
            throw SqlError(QStringLiteral("دریافت اطلاعات دیگری با همین کاربر در جریان است"));
    }
    ~ReceptionLock()
    {
        try {
            pExecSQL(QStringLiteral("SELECT pg_advisory_unlock(?, ?)"), {Key, fUser()});
        } catch (const SqlError &) {
        }
    }
    ReceptionLock(const ReceptionLock &) = delete;
    ReceptionLock &operator=(const ReceptionLock &) = delete;

private:
    static constexpr int Key = 7080;
    static int fUser() { return Session.CompanyCode * 100000 + Session.UserCode; }
};

void pClearStaging()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Mac_TempImportFromExcel WHERE Company = ? AND UserID = ?"),
             {Session.CompanyCode, Session.UserCode});
}
} // namespace

namespace MacroReception {
QVariantMap fTemplate(int rowId)
{
    QVariantMap macro;
    QSqlQuery query = fOpenQuery(
        QStringLiteral("SELECT * FROM Tbl_Mac_SetupMacro WHERE Company = ? AND UserID = ? AND RowId = ?"),
        {Session.CompanyCode, Session.UserCode, rowId});
    if (!query.next()) return macro;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        QString key = name;
        for (const QString &column :
             fTemplateColumns() + QStringList{QStringLiteral("RowId"), QStringLiteral("Title")})
            if (column.compare(name, Qt::CaseInsensitive) == 0) key = column;
        macro.insert(key, query.value(i));
    }
    return macro;
}

bool fReadWorkbook(const QString &path, QList<QVariantMap> &rows, QString &error)
{
    // Column F, the line's own number, stands for the sheet row where it is given.
    QStringList keys = fColumns();
    keys[5] = QStringLiteral("LineRow");
    if (!fReadDocumentSheet(path, keys, DescriptionColumn, MaxRows, rows, error)) return false;
    for (QVariantMap &row : rows) {
        const QString line = row.take(QStringLiteral("LineRow")).toString();
        if (!line.isEmpty()) row.insert(QStringLiteral("Row"), line);
    }
    return true;
}

int fStage(const QVariantMap &macro, const QList<QVariantMap> &rows, QStringList &failures)
{
    QStringList columns{QStringLiteral("Company"), QStringLiteral("UserID")};
    QStringList values{QStringLiteral("?"), QStringLiteral("?")};
    for (const QString &column : fTemplateColumns()) {
        columns << column;
        values << QStringLiteral("?");
    }
    for (const auto &[column, type] : fStaged()) {
        columns << column;
        values << (type == QLatin1String("varchar") ? QStringLiteral("?")
                                                    : QStringLiteral("CAST(NULLIF(?, '') AS %1)").arg(type));
    }
    const QString sql = QStringLiteral("INSERT INTO Tbl_Mac_TempImportFromExcel (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    int staged = 0;
    TransactionScope scope;
    pClearStaging();
    for (const QVariantMap &row : rows) {
        QVariantList bound{Session.CompanyCode, Session.UserCode};
        for (const QString &column : fTemplateColumns())
            bound << macro.value(column, 0).toInt();
        for (const auto &[column, type] : fStaged()) {
            const QString text = row.value(column).toString().trimmed();
            bound << (type == QLatin1String("varchar") ? text : fNumberText(text));
        }
        try {
            pExecSQL(sql, bound);
            ++staged;
        } catch (const SqlError &error) {
            failures << QStringLiteral(" ردیف: %1 بدلیل خطا وارد نشد : %2")
                            .arg(row.value(QStringLiteral("Row")).toString(), fFirstLine(error));
        }
    }
    scope.commit();
    return staged;
}

QString fMissingProcess(const QVariantMap &macro, MacroSend send)
{
    if (fFlag(macro, "isUsePor")) return {};
    if (send == MacroSend::SaleDocuments)
        return fFlag(macro, "IsUseClr") ? QString() : QStringLiteral("اعمال فرایند انبار");
    return fFlag(macro, "IsUseSal") ? QString() : QStringLiteral("اعمال فرایند فروش");
}

MacroOutcome fIssue(const QVariantMap &macro, MacroSend send)
{
    const QString missing = fMissingProcess(macro, send);
    if (!missing.isEmpty()) throw SqlError(missing + QStringLiteral(" را انتخاب کنيد."));
    MacroOutcome outcome;
    const bool produce = fFlag(macro, "isUsePor");
    const bool sell = send == MacroSend::SaleDocuments ? fFlag(macro, "IsUseClr") : fFlag(macro, "IsUseSal");
    IMacroProduction *production = produce ? &fProduction() : nullptr;
    IMacroSales *sales = sell ? &fSales() : nullptr;
    struct Document
    {
        int DocumentNo = 0;
        QString DocumentDate;
        int RefSale = 0;
        QList<QVariantMap> Rows;
    };
    QList<Document> documents;
    {
        QSqlQuery query = fOpenQuery(
            QStringLiteral(
                "SELECT Row, KindOfService, DocumentNo, DocumentDate, FinalNo, CustomerCode, "
                "CodeProject, Des, CodeObject, BarCode, Qty::text, Rate::text, RNScruple, "
                "CodeValuta, coalesce(RefSale, 0), MethodsCode, CodeObject1, Qty1::text, CodeObject2, "
                "Qty2::text FROM Tbl_Mac_TempImportFromExcel"
                " WHERE Company = ? AND UserID = ? ORDER BY DocumentDate, DocumentNo, FinalNo, "
                "AutoNumber"),
            {Session.CompanyCode, Session.UserCode});
        static const QStringList keys{
            QStringLiteral("Row"),          QStringLiteral("KindOfService"), QStringLiteral("DocumentNo"),
            QStringLiteral("DocumentDate"), QStringLiteral("FinalNo"),       QStringLiteral("CustomerCode"),
            QStringLiteral("CodeProject"),  QStringLiteral("Des"),           QStringLiteral("CodeObject"),
            QStringLiteral("BarCode"),      QStringLiteral("Qty"),           QStringLiteral("Rate"),
            QStringLiteral("RNScruple"),    QStringLiteral("CodeValuta"),    QStringLiteral("RefSale"),
            QStringLiteral("MethodsCode"),  QStringLiteral("CodeObject1"),   QStringLiteral("Qty1"),
            QStringLiteral("CodeObject2"),  QStringLiteral("Qty2")};
        QMap<QString, int> index;
        while (query.next()) {
            QVariantMap row;
            for (int i = 0; i < keys.size(); ++i)
                row.insert(keys[i], query.value(i).isNull() ? QVariant(QString()) : query.value(i));
            const int refSale = row.value(QStringLiteral("RefSale")).toInt();
            const QString key = send == MacroSend::SaleDocuments
                                    ? QString::number(refSale)
                                    : row.value(QStringLiteral("DocumentNo")).toString() + u'|' +
                                          row.value(QStringLiteral("DocumentDate")).toString() + u'|' +
                                          row.value(QStringLiteral("FinalNo")).toString();
            if (!index.contains(key)) {
                index.insert(key, documents.size());
                documents.append({row.value(QStringLiteral("DocumentNo")).toInt(),
                                  row.value(QStringLiteral("DocumentDate")).toString(),
                                  refSale,
                                  {}});
            }
            documents[index.value(key)].Rows << row;
            ++outcome.Staged;
        }
    }
    const bool deliver = fFlag(macro, "IsUseClr");
    for (const Document &document : documents) {
        const int firstRow = document.Rows.first().value(QStringLiteral("Row")).toInt();
        const auto refuse = [&](int row, const QString &text) {
            outcome.Refused << MacroRefusal{row, document.DocumentNo, document.DocumentDate, text};
        };
        // A line dated outside the fiscal year is told, not passed over in silence.
        if (document.DocumentDate < Session.FiscalYearStart ||
            document.DocumentDate > Session.FiscalYearEnd) {
            refuse(firstRow, QStringLiteral("تاریخ ورودی باید در محدوده سال مالی باشد."));
            continue;
        }
        const auto refuseLines = [&](const QList<QVariantMap> &refused) {
            for (const QVariantMap &r : refused)
                refuse(r.value(QStringLiteral("row")).toInt(),
                       r.value(QStringLiteral("text")).toString().trimmed());
        };
        try {
            TransactionScope scope;
            // What is made comes into the warehouse before the sale takes it out.
            QString issued;
            int report = 0;
            if (production) {
                const QList<QVariantMap> refused =
                    production->fReceiveDocument(macro, document.Rows, report, issued);
                if (!refused.isEmpty()) {
                    refuseLines(refused);
                    continue;
                }
            }
            if (!sales) {
                // Only the production process is applied.
            } else if (send == MacroSend::SaleDocuments) {
                const QString refusal = sales->fDeliverDocument(document.RefSale);
                if (!refusal.isEmpty()) {
                    refuse(firstRow, refusal);
                    continue;
                }
            } else {
                int recNo = 0;
                const QList<QVariantMap> refused =
                    sales->fReceiveDocument(macro, document.Rows, deliver, recNo);
                if (!refused.isEmpty()) {
                    refuseLines(refused);
                    continue;
                }
            }
            scope.commit();
            // A document of the production process alone that carries no production makes nothing.
            if (sales || report > 0) ++outcome.Documents;
            if (!issued.isEmpty())
                outcome.Issued << issued.split(QRegularExpression(QStringLiteral("[\\r\\n]+")),
                                               Qt::SkipEmptyParts);
        } catch (const SqlError &error) {
            refuse(firstRow, fFirstLine(error));
        }
    }
    pClearStaging();
    return outcome;
}

MacroOutcome fReceive(const QVariantMap &macro, MacroSend send, const QList<QVariantMap> &rows)
{
    ReceptionLock lock;
    QStringList failures;
    const int staged = fStage(macro, rows, failures);
    MacroOutcome outcome;
    if (staged > 0) outcome = fIssue(macro, send);
    outcome.StagingFailures = failures;
    return outcome;
}

MacroOutcome fReceiveOutside(const QVariantMap &macro, const QString &from, const QString &to)
{
    ReceptionLock lock;
    QSqlQuery query = fOpenQuery(QStringLiteral("SELECT dbo.SP_Mac_ReceiveDataFromPelorinSystem(?, ?, ?)"),
                                 {macro.value(QStringLiteral("RowId")).toInt(), from, to});
    if (!query.next() || query.value(0).toInt() == 0) return {};
    return fIssue(macro, MacroSend::Workbook);
}

QList<QVariantMap> fSaleDocumentRows(const QVariantMap &macro, const QString &from, const QString &to)
{
    return fSales().fSaleDocumentRows(macro.value(QStringLiteral("RefProcess")).toInt(),
                                      macro.value(QStringLiteral("RefForm")).toInt(), from, to);
}

QList<QVariantMap> fShopInvoiceRows(const QString &from, const QString &to)
{
    return fSales().fShopInvoiceRows(from, to);
}

QStringList fRefusalLines(const MacroOutcome &outcome)
{
    QStringList lines;
    for (const MacroRefusal &r : outcome.Refused)
        lines << QStringLiteral("شماره ردیف %1، شماره سند %2، تاریخ سند %3: %4")
                     .arg(r.Row)
                     .arg(r.DocumentNo)
                     .arg(r.DocumentDate, r.Text);
    return lines + outcome.StagingFailures;
}
} // namespace MacroReception
