#include "vouchers/Unit_Acc_SortDocument.h"

#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "data/Unit_Localize.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "vouchers/Unit_Acc_SortDocumentData.h"

namespace {
constexpr int SortRight = 459;

// The refusal when a note or temporary voucher lies on or before the last checked or final one; empty
// when renumbering may run.
QString fOffence(const QString &vDate)
{
    const std::optional<AccSortOffender> offender = fAccSortOffender(vDate);
    if (!offender) return {};
    if (!offender->onLimitDate) return fMessageText(45);
    return fMessageText(44) + QStringLiteral("\n\n") + fMessageText(41) + QStringLiteral(": ") +
           offender->documentNo + QStringLiteral("\n") + fMessageText(42) + QStringLiteral(" : ") +
           offender->advertNo + QStringLiteral("\n") + fMessageText(43) + QStringLiteral(" : ") +
           offender->documentDate;
}
} // namespace

bool SortDocument(const QString &vDate, bool *declined)
{
    if (declined) *declined = false;
    if (fAccessDenied(QStringLiteral("شماره گذاری"), SortRight)) return false;
    if (fMsgYesNo(fMessageText(38)) != mrYes) {
        if (declined) *declined = true;
        return false;
    }
    try {
        const QString offence = fOffence(vDate);
        if (!offence.isEmpty()) {
            pMsgError(offence);
            return false;
        }
        if (!fAccSortDocuments(vDate)) {
            pMsgInfo(fMessageText(39));
            return false;
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    pMsgInfo(fMessageText(40));
    return true;
}

void pRegisterSortDocument()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_Document.SortDocument"),
                            [](const QVariantList &arguments) {
                                bool declined = false;
                                const bool sorted = SortDocument(arguments.value(0).toString(), &declined);
                                return declined ? QVariant() : QVariant(sorted);
                            });
}
