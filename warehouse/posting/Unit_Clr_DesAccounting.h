#pragma once

// The description templates of warehouse voucher lines: the shared template editor with the document
// groups of a system (5 warehouse, 4 purchasing, 6 ordering, 0 the shop), the fields of a priced row, a
// third template for tax and toll lines ("ارزش افزوده") beside the debit and credit ones, and its edit
// right (1314). The templates are token lists; the line builder renders them on the server.

#include "posting/Unit_Acc_DesAccountingThird.h"

class TForm_Clr_DesAccounting : public TForm_Acc_DesAccountingThird
{
    Q_OBJECT
    Q_PROPERTY(int vRefSystem READ fRefSystem WRITE pSetRefSystem)

public:
    explicit TForm_Clr_DesAccounting(QWidget *parent = nullptr);

    int fRefSystem() const { return vRNSystem; }
    void pSetRefSystem(int refSystem);

protected:
    QStringList fOperations() const override;
    QList<DesField> fFields(int indexItems) const override;
    void pReadTemplates() override;
    void pSave() override;
};

void pRegisterDesAccountingForm();
