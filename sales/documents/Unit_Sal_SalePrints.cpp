#include "documents/Unit_Sal_SalePrints.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentStatus.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace SalePrints {

namespace {

QString intArray(const QList<int> &keys)
{
    QStringList texts;
    for (int key : keys)
        texts << QString::number(key);
    return u'{' + texts.join(u',') + u'}';
}

// An array literal of texts, each element quoted, so that no text can end it early.
QString textArray(const QStringList &texts)
{
    QStringList quoted;
    for (QString text : texts)
        quoted << u'"' + text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")) +
                      u'"';
    return u'{' + quoted.join(u',') + u'}';
}

} // namespace

QString fSql()
{
    return QStringLiteral(
        "SELECT p.*, f.SellerName, f.SellerAddress, f.SellerTel, f.SellerEconomicCode, f.VatAmount, "
        "f.VatPercent, w.SumTotalWords, r.AddAmount AS RowAdd, r.DeductAmount AS RowDeduct, "
        "r.SpecialBelong2, "
        "r.SpecialBelong3, r.Belong1, r.Belong2, r.Belong3, r.Belong4, r.CurBelong1, r.CurBelong2, "
        "r.CurBelong3, "
        "r.CurBelong4, r.BelongName1, r.BelongName2, r.BelongName3, r.BelongName4 "
        "FROM Sal.SP_PrintDocuments(?::integer[], ?, ?, ?) p "
        "LEFT JOIN Sal.Fun_PrintDocumentFigures(?::integer[], ?, ?) f ON f.RecNo = p.RecNo "
        "LEFT JOIN Sal.Fun_PrintRowFactors(?::integer[], ?, ?, ?) r ON r.RecNo = p.RecNo AND r.\"Row\" = "
        "p.\"Row\" "
        "LEFT JOIN unnest(?::integer[], ?::text[]) AS w(RecNo, SumTotalWords) ON w.RecNo = p.RecNo "
        "ORDER BY p.DocumentNo, p.RecNo, p.\"Row\"");
}

QVariantList fValues(const QList<int> &documents, int process, int form, bool merged)
{
    const QString keys = intArray(documents);
    QList<int> worded;
    QStringList words;
    // The total as the print shows it (null without the amounts right, then no words either).
    QSqlQuery totals = fOpenQuery(
        QStringLiteral("SELECT DISTINCT RecNo, round(SumTot)::text FROM Sal.SP_PrintDocuments(?::integer[], "
                       "?, ?, ?) WHERE SumTot IS NOT NULL"),
        {keys, process, form, merged});
    while (totals.next()) {
        QString digits = totals.value(1).toString();
        const bool negative = digits.startsWith(u'-');
        if (negative) digits.remove(0, 1);
        worded << totals.value(0).toInt();
        words << (negative ? QStringLiteral("منفی ") : QString()) +
                     fNumToWords(digits, QStringLiteral("Rial"));
    }
    return {keys,
            process,
            form,
            merged,
            keys,
            process,
            form,
            keys,
            process,
            form,
            merged,
            intArray(worded),
            textArray(words)};
}

void pPrint(QWidget *window, int mode, const QString &templateName, const QString &logText,
            const QList<int> &documents, int process, int form, bool merged)
{
    if (documents.isEmpty()) return;
    // A form names a shipped template, never a file: a path or anything else is refused.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    if (!plainName.match(templateName).hasMatch()) {
        pMsgError(QStringLiteral("قالب چاپ فرم معتبر نیست."));
        return;
    }
    QVariantList values;
    try {
        // A customer whose credit the document passes prints nothing; where the user may pass it, asked.
        for (int recNo : documents) {
            const int outcome = SaleDocumentStatus::fCreditOutcome(recNo);
            if (outcome == 1 || outcome == 3) {
                pMsgError(SaleDocumentStatus::fCreditText(outcome));
                return;
            }
            if ((outcome == 2 || outcome == 4) &&
                fMsgYesNo(SaleDocumentStatus::fCreditText(outcome), MsgDlgBtn::No) != mrYes)
                return;
        }
        values = fValues(documents, process, form, merged);
    } catch (const SaleDocumentRefused &refused) {
        pMsgError(refused.text);
        return;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pReportRows(window, mode, templateName, logText, fSql(), values);
}

bool fAccounting(QWidget *window, int recNo, int process, int kindIndex, const QString &documentDate,
                 const std::function<void()> &reload)
{
    const QString hook = QString::fromLatin1(AccountingHook);
    if (!Registry::fHasHook(hook)) {
        pMsgError(QStringLiteral("پنجره صدور سند حسابداری فروش در این نسخه از برنامه نصب نشده است."));
        return false;
    }
    bool isSale = true;
    try {
        isSale =
            fSqlValue(QStringLiteral("SELECT IndexTypeProcess FROM Sal.Tbl_DefineProcess WHERE Company = ? "
                                     "AND RecNo = ?"),
                      {Session.CompanyCode, process})
                .toInt() != 2;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    const bool sent = Registry::fCallHook(hook, {QVariant::fromValue<QObject *>(window), recNo, isSale,
                                                 kindIndex, documentDate})
                          .toBool();
    if (sent && reload) reload();
    return true;
}

} // namespace SalePrints
