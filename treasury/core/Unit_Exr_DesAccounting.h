#pragma once

// The treasury's article description templates: the shared template editor over Exr.Tbl_DesAccounting,
// with the 63 treasury operations and the fields each offers, its edit right (11001), and the default rows
// (the line's own description) for operations 1 to 56 that have none.

#include "definitions/Unit_Main_DesAccounting.h"

class TForm_Exr_DesAccounting : public TForm_Main_DesAccounting
{
    Q_OBJECT

public:
    explicit TForm_Exr_DesAccounting(QWidget *parent = nullptr);

    QAction *AclDefault;
    void AclDefaultExecute();

protected:
    QStringList fOperations() const override;
    QList<DesField> fFields(int indexItems) const override;
    void pReadTemplates() override;
    void pSave() override;
};

// The treasury operations in item order (IndexItems from 1), and the fields an operation offers.
QStringList fExrDesOperations();
QList<DesField> fExrDesFields(int indexItems);
