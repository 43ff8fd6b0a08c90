#include "documents/Unit_Sal_SalePrints.h"

#include "data/Registry.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentStatus.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QRegularExpression>
#include <QWidget>

#include <memory>

namespace SalePrints {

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
        isSale = fIsSaleProcess(process);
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
