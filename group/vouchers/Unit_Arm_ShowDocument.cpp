#include "vouchers/Unit_Arm_ShowDocument.h"

#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MyMsgDialog.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"

namespace {
constexpr VoucherViewTables GroupTables{"VIEW_Arm_HeadDocumentAccounting", "Tbl_Arm_HeadDocumentAccounting",
                                        "Tbl_Arm_DetailDocumentAccounting", "v.CodeValuta"};
} // namespace

TForm_Arm_ShowDocument::TForm_Arm_ShowDocument(QWidget *parent) : TForm_Acc_ShowDocument(parent, GroupTables)
{
    setObjectName(QStringLiteral("Form_Arm_ShowDocument"));
}

void TForm_Arm_ShowDocument::pPrintVoucher(const QString &fiscalYear, int advertNo)
{
    TForm_Acc_DocumentForPrint form(this);
    form.pManagerGroup(fiscalYear, {advertNo});
    fShowFormModal(form);
}

void pShowGroupVoucher(const QString &fiscalYear, int advertNo, QWidget *parent, int row)
{
    try {
        TForm_Arm_ShowDocument form(parent);
        form.pManagerForm(advertNo, fiscalYear, row);
        fShowFormModal(form);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
