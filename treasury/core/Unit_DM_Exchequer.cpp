#include "core/Unit_DM_Exchequer.h"

#include "data/Registry.h"
#include "forms/Unit_MyMsgDialog.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QWidget>
#include <memory>

namespace {
TDM_Exchequer *current = nullptr;
std::unique_ptr<TDM_Exchequer> owned;

bool fOpen(DataSet &list, const SqlStatement &statement)
{
    list.close();
    list.setSql(statement.sql, statement.values);
    try {
        list.open();
    } catch (const SqlError &e) {
        list.close();
        pMsgSqlError(e);
        return false;
    }
    return true;
}

// Moving in a list whose Tag is 1 loads the current document into its open window.
void pLoadOnScroll(DataSet &list, const char *window)
{
    QObject::connect(&list, &DataSet::currentChanged, &list, [&list, window](int) {
        if (list.property("Tag").toInt() != 1) return;
        if (QWidget *form = fFindForm(QLatin1String(window)))
            if (auto *search = form->findChild<QAction *>(QStringLiteral("AclSearch"))) search->trigger();
    });
}
} // namespace

TDM_Exchequer::TDM_Exchequer()
{
    current = this;
    pLoadOnScroll(ADO_CommuniqueBank, "Form_Exr_CommuniqueBank");
    pLoadOnScroll(ADO_PaidWarranty, "Form_Exr_PaidWarranty");
    pLoadOnScroll(ADO_ChangePaidWarranty, "Form_Exr_ChangePaidWarranty");
    pLoadOnScroll(ADO_VeerPaidWarranty, "Form_Exr_VeerPaidWarranty");
    pLoadOnScroll(ADO_ReceiptWarranty, "Form_Exr_ReceiptWarranty");
    pLoadOnScroll(ADO_RecoveryWarranty, "Form_Exr_RecoveryWarranty");
    pLoadOnScroll(ADO_ChangeReceiptWarranty, "Form_Exr_ChangeReceiptWarranty");
    pLoadOnScroll(ADO_VeerReceiptWarranty, "Form_Exr_VeerReceiptWarranty");
}

TDM_Exchequer::~TDM_Exchequer()
{
    if (current == this) current = nullptr;
}

bool TDM_Exchequer::CADO_CommuniqueBank(int indexDocument, const ExrAdviceFilter &vFilter,
                                        const QString &vUsers)
{
    return fOpen(ADO_CommuniqueBank, fExrAdviceListSql(indexDocument, vFilter, vUsers));
}

bool TDM_Exchequer::CADO_PaidWarranty(int indexDocument, const QString &vUsers)
{
    return fOpen(ADO_PaidWarranty, fExrGivenLettersSql(indexDocument, vUsers));
}

bool TDM_Exchequer::CADO_ChangePaidWarranty(int indexDocument, const QString &vUsers)
{
    return fOpen(ADO_ChangePaidWarranty, fExrGivenLettersSql(indexDocument, vUsers));
}

bool TDM_Exchequer::CADO_VeerPaidWarranty(int indexDocument, const QString &vUsers)
{
    return fOpen(ADO_VeerPaidWarranty, fExrGivenLettersSql(indexDocument, vUsers));
}

bool TDM_Exchequer::CADO_ReceiptWarranty(int indexDocument, const QString &vUsers)
{
    return fOpen(ADO_ReceiptWarranty, fExrReceivedLettersSql(indexDocument, vUsers));
}

bool TDM_Exchequer::CADO_RecoveryWarranty(int indexDocument, const QString &vUsers)
{
    return fOpen(ADO_RecoveryWarranty, fExrReceivedLettersSql(indexDocument, vUsers));
}

bool TDM_Exchequer::CADO_ChangeReceiptWarranty(int indexDocument, const QString &vUsers)
{
    return fOpen(ADO_ChangeReceiptWarranty, fExrReceivedLettersSql(indexDocument, vUsers));
}

bool TDM_Exchequer::CADO_VeerReceiptWarranty(int indexDocument, const QString &vUsers)
{
    return fOpen(ADO_VeerReceiptWarranty, fExrReceivedLettersSql(indexDocument, vUsers));
}

TDM_Exchequer *DM_Exchequer()
{
    return current;
}

void pRegisterExchequerHooks()
{
    Registry::pRegisterHook(QStringLiteral("TDM_Exchequer.Create"), [](const QVariantList &) {
        owned = std::make_unique<TDM_Exchequer>();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TDM_Exchequer.Free"), [](const QVariantList &) {
        owned.reset();
        return QVariant();
    });
}
