#include "Unit_Sal_Settings.h"

#include "Unit_Sal_SettingsData.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"

#include <QLabel>

SalesSettings SalSession;

void pReadSalesOptions()
{
    SalSession = SalesSettings();
    SalSession.TransferHasMaster = fSalTransferHasMaster();
    SalSession.TransferHasSlave = fSalTransferHasSlave();
    pSalReadOptionsRow(SalSession, Session.Sal_RelatedProject);
}

bool fShowsSaleAmounts()
{
    return fSalAmountsShown();
}

QLabel *fHiddenAmountsLine(QWidget *parent)
{
    auto *line = new QLabel(
        QStringLiteral("نرخ و مبالغ نمایش داده نمی شود: دسترسی «مشاهده مبالغ» به شما داده نشده است."),
        parent);
    line->setObjectName(QStringLiteral("Label_HiddenAmounts"));
    line->setStyleSheet(QStringLiteral("color: maroon;"));
    line->hide();
    return line;
}

int fSaleRight(int right)
{
    // The pairs are the schema's: read once, again only while they could not be read.
    static QHash<int, int> twins;
    if (twins.isEmpty()) {
        try {
            twins = fSalRightTwins();
        } catch (const SqlError &) {
            return right;
        }
    }
    const int twin = twins.value(right);
    if (!twin || !fAccessDenied(QString(), right)) return right;
    return twin;
}
